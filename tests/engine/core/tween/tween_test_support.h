#pragma once
// Shared by the tween tests: a fixture with objects in a scene, a fixed time step and a
// component that counts completion callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/random.h"
#include "eng/core/scene.h"
#include "eng/core/tween/tween_engine.h"
#include "eng/core/type_registry.h"

namespace tween_test {

/// Receives completion callbacks: "Done" counts, "DoneWith" records its argument, "Hook"
/// runs whatever the test put in `hook`.
class TweenProbe : public eng::Component {
    ENG_COMPONENT(TweenProbe)
  public:
    int done = 0;
    std::vector<int> args;
    std::function<void()> hook;
    void onDone() { ++done; }
    void onDoneWith(int v) { args.push_back(v); }
    void onHook() {
        ++done;
        if (hook) hook();
    }
};

inline ::testing::AssertionResult near(eng::Vec3 actual, eng::Vec3 expected, float tol = 1e-4f) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tol))
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionSuccess();
}

/// Same rotation, compared by where it takes two axes.
inline ::testing::AssertionResult sameRotation(const eng::Quat& a, const eng::Quat& b,
                                               float tol = 1e-4f) {
    auto r = near(a.rotate({1, 0, 0}), b.rotate({1, 0, 0}), tol);
    if (!r) return r;
    return near(a.rotate({0, 1, 0}), b.rotate({0, 1, 0}), tol);
}

class Tween : public ::testing::Test {
  protected:
    eng::Random rng{1234};
    eng::TweenEngine tweens{rng};
    eng::Scene scene;

    eng::Object& make(const std::string& name, eng::Vec3 pos = {}) {
        eng::Object& o = scene.adopt(std::make_unique<eng::Object>(name));
        o.setLocalPosition(pos);
        return o;
    }
    eng::Object& child(eng::Object& parent, const std::string& name) {
        auto* c = new eng::Object(name); // setParent takes ownership of a free-standing object
        c->setParent(&parent, false);
        return *c;
    }
    TweenProbe& probe(eng::Object& o) { return o.add<TweenProbe>(); }
    /// Runs whole frames of `dt` covering `seconds`.
    void run(float seconds, float dt = 0.25f) {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            tweens.update(dt);
    }
};

} // namespace tween_test
