// The ironing tools' reactions of Drag: while held, the spray bottle wets the current cloth
// inside its spray area and the iron stamps smooth patches where the pointer is over the cloth.
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/PositionScr.h"
#include "effects/ChangeOrder.h"
#include "eng/core/animator.h"
#include "eng/core/audio_source.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/log.h"
#include "eng/core/particle_system.h"
#include "eng/core/physics_system.h"
#include "eng/core/scene_error.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "interaction/Drag.h"
#include "interaction/DragValues.h"
#include "scenes/home/MainScr.h"
#include "scenes/ironing/PressScene.h"

namespace {

// Wetting is counted in calls of showerDrag inside the spray area, not in seconds: from alpha 0,
// 0.99 / 0.008 = 123.75, so the 124th call finishes the cloth.
constexpr float kWetPerFrame = 0.008f;
constexpr float kWet = 0.99f;
constexpr float kRayLength = 100;
constexpr float kStampRadius = 0.38f;
// Patches along a stroke lie this far apart at most: well inside a stamp's width.
constexpr float kStampSpacing = 0.25f;
// A stroke of one frame fills at most this many patches (a jump across the screen is no stroke).
constexpr int kMaxStampsAlong = 24;

// Copies the scene's mask object under Masks, whose children ironDrag destroys when the cloth is
// smooth. Activity and collider shape are set here, so they do not depend on the template.
eng::Object& stampAt(eng::Vec3 at) {
    eng::Object& stamp = eng::instantiate(*PressScene::MyMask, at, &eng::find("Masks"));
    stamp.setLocalEuler({0, 0, 0});
    stamp.setActive(true);
    auto& sphere = stamp.get<eng::SphereCollider>();
    sphere.center = {0, 0, 0};
    sphere.radius = kStampRadius;
    return stamp;
}

PressScene& press() {
    return eng::find("press").get<PressScene>();
}

eng::Object& clothesHint() {
    return eng::find("Clothes").child(0);
}

void rotateZ(eng::Object& o, float z) {
    eng::tweens().rotateTo(o, eng::TweenArgs().withZ(z).withTime(0.1f).withEase("linear"));
}

// The iron's steam (children 1 and 2) and its hiss.
void steam(eng::Object& iron, bool on) {
    for (int i = 1; i <= 2; ++i) {
        auto& ps = iron.child(i).get<eng::ParticleSystem>();
        on ? ps.play() : ps.stop();
    }
    auto& hiss = iron.get<eng::AudioSource>();
    on ? hiss.play() : hiss.stop();
}

// Switches a gripped tool from its resting look: its own child (1 for the shower, 0 for the iron)
// goes off and the hint on the cloths comes on. toolUp mirrors these steps, so change the two
// together.
void toolDown(Drag& self) {
    self.stampedLastFrame = false;
    eng::Object& me = self.object();
    if (me.name() == "shower") {
        me.get<ChangeOrder>().setEnabled(true);
        clothesHint().setActive(true);
        me.child(1).setActive(false);
        rotateZ(me, me.get<DragValues>().Angle);
    } else {
        clothesHint().setActive(true);
        me.child(0).setActive(false);
    }
}

void toolDrag(Drag& self) {
    eng::Object& me = self.object();
    // The iron gets a new Drag for each cloth that is ironed, so the cloth is copied from
    // DragValues, which outlives the Drag and which PressScene::Reset points at the current cloth.
    if (me.name() == "Iron") self.maskinteractedobj = me.get<DragValues>().maskinteractedobj;
}

void showerDrag(Drag& self) {
    eng::Object& me = self.object();
    auto& area = me.get<DragValues>();
    eng::Vec3 p = me.localPosition();
    auto& spray = me.get<eng::Animator>();
    // Here xG and yG are the lower bounds, xL and yL the upper ones, and the edges count as
    // outside. Leaving the area stops the animation but keeps the alpha reached so far.
    if (!(area.xG < p.x && p.x < area.xL && area.yG < p.y && p.y < area.yL)) {
        spray.setEnabled(false);
        return;
    }
    clothesHint().setActive(false);
    spray.setEnabled(true);
    auto& wet = press().CurrentCloth().child(0).get<eng::SpriteRenderer>();
    wet.color = {1, 1, 1, wet.color.a + kWetPerFrame};
    if (wet.color.a < kWet) return;
    eng::destroy(self);
    spray.setEnabled(false);
    me.get<eng::BoxCollider>().setEnabled(false);
    // MoveSprayBack takes the tool as an argument and is not registered by name, so the routine is
    // made here and handed over together with its name.
    press().startRoutine(press().MoveSprayBack(eng::ObjRef(me)),
                         PressScene::Routines::MoveSprayBack);
}

// Smooth patches between the last frame's stamp and this one's, so a quick stroke leaves no
// gaps; they only show, the cloth's count goes on by one stamp a frame.
void stampAlong(eng::Vec3 from, eng::Vec3 to) {
    eng::Vec3 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A distance of 0.6 gives ceil(2.4) = 3 gaps, so patches go at 1/3 and 2/3 of the way, 0.2
    // apart; ironDrag stamps the end points itself. Up to 0.25 there is one gap and nothing to
    // fill.
    int gaps = static_cast<int>(std::ceil(length / kStampSpacing));
    if (gaps < 2 || gaps > kMaxStampsAlong) return;
    for (int k = 1; k < gaps; ++k)
        stampAt(from + d * (static_cast<float>(k) / static_cast<float>(gaps)));
}

void ironDrag(Drag& self) {
    eng::Object& me = self.object();
    auto& engine = eng::Engine::current();
    eng::Camera* cam = engine.mainCamera();
    if (!cam) throw eng::SceneError("no camera to cast the iron's ray from");
    eng::Vec3 origin = cam->screenToWorld(engine.input().pointerPosition());
    // Starting at the camera's depth and running along +z, the ray tests what lies under the
    // pointer, not under the iron, whose own position is clamped further down.
    origin.z = cam->object().position().z;
    eng::ColliderBase* hit = engine.physics().raycast(origin, {0, 0, 1}, kRayLength);
    // Position and flag still describe the last frame, so both are read before being overwritten.
    // Clearing the flag at once makes a frame off the cloth break the stroke, and no patches
    // bridge the miss.
    const eng::Vec3 previous = self.Position;
    const bool stroke = self.stampedLastFrame;
    self.stampedLastFrame = false;
    self.Position = {origin.x, origin.y, 0};
    if (hit) eng::log::info("In Iron!!!");

    if (hit && hit->object().tag() == "ClothTag") {
        eng::log::info("BLUR COLL");
        auto& gm = GameManager::Instance();
        // The flag lets steam and hiss start once per grip instead of again on every frame; toolUp
        // and PressScene::Reset arm it again.
        if (gm.flag) {
            steam(me, true);
            gm.flag = false;
        }
        clothesHint().setActive(false);
        if (stroke) stampAlong(previous, self.Position);
        stampAt(self.Position);
        self.stampedLastFrame = true;
        // Each frame on the cloth counts one, however far the iron moved: with a totalmask of 40,
        // the 40th such frame ends the ironing.
        PressScene::i_val += 1;
        eng::log::info(std::to_string(PressScene::i_val));
        if (PressScene::i_val >= PressScene::totalmask) {
            eng::destroy(self);
            self.stampedLastFrame = false;
            me.get<eng::BoxCollider>().setEnabled(false);
            steam(me, false);
            eng::Object& party = eng::find("party");
            party.get<eng::ParticleSystem>().play();
            party.get<eng::AudioSource>().play();
            for (auto& s : eng::find("Masks").children())
                eng::destroy(*s);
            // MoveSprayBack made the cloth visible only inside the patches. With those destroyed
            // it has to be drawn unmasked again, and child 0, the wet look, goes off.
            self.maskinteractedobj->get<eng::SpriteRenderer>().maskInteraction =
                eng::MaskInteraction::None;
            self.maskinteractedobj->child(0).setActive(false);
            eng::tweens().moveTo(me, eng::TweenArgs::to(me.get<PositionScr>().initialPosition)
                                         .withTime(1)
                                         .withEase("linear"));
            MainScr::moveSounds();
            press().startRoutine(PressScene::Routines::StartFold);
        }
    }

    // The iron stays between its travel limits, also when it found no cloth.
    auto& limits = me.get<DragValues>();
    // For the iron xG is the upper limit and xL the lower one, the reverse of how showerDrag uses
    // the same fields.
    eng::Vec3 lp = me.localPosition();
    if (lp.x > limits.xG) lp.x = limits.xG;
    if (lp.x < limits.xL) lp.x = limits.xL;
    lp.z = 0;
    me.setLocalPosition(lp);
}

void toolUp(Drag& self) {
    self.stampedLastFrame = false;
    eng::Object& me = self.object();
    if (me.name() == "shower") {
        me.get<ChangeOrder>().setEnabled(false);
        clothesHint().setActive(false);
        me.child(1).setActive(true);
        rotateZ(me, 0);
        me.get<eng::Animator>().setEnabled(false);
    } else {
        clothesHint().setActive(false);
        me.child(0).setActive(true);
        steam(me, false);
        GameManager::Instance().flag = true;
    }
}

// The shower and the iron are the tools: they react while held.
bool isTool(const eng::Object& o) {
    return o.name() == "shower" || o.name() == "Iron";
}

void onPress(Drag& self) {
    if (isTool(self.object())) toolDown(self);
}

void onMoving(Drag& self) {
    if (isTool(self.object())) toolDrag(self);
}

void onMoved(Drag& self) {
    const std::string& name = self.object().name();
    if (name == "shower")
        showerDrag(self);
    else if (name == "Iron")
        ironDrag(self);
}

void onRelease(Drag& self) {
    if (isTool(self.object())) toolUp(self);
}

// Initializing this constant is what registers the four reactions.
const bool registered = Drag::Register(
    3, "tools", {.pressed = onPress, .moving = onMoving, .moved = onMoved, .released = onRelease});

} // namespace
