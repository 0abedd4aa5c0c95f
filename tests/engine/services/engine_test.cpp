// What the engine leaves in its data folder: files its player's alone, folders it makes too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "eng/backend/backends.h"
#include "eng/services/engine.h"
#include "eng/services/settings_store.h"

namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777u : 01000u;
}

TEST(EngineFiles, TheGamesFilesAreItsPlayersAloneWhateverTheUmask) {
    char tmpl[] = "/tmp/lv-engine-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path base = tmpl;
    ::chmod(base.c_str(), 0755); // a folder the game did not make keeps its mode
    const fs::path data = base / "made" / "here";
    ::umask(022);
    {
        eng::EngineOptions o;
        o.dataDir = data.string();
        eng::Engine e(eng::makeNullBackend(), o);
        e.settings().setInt("TotalCoin", 3);
        for (const char* name :
             {"last-run.log", "settings.db", "settings.db-wal", "settings.db-shm"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(modeOf(data / name), 0600u);
        }
    }
    EXPECT_EQ(modeOf(base / "made"), 0700u);
    EXPECT_EQ(modeOf(data), 0700u);
    EXPECT_EQ(modeOf(base), 0755u);

    // A store an older version left readable by everyone becomes its player's alone.
    ::chmod((data / "settings.db").c_str(), 0644);
    {
        eng::SettingsStore s;
        ASSERT_TRUE(s.open((data / "settings.db").string()));
        EXPECT_EQ(s.getInt("TotalCoin"), 3);
    }
    EXPECT_EQ(modeOf(data / "settings.db"), 0600u);
    fs::remove_all(base);
}

} // namespace
