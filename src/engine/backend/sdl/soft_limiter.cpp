#include "engine/backend/sdl/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

SoftLimiter::SoftLimiter(int rate, int channels, float knee, float ceiling, float releaseSeconds)
    : channels_(std::max(1, channels)), knee_(knee), ceiling_(ceiling),
      release_(std::exp(-1.0f / (std::max(1, rate) * releaseSeconds))) {}

// Level out for a peak level in: straight up to the knee, then a tanh shoulder that leaves
// the knee with slope 1 and tends to the ceiling.
float SoftLimiter::curve(float level) const {
    if (level <= knee_) return level;
    float room = ceiling_ - knee_;
    return knee_ + room * std::tanh((level - knee_) / room);
}

void SoftLimiter::process(float* samples, int frames) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels_;
        float peak = 0;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::fabs(frame[c]));
        // Instant attack: the envelope is never below the frame's own peak, so the gain below
        // keeps every sample under the ceiling. The slow release keeps the gain from following
        // each wave, which would distort it.
        envelope_ = std::max(peak, envelope_ * release_);
        gain_ = envelope_ > knee_ ? curve(envelope_) / envelope_ : 1.0f;
        if (gain_ < 1.0f) // the clamp only catches rounding at the ceiling
            for (int c = 0; c < channels_; ++c)
                frame[c] = std::clamp(frame[c] * gain_, -ceiling_, ceiling_);
    }
}

} // namespace eng::sdl
