#include "engine/backend/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(FramePacer, WaitsOutTheRestOfEachSlotAndRestartsAfterALateFrame) {
    FramePacer pacer(60);
    EXPECT_EQ(pacer.wait(10.0), 0); // the first frame shows at once
    pacer.shown(10.0);
    struct Step {
        double drawnAt, expectWait;
    };
    // Drawn at (seconds), then waited as told and shown.
    const Step steps[] = {
        {10.004, kPeriod - 0.004},             // a quick frame waits for its slot
        {10.0 + kPeriod * 2, 0},               // slot 2 reached while drawing: shown at once...
        {10.0 + kPeriod * 2.5, kPeriod * 0.5}, // ...and the rhythm holds: slot 3 is due next
        {10.5, 0},                             // far behind: no catching up owed...
        {10.5 + 0.001, kPeriod - 0.001},       // ...the next slot counts from the late frame
    };
    for (const Step& s : steps) {
        double wait = pacer.wait(s.drawnAt);
        EXPECT_NEAR(wait, s.expectWait, 1e-9) << "drawn at " << s.drawnAt;
        pacer.shown(s.drawnAt + wait);
    }
}

TEST(FramePacer, AnUnknownRateMeansSixtyHertz) {
    FramePacer pacer(0);
    pacer.shown(0);
    EXPECT_NEAR(pacer.wait(0), kPeriod, 1e-12);
    pacer.setRate(120);
    pacer.shown(1);
    EXPECT_NEAR(pacer.wait(1), 1.0 / 120, 1e-12);
}

} // namespace
} // namespace eng::sdl
