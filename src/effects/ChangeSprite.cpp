/*
 * Registers both sprite names, so scene data can set them.
 */
#include "effects/ChangeSprite.h"

ENG_REGISTER(ChangeSprite) {
    t.field("MouseDownSpr", &ChangeSprite::MouseDownSpr)
        .field("MouseUpSpr", &ChangeSprite::MouseUpSpr);
}
