#pragma once
// Keeps the mix under full scale however many sounds add up: a soft-knee peak limiter run on
// the mixer's float output before it goes to the device.
namespace eng::sdl {

class SoftLimiter {
  public:
    /// `knee` and `ceiling` are linear levels (full scale = 1): below the knee the signal passes
    /// untouched, above it peaks bend smoothly towards the ceiling and never reach it.
    SoftLimiter(int rate, int channels, float knee = 0.708f, float ceiling = 0.891f,
                float releaseSeconds = 0.2f);
    /// Limits `frames` interleaved frames in place.
    void process(float* samples, int frames);
    /// The gain applied to the last frame (1 = untouched).
    float gain() const { return gain_; }
    float ceiling() const { return ceiling_; }

  private:
    float curve(float level) const;

    int channels_;
    float knee_, ceiling_;
    float release_; ///< per-frame decay of the peak envelope
    float envelope_ = 0;
    float gain_ = 1;
};

} // namespace eng::sdl
