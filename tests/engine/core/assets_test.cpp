/*
 * Checks how asset paths are validated, joined to the global root and read, and how the root
 * itself is chosen from a list of candidate folders. Tests that touch files do so in a temporary
 * root, which also puts the previous root back when the test ends. The folder search changes that
 * same global root, so its tests read assetRoot() afterwards to see which candidate won.
 */
#include "eng/core/assets.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/test_support.h"

namespace eng {
namespace {

TEST(Assets, ReadsTextAndBytesBelowTheRoot) {
    testing::TempAssetRoot root;
    root.write("scenes/3.json", std::string("{\"name\": \"wash\"}"));
    // The explicit length keeps the embedded zero bytes; built from the literal alone, the string
    // would end after "a".
    root.write("bin/zeros", std::string("a\0b\0", 4));
    EXPECT_EQ(readAssetText("scenes/3.json"), "{\"name\": \"wash\"}");
    auto bytes = readAssetBytes("bin/zeros");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{'a', 0, 'b', 0}));
    EXPECT_TRUE(assetExists("scenes/3.json"));
    EXPECT_FALSE(assetExists("scenes/4.json"));
}

TEST(Assets, MissingFileErrorNamesIt) {
    testing::TempAssetRoot root;
    auto text = readAssetText("scenes/9.json");
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().message.find("scenes/9.json"), std::string::npos)
        << text.error().message;
}

TEST(Assets, PathsOutsideTheRootAreRefused) {
    testing::TempAssetRoot root;
    root.write("ok.txt", std::string("x"));
    // Some of these, such as "./ok.txt", would reach the existing file if simply joined to the
    // root, so the refusal must come from the path check and not from a missing file. The message
    // check below tells the two apart.
    for (const char* bad : {"", "/etc/passwd", "../ok.txt", "a/../../ok.txt", "./ok.txt", "a//b",
                            "C:\\x", "a\\..\\b"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(isSafeAssetPath(bad));
        auto bytes = readAssetBytes(bad);
        ASSERT_FALSE(bytes);
        EXPECT_NE(bytes.error().message.find("invalid asset path"), std::string::npos)
            << bytes.error().message;
        EXPECT_FALSE(assetExists(bad));
    }
    EXPECT_TRUE(isSafeAssetPath("sprites/wash/shirt1.svg"));
    // Two dots are refused as a whole path segment, not as part of a longer name.
    EXPECT_TRUE(isSafeAssetPath("a..b/c"));
}

TEST(Assets, RootIsJoinedWithOneSlash) {
    // No temporary root here, so the old one is saved and restored by hand. The checks are EXPECT,
    // which carry on after a failure and so still reach the restore.
    std::string previous = assetRoot();
    setAssetRoot("/data/game/");
    EXPECT_EQ(assetPath("Sound/click1.wav"), "/data/game/Sound/click1.wav");
    setAssetRoot(""); // Android: paths stay relative to the APK's assets
    EXPECT_EQ(assetPath("Sound/click1.wav"), "Sound/click1.wav");
    setAssetRoot(previous);
}

TEST(Assets, CandidatesAreBesideTheExecutableThenTheInstalledShareFolder) {
    EXPECT_EQ(assetFolderCandidates("/usr/games/"),
              (std::vector<std::string>{"/usr/games/assets", "/usr/share/lathervale"}));
    // The share folder is a sibling of the executable's folder: build/debug leads to build/share,
    // just as /usr/games/ leads to /usr/share. A trailing slash makes no difference.
    EXPECT_EQ(assetFolderCandidates("/home/kim/lv/build/debug"),
              (std::vector<std::string>{"/home/kim/lv/build/debug/assets",
                                        "/home/kim/lv/build/share/lathervale"}));
}

TEST(Assets, FirstFolderWithTheBuildListIsUsed) {
    testing::TempAssetRoot tmp; // restores the root afterwards
    const std::string base = tmp.dir().string();
    tmp.write("games/assets/sprites/x.svg", std::string("<svg/>")); // an "assets" of no game
    tmp.write("share/lathervale/scenes/build.json", std::string("[]"));
    // The first candidate exists but lacks scenes/build.json, so the search moves on to the share
    // folder. Once that list is written below, the earlier candidate wins although both now
    // qualify.
    auto found = useFirstAssetFolder(assetFolderCandidates(base + "/games"));
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_EQ(assetRoot(), base + "/share/lathervale");

    tmp.write("games/assets/scenes/build.json", std::string("[]"));
    found = useFirstAssetFolder(assetFolderCandidates(base + "/games"));
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_EQ(assetRoot(), base + "/games/assets");
}

TEST(Assets, NoAssetFolderNamesEveryFolderLookedIn) {
    testing::TempAssetRoot tmp;
    // Kept to show that a failed search leaves the root as it was.
    const std::string before = assetRoot();
    const auto candidates = assetFolderCandidates(tmp.dir().string() + "/games");
    auto found = useFirstAssetFolder(candidates);
    ASSERT_FALSE(found);
    const std::string& err = found.error().message;
    for (const auto& dir : candidates)
        EXPECT_NE(err.find(dir), std::string::npos) << err;
    EXPECT_NE(err.find("--assets"), std::string::npos) << err;
    EXPECT_EQ(assetRoot(), before);
}

} // namespace
} // namespace eng
