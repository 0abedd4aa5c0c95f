#pragma once
// The real ironing scene in a fresh headless engine per test, on the wash tests' engine,
// gesture and lookup helpers.
#include "eng/core/sprite_renderer.h"
#include "interaction/Drag.h"
#include "scenes/ironing/FoldCloth.h"
#include "scenes/ironing/PressScene.h"
#include "scenes/wash/wash_fixture.h"

namespace ironingtest {

struct IroningFixture : washtest::WashFixture {
    /// Loads scene 5 and runs its first frame.
    void openIroning(int coins = 10) {
        engine->settings().setInt("TotalCoin", coins);
        engine->scenes().loadSceneNow(5);
        frames(1);
    }
    PressScene& press() { return at("press").get<PressScene>(); }
    FoldCloth& fold(const std::string& cloth) { return at(cloth).get<FoldCloth>(); }
    float wetness(const std::string& cloth) {
        return at(cloth).child(0).get<eng::SpriteRenderer>().color.a;
    }
    /// The current cloth sprayed (from whatever wetness it has) and the iron handed out.
    void spray() {
        ASSERT_TRUE(until([&] { return at("shower").tryGet<Drag>() != nullptr; }, 3));
        ASSERT_TRUE(until([&] { return colliderOn("shower"); }, 1));
        down(at("shower").position());
        move(at("Clothes").position());
        ASSERT_TRUE(until([&] { return at("shower").tryGet<Drag>() == nullptr; }, 2.2f));
        up(at("Clothes").position());
        ASSERT_TRUE(until([&] { return colliderOn("Iron"); }, 2.5f));
    }
};

} // namespace ironingtest
