// The log's ways out: quiet failures, the console writer and the run's log file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/test_support.h"
#include "platform/backends.h"
#include "platform/engine.h"
#include "platform/log.h"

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
        EXPECT_EQ(Engine::guardedQuiet(failing("no bar"), "Bar update"), "no bar");
    EXPECT_EQ(Engine::guardedQuiet(failing("no bar"), "Eyes onEnable"), "no bar");
    EXPECT_EQ(Engine::guardedQuiet(failing("no image"), "Bar update"), "no image");
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(logsContaining("no bar", LogType::Warning), 2) << "two places";
    EXPECT_EQ(logsContaining("Bar update", LogType::Warning), 2) << "two messages";
    EXPECT_EQ(logsContaining("no", LogType::Exception), 0) << "never an exception";
    EXPECT_EQ(Engine::guardedQuiet([] {}, "Bar update"), std::nullopt);

    // A fresh engine (a new run) reports the same place again.
    engine.reset();
    engine = std::make_unique<Engine>(makeNullBackend());
    Engine::guardedQuiet(failing("no bar"), "Bar update");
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
