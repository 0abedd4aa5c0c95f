/*
 * Scanlines are built first, wrapped in a zlib stream, then framed as the IDAT chunk between IHDR
 * and IEND. One helper writes integers in PNG's byte order, the other computes the checksum that
 * closes each chunk. No state survives a call.
 */
#pragma once
// Builds small PNG files in memory (uncompressed deflate blocks), so tests can serve and decode
// real pictures without image fixtures on disk.
#include <cstdint>
#include <string>

namespace lvtest {

inline uint32_t pngCrc(const std::string& data) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) {
        c ^= b;
        // The mask 0 - (c & 1) is all ones when the low bit is set, else zero, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

inline void putBigEndian(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out += static_cast<char>((v >> s) & 0xFF);
}

/// A `w`×`h` RGBA picture filled with one colour.
inline std::string pngBytes(uint32_t w, uint32_t h, uint32_t rgba = 0x3366CCFF) {
    std::string raw;
    for (uint32_t y = 0; y < h; ++y) {
        raw += '\0'; // filter: none
        for (uint32_t x = 0; x < w; ++x)
            putBigEndian(raw, rgba);
    }
    std::string z = "\x78\x01";
    // A stored block's length has 16 bits, hence the step. 200×100 gives 80100 raw bytes: blocks
    // of 65535 and 14565, the second marked last. Empty input still gets one final block.
    for (size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
    }
    // Adler-32 covers the raw bytes, not the block headers.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(z, (b << 16) | a);
    auto chunk = [](std::string& out, const std::string& type, const std::string& body) {
        putBigEndian(out, static_cast<uint32_t>(body.size()));
        out += type + body;
        // The CRC excludes the length field.
        putBigEndian(out, pngCrc(type + body));
    };
    std::string ihdr;
    putBigEndian(ihdr, w);
    putBigEndian(ihdr, h);
    // The explicit length keeps the zero bytes, which would otherwise end the literal.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

} // namespace lvtest
