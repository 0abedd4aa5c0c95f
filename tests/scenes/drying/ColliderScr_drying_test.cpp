// The drying rules of the rule walk in the real drying scene: which cloth on which basket front
// is a mistake while hanging and while taking down, and that a cloth taken over by a rule can
// no longer be dragged. A mistake shows on the basket as well as in the sound.
#include <gtest/gtest.h>

#include <string>

#include "effects/WrongCue.h"
#include "eng/core/sprite_renderer.h"
#include "interaction/Drag1.h"
#include "scenes/drying/drying_fixture.h"

namespace dryingtest {
namespace {

struct FrontCase {
    const char* cloth; // a basket cloth
    const char* front;
    bool hanging; // GameManager.fg
    bool wrong;
};

class DryingWrongBasket : public DryingFixture, public ::testing::WithParamInterface<FrontCase> {
  protected:
    void pointer(eng::InputEvent::Type t, const eng::Object& at) {
        engine->inject({t, engine->mainCamera()->worldToScreen(at.position())});
        frames(1);
    }
};

// Touching a front only arms the warning: it sounds, and the basket shows the mistake, when the
// cloth is let go there.
TEST_P(DryingWrongBasket, PlaysOneWrongSoundAndShakesTheBasketOnlyForAWrongKindLetGoThere) {
    const FrontCase c = GetParam();
    openDrying();
    gm().fg = c.hanging;
    eng::Object& cloth = at(c.cloth);
    pointer(eng::InputEvent::Type::PointerDown, cloth);
    pointer(eng::InputEvent::Type::PointerMove, at(c.front));
    frames(2);
    EXPECT_EQ(wrongSounds(), 0) << "passing over is silent";
    pointer(eng::InputEvent::Type::PointerUp, at(c.front));
    frames(2);
    EXPECT_EQ(wrongSounds(), c.wrong ? 1 : 0);
    EXPECT_EQ(gm().ctr + gm().ctr2, 0);
    auto* cue = at(c.front).parent()->tryGet<WrongCue>();
    EXPECT_EQ(cue && cue->playing(), c.wrong) << "the basket shows the mistake with the sound";
}

// On its way to the right place a cloth crosses a wrong basket: a right move never buzzes.
TEST_F(DryingFixture, ACrossedWrongBasketStaysSilentWhenTheClothIsLetGoElsewhere) {
    openDrying();
    // The skirt lies on top of the coloured pile; the white basket is on its way to the line.
    dragThrough("bas2/cloth_yellow_skirt",
                {at("bas1fr").position(), at("line/cloth_yellow_skirt").position()});
    EXPECT_EQ(wrongSounds(), 0);
    EXPECT_EQ(gm().ctr, 1) << "hung";
    // Let go over the wrong front after leaving it and coming back: one warning, not two.
    dragThrough("bas2/cloth_purple_hoodie",
                {at("bas1fr").position(), at("bas2").position(), at("bas1fr").position()});
    EXPECT_EQ(wrongSounds(), 1);
    EXPECT_EQ(gm().ctr, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fronts, DryingWrongBasket,
    ::testing::Values(FrontCase{"bas2/cloth_red_tshirt", "bas1fr", true, true},
                      FrontCase{"bas3/cloth_ball", "bas1fr", true, false},
                      FrontCase{"bas3/cloth_ball", "bas1fr", false, true},
                      FrontCase{"bas1/cloth_white_cap", "bas2fr", true, true},
                      FrontCase{"bas3/cloth_ball", "bas2fr", true, false},
                      FrontCase{"bas3/cloth_ball", "bas2fr", false, true},
                      FrontCase{"bas1/cloth_white_cap", "bas3fr", true, true},
                      FrontCase{"bas2/cloth_red_tshirt", "bas3fr", true, false},
                      FrontCase{"bas2/cloth_red_tshirt", "bas3fr", false, true},
                      FrontCase{"bas1/cloth_white_cap", "bas1fr", false, false},
                      FrontCase{"bas3/cloth_ball", "bas3fr", false, false}),
    [](const ::testing::TestParamInfo<FrontCase>& info) {
        std::string cloth = info.param.cloth;
        return cloth.substr(cloth.find('_') + 1) + "_on_" + info.param.front +
               (info.param.hanging ? "_hanging" : "_takingDown");
    });

using DryingRules = DryingFixture;

TEST_F(DryingRules, AHungClothLosesItsDragAndTakingItDownFreesTheSlot) {
    openDrying();
    dragTo("bas1/cloth_white_cap", "line/cloth_white_cap");
    frames(1);
    EXPECT_EQ(gm().ctr, 1);
    EXPECT_FALSE(at("bas1/cloth_white_cap").tryGet<Drag1>());

    // Taking down, the line slot carries the drag and the basket cloth waits as its target.
    gm().fg = false;
    at("line/cloth_white_cap").add<Drag1>();
    at("line/cloth_white_cap").get<eng::BoxCollider>().setEnabled(true);
    at("bas1/cloth_white_cap").get<eng::BoxCollider>().setEnabled(true);
    frames(1);
    dragTo("line/cloth_white_cap", "bas1fr");
    frames(1);
    EXPECT_EQ(gm().ctr2, 1);
    EXPECT_FALSE(at("line/cloth_white_cap").tryGet<Drag1>());
    EXPECT_TRUE(at("bas1/cloth_white_cap").get<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(played("rightS1") + played("rightS2"), 1);
}

} // namespace
} // namespace dryingtest
