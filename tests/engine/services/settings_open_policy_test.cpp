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

// --- damaged and unusable files -------------------------------------------------------------

struct Damage {
    const char* name;
    const char* reason; // expected in the logged error
    bool withSideFiles; // garbage -wal and -shm beside the file
    void (*make)(const fs::path& file);
};

class SettingsStoreDamageTest : public SettingsStoreTest,
                                public ::testing::WithParamInterface<Damage> {};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Breaks a real store behind an intact file header: the settings table's root page is
// overwritten.
void damagePages(const fs::path& file) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(file.string()));
        for (int i = 0; i < 400; ++i)
            s.setString("key" + std::to_string(i), std::string(50, 'x'));
    }
    std::string bytes = readFile(file);
    ASSERT_GT(bytes.size(), 4 * 4096u);
    const std::string junk = garbage(3000, 7);
    bytes.replace(4096, junk.size(), junk);
    writeFile(file, bytes);
}

void writeGarbage(const fs::path& file) {
    writeFile(file, garbage(8192, 1));
}

// Our header marks over a settings table of some other shape (a hand edit, a botched tool).
void writeOtherLayout(const fs::path& file) {
    RawDb raw(file);
    raw.rows("CREATE TABLE settings (name TEXT, value)");
    raw.rows("INSERT INTO settings VALUES ('TotalCoin', 40)");
    raw.rows("PRAGMA application_id = 1280725844"); // 0x4C565354
    raw.rows("PRAGMA user_version = 1");
}

