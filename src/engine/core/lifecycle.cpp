/*
 * Runs component hooks as objects become live, go inactive or are destroyed, and detaches or
 * copies object trees. Flags on each component keep the hooks paired: awake runs once, onDisable
 * only follows an onEnable, and onDestroy needs an earlier awake. The tree walks handle an
 * object's own components before its children. Detached and cloned trees are handed back as owning
 * pointers that belong to no scene yet.
 */
#include "eng/core/lifecycle.h"
#include "engine/core/routine_scheduler.h"

#include <unordered_map>

#include "eng/core/component.h"
#include "eng/core/runtime.h"
#include "eng/core/scene.h"
#include "eng/core/type_registry.h"

namespace eng {

namespace {
void call(Component& c, const char* hook, void (Component::*fn)()) {
    // The second lambda builds a label such as "Foo.awake on 'Main:Root/Child'", so the path is
    // put together only when guard asks for it.
    guard([&] { (c.*fn)(); },
          [&] { return c.type().name + "." + hook + " on '" + c.object().path() + "'"; });
}
} // namespace

// Looks at the object's own template mark only; isTemplate also climbs through the ancestors.
bool ObjectAccess::isLive(const Object& o) {
    Scene* s = o.scene();
    return s && s->live && !o.template_;
}

void ObjectAccess::markTemplate(Object& o, bool t) {
    o.template_ = t;
}
bool ObjectAccess::isTemplate(const Object& o) {
    for (const Object* p = &o; p; p = p->parent_)
        if (p->template_) return true;
    return false;
}

void ObjectAccess::wakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the hook, so an awake that triggers activation again does not run twice.
    c.awoken_ = true;
    call(c, "awake", &Component::awake);
}

void ObjectAccess::enableComponent(Component& c) {
    // enabledCalled_ means that onEnable has run, while enabled_ is the wanted state.
    // disableComponent goes by the first, so onDisable never comes without its onEnable.
    if (!c.enabled_ || c.enabledCalled_ || c.destroyed_) return;
    c.enabledCalled_ = true;
    call(c, "onEnable", &Component::onEnable);
}

void ObjectAccess::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    call(c, "onDisable", &Component::onDisable);
}

void ObjectAccess::activateTree(Object& o) {
    if (!isLive(o) || !o.activeInHierarchy() || o.destroyed_) return;
    // After a hook the reference may dangle; the handle can still tell whether the object exists.
    Handle h = o.handle();
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        wakeComponent(*o.components_[i]);
        if (!Tracked::resolve(h) || !o.activeInHierarchy()) return;
        // The index is checked again because awake may have shortened the list.
        if (i < o.components_.size()) enableComponent(*o.components_[i]);
        if (!o.activeInHierarchy()) return;
    }
    // Children that are switched off themselves are left out, and setActive wakes them later.
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeSelf_) activateTree(*o.children_[i]);
}

void ObjectAccess::deactivateTree(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        disableComponent(c);
        // Comes after onDisable, so routines started by that hook are stopped as well.
        if (auto* e = Runtime::tryCurrent()) e->routines().stopAll(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeSelf_) deactivateTree(*o.children_[i]);
}

void ObjectAccess::destroyCallbacks(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (auto* e = Runtime::tryCurrent()) e->routines().stopAll(c);
        if (c.awoken_ && !c.destroyed_) call(c, "onDestroy", &Component::onDestroy);
        // Set for components that never awoke too, so a second pass calls no hook and
        // wakeComponent refuses them from now on.
        c.destroyed_ = true;
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        destroyCallbacks(*o.children_[i]);
}

std::unique_ptr<Object> ObjectAccess::detach(Object& o) {
    std::unique_ptr<Object> self;
    auto take = [&](std::vector<std::unique_ptr<Object>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == &o) {
                // Ownership moves out first, so erasing the emptied slot does not free the object.
                self = std::move(*it);
                list.erase(it);
                return;
            }
    };
    if (o.parent_)
        take(o.parent_->children_);
    else if (o.scene_)
        take(o.scene_->roots);
    if (!self) self.reset(&o); // a free-standing object: the caller takes it over
    o.parent_ = nullptr;
    o.scene_ = nullptr;
    return self;
}

namespace {
std::unique_ptr<Object> copyTree(const Object& src,
                                 std::unordered_map<const Object*, Object*>& map) {
    auto dst = std::make_unique<Object>(src.name());
    dst->setTag(src.tag());
    dst->setLocalPosition(src.localPosition());
    dst->setLocalEuler(src.localEuler());
    dst->setLocalScale(src.localScale());
    map[&src] = dst.get();
    for (auto& ch : src.children()) {
        auto c = copyTree(*ch, map);
        // The copy has no components yet, so switching it off here runs no hooks.
        c->setActive(ch->activeSelf());
        ObjectAccess::adoptChild(*dst, std::move(c));
    }
    return dst;
}
} // namespace

void ObjectAccess::adoptChild(Object& parent, std::unique_ptr<Object> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}

std::unique_ptr<Object> ObjectAccess::clone(const Object& source) {
    std::unordered_map<const Object*, Object*> map;
    auto root = copyTree(source, map);
    root->activeSelf_ = source.activeSelf_;
    // References into the copied tree are redirected to the copies; a reference to an object
    // outside it stays as it is.
    RefRemap remap = [&](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    // Every component exists before any field is copied, so a reference to a component of
    // another copied object finds its counterpart.
    for (auto& [src, dst] : map) {
        for (auto& c : src->components()) {
            auto copy = c->type().factory();
            copy->object_ = dst;
            // awoken_ and enabledCalled_ are not carried over, since the copy has had no hooks of
            // its own.
            copy->enabled_ = c->enabled_;
            dst->components_.push_back(std::move(copy));
        }
    }
    // Source and copy components pair up by index, which holds because the first pass appended
    // them in source order.
    for (auto& [src, dst] : map)
        for (size_t i = 0; i < src->components().size(); ++i) {
            const Component& c = *src->components()[i];
            for (auto& f : c.type().fields)
                f.copy(c, *dst->components_[i], remap);
        }
    return root;
}

} // namespace eng
