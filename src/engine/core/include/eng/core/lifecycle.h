#pragma once
// Internal: the awake/enable/disable/destroy walks shared by Object, Component and Engine.
#include "eng/core/object.h"

namespace eng {

struct ObjectAccess {
    /// Awakens and enables what became active in the subtree of `o` (only in live scenes).
    static void activateTree(Object& o);
    /// Disables what was active in the subtree and ends its routines.
    static void deactivateTree(Object& o);
    /// onDestroy for every awoken component of the subtree (after it was deactivated).
    static void destroyCallbacks(Object& o);
    static bool isLive(const Object& o);
    static void setScene(Object& root, Scene* s) { root.scene_ = s; }
    static void markTemplate(Object& o, bool t);
    static bool isTemplate(const Object& o);
    static bool isDestroyed(const Object& o) { return o.destroyed_; }
    static void markDestroyed(Object& o) { o.destroyed_ = true; }
    /// Detaches `o` from its parent (or scene) and returns ownership.
    static std::unique_ptr<Object> detach(Object& o);
    /// Deep copy: objects, transforms, components and field values; references into the
    /// copied subtree point at the copy.
    static std::unique_ptr<Object> clone(const Object& source);
    static void adoptChild(Object& parent, std::unique_ptr<Object> child);
    static void wakeComponent(Component& c);
    static void enableComponent(Component& c);
    static void disableComponent(Component& c);
};

} // namespace eng
