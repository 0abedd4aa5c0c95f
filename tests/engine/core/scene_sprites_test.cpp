// The sprites a scene will draw, read from its file and its templates before it loads, so a
// window can prepare them while the scene before it still runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/core/scene_manager.h"
#include "engine/backend/sdl/test_support.h"

namespace {

TEST(SceneSprites, EveryStringNamingASpriteInTheFileAndItsTemplatesOnce) {
    eng::testing::TempAssetRoot assets;
    for (const char* s : {"a/one", "b/two", "a/three", "a/four"})
        assets.write(std::string("sprites/") + s + ".svg",
                     std::string("<svg width=\"1\" height=\"1\"/>"));
    assets.write("sprites/p/photo.png", std::string("png"));
    // A string counts when the whole of it names a sprite file, whatever its field is called.
    // "Hello a/one" only contains a name, a/missing has no file and Sound/click1 is no sprite, so
    // these drop out. `B` is inactive and its sprites count all the same.
    assets.write("scenes/0.json", std::string(R"({"name": "S", "objects": [
        {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "a/one"}]},
        {"name": "B", "active": false, "components": [
            {"type": "Eyes", "open": "b/two", "closed": "a/one", "label": "Hello a/one",
             "photo": "p/photo", "gone": "a/missing", "sound": "Sound/click1"}]},
        {"template": "T"}]})"));
    // T is reached through a "template" key, U through a field value with the "template:" prefix.
    assets.write("scenes/templates/T.json", std::string(R"({"name": "T", "components": [
        {"type": "SpriteRenderer", "sprite": "a/three"}, {"type": "Spawner", "what": "template:U"}]})"));
    // U points back to T, so the search must remember the templates it has visited or it would
    // never end.
    assets.write("scenes/templates/U.json", std::string(R"({"name": "U", "components": [
        {"type": "SpriteRenderer", "sprite": "a/four"}, {"type": "Loop", "again": "template:T"}]})"));
    eng::SceneManager scenes;
    // The second scene is listed but its file is never written. Index 7 lies beyond the two
    // entries, and both cases give an empty list.
    scenes.setBuildList({{"S", "scenes/0.json"}, {"Broken", "scenes/1.json"}});
    auto found = scenes.spritesOf(0);
    // Sorted because the order of the result is not part of what is checked.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"a/four", "a/one", "a/three", "b/two", "p/photo"}));
    EXPECT_TRUE(scenes.spritesOf(1).empty()) << "an unreadable file names nothing";
    EXPECT_TRUE(scenes.spritesOf(7).empty());
}

} // namespace
