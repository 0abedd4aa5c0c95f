#include "eng/core/letterbox.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct FitCase {
    float outW, outH;
    float scale, offsetX, offsetY;
};

TEST(Letterbox, FitsDesignCentredWithBarsOnTheLongSides) {
    const FitCase cases[] = {
        {1280, 720, 1, 0, 0},               // exact
        {2560, 1440, 2, 0, 0},              // high-DPI, same shape
        {1000, 1000, 0.78125f, 0, 218.75f}, // square: bars top and bottom
        {2400, 1080, 1.5f, 240, 0},         // wide phone: bars left and right
        {768, 1024, 0.6f, 0, 296},          // portrait tablet
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH);
        Letterbox box = fitLetterbox(c.outW, c.outH, {1280, 720});
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
    }
}

TEST(Letterbox, OutputPointsMapToDesignWithYUp) {
    Letterbox box = fitLetterbox(2400, 1080, {1280, 720}); // 240 px bars left and right
    struct {
        Vec2 output, design;
    } cases[] = {
        {{240, 1080}, {0, 0}},     // bottom-left corner of the frame
        {{2160, 0}, {1280, 720}},  // top-right corner
        {{1200, 540}, {640, 360}}, // centre
        {{0, 540}, {-160, 360}},   // in the left bar: outside the design area
    };
    for (const auto& c : cases) {
        Vec2 d = outputToDesign(box, c.output);
        EXPECT_FLOAT_EQ(d.x, c.design.x);
        EXPECT_FLOAT_EQ(d.y, c.design.y);
        Vec2 back = designToOutput(box, d);
        EXPECT_FLOAT_EQ(back.x, c.output.x);
        EXPECT_FLOAT_EQ(back.y, c.output.y);
    }
}

TEST(Letterbox, DegenerateOutputKeepsUnitScale) {
    Letterbox box = fitLetterbox(0, 0, {1280, 720});
    EXPECT_FLOAT_EQ(box.scale, 1);
}

} // namespace
} // namespace eng
