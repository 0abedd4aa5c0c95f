// Booting with a configuration: the renderer choice is checked before anything opens.
#include "core/Boot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/config.h"

namespace {

struct BootConfig : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lv-boot-test-" + std::to_string(::getpid()));
    BootConfig() { std::filesystem::create_directories(dir); }
    ~BootConfig() override {
        std::filesystem::remove_all(dir);
        std::string err;
        eng::Config::instance().load("", err); // back to the defaults for later tests
    }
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
    o.renderer = "vulkan";
    EXPECT_THROW(BootEngine(o), std::runtime_error);
}

} // namespace
