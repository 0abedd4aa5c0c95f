#pragma once
// What the settings store's tests share: a temporary folder per test, a plain connection to
// look at the file as SQLite sees it, and the errors the store logged.
#include "platform/log.h"
#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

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

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lv-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ / "settings.db";
        listener_ = eng::log::addListener([this](const eng::LogEntry& e) {
            if (e.type == eng::LogType::Error) errors_.push_back(e.message);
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
    std::vector<std::string> errors_;
    int listener_ = 0;
};

} // namespace lvtest
