#pragma once
// Where a sound's resource path ("Sound/click1") lives among the assets.
#include <optional>
#include <string>

namespace eng::sdl {

/// The asset-relative file for a sound: the path itself when it names an existing file,
/// else `<path>.wav`, else `<path>.ogg`; nullopt with `err` set when none exists.
std::optional<std::string> resolveSoundFile(const std::string& path, std::string& err);

} // namespace eng::sdl
