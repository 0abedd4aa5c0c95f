/*
 * Checks encoded PNG and JPEG pictures and keeps a program-wide table of sprites made from them at
 * run time. decodePicture reads the size stated in the header before it hands the bytes to the
 * platform decoder, and loadPictureFile feeds it from disk. spriteFromPicture files a picture
 * under a generated name, and runtimeSprite turns such a name back into its entry. Both share one
 * registry, which grows here and is not pruned.
 */
#include "eng/core/runtime_sprites.h"

#include "eng/core/platform.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>

namespace eng {

namespace {
const char kPrefix[] = "runtime/";

// The bytes are widened before the shift, since a plain int would overflow its sign bit for a
// first byte of 0x80 or more.
uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
int bigEndian16(const unsigned char* p) {
    return int(p[0]) << 8 | int(p[1]);
}

// Where long has 32 bits, a PNG side of 0x80000000 or more turns negative, and the lower bound in
// decodePicture refuses it.
struct PixelSize {
    long w = 0, h = 0;
};

// The size a PNG or JPEG header states; an error when the bytes are neither or the header is cut.
Result<PixelSize> headerSize(std::span<const unsigned char> b) {
    PixelSize size;
    long& w = size.w;
    long& h = size.h;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= 8 && std::equal(png, png + 8, b.begin())) {
        // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
        // (4), so the reads at 16 and 20 stay inside.
        if (b.size() < 24 || std::string_view(reinterpret_cast<const char*>(&b[12]), 4) != "IHDR") {
            return fail("a PNG without its header");
        }
        w = bigEndian32(&b[16]);
        h = bigEndian32(&b[20]);
        return size;
    }
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        // Walk the marker segments to the first frame header (SOF0..SOF15 but DHT, JPG, DAC).
        size_t i = 2;
        while (i + 4 <= b.size() && b[i] == 0xFF) {
            unsigned char m = b[i + 1];
            if (m == 0xFF) {
                ++i; // fill byte
                continue;
            }
            size_t len = size_t(bigEndian16(&b[i + 2]));
            bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
            if (sof) {
                // Nine bytes from the marker: marker 2, length 2, precision 1, then height before
                // width, 2 each.
                if (i + 9 > b.size()) break;
                h = bigEndian16(&b[i + 5]);
                w = bigEndian16(&b[i + 7]);
                return size;
            }
            // The length counts its own two bytes but not the marker. A segment at 2 with length
            // 16 puts the next marker at 20; below 2 the header is malformed.
            if (len < 2) break;
            i += 2 + len;
        }
        return fail("a JPEG without a frame header");
    }
    return fail("not a PNG or JPEG image");
}

// byHash is a multimap because different pictures may share a hash, and the same bytes may be
// filed at several scales. Its values are keys of byName, so spriteFromPicture can use the lookup
// without a check.
struct Registry {
    std::map<std::string, RuntimeSprite, std::less<>> byName;
    std::multimap<size_t, std::string> byHash;
    int next = 1;
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

Result<Picture> decodePicture(std::span<const unsigned char> bytes, int maxSide) {
    const auto size = headerSize(bytes);
    if (!size) return fail(size.error().message);
    const long w = size->w, h = size->h;
    // The caller can tighten the engine's limit but not raise it.
    const long cap = std::min(maxSide, kMaxPictureSide);
    if (w <= 0 || h <= 0 || w > cap || h > cap)
        return fail("picture of " + std::to_string(w) + "x" + std::to_string(h) +
                    " pixels is outside 1.." + std::to_string(cap) + " a side");
    const auto decoded = platform().decodeImage(bytes);
    if (!decoded) return fail(decoded.error().message);
    Picture p;
    p.width = decoded->width;
    p.height = decoded->height;
    // The encoded bytes are copied into shared storage, so the picture does not depend on the
    // caller's span.
    p.encoded = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    return p;
}

Result<Picture> loadPictureFile(const std::string& path, int maxSide) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad()) return fail("cannot read " + path);
    auto p = decodePicture(bytes, maxSide);
    if (!p) return fail(path + ": " + p.error().message);
    return p;
}

std::string spriteFromPicture(const Picture& picture, float pixelsPerUnit) {
    Registry& r = registry();
    const auto& bytes = *picture.encoded;
    size_t hash = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    auto [lo, hi] = r.byHash.equal_range(hash);
    for (auto it = lo; it != hi; ++it) {
        RuntimeSprite& known = r.byName.find(it->second)->second;
        // An equal hash is just a hint, so the bytes are compared too. Equal bytes at 100 and at
        // 50 pixels per unit get two names.
        if (*known.encoded == bytes && known.pixelsPerUnit == pixelsPerUnit) return it->second;
    }
    std::string name = kPrefix + std::to_string(r.next++);
    r.byName[name] = RuntimeSprite{picture.encoded, pixelsPerUnit, picture.width, picture.height};
    r.byHash.emplace(hash, name);
    return name;
}

// Adding to a std::map does not move its entries, so the pointer stays good while more sprites are
// registered.
const RuntimeSprite* runtimeSprite(const std::string& sprite) {
    if (sprite.rfind(kPrefix, 0) != 0) return nullptr;
    Registry& r = registry();
    auto it = r.byName.find(sprite);
    return it == r.byName.end() ? nullptr : &it->second;
}

} // namespace eng
