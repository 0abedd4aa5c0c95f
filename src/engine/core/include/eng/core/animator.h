#pragma once
// Keyframe animation of an object and its children (position, rotation, scale, sprite), with
// clip events that call a method by name. Clips come from "anims/NAME.json" controllers.
#include <memory>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

namespace eng {

struct AnimTrack {
    std::string path;     ///< child path from the animated object; empty = the object itself
    std::string property; ///< "pos", "rot", "scale" or "sprite"
    std::vector<float> times;
    std::vector<Vec3> values;         ///< pos/rot/scale keys
    std::vector<std::string> sprites; ///< sprite keys
};

struct AnimEvent {
    float time;
    std::string method;
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

struct AnimController {
    std::string path;
    std::vector<AnimClip> clips;
    /// Parses a controller file; throws std::runtime_error naming the file and what is wrong.
    static std::shared_ptr<const AnimController> load(const std::string& assetPath);
};

class Animator : public Component {
    ENG_COMPONENT(Animator)
  public:
    Animator() : Component(Kind::Animator) {}
    std::string controller; ///< "anims/mom_walk.json"
    float speed = 1;
    void awake() override;
    /// Swaps the controller (logged and ignored when it cannot be loaded).
    void setController(const std::string& assetPath);
    /// Starts a clip by name from its beginning.
    void play(const std::string& clip);
    const std::string& currentClip() const;
    /// Advances by game time; called by the engine for enabled animators.
    void tick(float dt);

  private:
    void apply();
    std::shared_ptr<const AnimController> ctrl_;
    size_t clip_ = 0;
    float time_ = 0;
};

} // namespace eng
