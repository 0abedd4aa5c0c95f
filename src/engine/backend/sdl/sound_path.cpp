/*
 * Checks a sound path is acceptable before probing the assets for a matching file.
 */
#include "engine/backend/sdl/sound_path.h"

#include "eng/core/assets.h"

namespace eng::sdl {

std::optional<std::string> resolveSoundFile(const std::string& path, std::string& err) {
    if (!isSafeAssetPath(path)) {
        err = "invalid sound path (must be relative, without '..')";
        return std::nullopt;
    }
    for (const char* ext : {"", ".wav", ".ogg"}) {
        std::string candidate = path + ext;
        // Success leaves `err` untouched, so test the returned optional, not `err`.
        if (assetExists(candidate)) return candidate;
    }
    // An empty root prints as ".".
    err = "no " + path + ".wav or .ogg under " + (assetRoot().empty() ? "." : assetRoot());
    return std::nullopt;
}

} // namespace eng::sdl
