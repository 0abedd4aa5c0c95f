/*
 * Works out a clip's playing time from its file bytes alone. Bytes that open with the Ogg page
 * mark are measured from their first and last page headers without decoding; anything else goes to
 * SDL's WAV loader, and the size of the loaded samples is divided by their byte rate.
 */
#include "engine/backend/sdl/clip_length.h"

#include <SDL.h>

#include <cstring>

namespace eng::sdl {

namespace {

// Starts at the highest byte, so 44 AC 00 00 reads as 0xAC44 = 44100. The caller checks the
// bounds.
std::uint64_t readLe(const std::uint8_t* p, int n) {
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

constexpr size_t kPageHeader = 27; // "OggS" up to and including the segment count

} // namespace

std::optional<float> oggLengthSeconds(const std::vector<std::uint8_t>& b) {
    if (b.size() < kPageHeader || std::memcmp(b.data(), "OggS", 4) != 0) return std::nullopt;
    // The first page carries the identification packet alone.
    size_t segments = b[26];
    size_t body = kPageHeader + segments;
    if (body > b.size()) return std::nullopt;
    const std::uint8_t* id = b.data() + body;
    size_t idLen = b.size() - body;
    double rate = 0;
    std::uint64_t preSkip = 0;
    // Each length test covers the furthest byte its branch reads.
    if (idLen >= 16 && id[0] == 1 && std::memcmp(id + 1, "vorbis", 6) == 0) {
        rate = static_cast<double>(readLe(id + 12, 4));
    } else if (idLen >= 19 && std::memcmp(id, "OpusHead", 8) == 0) {
        rate = 48000; // Opus granules always count 48 kHz samples
        preSkip = readLe(id + 10, 2);
    } else {
        return std::nullopt;
    }
    if (rate <= 0) return std::nullopt;
    // The last page's granule position is the stream's sample count; scan back for its header.
    for (size_t i = b.size() - kPageHeader + 1; i-- > 0;) {
        if (b[i] != 'O' || std::memcmp(b.data() + i, "OggS", 4) != 0) continue;
        std::uint64_t granule = readLe(b.data() + i + 6, 8);
        if (granule == ~std::uint64_t{0}) continue; // page without a finished packet
        // Both values are unsigned, so subtracting a larger pre-skip would wrap to a huge length.
        // With pre-skip 312, granule 48312 gives 48000 / 48000 = 1 second.
        if (granule < preSkip) return 0.0f;
        return static_cast<float>((granule - preSkip) / rate);
    }
    return std::nullopt;
}

std::optional<float> clipLengthSeconds(const std::vector<std::uint8_t>& bytes, std::string& err) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        if (auto s = oggLengthSeconds(bytes)) return s;
        err = "not an Ogg Vorbis or Opus stream";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        err = SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close `rw`, on failure too.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
        err = SDL_GetError();
        return std::nullopt;
    }
    SDL_FreeWAV(buf);
    double frameBytes = double(SDL_AUDIO_BITSIZE(wav.format)) / 8.0 * wav.channels;
    if (wav.freq <= 0 || frameBytes <= 0) {
        err = "WAV without a sample rate or channels";
        return std::nullopt;
    }
    // 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100 Hz last 1 second.
    return static_cast<float>(len / frameBytes / wav.freq);
}

} // namespace eng::sdl
