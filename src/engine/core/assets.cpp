#include "eng/core/assets.h"

#include "eng/core/platform.h"

#include <filesystem>
#include <system_error>

namespace eng {

namespace {

constexpr const char* kDefaultRoot = "assets";
// Every asset folder of the game has it; a folder without it is someone else's "assets".
constexpr const char* kMarkerFile = "scenes/build.json";

std::string& rootStorage() {
    static std::string root = kDefaultRoot;
    return root;
}

template <class Buffer> bool readAll(const std::string& relPath, Buffer& out, std::string& err) {
    if (!isSafeAssetPath(relPath)) {
        err = "invalid asset path '" + relPath + "' (must be relative, without '..')";
        return false;
    }
    std::string full = assetPath(relPath);
    std::string why;
    if (!platform().readFile(full, out, why)) {
        err = "cannot open asset '" + relPath + "' (" + full + "): " + why;
        return false;
    }
    return true;
}

} // namespace

// On Android, the platform's file reads resolve relative paths inside the APK's assets folder, so
// the packaged build sets an empty root and passes "scenes/3.json" straight through.
const std::string& assetRoot() {
    return rootStorage();
}

void setAssetRoot(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    rootStorage() = std::move(path);
}

bool isSafeAssetPath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
    if (p.find('\\') != std::string_view::npos || p.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view seg = p.substr(start, end - start);
        if (seg == ".." || seg == "." || seg.empty()) return false;
        start = end + 1;
    }
    return true;
}

std::string assetPath(std::string_view relPath) {
    const std::string& root = assetRoot();
    if (root.empty()) return std::string(relPath);
    std::string out = root;
    out += '/';
    out += relPath;
    return out;
}

std::optional<std::string> readAssetText(const std::string& relPath, std::string& err) {
    std::string text;
    if (!readAll(relPath, text, err)) return std::nullopt;
    return text;
}

std::optional<std::vector<std::uint8_t>> readAssetBytes(const std::string& relPath,
                                                        std::string& err) {
    std::vector<std::uint8_t> bytes;
    if (!readAll(relPath, bytes, err)) return std::nullopt;
    return bytes;
}

bool assetExists(const std::string& relPath) {
    if (!isSafeAssetPath(relPath)) return false;
    return platform().fileExists(assetPath(relPath));
}

std::vector<std::string> assetFolderCandidates(const std::string& exeDir) {
    namespace fs = std::filesystem;
    const fs::path base(exeDir);
    return {(base / "assets").lexically_normal().string(),
            (base / ".." / "share" / "lathervale").lexically_normal().string()};
}

bool useFirstAssetFolder(const std::vector<std::string>& candidates, std::string& err) {
    std::string tried;
    for (const auto& dir : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(dir) / kMarkerFile, ec)) {
            setAssetRoot(dir);
            return true;
        }
        tried += (tried.empty() ? "" : ", ") + dir;
    }
    err = "cannot find the game's assets (a folder with " + std::string(kMarkerFile) +
          "); looked in " + (tried.empty() ? std::string("no folder") : tried) +
          "; --assets DIR names the folder";
    return false;
}

bool findAssetRoot(std::string& err) {
#ifdef __ANDROID__
    // Relative paths read from the APK's assets folder.
    (void)err;
    setAssetRoot("");
    return true;
#else
    std::string why;
    const std::string exeDir = platform().executableFolder(why);
    if (exeDir.empty()) {
        err = "cannot find the game's assets: the executable's folder is unknown (" + why +
              "); --assets DIR names the folder";
        return false;
    }
    return useFirstAssetFolder(assetFolderCandidates(exeDir), err);
#endif
}

} // namespace eng
