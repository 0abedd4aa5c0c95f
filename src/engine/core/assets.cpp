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

// The platform's read of the asset at `relPath` (`read` is readText or readBytes), its error
// naming the asset and the file.
template <class Read> auto readAsset(const std::string& relPath, Read read) -> decltype(read("")) {
    if (!isSafeAssetPath(relPath))
        return fail("invalid asset path '" + relPath + "' (must be relative, without '..')");
    const std::string full = assetPath(relPath);
    auto content = read(full);
    if (!content)
        return fail("cannot open asset '" + relPath + "' (" + full +
                    "): " + content.error().message);
    return content;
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

Result<std::string> readAssetText(const std::string& relPath) {
    return readAsset(relPath, [](const std::string& f) { return platform().readText(f); });
}

Result<std::vector<std::uint8_t>> readAssetBytes(const std::string& relPath) {
    return readAsset(relPath, [](const std::string& f) { return platform().readBytes(f); });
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

Result<> useFirstAssetFolder(const std::vector<std::string>& candidates) {
    std::string tried;
    for (const auto& dir : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(dir) / kMarkerFile, ec)) {
            setAssetRoot(dir);
            return {};
        }
        tried += (tried.empty() ? "" : ", ") + dir;
    }
    return fail("cannot find the game's assets (a folder with " + std::string(kMarkerFile) +
                "); looked in " + (tried.empty() ? std::string("no folder") : tried) +
                "; --assets DIR names the folder");
}

Result<> findAssetRoot() {
#ifdef __ANDROID__
    // Relative paths read from the APK's assets folder.
    setAssetRoot("");
    return {};
#else
    const auto exeDir = platform().executableFolder();
    if (!exeDir || exeDir->empty())
        return fail("cannot find the game's assets: the executable's folder is unknown (" +
                    (exeDir ? std::string() : exeDir.error().message) +
                    "); --assets DIR names the folder");
    return useFirstAssetFolder(assetFolderCandidates(*exeDir));
#endif
}

} // namespace eng
