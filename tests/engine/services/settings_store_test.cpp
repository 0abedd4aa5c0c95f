/*
 * Tests a key-value store of ints and strings kept in one SQLite table, from plain round trips to
 * failed disk reads and writes and a database locked by a second connection. Most tests open a
 * store on the fixture's path_, change it, then close and open it again, so the later reads prove
 * what reached the file and not just what was held in memory. RawDb looks at or edits the same
 * file through a connection of its own. The fixture's collected errors and warnings show what the
 * store logged on the way.
 */
#include "eng/services/settings_store.h"

#include "eng/core/log.h"

#include "support/failing_vfs.h"
#include "support/settings_files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eng::SettingsStore;
using namespace lvtest;

// A trailing slash is not doubled, and an empty folder gives a bare relative name instead of
// "/settings.db", which would point at the root.
TEST(SettingsStoreFile, DefaultFileIsInsideTheFolder) {
    EXPECT_EQ(SettingsStore::defaultFileIn("/home/u/.local/share/lv/"),
              "/home/u/.local/share/lv/settings.db");
    EXPECT_EQ(SettingsStore::defaultFileIn("/data/lv"), "/data/lv/settings.db");
    EXPECT_EQ(SettingsStore::defaultFileIn(""), "settings.db");
}

TEST_F(SettingsStoreTest, IntsAndStringsRoundTripAndOverwrite) {
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.file(), path_.string());

    s.setInt("coins", 5);
    EXPECT_EQ(s.getInt("coins"), 5);
    s.setInt("coins", -7);
    // The default 99 differs from the stored -7, so a lookup that missed could not pass for a hit.
    EXPECT_EQ(s.getInt("coins", 99), -7);
    s.setInt("max", INT_MAX);
    s.setInt("min", INT_MIN);
    EXPECT_EQ(s.getInt("max"), INT_MAX);
    EXPECT_EQ(s.getInt("min"), INT_MIN);

    s.setString("name", "Mia");
    s.setString("name", "Leo");
    EXPECT_EQ(s.getString("name"), "Leo");
    s.setString("empty", "");
    EXPECT_TRUE(s.hasKey("empty"));
    // A stored empty string counts as present: the fallback is for absent keys only. The zero
    // below checks the same for ints.
    EXPECT_EQ(s.getString("empty", "fallback"), "");
    s.setInt("zero", 0);
    EXPECT_TRUE(s.hasKey("zero"));
    EXPECT_EQ(s.getInt("zero", 42), 0);

    EXPECT_FALSE(s.hasKey("absent"));
    EXPECT_EQ(s.getInt("absent"), 0);
    EXPECT_EQ(s.getInt("absent", 42), 42);
    EXPECT_EQ(s.getString("absent"), "");
    EXPECT_EQ(s.getString("absent", "x"), "x");
    EXPECT_EQ(allErrors(), "");
}

TEST_F(SettingsStoreTest, ReadOfTheOtherTypeGivesTheDefault) {
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    s.setString("level", "5");
    EXPECT_TRUE(s.hasKey("level"));
    // The text "5" is not parsed into a number. The default is 7 so that a conversion to 5 would
    // show.
    EXPECT_EQ(s.getInt("level", 7), 7);
    EXPECT_EQ(s.getString("level"), "5");

    s.setInt("sound", 1);
    EXPECT_EQ(s.getString("sound", "d"), "d");
    s.setString("sound", "on"); // a write replaces the type as well
    EXPECT_EQ(s.getInt("sound", -1), -1);
    EXPECT_EQ(s.getString("sound"), "on");

    // A hand-edited value that no int can hold is not silently cut down.
    s.close();
    {
        RawDb raw(path_);
        // 5000000000 is above INT_MAX (2147483647). Cut to 32 bits it would read as 705032704, so
        // getting the default 3 shows that the range is checked.
        raw.rows("INSERT INTO settings VALUES ('huge', 'int', 5000000000, NULL)");
    }
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_EQ(s.getInt("huge", 3), 3);
    EXPECT_EQ(allErrors(), "");
}

