/*
 * Lets a test swap in its own asset root, watch the log and build WAV data in memory.
 * TempAssetRoot works by scope: its constructor saves the current global root and points it at a
 * fresh folder, and its destructor undoes both. LogRecorder is scoped in the same way around a log
 * listener, so it sees just the entries logged between its construction and its destruction. Asset
 * code under test needs no special hook, since it reads through the same global root.
 */
#pragma once
// Test helpers for the SDL backend: a throwaway asset root and a log recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "eng/core/assets.h"
#include "eng/core/log.h"

namespace eng::testing {

class TempAssetRoot {
  public:
    TempAssetRoot() : previous_(assetRoot()) {
        // The counter separates roots made within one process, and the random number separates
        // test processes running side by side.
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("lv-assets-" + std::to_string(std::random_device{}()) + "-" +
                std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        setAssetRoot(dir_.string());
    }
    ~TempAssetRoot() {
        // The old root comes back before the folder is deleted, so the global root does not name a
        // removed folder. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        setAssetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    /// Writes `bytes` to `relPath` below the root, creating folders.
    void write(const std::string& relPath, const std::string& bytes) const {
        auto path = dir_ / relPath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void write(const std::string& relPath, const std::vector<std::uint8_t>& bytes) const {
        write(relPath, std::string(bytes.begin(), bytes.end()));
    }

    /// Copies the game's font so text can be drawn from this root.
    void copyFont() const {
        std::filesystem::create_directories(dir_ / "fonts");
        std::filesystem::copy_file(std::filesystem::path(LV_ASSET_DIR) / "fonts" /
                                       "DejaVuSans-Bold.ttf",
                                   dir_ / "fonts" / "DejaVuSans-Bold.ttf");
    }

  private:
    std::string previous_;
    std::filesystem::path dir_;
};

/// Records every log entry while alive.
class LogRecorder {
  public:
    LogRecorder() {
        // The listener holds this object's address, so the destructor has to remove it before the
        // entries are destroyed.
        id_ = log::addListener([this](const LogEntry& e) { entries.push_back(e); });
    }
    ~LogRecorder() { log::removeListener(id_); }
    /// Entries whose message contains `text`.
    int count(const std::string& text) const {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
                return e.message.find(text) != std::string::npos;
            }));
    }
    int errors() const {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(),
                          [](const LogEntry& e) { return e.type == LogType::Error; }));
    }
    std::vector<LogEntry> entries;

  private:
    int id_ = 0;
};

/// A mono 16-bit PCM WAV file of `frames` silent samples at `rate` Hz.
inline std::vector<std::uint8_t> silentWav(int frames, int rate = 8000) {
    // Two bytes per mono sample: 10 frames give 20 data bytes and, with the 44-byte header, a
    // 64-byte file. The samples stay zero from the vector's fill.
    const std::uint32_t data = static_cast<std::uint32_t>(frames) * 2;
    std::vector<std::uint8_t> b(44 + data, 0);
    size_t at = 0;
    // Writes the low n bytes of v, lowest first, as RIFF requires: 8000 (0x1F40) in four bytes
    // becomes 40 1F 00 00.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, hence 44 + data - 8.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    return b;
}

} // namespace eng::testing
