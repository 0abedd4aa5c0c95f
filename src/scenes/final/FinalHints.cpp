// What comes next in the final scene: an item of the shelf in play onto its place.
#include "core/SceneIndex.h"
#include "effects/HintHand.h"
#include "interaction/Drag1.h"
#include "scenes/final/LastScene.h"

namespace {

const std::vector<eng::ObjRef>* stage(const LastScene& last) {
    switch (LastScene::x) {
    case 1:
        return &last.grid1;
    case 2:
        return &last.grid2;
    case 3:
        return &last.grid3;
    case 4:
        return &last.grid4;
    default:
        return nullptr;
    }
}

NextMove next() {
    eng::Object* controller = hint::Named("Last");
    auto* last = controller ? controller->tryGet<LastScene>() : nullptr;
    eng::Object* mat = hint::Named("mat");
    const std::vector<eng::ObjRef>* places = last ? stage(*last) : nullptr;
    if (!places || !mat) return {};
    for (const eng::ObjRef& ref : *places) {
        eng::Object* place = ref.get();
        // A place is there once it has grown in.
        if (!hint::CanTouch(place) || place->localScale().x < 0.2f) continue;
        eng::Object* item = mat->tryFind(place->name());
        if (hint::CanTouch(item) && item->tryGet<Drag1>()) return hint::Drag(*item, *place);
    }
    return {};
}

const bool registered = HintHand::Register(SceneIndex::Final, next);

} // namespace
