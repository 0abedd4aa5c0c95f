#pragma once
// Interface images (with a horizontal fill amount, as bars use) and buttons. Interface
// elements draw above every sprite and take the pointer first.
#include <functional>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

namespace eng {

class UIImage : public Component {
    ENG_COMPONENT(UIImage)
  public:
    std::string sprite; ///< empty: a plain rectangle in `color`
    Color color;
    Vec2 size{1, 1}; ///< world units
    int sortingOrder = 0;
    float fill() const { return fillAmount; }
    /// Clamped to 0..1.
    void setFill(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    float fillAmount = 1;
};

/// A click binding set in scene data: a method sent to an object.
struct ClickBinding {
    ObjRef target;
    std::string method;
};

class UIButton : public Component {
    ENG_COMPONENT(UIButton)
  public:
    bool interactable = true;
    Vec2 size; ///< hit area in world units; {0,0} = the UIImage's size
    std::vector<ObjRef> onClickTargets;
    std::vector<std::string> onClickMethods;
    /// Adds a listener from code.
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    /// What a tap on an interactable, enabled button does.
    void click();
    Vec2 hitSize() const;

  private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace eng
