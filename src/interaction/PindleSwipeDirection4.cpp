/*
 * Turns a swipe's movement into left, right, up or down, shows the result in a label and publishes
 * it through three flags on the shared GameManager. The input service calls OnSwipe through one
 * listener, which stays registered while the component is switched off and on. Each recognised
 * swipe overwrites all three flags and schedules Reset to clear them, so code that reads the flags
 * has to do so within that delay.
 */
#include "interaction/PindleSwipeDirection4.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "eng/core/audio_source.h"
#include "eng/core/text_mesh.h"
#include "eng/core/translations.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"

// Subscribes on the first enable only and afterwards just reopens the listening_ gate. Without
// subscribed_, each further enable would add another listener and one swipe would be handled
// several times.
void PindleSwipeDirection4::onEnable() {
    listening_ = true;
    if (subscribed_) return;
    subscribed_ = true;
    eng::Engine::current().input().addSwipeListener(handle(), [this](const eng::Swipe& s) {
        if (listening_) OnSwipe(s);
    });
}

// Leaves the listener registered and only closes its gate; a Reset that is already scheduled is
// not cancelled here.
void PindleSwipeDirection4::onDisable() {
    listening_ = false;
}

void PindleSwipeDirection4::Reset() {
    auto& gm = GameManager::Instance();
    gm.swipeRight = gm.swipeLeft = gm.swipeUp = false;
}

void PindleSwipeDirection4::OnSwipe(const eng::Swipe& s) {
    if (!InfoText) return;
    const float dx = s.delta.x, dy = s.delta.y;
    auto& gm = GameManager::Instance();
    auto show = [&](const char* text, bool right, bool left, bool up, float resetAfter) {
        InfoText->get<eng::TextMesh>().text = eng::tr(text);
        gm.swipeRight = right;
        gm.swipeLeft = left;
        gm.swipeUp = up;
        eng::find("swipe").get<eng::AudioSource>().play();
        invoke(kReset, resetAfter);
    };
    // Four separate tests; a swipe exactly along a diagonal matches none.
    if (dx < -std::fabs(dy)) show(N_("You swiped left!"), false, true, false, 1);
    // The larger component wins: a delta of (30, 10) passes since 30 > 10, while (30, 30) fails
    // both this test and the up test.
    if (dx > std::fabs(dy)) show(N_("You swiped right!"), true, false, false, 1);
    // Down has no flag of its own, so it clears the other three and is seen only in the label and
    // the sound.
    if (dy < -std::fabs(dx)) show(N_("You swiped down!"), false, false, false, 1);
    // An up swipe lives only briefly.
    if (dy > std::fabs(dx)) show(N_("You swiped up!"), false, false, true, 0.1f);
}

ENG_REGISTER(PindleSwipeDirection4) {
    t.field("InfoText", &PindleSwipeDirection4::InfoText)
        .method(PindleSwipeDirection4::kReset, &PindleSwipeDirection4::Reset);
}
