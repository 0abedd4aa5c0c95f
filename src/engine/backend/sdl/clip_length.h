#pragma once
// Length of a sound clip from its file bytes, without an audio device.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::sdl {

/// Seconds of audio in a WAV (through SDL_LoadWAV_RW) or Ogg Vorbis/Opus file; nullopt with
/// `err` set when the bytes are neither.
std::optional<float> clipLengthSeconds(const std::vector<std::uint8_t>& bytes, std::string& err);

/// Seconds in an Ogg Vorbis or Opus stream, from the identification header's rate and the last
/// page's granule position; nullopt when the bytes are not such a stream.
std::optional<float> oggLengthSeconds(const std::vector<std::uint8_t>& bytes);

} // namespace eng::sdl
