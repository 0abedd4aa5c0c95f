/*
 * Checks the easing functions against fixed numbers and checks how curve names are looked up. A
 * table drives the bulk of it: a name is turned into an EaseType and back, then the curve is
 * sampled at five times. Spring and punch have no row there and get tests of their own, punch
 * because it ends on 0 instead of 1. The remaining tests pin down the end values, the spelling
 * rules for names and the warning for an unknown one, which is caught through a log listener.
 */
#include "eng/core/tween/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "eng/core/log.h"

namespace {

using eng::EaseType;

// Rows are keyed by name and not by EaseType, so the table test runs the name lookup in both
// directions as well as the curve.
struct CurveCase {
    const char* name;
    std::array<float, 5> values; ///< at t = 0, 0.2, 0.5, 0.7, 1
};

// Reference values worked out independently, in double precision, from the curve definitions.
const CurveCase kCurves[] = {
    {"linear", {0, 0.2, 0.5, 0.7, 1}},
    {"easeInQuad", {0, 0.04, 0.25, 0.49, 1}},
    {"easeOutQuad", {0, 0.36, 0.75, 0.91, 1}},
    {"easeInOutQuad", {0, 0.08, 0.5, 0.82, 1}},
    {"easeInCubic", {0, 0.008, 0.125, 0.343, 1}},
    {"easeOutCubic", {0, 0.488, 0.875, 0.973, 1}},
    {"easeInOutCubic", {0, 0.032, 0.5, 0.892, 1}},
    {"easeInQuart", {0, 0.0016, 0.0625, 0.2401, 1}},
    {"easeOutQuart", {0, 0.5904, 0.9375, 0.9919, 1}},
    {"easeInOutQuart", {0, 0.0128, 0.5, 0.9352, 1}},
    {"easeInQuint", {0, 0.00032, 0.03125, 0.16807, 1}},
    {"easeOutQuint", {0, 0.67232, 0.96875, 0.99757, 1}},
    {"easeInOutQuint", {0, 0.00512, 0.5, 0.96112, 1}},
    {"easeInSine", {0, 0.04894348, 0.2928932, 0.5460095, 1}},
    {"easeOutSine", {0, 0.309017, 0.7071068, 0.8910065, 1}},
    {"easeInOutSine", {0, 0.0954915, 0.5, 0.7938926, 1}},
    {"easeInExpo", {0.0009765625, 0.00390625, 0.03125, 0.125, 1}},
    {"easeOutExpo", {0, 0.75, 0.96875, 0.9921875, 0.9990234}},
    {"easeInOutExpo", {0.0004882812, 0.0078125, 0.5, 0.96875, 0.9995117}},
    {"easeInCirc", {0, 0.0202041, 0.1339746, 0.2858572, 1}},
    {"easeOutCirc", {0, 0.6, 0.8660254, 0.9539392, 1}},
    {"easeInOutCirc", {0, 0.04174243, 0.5, 0.9, 1}},
    {"easeInBounce", {0, 0.06, 0.234375, 0.319375, 1}},
    {"easeOutBounce", {0, 0.3025, 0.765625, 0.930625, 1}},
    {"easeInOutBounce", {0, 0.11375, 0.5, 0.955, 1}},
    {"easeInBack", {-0, -0.04645056, -0.0876975, 0.09286774, 1}},
    {"easeOutBack", {2.220446e-16, 0.7058022, 1.087697, 1.0802, 1}},
    {"easeInOutBack", {-0, -0.09255566, 0.5, 1.078833, 1}},
    {"easeInElastic", {0, -0.001953125, -0.015625, 0.125, 1}},
    {"easeOutElastic", {0, 1.125, 1.015625, 1.003906, 1}},
    {"easeInOutElastic", {0, 0.0078125, 0.5, 1.015625, 1}},
};

TEST(Easing, CurvesMatchReferenceTable) {
    // These times share an index with CurveCase::values, so both must change together. 0.2 and 0.7
    // lie on either side of the middle, which samples both halves of the in-out curves.
    constexpr float ts[] = {0, 0.2f, 0.5f, 0.7f, 1};
    for (const auto& c : kCurves) {
        // Has no initial value, so the ASSERT below must end the test on a failed lookup before
        // type is read.
        EaseType type;
        ASSERT_TRUE(eng::tryEaseFromName(c.name, type)) << c.name;
        EXPECT_STREQ(eng::easeName(type), c.name);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(eng::ease(type, ts[i]), c.values[i], 2e-6f) << c.name << " at " << ts[i];
    }
}

TEST(Easing, SpringOvershootsAndSettles) {
    // The overshoot shows in the numbers: 1.05102 at half time is past the end, and 0.98635 at
    // 0.75 is back below it.
    EXPECT_NEAR(eng::ease(EaseType::spring, 0.25f), 0.66334f, 1e-5f);
    EXPECT_NEAR(eng::ease(EaseType::spring, 0.5f), 1.05102f, 1e-5f);
    EXPECT_NEAR(eng::ease(EaseType::spring, 0.75f), 0.98635f, 1e-5f);
    EXPECT_FLOAT_EQ(eng::ease(EaseType::spring, 1), 1);
    EXPECT_FLOAT_EQ(eng::ease(EaseType::spring, 0), 0);
    // Clamped outside [0, 1].
    EXPECT_FLOAT_EQ(eng::ease(EaseType::spring, 1.5f), 1);
}

TEST(Easing, PunchIsAnOffsetThatReturnsToZero) {
    EXPECT_NEAR(eng::punch(1, 0.1f), 0.43301f, 1e-5f);
    EXPECT_NEAR(eng::punch(1, 0.25f), -0.15309f, 1e-5f);
    // The offset scales with the amplitude, so the tolerance is tripled along with the value.
    EXPECT_NEAR(eng::punch(3, 0.1f), 3 * 0.43301f, 3e-5f);
    EXPECT_EQ(eng::punch(5, 0), 0);
    EXPECT_EQ(eng::punch(5, 1), 0);
    EXPECT_EQ(eng::ease(EaseType::punch, 0.1f), eng::punch(1, 0.1f));
    EXPECT_EQ(eng::easeEnd(EaseType::punch), 0);
    // This is the value to finish on, not the curve's own last sample, which for easeOutExpo is 1
    // - 1/1024, about 0.99902.
    EXPECT_EQ(eng::easeEnd(EaseType::easeOutExpo), 1);
}

TEST(Easing, ExpoEndsAreNotSpecialCasedButElasticEndsAre) {
    EXPECT_FLOAT_EQ(eng::ease(EaseType::easeOutExpo, 1), 1 - 1.0f / 1024);
    EXPECT_FLOAT_EQ(eng::ease(EaseType::easeInExpo, 0), 1.0f / 1024);
    for (EaseType t :
         {EaseType::easeInElastic, EaseType::easeOutElastic, EaseType::easeInOutElastic}) {
        // Exact comparison on purpose: a leftover of 1/1024, as the expo curves have, would fail
        // here.
        EXPECT_EQ(eng::ease(t, 0), 0);
        EXPECT_EQ(eng::ease(t, 1), 1);
    }
}

TEST(Easing, NamesIgnoreCaseAndTheEasePrefix) {
    EXPECT_EQ(eng::easeFromName("easeInOutSine"), EaseType::easeInOutSine);
    EXPECT_EQ(eng::easeFromName("EASEINOUTSINE"), EaseType::easeInOutSine);
    EXPECT_EQ(eng::easeFromName("InOutSine"), EaseType::easeInOutSine);
    EXPECT_EQ(eng::easeFromName("OutQuad"), EaseType::easeOutQuad);
    EXPECT_EQ(eng::easeFromName("Linear"), EaseType::linear);
    EXPECT_EQ(eng::easeFromName("spring"), EaseType::spring);
    EXPECT_EQ(eng::easeFromName("punch"), EaseType::punch);
}

TEST(Easing, UnknownNameWarnsAndFallsBackToLinear) {
    std::vector<eng::LogEntry> seen;
    // The listener writes to a local vector, so it is removed right after the lookup, before an
    // ASSERT can leave the test early.
    int id = eng::log::addListener([&](const eng::LogEntry& e) { seen.push_back(e); });
    EaseType t = eng::easeFromName("wobbly");
    eng::log::removeListener(id);
    EXPECT_EQ(t, EaseType::linear);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, eng::LogType::Warning);
    EXPECT_EQ(seen[0].message, "TWEEN: unknown ease 'wobbly'");
    EaseType out;
    // The bare prefix leaves no curve name once it is stripped, so it is refused just like an
    // empty string.
    EXPECT_FALSE(eng::tryEaseFromName("ease", out));
    EXPECT_FALSE(eng::tryEaseFromName("", out));
}

} // namespace
