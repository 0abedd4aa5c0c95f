#pragma once
// Text of a label as the ad screens use it: a TextMesh or an interface text, whichever the
// object has.
#include <string>

#include "eng/core/object.h"

namespace AdText {
/// Sets the text; throws SceneError when the object has no text component.
void set(eng::Object& label, const std::string& text);
} // namespace AdText
