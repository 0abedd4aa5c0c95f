// What comes next in the ironing scene: the spray bottle or the iron onto the cloth, and the
// folded cloth into the basket. Folding shows its own hand (PressScene.swipeObj).
#include "core/SceneIndex.h"
#include "effects/HintHand.h"
#include "interaction/Drag.h"
#include "interaction/Drag1.h"
#include "scenes/ironing/PressScene.h"

namespace {

NextMove next() {
    eng::Object* board = hint::Named("Clothes");
    for (const char* tool : {"shower", "Iron"})
        if (eng::Object* t = hint::Named(tool); board && hint::CanTouch(t) && t->tryGet<Drag>())
            return hint::Drag(*t, *board);
    eng::Object* controller = hint::Named("press");
    auto* press = controller ? controller->tryGet<PressScene>() : nullptr;
    eng::Object* basket = hint::Named("BasColl");
    if (!press || !basket) return {};
    for (const eng::ObjRef& ref : press->AllClothes)
        if (eng::Object* cloth = ref.get(); hint::CanTouch(cloth) && cloth->tryGet<Drag1>())
            return hint::Drag(*cloth, *basket);
    return {};
}

const bool registered = HintHand::Register(SceneIndex::Ironing, next);

} // namespace
