// The tests read the game's assets from the source tree, wherever they run from.
#include "eng/core/assets.h"

namespace {
const bool kAssetRootSet = [] {
    eng::setAssetRoot(LV_ASSET_DIR);
    return true;
}();
} // namespace
