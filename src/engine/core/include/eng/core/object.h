#pragma once
// A scene object: name, tag, active flag, transform, ordered children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/core/message.h"
#include "eng/core/scene_error.h"

namespace eng {

class Component;
struct TypeInfo;
class Scene;

class Object : public Tracked {
  public:
    explicit Object(std::string name = "Object");
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor.
    bool activeInHierarchy() const;
    /// Activating wakes/enables its components; deactivating disables them and ends the
    /// routines of the whole subtree.
    void setActive(bool active);

    Object* parent() const { return parent_; }
    /// Re-parents; with keepWorld the object stays where it is on screen.
    void setParent(Object* newParent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    /// Child by index; throws SceneError naming this object and the index.
    Object& child(size_t index) const;
    Object* tryChild(size_t index) const;
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    size_t siblingIndex() const;
    /// Direct or deeper descendant by "a/b/c" (steps are child names or #k); throws SceneError.
    Object& find(std::string_view path) const;
    Object* tryFind(std::string_view path) const;
    bool isDescendantOf(const Object& ancestor) const;

    // Transform. Rotation is kept as Euler degrees (local) as the scene data gives it.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) { localPos_ = p; }
    Vec3 localEuler() const { return localEuler_; }
    void setLocalEuler(Vec3 e) {
        localEuler_ = e;
        localRot_ = (e == Vec3{}) ? Quat{} : Quat::fromEuler(e);
    }
    const Quat& localRotation() const { return localRot_; }
    void setLocalRotation(const Quat& q) {
        localEuler_ = q.toEuler();
        localRot_ = q;
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 euler() const { return rotation().toEuler(); }
    void setEuler(Vec3 e) { setRotation(Quat::fromEuler(e)); }
    /// World scale as the product of the chain's scales (ignores shear).
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* tryGet() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first component of type T; throws SceneError naming the object and the type.
    template <class T> T& get() const {
        if (auto* t = tryGet<T>()) return *t;
        throwMissingComponent(T::staticType());
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First T on this object or a descendant (active or not), depth first.
    template <class T> T* tryGetInChildren() const {
        if (auto* t = tryGet<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->tryGetInChildren<T>()) return t;
        return nullptr;
    }
    Component* tryGet(const TypeInfo& type) const;
    Component* tryGet(std::string_view typeName) const;
    Component& get(std::string_view typeName) const;
    /// Adds a component at run time: it wakes and enables at once (when active) and starts on
    /// the next frame.
    template <class T> T& add() { return static_cast<T&>(addComponent(T::staticType())); }
    Component& addComponent(const TypeInfo& type);

    /// Delivers a message to every component that registered that method; others ignore it.
    void sendMessage(std::string_view method, const MessageArg& arg = {});

    Scene* scene() const;
    /// "Root/child/grandchild", for messages.
    std::string path() const;

  private:
    friend class Scene;
    friend class Runtime;
    friend class Component;
    friend struct ObjectAccess;
    [[noreturn]] void throwMissingComponent(const TypeInfo& type) const;

    // What tweens and colliders read every frame (activity, parent, transform) comes first, so
    // that it shares the object's first cache line or two.
    bool activeSelf_ = true;
    bool destroyed_ = false; ///< destroy requested; gone at the end of the frame
    bool template_ = false;  ///< a template (prefab): never active, never found
    Object* parent_ = nullptr;
    Vec3 localPos_, localEuler_, localScale_{1, 1, 1};
    Quat localRot_;          ///< kept in step with localEuler_ so transforms need no trigonometry
    Scene* scene_ = nullptr; ///< set on roots; children ask their root
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_, tag_ = "Untagged";
};

/// A reference to an object that reads as null once the object is destroyed.
class ObjRef {
  public:
    ObjRef() = default;
    ObjRef(const Object* o) : h_(o ? o->handle() : Handle{}) {}
    ObjRef(const Object& o) : h_(o.handle()) {}
    Object* get() const { return static_cast<Object*>(Tracked::resolve(h_)); }
    /// The object; throws SceneError when unset or destroyed.
    Object& operator*() const;
    Object* operator->() const { return &**this; }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjRef& o) const { return get() == o.get(); }
    Handle handle() const { return h_; }

  private:
    Handle h_;
};

} // namespace eng
