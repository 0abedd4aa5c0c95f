/*
 * Simulates a capped set of particles moving in xy. Starting playback resets the emission clock
 * and fires a burst; each tick then ages and moves live particles, drops expired ones and, while
 * emitting, spawns more. Expiry comes before spawning, so freed places can be refilled in the same
 * tick.
 */
#include "eng/core/particle_system.h"

#include <algorithm>
#include <cmath>

#include "eng/core/runtime.h"

namespace eng {

void ParticleSystem::awake() {
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    emitting_ = true;
    elapsed_ = 0;
    carry_ = 0;
    emit(burst);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::emit(int n) {
    Random& rng = Runtime::current().random();
    Vec3 origin = object().position();
    // The cap is checked per particle, so a large burst is cut short; zero or negative n adds
    // nothing.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Degrees to radians: direction 90 with spread 30 gives angles from 75 to 105.
        float a = (direction + rng.range(-spread / 2, spread / 2)) * kPi / 180;
        float s = speed * rng.range(0.6f, 1.0f);
        particles_.push_back(
            {origin, {std::cos(a) * s, std::sin(a) * s, 0}, 0, lifetime * rng.range(0.7f, 1.0f)});
    }
}

void ParticleSystem::tick(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos += p.vel * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // After a stop, particles already alive still move and age out; only spawning ends.
    if (!emitting_) return;
    elapsed_ += dt;
    carry_ += rate * dt;
    // Carries the fraction over: rate 50 at dt 0.016 adds 0.8, so the first tick spawns 0 and the
    // second, at 1.6, spawns 1 and keeps 0.6.
    int n = static_cast<int>(carry_);
    carry_ -= n;
    emit(n);
    if (!loop && elapsed_ >= duration) emitting_ = false;
}

ENG_REGISTER(ParticleSystem) {
    t.field("sprite", &ParticleSystem::sprite)
        .field("rate", &ParticleSystem::rate)
        .field("burst", &ParticleSystem::burst)
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("gravity", &ParticleSystem::gravity)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("color", &ParticleSystem::color)
        .field("sortingLayer", &ParticleSystem::sortingLayer)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .field("maxParticles", &ParticleSystem::maxParticles);
    t.method("Play", &ParticleSystem::play).method("Stop", &ParticleSystem::stop);
}

} // namespace eng
