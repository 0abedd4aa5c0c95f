#pragma once
// Pictures that arrive while the game runs (downloaded icons): PNG or JPEG bytes checked and
// decoded by the platform, then made into sprites that renderers draw like bundled ones.
#include "eng/core/result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

/// A decoded picture (what the game calls a texture): its size and the bytes it came from.
struct Picture {
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;
};

/// Larger sides are refused before decoding, so a small file cannot claim a huge raster.
constexpr int kMaxPictureSide = 4096;

/// Decodes PNG or JPEG bytes (recognised by content, not by name); an error when they are
/// neither, are broken, or are larger than `maxSide` (at most kMaxPictureSide) on a side.
Result<Picture> decodePicture(std::span<const unsigned char> bytes, int maxSide = kMaxPictureSide);
/// The whole file decoded as decodePicture does; an error when it is missing or unreadable too.
Result<Picture> loadPictureFile(const std::string& path, int maxSide = kMaxPictureSide);

/// A sprite name for the picture ("runtime/N"), drawn at `pixelsPerUnit` around its centre. The
/// same bytes give the same name again, so reloading an icon does not grow the registry.
std::string spriteFromPicture(const Picture& picture, float pixelsPerUnit);

struct RuntimeSprite {
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;
    float pixelsPerUnit = 100;
    int width = 0, height = 0;
};
/// The picture behind a runtime sprite name, or null for any other name (renderers).
const RuntimeSprite* runtimeSprite(const std::string& sprite);

} // namespace eng
