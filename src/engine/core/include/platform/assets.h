#pragma once
// Read-only access to the game's bundled files (scenes, sprites, sounds, fonts). Every read goes
// through the platform (platform/platform.h), so the same code reads from the APK on Android.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Folder asset paths are relative to; LV_ASSET_DIR when compiled in, otherwise "assets".
const std::string& assetRoot();
/// Replaces the asset root; an empty root leaves paths relative (what Android's APK reader wants).
void setAssetRoot(std::string path);
/// True when `relPath` is a plain relative path below the root (no "..", not absolute).
bool isSafeAssetPath(std::string_view relPath);
/// The path handed to the platform's file reads for `relPath`.
std::string assetPath(std::string_view relPath);
/// Whole file as text; nullopt with `err` naming the file and the reason on failure.
std::optional<std::string> readAssetText(const std::string& relPath, std::string& err);
/// Whole file as bytes; nullopt with `err` naming the file and the reason on failure.
std::optional<std::vector<std::uint8_t>> readAssetBytes(const std::string& relPath,
                                                        std::string& err);
/// True when the file can be opened for reading.
bool assetExists(const std::string& relPath);

} // namespace eng
