// A clip that plays once per enable: the basket flash replays every time it is switched on.
#include <gtest/gtest.h>

#include "eng/core/animator.h"
#include "eng/core/sprite_renderer.h"
#include "scenes/wash/wash_fixture.h"

namespace washtest {
namespace {

using OneShot = WashFixture;

TEST_F(OneShot, EachEnablePlaysTheClipOnceAndEndsOnItsFirstPose) {
    show(R"({"name": "basket", "components": [
              {"type": "SpriteRenderer", "sprite": "wash/basket1_back"},
              {"type": "Animator", "controller": "anims/wash_basket_flash.json", "enabled": false},
              {"type": "OneShotAnimation", "hideSpriteAtEnd": true}]})");
    auto& basket = at("basket");
    auto& anim = basket.get<eng::Animator>();
    // The second round proves the replay. The sprite has to be switched on again by hand because
    // hideSpriteAtEnd turned it off at the end of the first.
    for (int round = 0; round < 2; ++round) {
        basket.get<eng::SpriteRenderer>().setEnabled(true);
        anim.setEnabled(true);
        // At 0.15 s the clip is under way and the basket is enlarged; at 0.65 s it is over, and
        // the scale must be exactly 1 so that no part of the flash stays behind.
        seconds(0.15f);
        EXPECT_GT(basket.localScale().x, 1.1f);
        seconds(0.5f);
        EXPECT_FALSE(anim.enabled());
        EXPECT_EQ(basket.localScale(), eng::Vec3(1, 1, 1));
        EXPECT_FALSE(basket.get<eng::SpriteRenderer>().enabled());
    }
}

} // namespace
} // namespace washtest
