/*
 * Tests the timed sprite switching of Toggle_Sprite on objects built in code. picture() prepares
 * an inactive object, and the test activates it when its fields are ready, which starts the loop.
 * Time is then advanced to points between two expected switches, so that a frame more or less does
 * not change the result.
 */
#include <gtest/gtest.h>

#include "eng/core/audio_source.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/ui_image.h"
#include "menus/Toggle_Sprite.h"
#include "menus/menus_test_support.h"

using namespace menus_test;

namespace {
struct ToggleTest : MenuWorld {
    void SetUp() override { launch(2); }
    /// An inactive picture with the blinker, set up before it wakes.
    template <class Picture> eng::Object& picture(float every, bool withAudio = false) {
        eng::Object& o = eng::createObject("Blinker");
        // Inactive first, so that the component is not enabled before its sprites and interval are
        // set below.
        o.setActive(false);
        o.add<Picture>().sprite = "a";
        if (withAudio) o.add<eng::AudioSource>();
        auto& t = o.add<Toggle_Sprite>();
        t.spritesToToggle = {"a", "b"};
        t.onOffAfterTime = every;
        return o;
    }
    static std::string shown(eng::Object& o) {
        if (auto* r = o.tryGet<eng::SpriteRenderer>()) return r->sprite;
        return o.get<eng::UIImage>().sprite;
    }
};
} // namespace

TEST_F(ToggleTest, SwitchesBackAndForthAndPlaysItsSoundOnEachReturn) {
    eng::Object& o = picture<eng::SpriteRenderer>(1, true);
    o.setActive(true);
    seconds(0.5f);
    EXPECT_EQ(shown(o), "a");
    seconds(1.0f); // 1.5 s
    EXPECT_EQ(shown(o), "b");
    EXPECT_EQ(o.get<eng::AudioSource>().playCount(), 0);
    seconds(1.0f); // 2.5 s
    EXPECT_EQ(shown(o), "a");
    EXPECT_EQ(o.get<eng::AudioSource>().playCount(), 1);
    // With switches due at about 1, 2, 3 and 4 s, this step covers a full cycle: "b" at 3 s, then
    // "a" with the second sound at 4 s.
    seconds(2.0f); // 4.5 s
    EXPECT_EQ(shown(o), "a");
    EXPECT_EQ(o.get<eng::AudioSource>().playCount(), 2);
}

TEST_F(ToggleTest, UsesTheInterfaceImageWhenThereIsNoSpriteRenderer) {
    eng::Object& o = picture<eng::UIImage>(0.5f);
    o.setActive(true);
    // Falls between the first switch at 0.5 s and the second at 1 s.
    seconds(0.75f);
    EXPECT_EQ(shown(o), "b");
}

TEST_F(ToggleTest, RandomIntervalIsDrawnFromTheRangeOnEveryEnable) {
    eng::Object& o = picture<eng::SpriteRenderer>(1);
    auto& t = o.get<Toggle_Sprite>();
    t.onOffRandomly = true;
    t.minRange = 2;
    t.maxRange = 2.5f;
    for (int i = 0; i < 5; ++i) {
        o.setActive(true);
        EXPECT_GE(t.onOffAfterTime, 2.0f);
        EXPECT_LE(t.onOffAfterTime, 2.5f);
        // Switched off again so that the next pass is a new enable and draws a new interval.
        o.setActive(false);
    }
    o.setActive(true);
    // The interval of 1 given to picture() would have switched by now; the drawn one is at least 2
    // s, so "a" still shows.
    seconds(1.9f);
    EXPECT_EQ(shown(o), "a");
}

TEST_F(ToggleTest, ReEnablingTheComponentRestartsTheLoopInsteadOfAddingOne) {
    eng::Object& o = picture<eng::SpriteRenderer>(1);
    o.setActive(true);
    seconds(0.5f);
    o.get<Toggle_Sprite>().setEnabled(false);
    // Enabled again at 0.5 s, the new loop is due at 1.5 s, between the two checks below.
    o.get<Toggle_Sprite>().setEnabled(true);
    seconds(0.7f); // 1.2 s: a left-over first loop would have switched by now
    EXPECT_EQ(shown(o), "a");
    seconds(0.5f); // 1.7 s
    EXPECT_EQ(shown(o), "b");
}

TEST_F(ToggleTest, AMissingAlternateIsReportedAndTheGameGoesOn) {
    eng::Object& o = picture<eng::SpriteRenderer>(0.25f);
    o.get<Toggle_Sprite>().spritesToToggle = {"a"};
    o.setActive(true);
    seconds(0.5f);
    // The 0.5 s leave room for about two intervals of 0.25 s, yet one exception is expected: the
    // fault must not repeat with each interval.
    EXPECT_EQ(exceptions(), 1);
    bool named = false;
    for (auto& e : logs)
        named = named || e.message.find("spritesToToggle") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(shown(o), "a");
}
