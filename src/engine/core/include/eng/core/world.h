#pragma once
// What game code calls to reach the running engine: finding, creating and destroying objects,
// scenes, time, random draws and sound. All of it acts on Runtime::current(); the settings
// store, web client and mail sender are reached through their own headers.
#include <functional>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/object.h"
#include "eng/core/scene_error.h"

namespace eng {

class TweenEngine;
class Random;

/// Active object by exact name in the loaded scenes; throws SceneError naming it.
Object& find(const std::string& name);
/// Active object by exact name, or null.
Object* tryFind(const std::string& name);
/// Any object (active or not) by exact name, or null.
Object* tryFindIncludingInactive(const std::string& name);
/// First active object with the tag; throws SceneError naming the tag.
Object& findWithTag(const std::string& tag);
Object* tryFindWithTag(const std::string& tag);
std::vector<Object*> findAllWithTag(const std::string& tag);
/// First component of type T on an active object, or null.
template <class T> T* findComponent();

/// A copy of a template or object, placed in the active scene (or under `parent`).
Object& instantiate(const Object& original, Object* parent = nullptr);
Object& instantiate(const Object& original, Vec3 worldPosition, Object* parent = nullptr);
/// A template (prefab) by name; throws SceneError when it cannot be loaded.
Object& templateObject(const std::string& name);
/// A new empty object in the active scene.
Object& createObject(const std::string& name, Object* parent = nullptr);
/// Removed at the end of the frame.
void destroy(Object& o);
void destroy(Component& c);
void keepAcrossLoads(Object& o);

void loadScene(int index);
/// The scene at `index` is likely to come next: a window prepares its sprites in the
/// background meanwhile, so its first frame does not wait for them.
void prefetchScene(int index);
void loadScene(const std::string& name);
int activeSceneIndex();
std::string activeSceneName();

float deltaTime();
double gameTime();
double realTime();
float timeScale();
void setTimeScale(float s);

Random& random();
TweenEngine& tweens();
void sendMessageTo(Object& o, const std::string& method, const MessageArg& arg = {});

namespace internal {
void forEachLoadedObject(const std::function<bool(Object&)>& fn); // return false to stop
}

template <class T> T* findComponent() {
    T* found = nullptr;
    internal::forEachLoadedObject([&](Object& o) {
        if (!o.activeInHierarchy()) return true;
        if (auto* t = o.tryGet<T>()) {
            found = t;
            return false;
        }
        return true;
    });
    return found;
}

} // namespace eng
