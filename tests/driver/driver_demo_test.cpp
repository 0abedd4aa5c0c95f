// The demo plays the chain script of its asset folder headless: it names each scene visit and
// writes one screenshot of each into its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "driver/Demo.h"
#include "driver/driver_support.h"

TEST(DriverDemo, HeadlessDemoNamesEachSceneAndSavesOneScreenshotPerVisit) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's screenshots.
    auto dir = std::filesystem::temp_directory_path() /
               ("lv-driver-demo-test-" + std::to_string(getpid()));
    // The test ends by counting the files in this folder, so leftovers would break it.
    std::filesystem::remove_all(dir);
    driver::DemoOptions demo;
    demo.shotsDir = dir.string();
    std::ostringstream out;
    int code = driver::runDemo(drivertest::fixtureOptions(), demo, out);
    const std::string s = out.str();
    EXPECT_EQ(code, 0) << s;
    EXPECT_NE(s.find("demo: no display, playing headless; screenshots go to " + dir.string()),
              std::string::npos)
        << s;
    auto first = s.find("demo: scene 0 (DriverYard)"),
         second = s.find("demo: scene 1 (DriverProbe)");
    ASSERT_NE(first, std::string::npos) << s;
    ASSERT_NE(second, std::string::npos) << s;
    // Both names could be printed in the wrong order and still be found, so their positions are
    // compared too.
    EXPECT_LT(first, second);
    EXPECT_NE(s.find("demo: played to the end"), std::string::npos) << s;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "01-scene0-DriverYard.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "02-scene1-DriverProbe.png"));
    // A default directory iterator is the end, so this distance is the number of entries: the two
    // shots checked above and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
    std::filesystem::remove_all(dir);
}

TEST(DriverDemo, DemoThatCannotGoOnStopsWithTheReason) {
    auto root = std::filesystem::temp_directory_path() /
                ("lv-driver-demo-broken-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    // The test replaces the chain script, so it works on a copy and leaves the shared test data as
    // it was.
    std::filesystem::copy(LV_TEST_DATA "/driver", root, std::filesystem::copy_options::recursive);
    { std::ofstream(root / "demo" / "chain.lvs") << "start\ntap Nowhere\n"; }
    BootOptions o = drivertest::fixtureOptions();
    o.assetDir = root.string();
    driver::DemoOptions demo;
    demo.shotsDir = (root / "shots").string();
    std::ostringstream out;
    // The tap line is well formed and fails only when it is played, hence 1 and not the 2 of a
    // malformed script.
    EXPECT_EQ(driver::runDemo(o, demo, out), 1);
    EXPECT_NE(out.str().find("demo/chain.lvs:2: tap Nowhere: no object named 'Nowhere'"),
              std::string::npos)
        << out.str();
    std::filesystem::remove_all(root);
}
