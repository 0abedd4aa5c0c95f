/*
 * Reads and writes one property of an object, chosen by a ValueForm, with JSON as the common value
 * type. Reading and writing share the same helpers, so both act on the same component: the small
 * finders return a pointer into it, and need() turns a null into a RunFailure. Before storing,
 * writeProperty() checks the JSON type for the built-in properties and leaves component fields to
 * their own setter.
 */
#include "driver/ObjectProps.h"

#include "driver/ObjQuery.h"
#include "driver/ObjectPaths.h"
#include "driver/ScriptError.h"
#include "driver/Suggest.h"
#include "driver/Values.h"
#include "eng/core/camera.h"
#include "eng/core/colliders.h"
#include "eng/core/field_codec.h"
#include "eng/core/lifecycle.h"
#include "eng/core/renderers.h"
#include "eng/services/engine.h"

namespace driver {

using eng::Object;
using nlohmann::json;
using Prop = ValueForm::Prop;

namespace {

std::string where(eng::Engine& e, const Object& o) {
    return "'" + objectPath(e, o) + "'";
}

float number(const json& v, const ValueForm& form) {
    if (!v.is_number()) throw RunFailure(form.text + " takes a number, got " + formatValue(v));
    return v.get<float>();
}

// There is no conversion from numbers, so 0 and 1 are refused.
bool boolean(const json& v, const ValueForm& form) {
    if (!v.is_boolean())
        throw RunFailure(form.text + " takes true or false, got " + formatValue(v));
    return v.get<bool>();
}

std::string text(const json& v, const ValueForm& form) {
    if (!v.is_string()) throw RunFailure(form.text + " takes \"text\", got " + formatValue(v));
    return v.get<std::string>();
}

int integer(const json& v, const ValueForm& form) {
    float f = number(v, form);
    // Compares the number with its truncated self: 3.0 passes as 3, but 2.5 becomes 2 and is
    // refused.
    if (f != static_cast<float>(static_cast<int>(f)))
        throw RunFailure(form.text + " takes a whole number, got " + formatValue(v));
    return static_cast<int>(f);
}

// Finds a component by type name; on failure the message lists what the object does carry, to help
// with a wrong name.
eng::Component& component(eng::Engine& e, Object& o, const std::string& type) {
    if (auto* c = o.tryGet(type)) return *c;
    std::vector<std::string> has;
    for (auto& c : o.components())
        has.push_back(c->type().name);
    throw RunFailure(
        where(e, o) + " has no " + type +
        (has.empty() ? " (it has no components)" : "; its components: " + quotedList(has)));
}

[[noreturn]] void lacks(eng::Engine& e, const Object& o, const std::string& what) {
    throw RunFailure(where(e, o) + " has no " + what);
}

// The shortcuts act on the object's first renderer of the kinds that carry that value, in the
// order the draw key uses.
std::string* spriteOf(Object& o) {
    // The pointer leads into the live component, so assigning through it changes the object
    // directly. With both a SpriteRenderer and a UIImage present, only the SpriteRenderer's sprite
    // is seen.
    if (auto* s = o.tryGet<eng::SpriteRenderer>()) return &s->sprite;
    if (auto* i = o.tryGet<eng::UIImage>()) return &i->sprite;
    if (auto* m = o.tryGet<eng::SpriteMask>()) return &m->sprite;
    return nullptr;
}
int* orderOf(Object& o) {
    if (auto* s = o.tryGet<eng::SpriteRenderer>()) return &s->sortingOrder;
    if (auto* t = o.tryGet<eng::TextMesh>()) return &t->sortingOrder;
    if (auto* i = o.tryGet<eng::UIImage>()) return &i->sortingOrder;
    if (auto* u = o.tryGet<eng::UIText>()) return &u->sortingOrder;
    return nullptr;
}
eng::Color* colorOf(Object& o) {
    if (auto* s = o.tryGet<eng::SpriteRenderer>()) return &s->color;
    if (auto* t = o.tryGet<eng::TextMesh>()) return &t->color;
    if (auto* i = o.tryGet<eng::UIImage>()) return &i->color;
    if (auto* u = o.tryGet<eng::UIText>()) return &u->color;
    return nullptr;
}
std::string* textOf(Object& o) {
    if (auto* t = o.tryGet<eng::TextMesh>()) return &t->text;
    if (auto* u = o.tryGet<eng::UIText>()) return &u->text;
    return nullptr;
}

// Returns a reference so that one expression serves for reading a value and for assigning to it.
template <class T> T& need(eng::Engine& e, Object& o, T* p, const char* what) {
    if (!p) lacks(e, o, what);
    return *p;
}

constexpr const char* kSpriteKinds = "SpriteRenderer, UIImage or SpriteMask";
constexpr const char* kRendererKinds = "SpriteRenderer, TextMesh, UIImage or UIText";
constexpr const char* kTextKinds = "TextMesh or UIText";

// Pos is in world space, while the other three are relative to the parent. Rot is handled by the
// default branch, so callers must pass only these four properties.
eng::Vec3 transformValue(const Object& o, Prop p) {
    switch (p) {
    case Prop::Pos:
        return o.position();
    case Prop::LPos:
        return o.localPosition();
    case Prop::Scale:
        return o.localScale();
    default:
        return o.localEuler();
    }
}

} // namespace

json readProperty(eng::Engine& e, Object& o, const ValueForm& v) {
    switch (v.prop) {
    case Prop::Exists:
        // The caller already holds the object, so the answer can only be true; a missing object
        // has to be dealt with before this call.
        return true;
    case Prop::Active:
        return o.activeInHierarchy();
    case Prop::ActiveSelf:
        return o.activeSelf();
    case Prop::Name:
        return o.name();
    case Prop::Tag:
        return o.tag();
    case Prop::Parent:
        // A root gives empty text and not null, so the result is a string in both cases.
        return o.parent() ? o.parent()->name() : std::string();
    case Prop::ChildCount: {
        int n = 0;
        // Destroyed children can still be in the list, so they are left out of the count.
        for (auto& c : o.children())
            n += !eng::ObjectAccess::isDestroyed(*c);
        return n;
    }
    case Prop::Collider:
        // One enabled collider of any kind is enough. Whether the object is active plays no part.
        for (auto& c : o.components())
            if (dynamic_cast<eng::ColliderBase*>(c.get()) && c->enabled()) return true;
        return false;
    case Prop::Pos:
    case Prop::LPos:
    case Prop::Scale:
    case Prop::Rot:
        return transformValue(o, v.prop)[v.axis];
    case Prop::Screen: {
        eng::Camera* cam = e.mainCamera();
        if (!cam) throw RunFailure("no enabled camera, so nothing has a place on screen");
        // Axis 0 is x and 1 is y; 2 asks for the drawn scale in pixels per local unit. A world
        // scale of 2 with 50 pixels per unit gives 100.
        if (v.axis == 2) return o.lossyScale().x * cam->pixelsPerUnit();
        eng::Vec2 s = cam->worldToScreen(o.position());
        return v.axis == 0 ? s.x : s.y;
    }
    case Prop::Sprite:
        return need(e, o, spriteOf(o), kSpriteKinds);
    case Prop::Order:
        return need(e, o, orderOf(o), kRendererKinds);
    case Prop::Alpha:
        return need(e, o, colorOf(o), kRendererKinds).a;
    case Prop::Text:
        return need(e, o, textOf(o), kTextKinds);
    case Prop::Fill:
        return need(e, o, o.tryGet<eng::UIImage>(), "UIImage").fill();
    case Prop::Has:
        // Answers false for a missing component, where the two cases below fail.
        return o.tryGet(v.component) != nullptr;
    case Prop::CompEnabled:
        return component(e, o, v.component).enabled();
    case Prop::CompField: {
        eng::Component& c = component(e, o, v.component);
        // The field isn't tested for null, so the form must name a field its component type is
        // known to have.
        return c.type().field(v.field)->get(c);
    }
    }
    return nullptr;
}

// Handles only the properties that can be set. The rest, such as activity in the hierarchy, name
// and child count, reach the default branch and fail.
void writeProperty(eng::Engine& e, Object& o, const ValueForm& v, const json& value) {
    switch (v.prop) {
    case Prop::ActiveSelf:
        o.setActive(boolean(value, v));
        return;
    case Prop::Pos:
    case Prop::LPos:
    case Prop::Scale:
    case Prop::Rot: {
        // The setters take a whole vector, so the current one is read and a single axis replaced:
        // (1, 2, 3) with 5 on axis 1 becomes (1, 5, 3). A value of the wrong type throws before
        // anything is changed.
        eng::Vec3 t = transformValue(o, v.prop);
        t[v.axis] = number(value, v);
        if (v.prop == Prop::Pos)
            o.setPosition(t);
        else if (v.prop == Prop::LPos)
            o.setLocalPosition(t);
        else if (v.prop == Prop::Scale)
            o.setLocalScale(t);
        else
            o.setLocalEuler(t);
        return;
    }
    case Prop::Sprite:
        need(e, o, spriteOf(o), kSpriteKinds) = text(value, v);
        return;
    case Prop::Order:
        need(e, o, orderOf(o), kRendererKinds) = integer(value, v);
        return;
    case Prop::Alpha:
        // Only alpha is replaced; the other colour channels keep their values.
        need(e, o, colorOf(o), kRendererKinds).a = number(value, v);
        return;
    case Prop::Text:
        need(e, o, textOf(o), kTextKinds) = text(value, v);
        return;
    case Prop::Fill:
        need(e, o, o.tryGet<eng::UIImage>(), "UIImage").setFill(number(value, v));
        return;
    case Prop::CompEnabled:
        component(e, o, v.component).setEnabled(boolean(value, v));
        return;
    case Prop::CompField: {
        eng::Component& c = component(e, o, v.component);
        // Reference fields take an OBJ (or "template:Name") as text.
        eng::RefResolver resolve = [&e](const std::string& path) -> Object* {
            // The prefix has nine characters, so "template:Coin" asks for the template "Coin".
            // Other text is resolved among the loaded scene objects.
            if (path.rfind("template:", 0) == 0) {
                try {
                    return &e.scenes().templateNamed(path.substr(9));
                } catch (const std::exception& ex) {
                    throw eng::FieldError(ex.what());
                }
            }
            try {
                std::string why;
                Object* target = resolveObject(e, parseObjQuery(path), why);
                if (!target) throw eng::FieldError(why);
                return target;
            } catch (const ScriptError& ex) {
                throw eng::FieldError(ex.what());
            }
        };
        // Failures from the setter or the resolver end up as one RunFailure that names the
        // property as the script wrote it.
        try {
            c.type().field(v.field)->set(c, value, resolve);
        } catch (const std::exception& ex) {
            throw RunFailure("cannot set " + v.text + ": " + ex.what());
        }
        return;
    }
    default:
        throw RunFailure(v.text + " cannot be set");
    }
}

} // namespace driver