TEST_F(SettingsStoreTest, OddKeysAndValuesAreStoredVerbatimAndSurviveReopen) {
    using namespace std::string_literals;
    // Near twins sit together on purpose: they differ only in case, in a trailing space or after a
    // NUL byte. The s suffix keeps "a\0b" whole, since a plain literal would end at the NUL and
    // become the same key as "a".
    const std::vector<std::string> keys = {
        "Key",
        "key",
        "KEY",
        "",
        " ",
        "key ",
        "it's",
        "\"quoted\"",
        "'; DROP TABLE settings; --",
        "x' OR '1'='1",
        "%s%n",
        "back\\slash",
        "line\nbreak",
        "ключ",
        "洗濯物",
        "🧺👕",
        "a\0b"s,
        "a",
        std::string(10000, 'k'),
    };
    const std::vector<std::string> values = {
        "",
        "O'Brien",
        "'); DELETE FROM settings; --",
        "Grüße 🧦",
        "nul\0inside"s,
        std::string(1 << 20, 'v'),
    };
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(path_.string()));
        // Each key gets its own number, so two keys that fell into one row would show. If "a\0b"
        // (116) were cut to "a", the later write of 117 would replace it.
        for (size_t i = 0; i < keys.size(); ++i)
            s.setInt(keys[i], static_cast<int>(i) + 100);
        for (size_t i = 0; i < values.size(); ++i)
            s.setString("value" + std::to_string(i), values[i]);
    }
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_TRUE(s.hasKey(keys[i]));
        EXPECT_EQ(s.getInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    EXPECT_FALSE(s.hasKey("kEy"));
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(s.getString("value" + std::to_string(i), "?"), values[i]) << "value #" << i;
    s.close();

    RawDb raw(path_);
    // 19 keys and 6 values must give exactly 25 rows. Fewer would mean merged keys or an SQL
    // fragment that ran, more would mean duplicates.
    EXPECT_EQ(raw.one("SELECT count(*) FROM settings"),
              std::to_string(keys.size() + values.size()));
    EXPECT_EQ(allErrors(), "");
}

TEST_F(SettingsStoreTest, DeletesPersist) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(path_.string()));
        s.setInt("a", 1);
        s.setString("b", "two");
        s.setInt("c", 3);
        s.deleteKey("a");
        // Deleting a key that does not exist is harmless and, by the check at the end, logs no
        // error.
        s.deleteKey("never-there");
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_EQ(s.getInt("a", -1), -1);
        EXPECT_EQ(s.getString("b"), "two");
    }
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_FALSE(s.hasKey("a"));
    EXPECT_TRUE(s.hasKey("b"));
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("b"));
    EXPECT_FALSE(s.hasKey("c"));
    s.setInt("after", 1); // the store keeps working after a wipe
    s.close();
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_FALSE(s.hasKey("b"));
    EXPECT_EQ(s.getInt("after"), 1);
    EXPECT_EQ(allErrors(), "");
}

