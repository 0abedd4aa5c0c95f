// Naming objects: every path the driver prints names its object again, dumps describe the
// scenes as JSON, and taps on polygons aim inside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "driver/PointerAim.h"
#include "driver/driver_support.h"

using drivertest::run;
using nlohmann::json;

namespace {
// Walks depth first, a parent before its children. The children array is read without a check, so
// each object in the dump must have one; an empty one ends the recursion.
void collect(const json& objects, std::vector<std::pair<std::string, std::string>>& out) {
    for (auto& o : objects) {
        out.emplace_back(o["path"].get<std::string>(), o["name"].get<std::string>());
        collect(o["children"], out);
    }
}
} // namespace

TEST(DriverObjects, DumpListsTheHierarchyAndItsPathsNameEachObjectAgain) {
    std::ostringstream out, err;
    // The JSON and the messages go to separate streams, so that out can be parsed as it stands.
    ASSERT_EQ(driver::dumpSceneTo(0, drivertest::fixtureOptions(), out, err), 0) << err.str();
    json dump = json::parse(out.str());
    ASSERT_EQ(dump["scenes"].size(), 1u);
    const json& scene = dump["scenes"][0];
    EXPECT_EQ(scene["index"], 0);
    EXPECT_EQ(scene["name"], "DriverYard");
    // The roots keep the order of the scene, so Box is found by its place, and so are its
    // components: sprite, collider, tap button. Adding or moving a root before it in the test
    // scene shifts this index.
    const json& box = scene["objects"][3];
    EXPECT_EQ(box["path"], "Box");
    EXPECT_EQ(box["active"], true);
    EXPECT_EQ(box["pos"], json::array({-3, 0, 0}));
    EXPECT_EQ(box["components"][2]["type"], "TapButton");
    EXPECT_EQ(box["components"][2]["enabled"], true);
    EXPECT_EQ(box["components"][2]["fields"]["targetObject"], "Speaker");
    EXPECT_EQ(box["components"][1]["fields"]["size"], json::array({1.5, 1.5}));

    // Every path, fed back to the driver, names the object it was printed for.
    std::vector<std::pair<std::string, std::string>> paths;
    collect(scene["objects"], paths);
    EXPECT_GT(paths.size(), 12u);
    // The paths are quoted because some hold a space, as "Main Camera" does. Each object gives one
    // expect line, so the number of passes must equal the number of paths.
    std::string script = "start\n";
    for (auto& [p, n] : paths)
        script += "expect \"" + p + "\".name == \"" + n + "\"\n";
    auto r = run(script);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.last(), std::to_string(paths.size()) + " passed, 0 failed");
    // Shelf has two children named Coin, so their paths use an index. Label has no such twin under
    // Notes and keeps its name.
    EXPECT_NE(out.str().find("\"path\": \"Shelf/#1\""), std::string::npos);
    EXPECT_NE(out.str().find("\"path\": \"Notes/Label\""), std::string::npos);
}

TEST(DriverObjects, DumpCommandWritesTheCurrentState) {
    auto file = std::filesystem::temp_directory_path() / "lv-driver-dump" / "state.json";
    // The folder is removed and not made again here, so the dump command has to create it.
    std::filesystem::remove_all(file.parent_path());
    auto r = run("start\nset Panel.activeSelf = true\nset Box.lpos.x = 1.25\ndump " +
                 file.string() + "\n");
    ASSERT_EQ(r.code, 0) << r.out;
    std::ifstream f(file);
    json dump = json::parse(f);
    const json& objects = dump["scenes"][0]["objects"];
    // Box is a root, so the local x that was set is also its world x.
    EXPECT_EQ(objects[3]["pos"][0], 1.25);
    EXPECT_EQ(objects[9]["name"], "Panel");
    EXPECT_EQ(objects[9]["activeSelf"], true);
    // The child was not touched: it becomes active because its parent did. activeSelf is an
    // object's own switch, while active also depends on its parents.
    EXPECT_EQ(objects[9]["children"][0]["active"], true);
    std::filesystem::remove_all(file.parent_path());

    std::ostringstream out, err;
    // A scene that does not exist gives 1 and puts the reason in err.
    EXPECT_EQ(driver::dumpSceneTo(7, drivertest::fixtureOptions(), out, err), 1);
    EXPECT_NE(err.str().find("no scene with build index 7"), std::string::npos) << err.str();
}

TEST(DriverObjects, PolygonTapsAimInsideEvenWhenConcave) {
    using eng::Vec2;
    Vec2 square = driver::polygonAim({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_FLOAT_EQ(square.x, 1);
    EXPECT_FLOAT_EQ(square.y, 1);
    // A U: its centroid lies in the gap between the arms.
    std::vector<Vec2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // The U is a base of area 3 around (1.5, 0.5) and two arms of area 2 each, around (0.5, 2) and
    // (2.5, 2). Its centroid is near (1.5, 1.36), between the arms and outside the shape, so a tap
    // there would miss.
    Vec2 aim = driver::polygonAim(u);
    // Either arm will do. The comparisons are strict, so a point on an edge fails as well.
    bool inArm = (aim.x > 0 && aim.x < 1) || (aim.x > 2 && aim.x < 3);
    EXPECT_TRUE(inArm && aim.y > 1 && aim.y < 3) << aim.x << ", " << aim.y;
}
