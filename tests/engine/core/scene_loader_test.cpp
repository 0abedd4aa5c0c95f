/*
 * Feeds scene JSON to the loader as strings and checks the objects built from it or the text of
 * the error raised. The fixture's template lookup throws, so scenes loaded through it have to do
 * without templates. The template test goes through the engine's scene manager instead, with real
 * files under a temporary asset root that it puts back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "eng/core/assets.h"
#include "eng/core/colliders.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "engine/core/scene_loader.h"
#include "engine/core/test_support.h"

using namespace eng;

namespace {
struct LoaderTest : ::testing::Test, eng::test::EngineFixture {
    std::unique_ptr<Scene> load(const std::string& text) {
        return buildSceneFromJson(text, "scenes/t.json", [](const std::string& n) -> Object& {
            throw SceneLoadError("no template " + n);
        });
    }
    // Turns the outcome into text, so a load that wrongly succeeds shows up as "(loaded)" in a
    // failed comparison. Only SceneLoadError is caught; an exception of another type fails the
    // test by itself.
    std::string error(const std::string& text) {
        try {
            load(text);
        } catch (const SceneLoadError& e) {
            return e.what();
        }
        return "(loaded)";
    }
};
} // namespace

TEST_F(LoaderTest, BuildsObjectsComponentsAndReferences) {
    auto s = load(R"({"name":"T","objects":[
      {"name":"btn","pos":[1,2],"components":[
         {"type":"TapButton","targetObject":"ctl/child","ActionUp":"Go","itemNumber":2},
         {"type":"BoxCollider2D","size":[2,1],"isTrigger":true}]},
      {"name":"ctl","active":false,"children":[{"name":"child","tag":"x"}]}]})");
    ASSERT_EQ(s->roots.size(), 2u);
    Object& btn = *s->roots[0];
    // Two numbers are enough for a position; z is then 0.
    EXPECT_EQ(btn.localPosition(), Vec3(1, 2, 0));
    auto& tb = btn.get<TapButton>();
    // The button names "ctl/child" before the file has come to `ctl`, so references are resolved
    // once the objects exist. That `ctl` is inactive does not hide its child.
    EXPECT_EQ(tb.targetObject.get(), &s->roots[1]->child(0));
    EXPECT_EQ(tb.itemNumber, 2);
    EXPECT_TRUE(btn.get<BoxCollider2D>().isTrigger);
    EXPECT_FALSE(s->roots[1]->activeSelf());
}

TEST_F(LoaderTest, ErrorsNameTheFileAndJsonPath) {
    // 1e99999 is too large for a double, which the JSON library reports with another exception
    // type than a syntax error; it must still come out as a bad JSON load error. The other cases
    // give the path down to the offending value, such as the second-level
    // /objects/0/children/0/pos.
    struct Case {
        const char* json;
        const char* expect;
    } cases[] = {
        {R"({"objects":[ {"name":"a",} ]})", "scenes/t.json: bad JSON"},
        {R"({"objects":[{"name":"a","pos":[1e99999, 0]}]})", "scenes/t.json: bad JSON: "
                                                             "[json.exception.out_of_range.406]"},
        {R"({"objects":[{"name":"a","components":[{"type":"Nope"}]}]})",
         "/objects/0/components/0/type: unknown component type 'Nope'"},
        {R"({"objects":[{"name":"a","components":[{"type":"TapButton","bogus":1}]}]})",
         "/objects/0/components/0/bogus: unknown field"},
        {R"({"objects":[{"name":"a","components":[{"type":"TapButton","targetObject":"b/c"}]}]})",
         "/objects/0/components/0/targetObject: no object 'b/c'"},
        {R"({"objects":[{"name":"a","components":[{"type":"TapButton","itemNumber":"two"}]}]})",
         "/objects/0/components/0/itemNumber: expected an integer"},
        {R"({"objects":[{"name":"a","children":[{"name":"b","pos":"up"}]}]})",
         "/objects/0/children/0/pos: expected [x, y, z]"},
    };
    for (auto& c : cases) {
        std::string e = error(c.json);
        EXPECT_NE(e.find("scenes/t.json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.expect), std::string::npos) << "got: " << e;
    }
}

// Nesting thousands deep must end in an error, not a stack overflow; the real depth loads.
TEST_F(LoaderTest, DeepNestingIsRefusedWithItsPath) {
    // Builds a chain of objects, each the only child of the one before. nested(2) gives n0 holding
    // n1, whose children list is empty.
    const auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += R"({"name":"n)" + std::to_string(i) + R"(","children":[)";
            close += "]}";
        }
        return R"({"objects":[)" + open + close + "]}";
    };
    EXPECT_EQ(error(nested(64)), "(loaded)");

    // The loop adds "/children/0" 64 times, which is the path of the 65th object, the first one
    // over the limit. Loading stops there, so 65 and 20000 levels give the same message.
    std::string deepest = "/objects/0";
    for (int i = 1; i < 65; ++i)
        deepest += "/children/0";
    for (int levels : {65, 20000}) {
        SCOPED_TRACE(levels);
        EXPECT_EQ(error(nested(levels)),
                  "scenes/t.json: " + deepest + ": objects nest deeper than 64 levels");
    }

    // Deep JSON where a value belongs is a wrong value, whatever its depth.
    const std::string deepValue = std::string(20000, '[') + std::string(20000, ']');
    const std::string e = error(R"({"objects":[{"name":"a","pos":)" + deepValue + "}]}");
    EXPECT_NE(e.find("scenes/t.json: /objects/0/pos: "), std::string::npos) << e.substr(0, 300);
}

TEST_F(LoaderTest, TemplateBuiltFromItselfIsRefused) {
    namespace fs = std::filesystem;
    // mkdtemp writes the directory's final name over the X's, so this has to be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/lv-templates-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path root = tmpl;
    fs::create_directories(root / "scenes/templates");
    // Loop holds a child copied from Again, and Again is itself a copy of Loop, so the cycle
    // closes only at the second step.
    std::ofstream(root / "scenes/templates/Loop.json")
        << R"({"name":"Loop","children":[{"template":"Again"}]})";
    std::ofstream(root / "scenes/templates/Again.json") << R"({"template":"Loop"})";
    const std::string previous = assetRoot();
    setAssetRoot(root.string() + "/");
    std::string e;
    // Catching the error here lets the asset root be restored and the directory removed before the
    // check, so a failure leaves nothing behind for later tests.
    try {
        engine->scenes().templateNamed("Loop");
    } catch (const SceneLoadError& err) {
        e = err.what();
    }
    setAssetRoot(previous);
    fs::remove_all(root);
    EXPECT_NE(e.find("template 'Loop' is built from a copy of itself"), std::string::npos) << e;
}
