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

TEST_F(SettingsStoreTest, EachWriteIsCommittedAtOnceInWalMode) {
    SettingsStore s;
    ASSERT_TRUE(s.open(path_.string()));
    s.setInt("coins", 12);
    s.setString("name", "Ada");
    // Read by a second connection while the store is still open: nothing waits for a close.
    RawDb raw(path_);
    EXPECT_EQ(raw.one("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.one("SELECT type, int_value FROM settings WHERE key = 'coins'"), "int|12");
    EXPECT_EQ(raw.one("SELECT type, text_value FROM settings WHERE key = 'name'"), "string|Ada");
    s.deleteKey("coins");
    EXPECT_EQ(raw.one("SELECT count(*) FROM settings WHERE key = 'coins'"), "0");
}

// --- durability under kill -9 ---------------------------------------------------------------

// The writer's n-th write; the same list drives the child and the parent's model.
struct Write {
    enum Op { SetInt, SetString, Delete } op;
    std::string key;
    int number = 0;
    std::string text;
};

Write writeNumber(uint32_t n) {
    const int v = static_cast<int>(n);
    switch (n % 4) {
    case 0:
        return {Write::SetInt, "counter", v, {}};
    case 1:
        return {Write::SetString, "text", 0, "value-" + std::to_string(n)};
    case 2:
        return {Write::SetInt, "slot" + std::to_string(n / 4 % 5), v, {}};
    default:
        return {Write::Delete, "slot" + std::to_string(n / 4 % 3), 0, {}};
    }
}

using Rows = std::map<std::string, std::string>; // key -> "type|value" as the table holds it

Rows modelAfter(uint32_t count) {
    Rows rows;
    for (uint32_t n = 1; n <= count; ++n) {
        const Write w = writeNumber(n);
        if (w.op == Write::SetInt) rows[w.key] = "int|" + std::to_string(w.number);
        if (w.op == Write::SetString) rows[w.key] = "string|" + w.text;
        if (w.op == Write::Delete) rows.erase(w.key);
    }
    return rows;
}

Rows rowsIn(const fs::path& file) {
    RawDb raw(file);
    Rows rows;
    for (const auto& r :
         raw.rows("SELECT key, type, coalesce(int_value, text_value) FROM settings"))
        rows[r.substr(0, r.find('|'))] = r.substr(r.find('|') + 1);
    return rows;
}

// Child side: writes forever, reporting each completed write; any logged error ends it.
[[noreturn]] void runWriter(const std::string& file, int reportFd) {
    alarm(60); // never outlive a parent that failed to kill us
    eng::log::addListener([](const eng::LogEntry& e) {
        if (e.type == eng::LogType::Error) _exit(5);
    });
    SettingsStore s;
    if (!s.open(file)) _exit(3);
    for (uint32_t n = 1;; ++n) {
        const Write w = writeNumber(n);
        if (w.op == Write::SetInt) s.setInt(w.key, w.number);
        if (w.op == Write::SetString) s.setString(w.key, w.text);
        if (w.op == Write::Delete) s.deleteKey(w.key);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// Reads reports until `until` have come (0: until the pipe closes); returns the last one.
uint32_t readReports(int fd, uint32_t until, uint32_t last) {
    static_assert(sizeof(uint32_t) <= PIPE_BUF, "reports must be atomic pipe writes");
    std::string pending;
    char buf[4096];
    for (;;) {
        ssize_t got = read(fd, buf, sizeof buf);
        if (got <= 0) return last;
        pending.append(buf, static_cast<size_t>(got));
        size_t whole = pending.size() / sizeof last * sizeof last;
        for (size_t i = 0; i < whole; i += sizeof last)
            std::memcpy(&last, pending.data() + i, 4);
        pending.erase(0, whole);
        if (until && last >= until) return last;
    }
}

TEST_F(SettingsStoreTest, KilledWriterLosesNoCompletedWrite) {
    // Kill points spread over the first writes, the schema's creation and WAL checkpoints.
    for (uint32_t killAfter : {1u, 2u, 37u, 400u, 1500u, 4000u}) {
        SCOPED_TRACE("killed after report " + std::to_string(killAfter));
        const fs::path file = dir_ / ("kill-" + std::to_string(killAfter) + ".db");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            runWriter(file.string(), fds[1]);
        }
        close(fds[1]);
        uint32_t last = readReports(fds[0], killAfter, 0);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        last = readReports(fds[0], 0, last); // reports already in the pipe when it died
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;
        ASSERT_GE(last, killAfter);

        {
            RawDb raw(file);
            EXPECT_EQ(raw.one("PRAGMA integrity_check"), "ok");
        }
        // The write in flight at the kill may or may not have landed; nothing else may differ.
        const Rows found = rowsIn(file);
        EXPECT_TRUE(found == modelAfter(last) || found == modelAfter(last + 1))
            << "last reported write " << last
            << ", counter in the file: " << (found.count("counter") ? found.at("counter") : "none");

        SettingsStore s;
        ASSERT_TRUE(s.open(file.string()));
        s.setInt("after-kill", 1);
        s.close();
        ASSERT_TRUE(s.open(file.string()));
        EXPECT_EQ(s.getInt("after-kill"), 1);
    }
    EXPECT_TRUE(setAside().empty());
    EXPECT_EQ(allErrors(), "");
}

} // namespace
