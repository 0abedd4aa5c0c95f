/*
 * Runs a frame-driven countdown on a text label and starts the controller's StopMachine routine
 * when it runs out. onEnable resets the state, update spends the remaining time, and b_start keeps
 * the ending from running twice until the next enable.
 */
#include "scenes/wash/TextEnable.h"

#include <string>

#include "eng/core/guard.h"
#include "eng/core/log.h"
#include "eng/core/text_mesh.h"
#include "eng/core/world.h"
#include "scenes/wash/washScr.h"

void TextEnable::onEnable() {
    b_start = false;
    a = endVal;
    waitingVal = 0;
    val = static_cast<float>(startVal);
    // One above the start differs from any second the count can reach, so the first update logs.
    logged_ = startVal + 1;
    show(startVal);
}

void TextEnable::update() {
    // A failing step is dropped; the count goes on next frame.
    eng::guardQuiet(
        [&] {
            waitingVal += eng::deltaTime();
            if (b_start) return;
            if (val > 0) {
                val -= eng::deltaTime();
                // Truncation drops the label early: with 15 to count, the first short frame leaves
                // about 14.98 and shows 14, and the last second shows 0.
                const int whole = static_cast<int>(val);
                // Once per shown second, not once per frame.
                if (whole != logged_) {
                    logged_ = whole;
                    eng::log::info("in seconds :" + std::to_string(whole));
                }
                show(whole);
            } else {
                // Set before the calls below, so if one of them fails the ending is not tried
                // again next frame.
                b_start = true;
                show(a);
                eng::find("wash").get<washScr>().startRoutine(washScr::Routines::StopMachine);
            }
        },
        [&] { return describe() + " update"; });
}

void TextEnable::showText() {
    show(a);
}

void TextEnable::show(int n) {
    object().get<eng::TextMesh>().text = std::to_string(n);
}

ENG_REGISTER(TextEnable) {
    t.field("startVal", &TextEnable::startVal)
        .field("endVal", &TextEnable::endVal)
        .field("b_start", &TextEnable::b_start)
        .method("showText", &TextEnable::showText);
}