// Mid-run, each read in turn of one step fails once, while another connection's write keeps
// the store from answering out of its page cache. The stored total must never go down.
void sweepFailedReadsWhilePlaying(const fs::path& file,
                                  const std::function<void(SettingsStore&)>& earn) {
    // Declared before the store, so it is destroyed after it and outlives the store's open file.
    lvtest::FailingVfs vfs;
    SettingsStore s;
    ASSERT_TRUE(s.open(file.string()));
    // The start value is well above zero, so a default of 0 taken for the total would show up as a
    // drop.
    s.setInt("TotalCoin", 63);
    RawDb other(file);
    const auto stored = [&] {
        // If the row were missing, stoi would throw on the "(0 rows)" text and end the test.
        return std::stoi(other.one("SELECT int_value FROM settings WHERE key = 'TotalCoin'"));
    };
    int reads = 0;
    // The number of reads is learned on the way. The floor of 2 makes sure a second read is tried
    // even when the first failure cuts the step short after one read.
    for (int n = 1; n <= std::max(reads, 2); ++n) {
        SCOPED_TRACE("read " + std::to_string(n) + " of the step fails");
        other.rows("INSERT OR REPLACE INTO settings VALUES ('other', 'int', " + std::to_string(n) +
                   ", NULL)");
        // Taken before the fault is armed, and compared again only after it is disarmed, so the
        // check's own queries do not run under the fault.
        const int before = stored();
        vfs.failReads(n);
        earn(s);
        if (vfs.failed() == 0) break; // past the step's last read
        reads = std::max(reads, vfs.reads());
        vfs.failReads(0);
        EXPECT_GE(stored(), before) << "the total went down";
        EXPECT_EQ(s.getInt("TotalCoin"), stored()) << "the store and its file disagree";
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(reads, 1) << "no read of the step was failed";
}

// With 63 stored, a failed read answered with 0 would write 5 and lose the rest. Answered with the
// last known 63, it writes 68.
TEST_F(SettingsStoreTest, AFailedReadIsAnsweredWithTheValueLastKnown) {
    // The plain read-then-write a game may do: the read must not stand in a default.
    sweepFailedReadsWhilePlaying(
        path_, [](SettingsStore& s) { s.setInt("TotalCoin", s.getInt("TotalCoin") + 5); });
}

TEST_F(SettingsStoreTest, AddingToACounterNeverWritesFromAValueNotRead) {
    sweepFailedReadsWhilePlaying(path_, [](SettingsStore& s) {
        const int known = s.getInt("TotalCoin");
        // A failed add may return no value, and then the sum is not checked here. The sweep still
        // requires that the stored total did not drop.
        if (const eng::Result<int> now = s.addInt("TotalCoin", 5)) {
            EXPECT_EQ(*now, known + 5);
        }
    });
    // Bounds and defaults: the sum stays in range, an absent or string value counts as def.
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    s.setInt("near", INT_MAX - 1);
    // INT_MAX - 1 + 5 would overflow an int, so the sum stops at the limit. The next add does the
    // same at INT_MIN.
    EXPECT_EQ(s.addInt("near", 5), INT_MAX);
    s.setInt("low", INT_MIN + 1);
    EXPECT_EQ(s.addInt("low", -5), INT_MIN);
    // The key is absent, so the sum starts from the default: 10 + 3 = 13. For "word" below no
    // default is given and the string counts as 0, giving -2.
    EXPECT_EQ(s.addInt("absent", 3, 10), 13);
    s.setString("word", "x");
    EXPECT_EQ(s.addInt("word", -2), -2);
    s.close();
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_EQ(s.getInt("absent"), 13);
    EXPECT_EQ(s.getInt("word"), -2);
}

// Another program holds the write lock mid-play: each change waits in memory (reads answer
// with it, a counter adds to what the run knows) and all are saved, in order, once it goes.
TEST_F(SettingsStoreTest, ChangesWaitForAnotherProgramsLockAndNoneIsLost) {
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    s.setInt("TotalCoin", 100);
    s.setString("gone", "soon");
    RawDb other(path_);
    const auto stored = [&](const char* key) {
        // A row fills either int_value or text_value, so coalesce returns whichever is set as
        // text.
        return other.one(std::string("SELECT coalesce(int_value, text_value) FROM settings "
                                     "WHERE key = '") +
                         key + "'");
    };
    {
        LockHolder lock(path_, 0);
        s.setInt("TotalCoin", 105);
        // The add builds on the waiting 105, not on the 100 still in the file, which would give
        // 105 again.
        EXPECT_EQ(s.addInt("TotalCoin", 5), 110);
        s.setString("name", "Ada");
        s.deleteKey("gone");
        s.flush(); // still held: nothing is written, nothing waits for it
        EXPECT_TRUE(s.persistent());
        EXPECT_EQ(s.getInt("TotalCoin"), 110);
        EXPECT_EQ(s.getString("name"), "Ada");
        EXPECT_FALSE(s.hasKey("gone"));
        EXPECT_EQ(stored("TotalCoin"), "100") << "the file is read under the lock";
    }
    s.flush();
    EXPECT_EQ(stored("TotalCoin"), "110");
    EXPECT_EQ(stored("name"), "Ada");
    EXPECT_EQ(stored("gone"), "(0 rows)");

    // A wipe that waits hides every older value until it is made.
    {
        LockHolder lock(path_, 0);
        s.deleteAll();
        s.setInt("after", 1);
        EXPECT_FALSE(s.hasKey("TotalCoin"));
        EXPECT_EQ(s.getInt("after"), 1);
    }
    s.close(); // the lock is gone: what waited is saved on the way out
    // Only "after" is left, so the wipe was applied before the later setInt. In the other order
    // the table would be empty.
    EXPECT_EQ(other.one("SELECT group_concat(key) FROM settings"), "after");
    EXPECT_EQ(allErrors(), "");
    // An ASSERT, because indexing an empty vector on the next line would be undefined.
    ASSERT_FALSE(warnings_.empty());
    EXPECT_NE(warnings_[0].find("locked by another program"), std::string::npos) << warnings_[0];
}

TEST_F(SettingsStoreTest, AWriteSavedOnlyWhenTriedAgainIsLogged) {
    lvtest::FailingVfs vfs;
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    // Drops anything logged by open, so the count of one below belongs to the failed write alone.
    warnings_.clear();
    vfs.failWrites(1);
    s.setInt("TotalCoin", 5);
    // Exactly one write failed while the fault was still armed, so the second try went through
    // within setInt itself.
    EXPECT_EQ(vfs.writesFailed(), 1);
    vfs.failWrites(0);
    EXPECT_EQ(allErrors(), "");
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("'TotalCoin'"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("disk I/O error"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("saved when tried again"), std::string::npos) << warnings_[0];
    s.close();
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_EQ(s.getInt("TotalCoin"), 5);
}

TEST_F(SettingsStoreTest, UseBeforeOpenWorksInMemoryAndSaysSo) {
    SettingsStore s;
    s.setInt("early", 4);
    EXPECT_EQ(s.getInt("early"), 4);
    EXPECT_FALSE(s.persistent());
    // Several calls were made before open, yet only one error is logged.
    ASSERT_EQ(errors_.size(), 1u) << allErrors();
    EXPECT_NE(errors_[0].find("before open()"), std::string::npos) << errors_[0];
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_FALSE(s.hasKey("early")); // the file store starts from what the file holds
}

} // namespace
