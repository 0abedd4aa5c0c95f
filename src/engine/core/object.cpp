/*
 * Implements the tree node that owns its components and child objects. Position, rotation and
 * scale are stored relative to the parent, and world values are worked out by climbing the parents
 * on each call. Changes to activity or parent compare the state before and after and leave the
 * hooks to ObjectAccess. Lookups whose names start with try return null on a miss, while their
 * counterparts throw a SceneError that names the object's path.
 */
#include "eng/core/object.h"

#include <algorithm>
#include <charconv>

#include "eng/core/component.h"
#include "eng/core/lifecycle.h"
#include "eng/core/log.h"
#include "eng/core/runtime.h"
#include "eng/core/scene.h"
#include "eng/core/type_registry.h"

namespace eng {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
    // Components go before children so that none sees a half-destroyed subtree.
    components_.clear();
    children_.clear();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return !template_;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes, since hooks run only when the effective state changes.
    bool was = activeInHierarchy();
    if (was && !active) {
        // Disable callbacks see the object still active, as they expect.
        ObjectAccess::deactivateTree(*this);
        activeSelf_ = false;
        return;
    }
    // Under an inactive ancestor only the flag changes, and the hooks wait until that ancestor is
    // activated.
    activeSelf_ = active;
    if (!was && activeInHierarchy()) ObjectAccess::activateTree(*this);
}

Scene* Object::scene() const {
    const Object* o = this;
    // A child has no scene pointer of its own to rely on; the root's scene_ speaks for the whole
    // tree.
    while (o->parent_)
        o = o->parent_;
    return o->scene_;
}

Object& Object::child(size_t index) const {
    if (index >= children_.size())
        throw SceneError("object '" + path() + "' has no child " + std::to_string(index) +
                         " (it has " + std::to_string(children_.size()) + ")");
    return *children_[index];
}

Object* Object::tryChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

