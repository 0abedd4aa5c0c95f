// The ironing scene's rules of the rule walk: soap bubbles collected by the spray and the
// iron (rules 1 and 2) and a folded cloth laid into the basket (rule 12).
#include <string>

#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "economy/CoinHandler.h"
#include "eng/core/audio_source.h"
#include "eng/core/colliders.h"
#include "eng/core/random.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "interaction/ColliderScr.h"
#include "interaction/Drag1.h"
#include "interaction/DragValues.h"
#include "scenes/ironing/PressScene.h"

namespace {
void setBox(eng::Object& o, bool on) {
    o.get<eng::BoxCollider>().setEnabled(on);
}

void play(const char* soundObject) {
    eng::find(soundObject).get<eng::AudioSource>().play();
}

// Rules 1 and 2: every third bubble that the spray or the iron touches pays a coin and brings
// the bubbles back.
eng::Routine BubbleCollected(ColliderScr& self, eng::ObjRef other) {
    const std::string& me = self.object().name();
    if ((me != "shObj" && me != "IronObj") || other->tag() != "Bubble1") co_return;
    setBox(*other, false);
    auto& gm = GameManager::Instance();
    gm.coinsCtr += 1;
    if (gm.coinsCtr == 3) {
        gm.coinsCtr = 0;
        CoinHandler::Instance->CoinsAdd(*other, 1);
        for (int k = 1; k <= 3; ++k)
            setBox(eng::find("gOb" + std::to_string(k)), true);
    }
}

// Rule 12: a folded cloth dropped on the basket stays there; the next cloth comes in, or after
// the twelfth the reward opens.
eng::Routine IronedClothIntoBasket(ColliderScr& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    if (me.name() != "BasColl" || other->tag() != "ClothTag") co_return;

    if (auto* d = other->tryGet<Drag1>()) eng::destroy(*d);
    eng::tweens().rotateTo(*other, eng::TweenArgs().withZ(0).withTime(0.01f).withEase("linear"));
    setBox(*other, false);
    other->child(2).setActive(false);
    eng::find("basket").child(0).setActive(false);
    other->setParent(&me, true);
    co_await eng::wait(0.1f);

    auto& values = other->get<DragValues>();
    other->setLocalPosition(eng::random().range(1, 2) == 2 ? values.pos2 : values.Pos);
    play("cp");
    other->get<eng::SpriteRenderer>().sortingOrder = PressScene::sortingOrder;
    eng::tweens().scaleTo(*other, eng::TweenArgs::toXY(0.7f, 0.7f)
                                      .withLoop(eng::LoopType::none)
                                      .withTime(0.1f)
                                      .withEase("linear"));
    co_await eng::wait(0.1f);

    auto& gm = GameManager::Instance();
    PressScene::sortingOrder += 1;
    gm.ctr += 1;
    co_await eng::wait(0.2f);

    if (gm.ctr <= 12) {
        eng::find("press").get<PressScene>().Reset();
        play("gj");
        if (gm.ctr == 6) {
            eng::Object& next = eng::find("next");
            eng::tweens().moveTo(next, eng::TweenArgs::to(next.get<PositionScr>().targetPosition)
                                           .withTime(1)
                                           .withEase("easeInOutBack")
                                           .local());
        }
    } else {
        eng::find("CoinHandler").child(1).get<eng::TapButton>().setEnabled(false);
        eng::find("press").get<PressScene>().rewardObj->setActive(true);
    }
}

const bool registered1 = ColliderScr::Register(1, "BubbleCollected", BubbleCollected);
const bool registered12 = ColliderScr::Register(12, "IronedClothIntoBasket", IronedClothIntoBasket);

} // namespace
