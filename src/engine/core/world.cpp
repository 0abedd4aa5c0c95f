/*
 * Gives game code plain functions for finding, creating and destroying objects, changing scenes
 * and reading time, all working on Runtime::current(). The searches share one walk over the loaded
 * scenes and differ only in their test. The try versions return null when nothing matches, while
 * find() and findWithTag() throw a SceneError that names the active scene. New objects are owned
 * by their parent or, without one, by the active scene, and callers get a reference only.
 */
#include "eng/core/world.h"

#include "eng/core/lifecycle.h"
#include "eng/core/runtime.h"
#include "eng/core/translations.h"
#include "eng/core/tween/tween_engine.h"

namespace eng {

namespace internal {
// Visits an object before its children. A false from fn ends the whole walk, passed up through
// every level, not just the current branch.
static bool walk(Object& o, const std::function<bool(Object&)>& fn) {
    if (!fn(o)) return false;
    // Indexes and reads the size afresh each turn, so children added by fn do not invalidate the
    // loop.
    for (size_t i = 0; i < o.children().size(); ++i)
        if (!walk(*o.children()[i], fn)) return false;
    return true;
}
void forEachLoadedObject(const std::function<bool(Object&)>& fn) {
    for (Scene* s : Runtime::current().scenes().loadedScenes())
        for (size_t i = 0; i < s->roots.size(); ++i)
            if (!walk(*s->roots[i], fn)) return;
}
} // namespace internal

namespace {
std::string sceneLabel() {
    Scene* s = Runtime::current().scenes().activeScene();
    return s ? "scene " + std::to_string(s->buildIndex) + " '" + s->name + "'" : "no scene";
}
} // namespace

// With several matches the first in walk order wins. An inactive object is skipped but its
// children are still visited.
Object* tryFind(const std::string& name) {
    Object* found = nullptr;
    internal::forEachLoadedObject([&](Object& o) {
        if (o.name() == name && o.activeInHierarchy()) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

Object& find(const std::string& name) {
    if (Object* o = tryFind(name)) return *o;
    throw SceneError("no active object named '" + name + "' in " + sceneLabel());
}

// The only search here that also returns inactive objects.
Object* tryFindIncludingInactive(const std::string& name) {
    Object* found = nullptr;
    internal::forEachLoadedObject([&](Object& o) {
        if (o.name() == name) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

Object* tryFindWithTag(const std::string& tag) {
    Object* found = nullptr;
    internal::forEachLoadedObject([&](Object& o) {
        if (o.tag() == tag && o.activeInHierarchy()) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

Object& findWithTag(const std::string& tag) {
    if (Object* o = tryFindWithTag(tag)) return *o;
    throw SceneError("no active object tagged '" + tag + "' in " + sceneLabel());
}

// The callback always returns true so that the walk reaches every object; no match gives an empty
// vector.
std::vector<Object*> findAllWithTag(const std::string& tag) {
    std::vector<Object*> out;
    internal::forEachLoadedObject([&](Object& o) {
        if (o.tag() == tag && o.activeInHierarchy()) out.push_back(&o);
        return true;
    });
    return out;
}

// The order matters: the copy is translated, given its owner and placed before activateTree()
// runs, so whatever that starts finds the object in its final setting.
Object& instantiate(const Object& original, Object* parent) {
    auto copy = ObjectAccess::clone(original);
    // Taken before copy is moved away, since the pointer is empty afterwards while the object
    // itself stays where it is.
    Object& ref = *copy;
    if (ObjectAccess::isTemplate(original)) translateShownTexts(ref);
    // World placement of the original is kept, as a copy lands where its source was.
    Vec3 wp = original.position();
    if (parent) {
        ObjectAccess::adoptChild(*parent, std::move(copy));
    } else {
        Runtime::current().scenes().activeScene()->adopt(std::move(copy));
    }
    if (!parent) ref.setPosition(wp); // with a parent the local placement is kept
    if (ref.activeInHierarchy()) ObjectAccess::activateTree(ref);
    return ref;
}

// The position is set after the inner call, so an active copy has already been activated at its
// earlier placement when it is moved here.
Object& instantiate(const Object& original, Vec3 worldPosition, Object* parent) {
    Object& o = instantiate(original, parent);
    o.setPosition(worldPosition);
    return o;
}

// Lookup failures are rethrown as SceneError, the type the other lookups here throw.
Object& templateObject(const std::string& name) {
    try {
        return Runtime::current().scenes().templateNamed(name);
    } catch (const std::exception& e) {
        throw SceneError(e.what());
    }
}

// Unlike instantiate(), this makes no activateTree() call of its own after handing the object
// over.
Object& createObject(const std::string& name, Object* parent) {
    auto o = std::make_unique<Object>(name);
    Object& ref = *o;
    if (parent)
        ObjectAccess::adoptChild(*parent, std::move(o));
    else
        Runtime::current().scenes().activeScene()->adopt(std::move(o));
    return ref;
}

// Goes through the runtime's destroy queue and does not delete the object here.
void destroy(Object& o) {
    Runtime::current().queueDestroy(o);
}
void destroy(Component& c) {
    Runtime::current().queueDestroy(c);
}
void keepAcrossLoads(Object& o) {
    Runtime::current().scenes().keepAcrossLoads(o);
}

void prefetchScene(int index) {
    Runtime::current().scenes().prefetch(index);
}

void loadScene(int index) {
    Runtime::current().scenes().loadScene(index);
}
void loadScene(const std::string& name) {
    Runtime::current().scenes().loadScene(name);
}
// Gives -1 when there is no active scene, where activeSceneName() gives an empty string.
int activeSceneIndex() {
    Scene* s = Runtime::current().scenes().activeScene();
    return s ? s->buildIndex : -1;
}
std::string activeSceneName() {
    Scene* s = Runtime::current().scenes().activeScene();
    return s ? s->name : std::string();
}

float deltaTime() {
    return Runtime::current().time().deltaTime;
}
double gameTime() {
    return Runtime::current().time().time;
}
double realTime() {
    return Runtime::current().time().realtime;
}
float timeScale() {
    return Runtime::current().time().timeScale;
}
void setTimeScale(float s) {
    // Negative scales become 0, so -0.5 stops game time and cannot run it backwards; there is no
    // upper limit.
    Runtime::current().time().timeScale = s < 0 ? 0 : s;
}

Random& random() {
    return Runtime::current().random();
}
TweenEngine& tweens() {
    return Runtime::current().tweens();
}
void sendMessageTo(Object& o, const std::string& method, const MessageArg& arg) {
    o.sendMessage(method, arg);
}

} // namespace eng
