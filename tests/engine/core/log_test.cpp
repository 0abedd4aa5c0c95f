// The log's ways out: quiet failures, the console writer and the run's log file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "eng/backend/backends.h"
#include "eng/core/log.h"
#include "eng/services/engine.h"
#include "engine/core/test_support.h"

using namespace eng;

namespace {

struct LogTest : ::testing::Test, eng::test::EngineFixture {};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(LogTest, AQuietFailureEndsItsStepAndIsLoggedOncePerPlaceAndMessage) {
    int reached = 0;
    auto failing = [&](const char* why) {
        return [&reached, why] {
            throw std::runtime_error(why);
            ++reached; // never: the throw ends the step
        };
    };
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(guardedQuiet(failing("no bar"), "Bar update"), "no bar");
    EXPECT_EQ(guardedQuiet(failing("no bar"), "Eyes onEnable"), "no bar");
    EXPECT_EQ(guardedQuiet(failing("no image"), "Bar update"), "no image");
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(logsContaining("no bar", LogType::Warning), 2) << "two places";
    EXPECT_EQ(logsContaining("Bar update", LogType::Warning), 2) << "two messages";
    EXPECT_EQ(logsContaining("no", LogType::Exception), 0) << "never an exception";
    EXPECT_EQ(guardedQuiet([] {}, "Bar update"), std::nullopt);

    // A fresh engine (a new run) reports the same place again.
    engine.reset();
    engine = std::make_unique<Engine>(makeNullBackend());
    guardedQuiet(failing("no bar"), "Bar update");
    EXPECT_EQ(logsContaining("no bar", LogType::Warning), 3);
}

TEST_F(LogTest, ConsoleLinesGoToTheInstalledWriterAtOrAboveTheConsoleLevel) {
    std::vector<std::pair<LogType, std::string>> lines;
    log::setConsole([&](LogType t, const std::string& text) { lines.emplace_back(t, text); });
    log::setStderrLevel(LogType::Warning);
    log::info("quiet");
    log::write(LogType::Exception, "boom", "Thing update");
    // Each line starts with the frame it was written in.
    engine->frame();
    engine->frame();
    log::warning("later");
    log::setConsole({});
    log::setStderrLevel(LogType::Assert);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogType::Exception);
    EXPECT_EQ(lines[0].second, "frame 0: [exception] boom\n    at Thing update");
    EXPECT_EQ(lines[1].second, "frame 2: [warning] later");
}

