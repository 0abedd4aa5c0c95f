// A bubble rises along its own up direction at its speed.
#include <gtest/gtest.h>

#include "economy/MoveCoinUp.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

using MoveCoinUpRise = WashFixture;

TEST_F(MoveCoinUpRise, RisesAlongItsOwnUpDirection) {
    show(R"({"name": "straight", "components": [{"type": "MoveCoinUp"}]},
            {"name": "tilted", "pos": [0, 0], "rot": [0, 0, 90], "components": [{"type": "MoveCoinUp"}]},
            {"name": "fast", "components": [{"type": "MoveCoinUp", "speed": 3}]})");
    eng::Vec3 s = at("straight").position(), t = at("tilted").position();
    frames(60);
    EXPECT_NEAR(at("straight").position().y - s.y, 1.2f, 0.03f);
    EXPECT_NEAR(at("straight").position().x, s.x, 1e-5);
    EXPECT_NEAR(at("tilted").position().x - t.x, -1.2f, 0.03f); // its up points left
    EXPECT_NEAR(at("tilted").position().y, t.y, 1e-4);
    EXPECT_NEAR(at("fast").position().y, 3.0f, 0.06f);
}

} // namespace
} // namespace washtest
