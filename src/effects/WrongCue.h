#pragma once
// What a child sees besides the wrong sound when something is dropped in the wrong place: the
// basket (or slot) shakes and flashes red for a moment, then looks as it did.
#include <utility>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/core/sprite_renderer.h"
#include "eng/core/type_registry.h"

class WrongCue : public eng::Component {
    ENG_COMPONENT(WrongCue)
  public:
    static constexpr float kSeconds = 0.45f;
    /// Shakes and flashes `target`, or the nearest parent of it that is drawn (a drop collider
    /// itself shows nothing). A cue already running on it is not started again.
    static void Play(eng::Object& target);

    void update() override;
    void onDisable() override;
    /// The cue is running.
    bool playing() const { return left_ > 0; }

  private:
    void begin();
    void restore();

    float left_ = 0;  ///< seconds of the cue still to run
    float restZ_ = 0; ///< the turn it wobbles about and returns to
    std::vector<std::pair<eng::CompRef<eng::SpriteRenderer>, eng::Color>> tinted_;
};