size_t Object::siblingIndex() const {
    if (!parent_) {
        if (scene_)
            for (size_t i = 0; i < scene_->roots.size(); ++i)
                if (scene_->roots[i].get() == this) return i;
        return 0;
    }
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

bool Object::isDescendantOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// Walks a path of child names and "#index" steps, so "a/#2/b" means child a, its third child, then
// b. Empty steps are skipped, which makes "a//b" equal to "a/b", and an empty path gives the
// object itself.
Object* Object::tryFind(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const Object* next = nullptr;
        if (step[0] == '#') {
            size_t k = 0;
            auto [p, ec] = std::from_chars(step.data() + 1, step.data() + step.size(), k);
            // "#" and "#2x" fail the lookup instead of being tried as names, so a child whose name
            // starts with '#' is reachable only by index.
            if (ec != std::errc() || p != step.data() + step.size()) return nullptr;
            next = cur->tryChild(k);
        } else {
            // Among children with the same name, the first one wins.
            for (auto& c : cur->children_)
                if (c->name_ == step) {
                    next = c.get();
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

Object& Object::find(std::string_view p) const {
    if (Object* o = tryFind(p)) return *o;
    throw SceneError("object '" + path() + "' has no descendant '" + std::string(p) + "'");
}

// --- transform ---

Vec3 Object::position() const {
    return parent_ ? parent_->transformPoint(localPos_) : localPos_;
}

void Object::setPosition(Vec3 world) {
    localPos_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat Object::rotation() const {
    Quat q = localRotation();
    return parent_ ? parent_->rotation() * q : q;
}

void Object::setRotation(const Quat& world) {
    // Solves parent * local = world for the local rotation.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vec3 Object::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is not exact when a rotated object sits
    // under a parent scaled unevenly.
    return parent_ ? mul(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Object::transformPoint(Vec3 p) const {
    // Scale, then rotation, then translation; inverseTransformPoint must undo these in the reverse
    // order.
    Vec3 scaled = mul(p, localScale_);
    Vec3 local = (localEuler_ == Vec3{} ? scaled : localRot_.rotate(scaled)) + localPos_;
    return parent_ ? parent_->transformPoint(local) : local;
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    return divSafe(localRotation().inverse().rotate(inParent - localPos_), localScale_);
}

void Object::setParent(Object* newParent, bool keepWorld) {
    // Already in place, so nothing to do. A free-standing object with no scene goes on even for a
    // null parent, so that it can join the active scene.
    if (newParent == parent_ && (newParent || scene_)) return;
    // A cycle would make every climb through the parents endless.
    if (newParent == this || (newParent && newParent->isDescendantOf(*this)))
        throw SceneError("cannot make '" + path() + "' a child of its own descendant");
    // World values depend on the old parents, so they are read before detach cuts the link.
    Vec3 wp = position(), ws = lossyScale();
    Quat wr = rotation();
    bool was = activeInHierarchy() && ObjectAccess::isLive(*this);
    // Also has to come before detach, which clears both parent_ and scene_. An object moved to the
    // top level stays in the scene it was in.
    Scene* targetScene = newParent ? nullptr : scene();
    if (!newParent && !targetScene) {
        if (auto* e = Runtime::tryCurrent()) targetScene = e->scenes().activeScene();
    }
    auto self = ObjectAccess::detach(*this);
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else if (targetScene) {
        targetScene->adopt(std::move(self));
    } else {
        // Unreachable in practice (an engine always has an active scene); the object is left
        // alive rather than freed under its caller.
        self.release(); // NOLINT(bugprone-unused-return-value): deliberately left alive
    }
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        // Divides out the new parent's scale: a world scale of 2 under a parent scaled by 4
        // becomes 0.5.
        localScale_ = parent_ ? divSafe(ws, parent_->lossyScale()) : ws;
    }
    // Moving between two active places runs no hooks; only a change of state does.
    bool now = activeInHierarchy() && ObjectAccess::isLive(*this);
    if (was && !now) ObjectAccess::deactivateTree(*this);
    if (!was && now) ObjectAccess::activateTree(*this);
}

// --- components ---

Component* Object::tryGet(const TypeInfo& type) const {
    // Compares the address of the type record, so only the exact type matches, and the first such
    // component is returned.
    for (auto& c : components_)
        if (&c->type() == &type) return c.get();
    return nullptr;
}

Component* Object::tryGet(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

Component& Object::get(std::string_view typeName) const {
    if (auto* c = tryGet(typeName)) return *c;
    throw SceneError("object '" + path() + "' has no component " + std::string(typeName));
}

void Object::throwMissingComponent(const TypeInfo& type) const {
    throw SceneError("object '" + path() + "' has no component " + type.name);
}

Component& Object::addComponent(const TypeInfo& type) {
    auto c = type.factory();
    // Set before any hook runs, so awake can already reach its object.
    c->object_ = this;
    // The component stays where it is on the heap when its pointer moves into the list, so this
    // reference remains valid.
    Component& ref = *c;
    components_.push_back(std::move(c));
    // On an object that is not live yet, both hooks wait for activateTree.
    if (ObjectAccess::isLive(*this) && activeInHierarchy()) {
        ObjectAccess::wakeComponent(ref);
        ObjectAccess::enableComponent(ref);
    }
    return ref;
}

void Object::sendMessage(std::string_view method, const MessageArg& arg) {
    // A receiver may destroy components or objects; hold handles, not pointers.
    Handle self = handle();
    // The count is fixed up front, so components appended by a receiver do not get this message.
    size_t n = components_.size();
    bool delivered = false;
    for (size_t i = 0; i < n && Tracked::resolve(self) && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (const MethodFn* fn = c->type().method(method)) {
            // The runtime is told once per message, at the first receiver; a message nobody
            // handles is not noted.
            if (!delivered)
                if (Runtime* e = Runtime::tryCurrent()) e->noteMessageSent(method);
            delivered = true;
            (*fn)(*c, arg);
        }
    }
}

// Gives "Main:Root/Child" for an object in a scene named Main, and no prefix when there is no
// scene or its name is empty.
std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    if (Scene* s = scene(); s && !s->name.empty()) return s->name + ":" + p;
    return p;
}

Object& ObjRef::operator*() const {
    if (Object* o = get()) return *o;
    // A handle that is set but no longer resolves means the object is gone; an unset one never
    // pointed anywhere.
    throw SceneError(h_ ? "referenced object was destroyed" : "object reference is not set");
}

} // namespace eng
