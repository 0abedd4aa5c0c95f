/*
 * Writes a label's text to its TextMesh if it has one, otherwise to its UIText.
 */
#include "ads/AdText.h"

#include "eng/core/scene_error.h"
#include "eng/core/text_mesh.h"

namespace AdText {
void set(eng::Object& label, const std::string& text) {
    if (auto* t = label.tryGet<eng::TextMesh>()) {
        t->text = text;
        return;
    }
    label.get<eng::UIText>().text = text;
}
} // namespace AdText
