/*
 * Delivers button clicks, works out a button's hit area, and registers the fields of both UI types
 * by name.
 */
#include "eng/core/ui_image.h"

namespace eng {

// Targets and methods pair up by index, surplus entries being ignored, and are messaged before the
// listeners run.
void UIButton::click() {
    for (size_t i = 0; i < onClickTargets.size() && i < onClickMethods.size(); ++i)
        if (Object* o = onClickTargets[i].get()) o->sendMessage(onClickMethods[i]);
    auto copy = listeners_; // a listener may change the list
    for (auto& l : copy)
        l();
}

// The button's own size counts only if both sides are positive.
Vec2 UIButton::hitSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (auto* img = object().tryGet<UIImage>()) return img->size;
    return {1, 1};
}

ENG_REGISTER(UIImage) {
    t.field("sprite", &UIImage::sprite)
        .field("color", &UIImage::color)
        .field("size", &UIImage::size)
        .field("sortingOrder", &UIImage::sortingOrder)
        .field("fillAmount", &UIImage::fillAmount);
}

ENG_REGISTER(UIButton) {
    t.field("interactable", &UIButton::interactable)
        .field("size", &UIButton::size)
        .field("onClickTargets", &UIButton::onClickTargets)
        .field("onClickMethods", &UIButton::onClickMethods);
}

} // namespace eng
