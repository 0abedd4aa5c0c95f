#include "engine/backend/sdl/soft_limiter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

constexpr int kRate = 44100;

// Stereo frames of a sine at `amplitude` (1 = full scale), the channels in opposite phase.
std::vector<float> sine(float amplitude, float seconds, float hz = 440) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t f = 0; f < s.size() / 2; ++f) {
        float v = amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * float(f) / kRate);
        s[2 * f] = v;
        s[2 * f + 1] = -v;
    }
    return s;
}

float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

TEST(SoftLimiter, PassesWhatIsUnderTheKneeUntouched) {
    SoftLimiter limiter(kRate, 2);
    std::vector<float> in = sine(0.7f, 0.5f);
    std::vector<float> out = in;
    limiter.process(out.data(), static_cast<int>(out.size() / 2));
    EXPECT_EQ(out, in);
}

TEST(SoftLimiter, KeepsEveryOverUnderTheCeiling) {
    struct Case {
        const char* what;
        float amplitude;
        float hz;
    };
    for (Case c : {Case{"just over the knee", 0.8f, 440}, Case{"at full scale", 1.0f, 1000},
                   Case{"18 voices' worth", 6.0f, 1100}, Case{"a low hum", 3.0f, 55}}) {
        SoftLimiter limiter(kRate, 2);
        std::vector<float> s = sine(c.amplitude, 1, c.hz);
        limiter.process(s.data(), static_cast<int>(s.size() / 2));
        EXPECT_LE(peak(s), limiter.ceiling()) << c.what;
        // Limited, not silenced: the loud part stays loud.
        EXPECT_GT(peak(s), 0.7f) << c.what;
    }
    SoftLimiter limiter(kRate, 2);
    std::vector<float> spike(200, 0.0f);
    spike[101] = 40.0f; // one sample, the second channel of frame 50
    limiter.process(spike.data(), 100);
    EXPECT_LE(peak(spike), limiter.ceiling());
}

TEST(SoftLimiter, LetsGoAfterTheLoudPartEnds) {
    SoftLimiter limiter(kRate, 2);
    std::vector<float> loud = sine(4.0f, 0.2f);
    limiter.process(loud.data(), static_cast<int>(loud.size() / 2));
    EXPECT_LT(limiter.gain(), 0.3f);
    // Quiet audio after the burst: held down briefly, back to unity within a second.
    std::vector<float> quiet = sine(0.3f, 1.0f);
    limiter.process(quiet.data(), static_cast<int>(quiet.size() / 2));
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

} // namespace
} // namespace eng::sdl
