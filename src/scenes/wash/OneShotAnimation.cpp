/*
 * Ends a clip from its own last event; registering the method by name lets the event reach it.
 */
#include "scenes/wash/OneShotAnimation.h"

#include "eng/core/animator.h"
#include "eng/core/sprite_renderer.h"

void OneShotAnimation::AnimationEnd() {
    auto& anim = object().get<eng::Animator>();
    // Replaying comes before disabling, so the animator is switched off already rewound.
    anim.play(anim.currentClip());
    anim.setEnabled(false);
    if (hideSpriteAtEnd) object().get<eng::SpriteRenderer>().setEnabled(false);
}

ENG_REGISTER(OneShotAnimation) {
    t.field("hideSpriteAtEnd", &OneShotAnimation::hideSpriteAtEnd)
        .method("AnimationEnd", &OneShotAnimation::AnimationEnd);
}
