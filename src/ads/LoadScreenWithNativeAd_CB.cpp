/*
 * Registers the loading screen's type without exposing fields or methods.
 */
#include "ads/LoadScreenWithNativeAd_CB.h"

ENG_REGISTER(LoadScreenWithNativeAd_CB) {}
