#include "platform/world.h"

#include "platform/engine.h"
#include "platform/lifecycle.h"
#include "platform/settings_store.h"
#include "platform/tween/tween_engine.h"

namespace eng {

namespace internal {
static bool walk(Object& o, const std::function<bool(Object&)>& fn) {
    if (!fn(o)) return false;
    for (size_t i = 0; i < o.children().size(); ++i)
        if (!walk(*o.children()[i], fn)) return false;
    return true;
}
void forEachLoadedObject(const std::function<bool(Object&)>& fn) {
    for (Scene* s : Engine::current().scenes().loadedScenes())
        for (size_t i = 0; i < s->roots.size(); ++i)
            if (!walk(*s->roots[i], fn)) return;
}
} // namespace internal

namespace {
std::string sceneLabel() {
    Scene* s = Engine::current().scenes().activeScene();
    return s ? "scene " + std::to_string(s->buildIndex) + " '" + s->name + "'" : "no scene";
}
} // namespace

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

std::vector<Object*> findAllWithTag(const std::string& tag) {
    std::vector<Object*> out;
    internal::forEachLoadedObject([&](Object& o) {
        if (o.tag() == tag && o.activeInHierarchy()) out.push_back(&o);
        return true;
    });
    return out;
}

Object& instantiate(const Object& original, Object* parent) {
    auto copy = ObjectAccess::clone(original);
    Object& ref = *copy;
    // World placement of the original is kept, as a copy lands where its source was.
    Vec3 wp = original.position();
    if (parent) {
        ObjectAccess::adoptChild(*parent, std::move(copy));
    } else {
        Engine::current().scenes().activeScene()->adopt(std::move(copy));
    }
    if (!parent) ref.setPosition(wp); // with a parent the local placement is kept
    if (ref.activeInHierarchy()) ObjectAccess::activateTree(ref);
    return ref;
}

Object& instantiate(const Object& original, Vec3 worldPosition, Object* parent) {
    Object& o = instantiate(original, parent);
    o.setPosition(worldPosition);
    return o;
}

Object& templateObject(const std::string& name) {
    try {
        return Engine::current().scenes().templateNamed(name);
    } catch (const std::exception& e) {
        throw SceneError(e.what());
    }
}

Object& createObject(const std::string& name, Object* parent) {
    auto o = std::make_unique<Object>(name);
    Object& ref = *o;
    if (parent)
        ObjectAccess::adoptChild(*parent, std::move(o));
    else
        Engine::current().scenes().activeScene()->adopt(std::move(o));
    return ref;
}

void destroy(Object& o) {
    Engine::current().queueDestroy(o);
}
void destroy(Component& c) {
    Engine::current().queueDestroy(c);
}
void keepAcrossLoads(Object& o) {
    Engine::current().scenes().keepAcrossLoads(o);
}

void prefetchScene(int index) {
    Engine::current().scenes().prefetch(index);
}

void loadScene(int index) {
    Engine::current().scenes().loadScene(index);
}
void loadScene(const std::string& name) {
    Engine::current().scenes().loadScene(name);
}
int activeSceneIndex() {
    Scene* s = Engine::current().scenes().activeScene();
    return s ? s->buildIndex : -1;
}
std::string activeSceneName() {
    Scene* s = Engine::current().scenes().activeScene();
    return s ? s->name : std::string();
}

float deltaTime() {
    return Engine::current().time().deltaTime;
}
double gameTime() {
    return Engine::current().time().time;
}
double realTime() {
    return Engine::current().time().realtime;
}
float timeScale() {
    return Engine::current().time().timeScale;
}
void setTimeScale(float s) {
    Engine::current().time().timeScale = s < 0 ? 0 : s;
}

Random& random() {
    return Engine::current().random();
}
SettingsStore& settings() {
    return Engine::current().settings();
}
WebClient& web() {
    return Engine::current().web();
}
MailSender& mail() {
    return Engine::current().mail();
}
TweenEngine& tweens() {
    return Engine::current().tweens();
}
void sendMessageTo(Object& o, const std::string& method, const MessageArg& arg) {
    o.sendMessage(method, arg);
}

} // namespace eng
