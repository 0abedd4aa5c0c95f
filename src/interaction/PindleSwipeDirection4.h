#pragma once
// Turns each swipe into one of four directions and raises the matching GameManager flag for a
// short while, for the press-and-hold handler of folding to act on.
#include <string_view>

#include "eng/core/component.h"
#include "eng/core/input.h"
#include "eng/core/type_registry.h"

class PindleSwipeDirection4 : public eng::Component {
    ENG_COMPONENT(PindleSwipeDirection4)
  public:
    eng::ObjRef InfoText; ///< a text label (TextMesh); swipes count only while it is set; shows the
                          ///< last one

    void onEnable() override;
    void onDisable() override;
    /// Clears the three swipe flags.
    void Reset();
    /// The method a swipe invokes later.
    static constexpr std::string_view kReset = "Reset";
    /// One swipe as the touch library reports it.
    void OnSwipe(const eng::Swipe& s);

  private:
    bool subscribed_ = false; ///< the input's listener lives as long as this component
    bool listening_ = false;
};
