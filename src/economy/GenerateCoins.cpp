/*
 * Keeps a chain of spawns going: enabling the component starts moveCoins by name, and each pass
 * ends by starting the routine again. The copies it makes are tracked in spawned_, which onDisable
 * walks to destroy those still alive.
 */
#include "economy/GenerateCoins.h"

#include <string>

#include "eng/core/colliders.h"
#include "eng/core/random.h"
#include "eng/core/scene_error.h"
#include "eng/core/world.h"

void GenerateCoins::onEnable() {
    startRoutine(Routines::moveCoins);
}

void GenerateCoins::onDisable() {
    for (auto& b : spawned_)
        if (eng::Object* o = b.get()) eng::destroy(*o);
    spawned_.clear();
}

eng::Routine GenerateCoins::moveCoins() {
    // The draw can give 4 as well as 0, so five originals are needed.
    int a = eng::random().range(0, 4);
    if (static_cast<size_t>(a) >= arr.size())
        throw eng::SceneError(describe() + ": arr has " + std::to_string(arr.size()) +
                              " bubbles, needs 5");
    eng::Object& original = *arr[a];
    eng::Object& copy = eng::instantiate(original, original.position(), &object());
    ob = eng::ObjRef(copy);
    // Drops refs to bubbles already destroyed elsewhere, so the list doesn't keep growing while
    // the machine runs.
    std::erase_if(spawned_, [](const eng::ObjRef& b) { return !b.get(); });
    spawned_.push_back(ob);
    int b = eng::random().range(0, 25);
    const auto& points = object().get<eng::PolygonCollider2D>().points;
    if (static_cast<size_t>(b) >= points.size())
        throw eng::SceneError(describe() + ": the polygon has " + std::to_string(points.size()) +
                              " points, needs 26");
    copy.setLocalPosition({points[b].x, points[b].y, 0});
    co_await eng::wait(0.5f);
    startRoutine(Routines::moveCoins);
}

ENG_REGISTER(GenerateCoins) {
    t.field("arr", &GenerateCoins::arr)
        .field("ob", &GenerateCoins::ob)
        .routine(GenerateCoins::Routines::moveCoins, &GenerateCoins::moveCoins);
}
