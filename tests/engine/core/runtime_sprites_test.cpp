// Downloaded pictures: checked, decoded and drawn as sprites.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "eng/core/runtime_sprites.h"
#include "engine/backend/sdl/sprite_cache.h"
#include "engine/backend/sdl/test_support.h"
#include "support/png_bytes.h"

namespace eng {
namespace {

// The span only views the string's bytes, so the string must outlive it. A temporary passed inside
// a call lasts until the full expression ends, which covers the decoding.
std::span<const unsigned char> span(const std::string& s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

// Saves a plain filled surface to a temporary file and reads the bytes back. The process id in the
// name keeps runs at the same time from sharing a file.
std::string jpegBytes(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    auto path = std::filesystem::temp_directory_path() / ("lv-jpeg-" + std::to_string(getpid()));
    EXPECT_EQ(IMG_SaveJPG(s, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

TEST(RuntimeSprites, PngAndJpegDecodeAndDrawAtTheirDensity) {
    auto png = decodePicture(span(lvtest::pngBytes(8, 4, 0xFF0000FF)));
    ASSERT_TRUE(png) << png.error().message;
    EXPECT_EQ(png->width, 8);
    EXPECT_EQ(png->height, 4);
    auto jpg = decodePicture(span(jpegBytes(12, 6)));
    ASSERT_TRUE(jpg) << jpg.error().message;
    EXPECT_EQ(jpg->width, 12);

    std::string name = spriteFromPicture(*png, 40);
    EXPECT_EQ(spriteFromPicture(*png, 40), name); // the same bytes are one sprite
    EXPECT_NE(spriteFromPicture(*jpg, 40), name);
    // The name of an ordinary sprite is not found among those made from pictures.
    EXPECT_EQ(runtimeSprite("home/bg"), nullptr);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws into the surface, so no window is needed; the surface must stay
    // alive until the renderer is destroyed.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        // The inner scope ends the cache before its renderer is destroyed below.
        sdl::SpriteCache cache(r, sdl::PixelStore::Surface);
        Vec2 natural = cache.naturalSize(name); // 8×4 pixels at 40 per unit, 100 design px a unit
        // 8 / 40 × 100 = 20 wide and 4 / 40 × 100 = 10 high.
        EXPECT_FLOAT_EQ(natural.x, 20);
        EXPECT_FLOAT_EQ(natural.y, 10);
        sdl::SpriteTexture t = cache.texture(name, 20, 10);
        EXPECT_FALSE(t.placeholder);
        ASSERT_NE(t.surface, nullptr);
        Uint8 red, g, b, a;
        // Reads the first pixel as 32 bits and lets SDL sort out the channels by the surface's
        // format, so the check does not rely on a byte order.
        SDL_GetRGBA(static_cast<Uint32*>(t.surface->pixels)[0], t.surface->format, &red, &g, &b,
                    &a);
        EXPECT_EQ(red, 255);
        EXPECT_EQ(a, 255);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

TEST(RuntimeSprites, BytesThatAreNoUsablePictureAreRefused) {
    std::string good = lvtest::pngBytes(4, 4);
    std::string huge = lvtest::pngBytes(1, 1);
    // PNG keeps the width big-endian in bytes 16 to 19, so these read 0x00003000. The range error
    // is the one expected, so the size has to be refused before the stale checksum matters.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x30, huge[19] = 0; // width 12288, CRC left stale
    // Each input fails at a later or different step: no known signature, a PNG cut off inside its
    // first chunk, one cut near its end, a size out of range, and a JPEG that stops after its
    // opening bytes. The last string is given its length of 10 because it holds a zero byte, where
    // a plain C string would end.
    struct Case {
        std::string bytes, error;
    } cases[] = {
        {"<html>not found</html>", "not a PNG or JPEG"},
        {"", "not a PNG or JPEG"},
        {good.substr(0, 12), "without its header"},
        {good.substr(0, good.size() - 20), "cannot decode"},
        {huge, "outside 1..4096"},
        {std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), "without a frame header"},
    };
    for (auto& c : cases) {
        auto p = decodePicture(span(c.bytes));
        ASSERT_FALSE(p);
        EXPECT_NE(p.error().message.find(c.error), std::string::npos) << p.error().message;
    }
    // A file that cannot be opened comes back as an error value too, not as an exception.
    auto missing = loadPictureFile("/nonexistent/icon.png");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("cannot open"), std::string::npos);
}

} // namespace
} // namespace eng
