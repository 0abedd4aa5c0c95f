#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/log.h"

namespace {

using eng::EaseType;

struct CurveCase {
    const char* name;
    std::array<float, 5> values; ///< at t = 0, 0.2, 0.5, 0.7, 1
};

// Reference values worked out independently, in double precision, from the curve definitions.
const CurveCase kCurves[] = {
    {"linear", {0, 0.2, 0.5, 0.7, 1}},
