#pragma once
// A simple sprite particle emitter simulated in world space with the engine's random source.
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

namespace eng {

class ParticleSystem : public Component {
    ENG_COMPONENT(ParticleSystem)
  public:
    ParticleSystem() : Component(Kind::Particles) {}
    std::string sprite = "common/sparkle";
    float rate = 20;    ///< particles per second while emitting
    int burst = 0;      ///< emitted at once on play
    float duration = 1; ///< seconds of emission per play
    bool loop = false;
    bool playOnAwake = false;
    float lifetime = 1;
    float speed = 2;                         ///< world units per second
    float direction = 90;                    ///< degrees, 90 = up
    float spread = 180;                      ///< full cone angle in degrees
    float gravity = 0;                       ///< world units per second squared, downwards
    float startSize = 0.3f, endSize = 0.05f; ///< world units
    Color color;
    int sortingLayer = 0, sortingOrder = 100;
    int maxParticles = 200;

    struct Particle {
        Vec3 pos, vel;
        float age, life;
    };
    void awake() override;
    void play();
    void stop();
    /// Emitting or with particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void tick(float dt);

  private:
    void emit(int n);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0, carry_ = 0;
};

} // namespace eng
