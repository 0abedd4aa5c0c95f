#pragma once
// Reading and setting the OBJ.PROPERTY values of one object: flags, transform, renderer
// shortcuts and registered component fields.
#include <nlohmann/json.hpp>

#include "driver/ValueForm.h"

namespace eng {
class Engine;
class Object;
} // namespace eng

namespace driver {

/// The value `v` names on `o`; throws RunFailure when `o` lacks what it reads.
nlohmann::json readProperty(eng::Engine& engine, eng::Object& o, const ValueForm& v);
/// Sets the value `v` names on `o`; throws RunFailure on a missing component or wrong type.
void writeProperty(eng::Engine& engine, eng::Object& o, const ValueForm& v,
                   const nlohmann::json& value);

} // namespace driver
