/*
 * Forwards the configured message to the target object when GoNext is called.
 */
#include "scenes/final/RewardNext.h"

void RewardNext::GoNext() {
    target->sendMessage(message);
}

ENG_REGISTER(RewardNext) {
    t.field("target", &RewardNext::target)
        .field("message", &RewardNext::message)
        .method("GoNext", &RewardNext::GoNext);
}
