// The drying scene's rules of the rule walk: a basket cloth meets its line slot (same name) to be
// hung while the clothes are hung, or a dry line slot meets its basket cloth to be taken down;
// a cloth of the wrong kind on a basket front plays a wrong sound.
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ListEntry.h"
#include "core/PositionScr.h"
#include "economy/CoinHandler.h"
#include "effects/ChangeOrder.h"
#include "effects/WrongCue.h"
#include "eng/core/animator.h"
#include "eng/core/audio_source.h"
#include "eng/core/random.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tap_button.h"
#include "eng/core/world.h"
#include "interaction/ColliderScr.h"
#include "interaction/Drag.h"
#include "interaction/Drag1.h"
#include "scenes/drying/HangScr.h"
#include "scenes/shared/SceneSteps.h"

using namespace scenesteps;

namespace {

HangScr& hang() {
    return eng::find("Hang").get<HangScr>();
}

// The drying clothes are dragged with Drag1; a cloth the rules took over keeps neither.
void removeDrags(eng::Object& o) {
    if (auto* d = o.tryGet<Drag>()) eng::destroy(*d);
    if (auto* d = o.tryGet<Drag1>()) eng::destroy(*d);
}

eng::AudioSource& soundAt(const std::vector<eng::CompRef<eng::AudioSource>>& list, int k,
                          const char* field) {
    return *ListEntry(list, k, std::string("HangScr.") + field);
}

void everyThirdPays(int count, eng::Object& where) {
    if (count % 3 == 0) CoinHandler::Instance->CoinsAdd(where, 1);
}

// Rule 9: the basket cloth takes its place on the line, dripping; the 18th brings the sun.
eng::Routine ClothHung(ColliderScr& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    auto& gm = GameManager::Instance();
    if (me.name() != other->name() || !gm.fg) co_return;

    removeDrags(me);
    SetCollider(me, false);
    SetCollider(*other, false);
    auto& mine = me.get<eng::SpriteRenderer>();
    other->get<eng::SpriteRenderer>().sprite = mine.sprite;
    mine.setEnabled(false);
    me.child(0).setActive(false);
    other->child(0).setActive(true);
    me.get<ChangeOrder>().setEnabled(false);
    Play("cp");
    me.setLocalPosition(me.get<PositionScr>().initialPosition);
    me.setLocalScale({1, 1, 1});
    gm.ctr += 1;
    everyThirdPays(gm.ctr, me);
    if (gm.ctr == 18) {
        eng::Object& sun = eng::find("SUN");
        sun.get<eng::Animator>().setEnabled(true);
        co_await eng::wait(0.2f);
        eng::find("SUN").get<eng::AudioSource>().play();
    }
}

// Rule 10: the dry cloth goes back into its basket; the 18th ends the scene's work.
eng::Routine ClothTakenDown(ColliderScr& self, eng::ObjRef other) {
    eng::Object& me = self.object();
    auto& gm = GameManager::Instance();
    if (me.name() != other->name() || gm.fg) co_return;

    removeDrags(*other);
    SetCollider(me, false);
    SetCollider(*other, false);
    other->get<eng::SpriteRenderer>().setEnabled(false);
    me.get<eng::SpriteRenderer>().setEnabled(true);
    for (int j = 1; j <= 3; ++j)
        eng::find(BasketName(j)).child(1).setActive(false);
    Play("dc");
    HangScr& h = hang();
    h.StopSound();
    soundAt(h.RightS, eng::random().range(0, 1), "RightS").play();
    gm.ctr2 += 1;
    everyThirdPays(gm.ctr2, me);
    if (gm.ctr2 == 18) {
        eng::find("CoinHandler").child(1).get<eng::TapButton>().setEnabled(false);
        Play("v1");
        h.rewardObj->setActive(true);
    }
    co_return;
}

// Rule 11: a basket front met by a cloth of another kind (toys only count while taking down)
// warns when the cloth is let go there.
eng::Routine DryingWrongBasket(ColliderScr& self, eng::ObjRef contact) {
    eng::Object& other = *contact;
    struct Wrong {
        const char *front, *always, *whileTakingDown;
    };
    static const Wrong kWrong[] = {{"bas1fr", "colorfullCloths", "Toys"},
                                   {"bas2fr", "whiteCloths", "Toys"},
                                   {"bas3fr", "whiteCloths", "colorfullCloths"}};
    const std::string& me = self.object().name();
    const std::string& tag = other.tag();
    for (const Wrong& w : kWrong) {
        if (me != w.front) continue;
        if (tag == w.always || (!GameManager::Instance().fg && tag == w.whileTakingDown))
            self.ArmWrongDrop(other, self.object(), [] {
                HangScr& h = hang();
                h.StopSound();
                soundAt(h.WrongS, eng::random().range(0, 2), "WrongS").play();
            });
    }
    co_return;
}

const bool registered9 = ColliderScr::Register(9, "ClothHung", ClothHung);
const bool registered10 = ColliderScr::Register(10, "ClothTakenDown", ClothTakenDown);
const bool registered11 = ColliderScr::Register(11, "DryingWrongBasket", DryingWrongBasket);

} // namespace
