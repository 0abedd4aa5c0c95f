/*
 * Registers the fields of the sprite renderer and the sprite mask by name; the quoted names are
 * the keys scene files use, so changing one breaks files that hold it.
 */
#include "eng/core/sprite_renderer.h"

namespace eng {

ENG_REGISTER(SpriteRenderer) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("maskInteraction", &SpriteRenderer::maskInteraction)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("size", &SpriteRenderer::size);
}

ENG_REGISTER(SpriteMask) {
    t.field("sprite", &SpriteMask::sprite).field("size", &SpriteMask::size);
}

} // namespace eng