TEST_F(LogTest, TheRunsLogIsKeptInTheDataFolderAndTheOneBeforeIsRotated) {
    auto dir = std::filesystem::temp_directory_path() /
               ("lv-runlog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(dir);
    EngineOptions o;
    o.dataDir = dir.string();
    engine.reset();
    engine = std::make_unique<Engine>(makeNullBackend(), o);
    log::info("first run line"); // below the console level: still in the file
    log::write(LogType::Exception, "first run failure", "Thing update");
    engine.reset();
    log::info("after the run"); // the file is closed with its engine
    std::string first = readFile(Engine::runLogPath(o.dataDir));
    EXPECT_NE(first.find("[log] first run line"), std::string::npos) << first;
    EXPECT_NE(first.find("[exception] first run failure\n    at Thing update"), std::string::npos)
        << first;
    EXPECT_EQ(first.find("after the run"), std::string::npos);
    log::info("before the second run"); // the backend's lines come before its engine opens the file

    engine = std::make_unique<Engine>(makeNullBackend(), o);
    log::info("second run line");
    engine.reset();
    EXPECT_EQ(readFile(Engine::previousRunLogPath(o.dataDir)), first);
    std::string second = readFile(Engine::runLogPath(o.dataDir));
    EXPECT_NE(second.find("second run line"), std::string::npos);
    EXPECT_LT(second.find("[log] before the second run"), second.find("second run line"));
    EXPECT_EQ(second.find("first run line"), std::string::npos);
    std::filesystem::remove_all(dir);
    engine = std::make_unique<Engine>(makeNullBackend());
}

// Text from outside (a server's answer, a file's name) is logged with its control characters
// escaped, so it can neither forge a line of its own nor steer a terminal.
TEST_F(LogTest, ControlCharactersAreEscapedAndForgeNoLine) {
    auto dir = std::filesystem::temp_directory_path() /
               ("lv-runlog-esc-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(dir);
    EngineOptions o;
    o.dataDir = dir.string();
    engine.reset();
    engine = std::make_unique<Engine>(makeNullBackend(), o);
    std::vector<std::string> heard;
    const int id = log::addListener([&](const LogEntry& e) { heard.push_back(e.message); });
    log::warning("CROSSPROMO: no icon at http://x.test/a.png\r\nX-Injected: 1\x1b[2J\x7f"
                 "\xc2\x85next\xe2\x80\xa8line\ttab Gr\xc3\xbc\xc3\x9f"
                 "e");
    log::removeListener(id);
    engine.reset();
    const std::string text = readFile(Engine::runLogPath(o.dataDir));
    const std::string escaped = "a.png\\r\\nX-Injected: 1\\x1b[2J\\x7f\\xc2\\x85next"
                                "\\xe2\\x80\\xa8line\\ttab Gr\xc3\xbc\xc3\x9f"
                                "e";
    EXPECT_NE(text.find(escaped), std::string::npos) << text;
    EXPECT_EQ(text.find("\nX-Injected"), std::string::npos) << text;
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find(escaped), std::string::npos) << heard[0];
    std::filesystem::remove_all(dir);
    engine = std::make_unique<Engine>(makeNullBackend());
}

// Runs one launch of the engine in a child whose files cannot grow past limit bytes (a full
// disk), logging lines numbered from 1.
void launchOnAFullDisk(const std::string& dataDir, rlim_t limit, int lines) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(30);
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(3);
        {
            EngineOptions o;
            o.dataDir = dataDir;
            Engine e(makeNullBackend(), o);
            for (int i = 1; i <= lines; ++i)
                log::info("line " + std::to_string(i) + " of the run");
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A full disk keeps what fits of the run's log, and a log it kept empty does not push the
// last one that says something out of previous-run.log.
TEST_F(LogTest, AFullDiskKeepsWhatFitsOfTheRunsLog) {
    auto dir = std::filesystem::temp_directory_path() /
               ("lv-runlog-full-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(dir);
    engine.reset();
    std::filesystem::create_directories(dir);
    const std::string last = Engine::runLogPath(dir.string());
    const std::string previous = Engine::previousRunLogPath(dir.string());

    launchOnAFullDisk(dir.string(), 700, 200);
    const std::string kept = readFile(last);
    EXPECT_EQ(kept.size(), 700u) << "every byte that fits stays";
    EXPECT_NE(kept.find("line 1 of the run"), std::string::npos) << kept;

    for (int launch = 0; launch < 2; ++launch) {
        launchOnAFullDisk(dir.string(), 0, 5);
        EXPECT_EQ(readFile(last), "");
        EXPECT_EQ(readFile(previous), kept) << "launch " << launch;
    }
    std::filesystem::remove_all(dir);
    engine = std::make_unique<Engine>(makeNullBackend());
}

// A line that comes again and again (a fault in a per-frame step) is written once, then its
// count when another line comes or the file closes; every entry still reaches the listeners.
TEST_F(LogTest, ALineRepeatedInARowIsWrittenOnceWithItsCount) {
    std::vector<std::string> lines;
    log::setConsole([&](LogType, const std::string& text) { lines.push_back(text); });
    log::setStderrLevel(LogType::Warning);
    const int before = logsContaining("no sprite", LogType::Warning);
    for (int i = 0; i < 1028; ++i) {
        log::warning("no sprite");
        if (i % 100 == 0) engine->frame(); // the frame in the line does not make it new
    }
    log::warning("other");
    log::warning("no sprite");
    log::setConsole({});
    log::setStderrLevel(LogType::Assert);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("[warning] no sprite"), std::string::npos);
    EXPECT_NE(lines[1].find("(repeated 1027 times)"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("other"), std::string::npos);
    EXPECT_NE(lines[3].find("no sprite"), std::string::npos);
    EXPECT_EQ(logsContaining("no sprite", LogType::Warning) - before, 1029);
}

} // namespace
