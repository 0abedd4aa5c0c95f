/*
 * Covers how the data folder is chosen and how an old nested one is merged into it. The choice is
 * first tested as a plain function of its inputs, then through the process environment; the move
 * works on real files. Both tests that touch the disk work in a fresh folder under /tmp and remove
 * it at the end.
 */
#include "eng/core/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, EmptyOrRelativeValuesCountAsUnset) {
    struct Case {
        const char *xdg, *home;
        std::string passwd, expected;
    };
    // The order of preference is the XDG value as it stands, then HOME and then the passwd folder,
    // both with /.local/share added. With none usable the result is empty.
    const Case cases[] = {
        {"/x/data", "/home/u", "/home/p", "/x/data"},
        {"", "/home/u", "/home/p", "/home/u/.local/share"},
        {"rel/data", "/home/u", "/home/p", "/home/u/.local/share"},
        {nullptr, "/home/u", "/home/p", "/home/u/.local/share"},
        {"", "", "/home/p", "/home/p/.local/share"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " | " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(eng::xdgDataHome(c.xdg, c.home, c.passwd), c.expected);
    }
}

// The folder the game really uses with XDG_DATA_HOME set but empty: under HOME, never at the
// file system's root.
TEST(DataFolder, AnEmptyXdgDataHomeFallsBackToHome) {
    // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
    char tmpl[] = "/tmp/lv-home-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // Copies the value, since a later setenv may invalidate getenv's pointer, and keeps unset
    // apart from empty so that each can be restored as it was.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", tmpl, 1);
    const std::string dir = eng::defaultDataDir();
    // Restored before the checks, which need just the returned path.
    xdg ? setenv("XDG_DATA_HOME", xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");

    EXPECT_EQ(dir, std::string(tmpl) + "/.local/share/Lathervale/");
    EXPECT_TRUE(fs::is_directory(dir));
    // The masked bits must equal 0700: full access for the owner and none for group or others.
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists("/Lathervale"));
    fs::remove_all(tmpl);
}

// An earlier version's Lathervale/Lathervale/ moves up whole; a name the new folder already has
// keeps the old folder, so nothing is lost either way.
TEST(DataFolder, TheOldNestedFolderMovesUpWithNothingLost) {
    char tmpl[] = "/tmp/lv-nested-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = fs::path(tmpl) / "Lathervale", old = dir / "Lathervale";
    fs::create_directories(old / "caches");
    std::ofstream(old / "settings.db") << "store";
    std::ofstream(old / "caches" / "icon.png") << "png";
    eng::moveNestedDataUp(dir);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(dir / "settings.db"));
    EXPECT_TRUE(fs::exists(dir / "caches" / "icon.png"));

    // In this second round settings.db exists in both folders and stays nested, while last-run.log
    // has no rival and moves up.
    fs::create_directories(old);
    std::ofstream(old / "settings.db") << "older store";
    std::ofstream(old / "last-run.log") << "log";
    eng::moveNestedDataUp(dir);
    EXPECT_TRUE(fs::exists(old / "settings.db")) << "the newer store is kept, the old one too";
    EXPECT_TRUE(fs::exists(dir / "last-run.log"));
    fs::remove_all(tmpl);
}

} // namespace
