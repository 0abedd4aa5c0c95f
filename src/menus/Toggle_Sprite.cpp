/*
 * Alternates an object's picture in an endless routine that is started afresh on every enable.
 * Each pass shows sprite 1, then sprite 0, with the same wait before each.
 */
#include "menus/Toggle_Sprite.h"

#include "eng/core/audio_source.h"
#include "eng/core/random.h"
#include "eng/core/scene_error.h"
#include "eng/core/world.h"
#include "menus/MenuControls.h"

void Toggle_Sprite::onEnable() {
    // Drawn once per enable, before the loop starts, so the rhythm stays even until the next
    // enable.
    if (onOffRandomly) onOffAfterTime = eng::random().range(minRange, maxRange);
    // Re-enabling a component keeps its routines, so one loop would pile onto another.
    stopRoutine(Routines::ToggleSprites);
    startRoutine(Routines::ToggleSprites);
}

// The index is checked on use, so a list with a single entry fails only at the first switch, when
// sprite 1 is asked for.
const std::string& Toggle_Sprite::sprite(size_t index) const {
    if (index >= spritesToToggle.size())
        throw eng::SceneError("Toggle_Sprite on '" + object().path() + "' has no sprite " +
                              std::to_string(index) + " in spritesToToggle");
    return spritesToToggle[index];
}

// A full cycle takes twice onOffAfterTime, 2 s at the default of 1. The optional sound plays only
// on the return to sprite 0.
eng::Routine Toggle_Sprite::ToggleSprites() {
    for (;;) {
        co_await eng::wait(onOffAfterTime);
        menus::showPicture(object(), sprite(1));
        co_await eng::wait(onOffAfterTime);
        menus::showPicture(object(), sprite(0));
        if (auto* audio = object().tryGet<eng::AudioSource>()) audio->play();
    }
}

ENG_REGISTER(Toggle_Sprite) {
    t.field("spritesToToggle", &Toggle_Sprite::spritesToToggle)
        .field("onOffAfterTime", &Toggle_Sprite::onOffAfterTime)
        .field("onOffRandomly", &Toggle_Sprite::onOffRandomly)
        .field("minRange", &Toggle_Sprite::minRange)
        .field("maxRange", &Toggle_Sprite::maxRange)
        .routine(Toggle_Sprite::Routines::ToggleSprites, &Toggle_Sprite::ToggleSprites);
}
