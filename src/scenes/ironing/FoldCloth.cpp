/*
 * Exposes the fold data by name; PressScene::FoldNow reads arrows and sets the direction flags.
 */
#include "scenes/ironing/FoldCloth.h"

ENG_REGISTER(FoldCloth) {
    t.field("arrows", &FoldCloth::arrows)
        .field("FoldedCloth", &FoldCloth::FoldedCloth)
        .field("right", &FoldCloth::right)
        .field("left", &FoldCloth::left)
        .field("up", &FoldCloth::up);
}
