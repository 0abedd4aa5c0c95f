#pragma once
// The one error every bad collider shape raises, so callers can log it and carry on.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/physics/collider.h"

namespace eng::physics::internal {

/// Throws std::invalid_argument "PHYSICS: collider <id>: <what>".
[[noreturn]] inline void badShape(ColliderId id, std::string_view what) {
    throw std::invalid_argument("PHYSICS: collider " + std::to_string(id) + ": " +
                                std::string(what));
}

} // namespace eng::physics::internal
