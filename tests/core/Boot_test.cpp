// Booting with a configuration: the renderer choice is checked before anything opens.
#include "core/Boot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "eng/core/config.h"

namespace {

// Works in a temporary folder named after the process id, so test processes running side by side
// do not share files. The folder is made before each test and removed with its contents
// afterwards.
struct BootConfig : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lv-boot-test-" + std::to_string(::getpid()));
    BootConfig() { std::filesystem::create_directories(dir); }
    ~BootConfig() override {
        std::filesystem::remove_all(dir);
        eng::Config::instance().load(""); // back to the defaults for later tests
    }
    // Each call overwrites the same user.json, so options from an earlier call then point at the
    // newer text; boot with them before calling again. The stream is a temporary, so the file is
    // closed before the boot reads it.
    BootOptions options(const std::string& userConfig) {
        auto file = dir / "user.json";
        std::ofstream(file) << userConfig;
        BootOptions o;
        o.nullBackend = true;
        o.configFile = file.string();
        o.dataDir = (dir / "data").string();
        return o;
    }
};

TEST_F(BootConfig, AnUnknownRendererIsAClearErrorAndKnownOnesBoot) {
    try {
        BootEngine(options(R"({"render": {"renderer": "fast"}})"));
        FAIL() << "booted with renderer 'fast'";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "CONFIG: renderer must be auto, gpu or software, not 'fast'");
    }
    for (const char* r : {"auto", "gpu", "software"}) {
        auto o = options(std::string(R"({"render": {"renderer": ")") + r + "\"}}");
        EXPECT_NE(BootEngine(o), nullptr) << r;
    }
    // The command line's choice is checked the same way, and wins over the file.
    auto o = options(R"({"render": {"renderer": "software"}})");
    // The file's own choice is valid here, so the exception can only come from this value.
    o.renderer = "vulkan";
    EXPECT_THROW(BootEngine(o), std::runtime_error);
}

// A configuration of the wrong shape stops the boot naming the key, instead of quietly
// reading as defaults.
TEST_F(BootConfig, WrongTypesAndFoldersAreConfigErrors) {
    // The error is a fragment looked for anywhere in the message. The rows where the whole file
    // has the wrong shape leave out the "CONFIG: " prefix, which the loop checks separately. The
    // last row also shows that a nested value is shortened when it is quoted.
    struct Case {
        const char* config;
        const char* error;
    } cases[] = {
        {R"({"render": {"renderer": 3}})",
         "CONFIG: render.renderer must be a string, not 3 (auto, gpu or software)"},
        {R"({"render": "software"})",
         "CONFIG: render must be an object of settings, not \"software\" (auto, gpu or software)"},
        {R"([{"render": {"renderer": "gpu"}}])",
         "the configuration must be a JSON object of settings, not an array"},
        {"7", "the configuration must be a JSON object of settings, not a number"},
        {R"({"render": {"renderer": [[[[[[[[[]]]]]]]]]}})",
         "CONFIG: render.renderer must be a string, not [[[[...]]]] (auto, gpu or software)"},
    };
    // Nested thousands deep: refused as it is read.
    const std::string deep =
        R"({"render": {"renderer": )" + std::string(5000, '[') + std::string(5000, ']') + "}}";
    for (const auto& c : cases) {
        try {
            // ADD_FAILURE lets the remaining rows run, where FAIL would leave the test at the
            // first bad one.
            BootEngine(options(c.config));
            ADD_FAILURE() << "booted with " << c.config;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
                << c.config << " gave: " << e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("CONFIG: ", 0), 0u) << e.what();
        }
    }
    try {
        BootEngine(options(deep));
        ADD_FAILURE() << "booted with a nested renderer";
    } catch (const std::runtime_error& e) {
        // The depth limit applies while the file is being read, before any setting is looked at,
        // so the message names the file and not render.renderer.
        EXPECT_EQ(std::string(e.what()), "CONFIG: " + (dir / "user.json").string() +
                                             ": values nest deeper than 32 levels");
    }
    BootOptions o = options("{}");
    // The path exists but is a folder, which must be reported as such and not as a missing or
    // empty file.
    o.configFile = dir.string();
    try {
        BootEngine(o);
        ADD_FAILURE() << "booted with a folder as its configuration";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "CONFIG: " + dir.string() + ": is a folder, not a configuration file");
    }
}

} // namespace
