#pragma once
// Read-only access to the game's bundled files (scenes, sprites, sounds, fonts). Every read goes
// through the platform (eng/core/platform.h), so the same code reads from the APK on Android.
#include "eng/core/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Folder asset paths are relative to; "assets" (relative to the working folder) until a root is
/// set or found.
const std::string& assetRoot();
/// Replaces the asset root; an empty root leaves paths relative (what Android's APK reader wants).
void setAssetRoot(std::string path);
/// True when `relPath` is a plain relative path below the root (no "..", not absolute).
bool isSafeAssetPath(std::string_view relPath);
/// The path handed to the platform's file reads for `relPath`.
std::string assetPath(std::string_view relPath);
/// Whole file as text, or an error naming the file and the reason.
Result<std::string> readAssetText(const std::string& relPath);
/// Whole file as bytes, or an error naming the file and the reason.
Result<std::vector<std::uint8_t>> readAssetBytes(const std::string& relPath);
/// True when the file can be opened for reading.
bool assetExists(const std::string& relPath);

/// The folders a desktop game looks for its assets in, best first, for an executable in
/// `exeDir`: "assets" beside it (a build folder, however it was moved) and
/// "../share/lathervale" from it (the installed game: /usr/games -> /usr/share/lathervale).
std::vector<std::string> assetFolderCandidates(const std::string& exeDir);
/// Sets the root to the first of `candidates` holding the game's build list; when none does, an
/// error naming every folder it looked in.
Result<> useFirstAssetFolder(const std::vector<std::string>& candidates);
/// useFirstAssetFolder over the candidates beside the running executable; on Android the empty
/// root (the APK's assets).
Result<> findAssetRoot();

} // namespace eng
