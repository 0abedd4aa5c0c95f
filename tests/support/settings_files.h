#pragma once
// What the settings store's tests share: a temporary folder per test, a plain connection to
// look at the file as SQLite sees it, and the errors the store logged.
#include "eng/core/log.h"
#include "eng/services/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace lvtest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string garbage(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(size, '\0');
    for (auto& c : s)
        c = static_cast<char>(rng() & 0xff);
    return s;
}

// A plain connection, beside the store, to look at the file as SQLite sees it.
class RawDb {
  public:
    explicit RawDb(const fs::path& p) {
        if (sqlite3_open_v2(p.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            ADD_FAILURE() << "cannot open " << p << ": " << sqlite3_errmsg(db_);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Every row, its columns joined by '|'; an SQL error comes back as "error: ...".
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(s)) != SQLITE_ROW) break;
            std::string row;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                if (i) row += '|';
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                row += t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, i))) : "NULL";
            }
            out.push_back(row);
        }
        if (rc != SQLITE_DONE) out.push_back(std::string("error: ") + sqlite3_errmsg(db_));
        sqlite3_finalize(s);
        return out;
    }
    std::string one(const std::string& sql) {
        auto r = rows(sql);
        return r.size() == 1 ? r[0] : "(" + std::to_string(r.size()) + " rows)";
    }

  private:
    sqlite3* db_ = nullptr;
};

// Another process holds the store's write lock (a second copy of the game, a backup tool). A
// process, not a thread: an SQLite connection must not be carried across the game's fork.
class LockHolder {
  public:
    // exclusive: as a program in exclusive locking mode holds it, shutting out readers too.
    LockHolder(const fs::path& file, int releaseAfterMs, bool exclusive = false) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            alarm(30);
            sqlite3* db = nullptr;
            const char* take = exclusive ? "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                           "INSERT OR REPLACE INTO settings VALUES "
                                           "('held', 'int', 1, NULL)"
                                         : "BEGIN IMMEDIATE";
            if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
                sqlite3_exec(db, take, nullptr, nullptr, nullptr) != SQLITE_OK)
                _exit(1);
            const char ready = 1;
            if (write(fds[1], &ready, 1) != 1) _exit(2);
            if (releaseAfterMs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(releaseAfterMs));
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }
            pause(); // until the test ends it
            _exit(0);
        }
        close(fds[1]);
        char ready = 0;
        if (read(fds[0], &ready, 1) != 1) ADD_FAILURE() << "the lock holder did not start";
        close(fds[0]);
    }
    ~LockHolder() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

  private:
    pid_t pid_ = -1;
};

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lv-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ / "settings.db";
        listener_ = eng::log::addListener([this](const eng::LogEntry& e) {
            if (e.type == eng::LogType::Error) errors_.push_back(e.message);
            if (e.type == eng::LogType::Warning) warnings_.push_back(e.message);
        });
    }
    void TearDown() override {
        eng::log::removeListener(listener_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string allErrors() const {
        std::string all;
        for (const auto& e : errors_)
            all += e + "\n";
        return all;
    }

    // Files set aside beside the store, by name.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
    fs::path path_;
    std::vector<std::string> errors_, warnings_;
    int listener_ = 0;
};

} // namespace lvtest