TEST_P(SettingsStoreDamageTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    const Damage& d = GetParam();
    d.make(path_);
    ASSERT_FALSE(HasFatalFailure());
    errors_.clear();
    if (d.withSideFiles) {
        writeFile(path_.string() + "-wal", garbage(5000, 2));
        writeFile(path_.string() + "-shm", garbage(32768, 3));
    }
    const std::string bad = readFile(path_);

    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    ASSERT_EQ(errors_.size(), 1u) << allErrors();
    EXPECT_NE(errors_[0].find("SETTINGS: "), std::string::npos);
    EXPECT_NE(errors_[0].find(path_.string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(d.reason), std::string::npos) << errors_[0];

    // The file and, whenever they exist, its -wal and -shm under the same new name.
    const auto aside = setAside();
    ASSERT_FALSE(aside.empty());
    const fs::path moved = aside[0]; // sorts before its "-shm" and "-wal"
    for (const auto& p : aside)
        EXPECT_TRUE(p == moved || p.string() == moved.string() + "-wal" ||
                    p.string() == moved.string() + "-shm")
            << p;
    EXPECT_TRUE(readFile(moved) == bad) << "the set-aside file differs from the damaged one";
    EXPECT_NE(errors_[0].find(moved.string()), std::string::npos) << errors_[0];
    if (d.withSideFiles) {
        EXPECT_TRUE(readFile(moved.string() + "-wal") == garbage(5000, 2));
        EXPECT_TRUE(readFile(moved.string() + "-shm") == garbage(32768, 3));
    }

    EXPECT_TRUE(s.persistent());
    EXPECT_FALSE(s.hasKey("key1"));
    s.setInt("fresh", 1);
    s.close();
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_EQ(s.getInt("fresh"), 1);
    s.close();
    RawDb raw(path_);
    EXPECT_EQ(raw.one("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(errors_.size(), 1u) << allErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsStoreDamageTest,
    ::testing::Values(Damage{"Garbage", "file is not a database", false, writeGarbage},
                      Damage{"GarbageWithWalAndShm", "file is not a database", true, writeGarbage},
                      Damage{"OverwrittenPages", "quick_check", false, damagePages},
                      Damage{"OtherLayout", "another layout", false, writeOtherLayout}),
    [](const auto& info) { return std::string(info.param.name); });

// Our header, someone else's table: the reason names the layout (and reading it off the open
// connection must come before the connection is handed on).
TEST_F(SettingsStoreTest, OurFileWithAnotherTableLayoutIsSetAside) {
    {
        RawDb raw(path_);
        raw.rows("PRAGMA application_id = 1280725844"); // "LVST"
        raw.rows("CREATE TABLE settings(key TEXT, value BLOB)");
        raw.rows("INSERT INTO settings VALUES ('old', x'00')");
    }
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    ASSERT_EQ(errors_.size(), 1u) << allErrors();
    EXPECT_NE(errors_[0].find("another layout"), std::string::npos) << errors_[0];
    EXPECT_FALSE(setAside().empty());
    s.setInt("fresh", 2);
    EXPECT_EQ(s.getInt("fresh"), 2);
}

TEST_F(SettingsStoreTest, EachSetAsideGetsItsOwnName) {
    writeFile(path_, garbage(4096, 10));
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    s.close();
    writeFile(path_, garbage(4096, 11)); // damaged again within the same second
    ASSERT_TRUE(s.open(path_.string()));
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(readFile(aside[0]), readFile(aside[1]));
    for (const auto& p : aside) {
        const std::string content = readFile(p);
        EXPECT_TRUE(content == garbage(4096, 10) || content == garbage(4096, 11)) << p;
    }
}

struct Untouchable {
    const char* name;
    int applicationId;
    int userVersion;
    const char* reason;
};

void PrintTo(const Untouchable& u, std::ostream* os) {
    *os << u.name;
}

class SettingsStoreUntouchableTest : public SettingsStoreTest,
                                     public ::testing::WithParamInterface<Untouchable> {};

// A sound database that is not a store we can use is never moved or changed.
TEST_P(SettingsStoreUntouchableTest, SoundDatabaseIsLeftAloneAndSettingsStayInMemory) {
    const Untouchable& u = GetParam();
    {
        RawDb raw(path_);
        raw.rows("CREATE TABLE other (x)");
        raw.rows("INSERT INTO other VALUES (1)");
        raw.rows("PRAGMA application_id = " + std::to_string(u.applicationId));
        raw.rows("PRAGMA user_version = " + std::to_string(u.userVersion));
    }
    const std::string before = readFile(path_);

    SettingsStore s;
    EXPECT_FALSE(s.open(path_.string()));
    EXPECT_FALSE(s.persistent());
    EXPECT_NE(allErrors().find(path_.string()), std::string::npos) << allErrors();
    EXPECT_NE(allErrors().find(u.reason), std::string::npos) << allErrors();
    EXPECT_NE(allErrors().find("memory"), std::string::npos) << allErrors();
    s.setInt("coins", 3);
    EXPECT_EQ(s.getInt("coins"), 3);
    s.close();

    EXPECT_EQ(readFile(path_), before);
    EXPECT_TRUE(setAside().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreUntouchableTest,
                         ::testing::Values(Untouchable{"OtherProgram", 0, 0, "another program"},
                                           Untouchable{"NewerLayout", 0x4C565354, 2, "newer"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- healthy stores that cannot be written, or not opened right now --------------------------

// What a store showed to a child process that opened it under some adverse condition.
struct Seen {
    bool opened = false, persistent = false;
    int coins = -1, afterEarning = -1;
    std::vector<std::string> errors;
};

// Root ignores file modes, so a child run by root becomes an ordinary user to meet them.
void becomeOrdinaryUser() {
    if (geteuid() != 0) return;
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(6);
}

// Leaves the process no free file handle: nothing new can be opened until one is closed.
std::vector<int> useUpFileHandles() {
    rlimit lim{64, 64};
    if (setrlimit(RLIMIT_NOFILE, &lim) != 0) _exit(7);
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;)
        taken.push_back(fd);
    return taken;
}

// As useUpFileHandles, then gives them back 60 ms later, while the store is being opened. A plain
// pthread: with no handle left the sanitizers could not inspect a std::thread's state.
void freeFileHandlesSoon() {
    static std::vector<int> taken;
    taken = useUpFileHandles();
    pthread_t thread;
    const auto release = [](void*) -> void* {
        usleep(60 * 1000);
        for (int fd : taken)
            ::close(fd);
        return nullptr;
    };
    if (pthread_create(&thread, nullptr, release, nullptr) != 0) _exit(9);
    pthread_detach(thread);
}

// The disk fills up while the game runs (a file size limit stands in for it).
void fillTheDisk() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{1, 1};
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(8);
}

struct Trouble {
    const char* name;
    mode_t fileMode, dirMode;
    void (*inChild)();
    void (*afterOpen)();
    int lockReleasedAfterMs; // <0: no lock; 0: held throughout
    bool saved;              // the store is written again once the trouble passes
    int coinsSeen;           // 100: the stored total could be read
    const char* reason;      // in the one error line when nothing will be saved
    bool exclusiveLock = false;
};

void PrintTo(const Trouble& t, std::ostream* os) {
    *os << t.name;
}

// Runs the game's side in a forked child (a condition such as a lowered limit or another user
// must not leak into the test process) and brings back what it saw, one line per field.
Seen openInChild(const fs::path& file, const Trouble& t) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        alarm(30);
        std::vector<std::string> errors;
        eng::log::addListener([&](const eng::LogEntry& e) {
            if (e.type == eng::LogType::Error) errors.push_back(e.message);
        });
        if (t.inChild) t.inChild();
        SettingsStore s;
        const bool opened = s.open(file.string());
        if (t.afterOpen) t.afterOpen();
        const int coins = s.getInt("TotalCoin");
        s.setInt("TotalCoin", coins + 5);
        std::string out = std::to_string(opened) + "\n" + std::to_string(s.persistent()) + "\n" +
                          std::to_string(coins) + "\n" + std::to_string(s.getInt("TotalCoin")) +
                          "\n";
        s.close();
        for (const auto& e : errors)
            out += e + "\n";
        if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(4);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Seen seen;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || lines.size() < 4) {
        ADD_FAILURE() << "the child ended with status " << status << " after: " << text;
        return seen;
    }
    seen.opened = lines[0] == "1";
    seen.persistent = lines[1] == "1";
    seen.coins = std::stoi(lines[2]);
    seen.afterEarning = std::stoi(lines[3]);
    seen.errors.assign(lines.begin() + 4, lines.end());
    return seen;
}

class SettingsStoreTroubleTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<Trouble> {};

// A healthy store is never set aside: the player keeps their coins, and while nothing can be
// written the run keeps its changes in memory and says once that nothing will be saved.
TEST_P(SettingsStoreTroubleTest, HealthyStoreKeepsItsCoins) {
    const Trouble& t = GetParam();
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(path_.string()));
        s.setInt("TotalCoin", 100);
    }
    const std::string before = readFile(path_);
    fs::permissions(path_, static_cast<fs::perms>(t.fileMode));
    fs::permissions(dir_, static_cast<fs::perms>(t.dirMode));
    std::optional<LockHolder> lock;
    if (t.lockReleasedAfterMs >= 0) lock.emplace(path_, t.lockReleasedAfterMs, t.exclusiveLock);

    const Seen seen = openInChild(path_, t);
    lock.reset();
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write, ec);

    EXPECT_EQ(seen.coins, t.coinsSeen);
    EXPECT_EQ(seen.afterEarning, t.coinsSeen + 5) << "changes are kept for the run";
    // Under another program's write lock the store stays on its file: changes wait for it.
    const bool waits = t.lockReleasedAfterMs >= 0 && !t.exclusiveLock;
    EXPECT_EQ(seen.persistent, t.saved || waits);
    EXPECT_EQ(seen.opened, t.saved || t.afterOpen || waits);
    std::string errors;
    for (const auto& e : seen.errors)
        errors += e + "\n";
    if (t.saved) {
        EXPECT_EQ(errors, "");
    } else {
        ASSERT_EQ(seen.errors.size(), 1u) << errors;
        EXPECT_NE(errors.find(path_.string()), std::string::npos) << errors;
        EXPECT_NE(errors.find(t.reason), std::string::npos) << errors;
        EXPECT_NE(errors.find("will not be saved"), std::string::npos) << errors;
        EXPECT_TRUE(readFile(path_) == before) << "the file is left untouched";
    }
    EXPECT_TRUE(setAside().empty());

    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_EQ(s.getInt("TotalCoin"), t.saved ? 105 : 100);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsStoreTroubleTest,
    ::testing::Values(Trouble{"ReadOnlyFile", 0444, 0777, becomeOrdinaryUser, nullptr, -1, false,
                              100, "cannot be written"},
                      Trouble{"ReadOnlyFolder", 0666, 0555, becomeOrdinaryUser, nullptr, -1, false,
                              100, "cannot be written"},
                      Trouble{"NoFileHandles", 0600, 0700, [] { useUpFileHandles(); }, nullptr, -1,
                              false, 0, "Too many open files"},
                      Trouble{"FileHandlesFreedSoon", 0600, 0700, freeFileHandlesSoon, nullptr, -1,
                              true, 100, ""},
                      // Held past the end of the run: what waited is said to be lost, once.
                      Trouble{"LockHeld", 0600, 0700, nullptr, nullptr, 0, false, 100,
                              "stayed locked by another program"},
                      Trouble{"LockReleasedSoon", 0600, 0700, nullptr, nullptr, 300, true, 100, ""},
                      // Not even SQLite may read it: a copy of its files still shows the coins.
                      Trouble{"ExclusiveLockHeld", 0600, 0700, nullptr, nullptr, 0, false, 100,
                              "database is locked", true},
                      Trouble{"DiskFullWhilePlaying", 0600, 0700, nullptr, fillTheDisk, -1, false,
                              100, "disk I/O error"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a disk that fails a read now and then -------------------------------------------------

// A healthy store worth 63 coins, over more pages than one, in `folder`: closed cleanly, or
// with its latest writes still in the -wal because the game was killed.
void makeHealthyStore(const fs::path& folder, bool killed) {
    fs::create_directories(folder);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(30);
        {
            SettingsStore s;
            if (!s.open((folder / "settings.db").string())) _exit(3);
            for (int i = 0; i < 60; ++i)
                s.setString("key" + std::to_string(i), std::string(100, 'x'));
            s.setInt("TotalCoin", 63);
            if (killed) kill(getpid(), SIGKILL);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(killed ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(fs::exists(folder / "settings.db-wal"), killed);
}

// The store's files in `folder`, by suffix ("", "-wal", "-shm").
std::map<std::string, std::string> storeFiles(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const char* side : {"", "-wal", "-shm"})
        if (fs::exists(folder / (std::string("settings.db") + side)))
            out[side] = readFile(folder / (std::string("settings.db") + side));
    return out;
}

void putStoreFiles(const fs::path& folder, const std::map<std::string, std::string>& files) {
    for (const char* side : {"", "-wal", "-shm"})
        fs::remove(folder / (std::string("settings.db") + side));
    for (const auto& [side, bytes] : files)
        writeFile(folder / ("settings.db" + side), bytes);
}

struct FlakyRead {
    const char* name;
    bool killed; // the -wal of a killed run beside the store
    int rc;      // what the failed read answers: a plain read error, or EIO as the OS VFS maps it
};

void PrintTo(const FlakyRead& f, std::ostream* os) {
    *os << f.name;
}

class SettingsStoreFlakyReadTest : public SettingsStoreTest,
                                   public ::testing::WithParamInterface<FlakyRead> {};

// One failed read anywhere while the store opens must not cost the player their coins: the file
// is healthy, so it is opened again, never set aside.
TEST_P(SettingsStoreFlakyReadTest, OneFailedReadWhileOpeningKeepsTheStore) {
    const FlakyRead& f = GetParam();
    makeHealthyStore(dir_ / "pristine", f.killed);
    ASSERT_FALSE(HasFatalFailure());
    const auto pristine = storeFiles(dir_ / "pristine");
    lvtest::FailingVfs vfs;

    putStoreFiles(dir_, pristine);
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(path_.string()));
    }
    const int reads = vfs.reads();
    ASSERT_GT(reads, 3);
    for (int n = 1; n <= reads; ++n) {
        SCOPED_TRACE("read " + std::to_string(n) + " of " + std::to_string(reads) + " fails");
        putStoreFiles(dir_, pristine);
        errors_.clear();
        vfs.failReads(n, 1, f.rc);
        SettingsStore s;
        const bool opened = s.open(path_.string());
        vfs.failReads(0);
        EXPECT_TRUE(opened) << allErrors();
        EXPECT_EQ(s.getInt("TotalCoin"), 63) << allErrors();
        EXPECT_EQ(s.getString("key59"), std::string(100, 'x'));
        s.close();
        EXPECT_TRUE(setAside().empty()) << allErrors();
        if (HasFailure()) break;
    }
}

// A disk that keeps failing: the player is told nothing can be read, and the file, healthy
// as far as anyone knows, is left exactly as it was.
TEST_P(SettingsStoreFlakyReadTest, EveryReadFailingLeavesTheFileAsItIs) {
    const FlakyRead& f = GetParam();
    makeHealthyStore(dir_, f.killed);
    ASSERT_FALSE(HasFatalFailure());
    const auto before = storeFiles(dir_);
    lvtest::FailingVfs vfs;
    errors_.clear();
    vfs.failReads(1, -1, f.rc);
    {
        SettingsStore s;
        EXPECT_FALSE(s.open(path_.string()));
        vfs.failReads(0);
        s.setInt("TotalCoin", 5); // kept in memory only
        EXPECT_EQ(s.getInt("TotalCoin"), 5);
    }
    EXPECT_TRUE(setAside().empty()) << allErrors();
    ASSERT_EQ(errors_.size(), 1u) << allErrors();
    EXPECT_NE(errors_[0].find(path_.string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("will not be saved"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("left as it is"), std::string::npos) << errors_[0];
    EXPECT_TRUE(storeFiles(dir_).at("") == before.at("")) << "the store file was changed";
    if (f.killed) {
        EXPECT_TRUE(storeFiles(dir_).at("-wal") == before.at("-wal"));
    }

    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_EQ(s.getInt("TotalCoin"), 63);
}

// Reads that come back empty from some read k on, whatever k: an empty read is no proof of
// damage, so the store is never set aside and keeps its coins for the next launch.
TEST_P(SettingsStoreFlakyReadTest, ReadsFailingFromSomeReadOnAreNoDamage) {
    const FlakyRead& f = GetParam();
    if (f.rc != SQLITE_IOERR_SHORT_READ) GTEST_SKIP() << "one kind of failure is swept";
    makeHealthyStore(dir_ / "pristine", f.killed);
    ASSERT_FALSE(HasFatalFailure());
    const auto pristine = storeFiles(dir_ / "pristine");
    lvtest::FailingVfs vfs;
    putStoreFiles(dir_, pristine);
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(path_.string()));
        EXPECT_EQ(s.getInt("TotalCoin"), 63);
    }
    const int reads = vfs.reads();
    for (int k = 1; k <= reads; ++k) {
        SCOPED_TRACE("reads fail from read " + std::to_string(k) + " of " + std::to_string(reads));
        putStoreFiles(dir_, pristine);
        errors_.clear();
        vfs.failReads(k, -1, f.rc);
        {
            SettingsStore s;
            s.open(path_.string());
            s.getInt("TotalCoin");
        }
        vfs.failReads(0);
        EXPECT_TRUE(setAside().empty()) << allErrors();
        SettingsStore s;
        ASSERT_TRUE(s.open(path_.string())) << allErrors();
        EXPECT_EQ(s.getInt("TotalCoin"), 63) << allErrors();
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsStoreFlakyReadTest,
    ::testing::Values(FlakyRead{"ReadError", false, SQLITE_IOERR_READ},
                      FlakyRead{"ReadErrorWithWalOfAKill", true, SQLITE_IOERR_READ},
                      FlakyRead{"DeviceError", false, SQLITE_IOERR_CORRUPTFS},
                      FlakyRead{"DeviceErrorWithWalOfAKill", true, SQLITE_IOERR_CORRUPTFS},
                      // A read that returns 0 bytes: SQLite sees zeros.
                      FlakyRead{"EmptyRead", false, SQLITE_IOERR_SHORT_READ},
                      FlakyRead{"EmptyReadWithWalOfAKill", true, SQLITE_IOERR_SHORT_READ}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk right after the game was killed: the last coins are only in the -wal, the -shm
// may be gone, and a checkpoint may have been cut short with half the pages copied back.
struct AfterKill {
    const char* name;
    bool keepShm;
    bool halfCheckpointed;
};

void PrintTo(const AfterKill& a, std::ostream* os) {
    *os << a.name;
}

// Copies the first half of the -wal's frames into the file, as a checkpoint killed midway does.
void checkpointHalfTheWal(const fs::path& file) {
    const std::string wal = readFile(file.string() + "-wal");
    std::string db = readFile(file);
    const auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(wal[at])) << 24 | uint32_t(uint8_t(wal[at + 1])) << 16 |
               uint32_t(uint8_t(wal[at + 2])) << 8 | uint32_t(uint8_t(wal[at + 3]));
    };
    const size_t pageSize = be32(8), frame = 24 + pageSize;
    const size_t frames = (wal.size() - 32) / frame;
    ASSERT_GT(frames, 4u);
    for (size_t i = 0; i < frames / 2; ++i) {
        const size_t at = 32 + i * frame;
        const size_t offset = (be32(at) - 1) * pageSize;
        if (db.size() < offset + pageSize) db.resize(offset + pageSize);
        db.replace(offset, pageSize, wal, at + 24, pageSize);
    }
    writeFile(file, db);
}

class SettingsStoreAfterKillTest : public SettingsStoreTest,
                                   public ::testing::WithParamInterface<AfterKill> {};

TEST_P(SettingsStoreAfterKillTest, ALaunchOnAFullDiskShowsTheCoinsLastCommitted) {
    const AfterKill& k = GetParam();
    makeHealthyStore(dir_, true);
    ASSERT_FALSE(HasFatalFailure());
    if (!k.keepShm) fs::remove(path_.string() + "-shm");
    if (k.halfCheckpointed) checkpointHalfTheWal(path_);
    ASSERT_FALSE(HasFatalFailure());
    const auto before = storeFiles(dir_);

    const Seen seen = openInChild(
        path_, {"FullDisk", 0600, 0700, fillTheDisk, nullptr, -1, false, 63, "will not be saved"});
    EXPECT_EQ(seen.coins, 63);
    EXPECT_EQ(seen.afterEarning, 68) << "changes are kept for the run";
    EXPECT_FALSE(seen.persistent);
    std::string errors;
    for (const auto& e : seen.errors)
        errors += e + "\n";
    ASSERT_EQ(seen.errors.size(), 1u) << errors;
    EXPECT_NE(errors.find("will not be saved"), std::string::npos) << errors;
    EXPECT_TRUE(setAside().empty()) << errors;
    const auto after = storeFiles(dir_);
    EXPECT_TRUE(after.at("") == before.at("")) << "the store file was changed";
    EXPECT_TRUE(after.at("-wal") == before.at("-wal")) << "its -wal was changed";

    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    EXPECT_EQ(s.getInt("TotalCoin"), 63);
    EXPECT_EQ(s.getString("key59"), std::string(100, 'x'));
    s.close();
    RawDb raw(path_);
    EXPECT_EQ(raw.one("PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreAfterKillTest,
                         ::testing::Values(AfterKill{"WithShm", true, false},
                                           AfterKill{"WithoutShm", false, false},
                                           AfterKill{"CheckpointCutShort", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What went wrong is what the log says: the disk's own reason, not a later step's.
TEST_F(SettingsStoreTest, ADiskFullWhileTheStoreIsMadeSaysSo) {
    lvtest::FailingVfs vfs;
    vfs.failWrites(1, -1, SQLITE_FULL);
    SettingsStore s;
    EXPECT_FALSE(s.open(path_.string()));
    vfs.failWrites(0);
    s.setInt("TotalCoin", 1); // kept in memory only
    EXPECT_EQ(s.getInt("TotalCoin"), 1);
    ASSERT_EQ(errors_.size(), 1u) << allErrors();
    EXPECT_NE(errors_[0].find("database or disk is full"), std::string::npos) << errors_[0];
    EXPECT_EQ(errors_[0].find("cannot rollback"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("will not be saved"), std::string::npos) << errors_[0];
}

TEST_F(SettingsStoreTest, NoStoreFileSaysTheGameHasNoDataFolder) {
    SettingsStore s;
    EXPECT_FALSE(s.open(""));
    ASSERT_EQ(errors_.size(), 1u) << allErrors();
    EXPECT_NE(errors_[0].find("no data folder"), std::string::npos) << errors_[0];
    EXPECT_EQ(errors_[0].find("before open()"), std::string::npos) << errors_[0];
}

TEST_F(SettingsStoreTest, UnreachablePathsFallBackToMemory) {
    fs::create_directory(dir_ / "folder.db");
    for (const fs::path& p : {dir_ / "no" / "such" / "settings.db", dir_ / "folder.db"}) {
        SCOPED_TRACE(p.string());
        errors_.clear();
        SettingsStore s;
        EXPECT_FALSE(s.open(p.string()));
        EXPECT_FALSE(s.persistent());
        EXPECT_EQ(s.file(), "");
        EXPECT_NE(allErrors().find(p.string()), std::string::npos) << allErrors();
        EXPECT_NE(allErrors().find("memory"), std::string::npos) << allErrors();
        s.setString("name", "Ada");
        EXPECT_EQ(s.getString("name"), "Ada");
    }
    EXPECT_FALSE(fs::exists(dir_ / "no"));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.db"));
    EXPECT_TRUE(setAside().empty());
}

} // namespace
