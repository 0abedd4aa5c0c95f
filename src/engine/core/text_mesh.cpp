/*
 * Registers the fields of two text types by name, each bound to its data member, with shown()
 * following the text field in both.
 */
#include "eng/core/text_mesh.h"

namespace eng {

ENG_REGISTER(TextMesh) {
    t.field("text", &TextMesh::text)
        .shown()
        .field("fontSize", &TextMesh::fontSize)
        .field("color", &TextMesh::color)
        .field("align", &TextMesh::align)
        .field("box", &TextMesh::box)
        .field("sortingLayer", &TextMesh::sortingLayer)
        .field("sortingOrder", &TextMesh::sortingOrder);
}

// Unlike TextMesh, this type registers no sortingLayer, only sortingOrder.
ENG_REGISTER(UIText) {
    t.field("text", &UIText::text)
        .shown()
        .field("fontSize", &UIText::fontSize)
        .field("color", &UIText::color)
        .field("align", &UIText::align)
        .field("box", &UIText::box)
        .field("sortingOrder", &UIText::sortingOrder);
}

} // namespace eng
