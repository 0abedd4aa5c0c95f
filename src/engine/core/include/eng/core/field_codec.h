/*
 * Converts component fields to and from JSON through one FieldCodec specialisation per kind of
 * field, chosen at compile time. Reading checks the JSON's shape before it assigns and throws
 * FieldError on a mismatch; lists call their element's codec and put the index in front of its
 * message. Types that refer to no object inherit remap and target from PlainCodec. Object and
 * component references go through two callbacks instead: RefResolver turns a path into an object
 * on reading, and RefRemap turns a template's object into its copy. On writing, describeReference
 * supplies the path.
 */
#pragma once
// How each field type is read from scene data, written back, copied and remapped.
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/core/component.h"
#include "eng/core/json_preview.h"
#include "eng/core/math.h"
#include "eng/core/object.h"

namespace eng {

/// A field value of the wrong shape; the loader adds the file and JSON path.
class FieldError : public std::runtime_error {
  public:
    explicit FieldError(const std::string& w) : std::runtime_error(w) {}
};

/// Resolves an object reference of scene data ("Canvas/Shop", "template:coin") to an object;
/// throws FieldError when it does not exist.
using RefResolver = std::function<Object*(const std::string& path)>;
/// Maps an object of a copied template to its copy (objects outside it map to themselves).
using RefRemap = std::function<Object*(Object*)>;

// Gives empty text for null, so the reference codecs test for null first and write a JSON null
// instead.
std::string describeReference(const Object* o);

// Only declared here, so using a field type that has no specialisation fails to compile. Enable
// lets the enum codec match by a condition on the type rather than by one exact type.
template <class V, class Enable = void> struct FieldCodec;

namespace internal {
// Throws, so callers need no return after it. For text where a number belongs, the message begins
// "expected a number, got string" and ends with a preview of the value.
[[noreturn]] inline void wrongType(const char* expected, const nlohmann::json& j) {
    throw FieldError(std::string("expected ") + expected + ", got " + j.type_name() + " " +
                     jsonPreview(j));
}
// Whole numbers and fractions both pass; booleans and numeric text such as "1.5" do not.
inline float readFloat(const nlohmann::json& j) {
    if (!j.is_number()) wrongType("a number", j);
    return j.get<float>();
}
} // namespace internal

// Base for values that refer to no object: a copied template's field keeps the same value, and
// there is no target to follow. A specialisation adds typeName, toJson and fromJson.
template <class V> struct PlainCodec {
    static constexpr bool isReference = false;
    static V remap(const V& v, const RefRemap&) { return v; }
    static Object* target(const V&) { return nullptr; }
};

template <> struct FieldCodec<bool> : PlainCodec<bool> {
    static const char* typeName() { return "bool"; }
    static nlohmann::json toJson(bool v) { return v; }
    static void fromJson(const nlohmann::json& j, bool& v, const RefResolver&) {
        // Whole numbers are accepted too: 0 becomes false and 3 becomes true, while 1.0 is held as
        // a float and refused.
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int>() != 0;
        else
            internal::wrongType("a boolean", j);
    }
};

template <> struct FieldCodec<int> : PlainCodec<int> {
    static const char* typeName() { return "int"; }
    static nlohmann::json toJson(int v) { return v; }
    static void fromJson(const nlohmann::json& j, int& v, const RefResolver&) {
        // A float passes only when cutting off its fraction changes nothing: 3.0 becomes 3, but
        // 3.5 is compared with 3, fails and ends in wrongType. True and false become 1 and 0.
        if (j.is_number_integer())
            v = j.get<int>();
        else if (j.is_number_float() && j.get<double>() == static_cast<int>(j.get<double>()))
            v = static_cast<int>(j.get<double>());
        else if (j.is_boolean())
            v = j.get<bool>() ? 1 : 0;
        else
            internal::wrongType("an integer", j);
    }
};

template <> struct FieldCodec<float> : PlainCodec<float> {
    static const char* typeName() { return "float"; }
    static nlohmann::json toJson(float v) { return v; }
    static void fromJson(const nlohmann::json& j, float& v, const RefResolver&) {
        v = internal::readFloat(j);
    }
};

template <> struct FieldCodec<std::string> : PlainCodec<std::string> {
    static const char* typeName() { return "string"; }
    static nlohmann::json toJson(const std::string& v) { return v; }
    static void fromJson(const nlohmann::json& j, std::string& v, const RefResolver&) {
        if (!j.is_string()) internal::wrongType("a string", j);
        v = j.get<std::string>();
    }
};

template <> struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static const char* typeName() { return "Vec2"; }
    static nlohmann::json toJson(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
    static void fromJson(const nlohmann::json& j, Vec2& v, const RefResolver&) {
        if (!j.is_array() || j.size() != 2) internal::wrongType("[x, y]", j);
        v = {internal::readFloat(j[0]), internal::readFloat(j[1])};
    }
};

template <> struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static const char* typeName() { return "Vec3"; }
    static nlohmann::json toJson(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
    static void fromJson(const nlohmann::json& j, Vec3& v, const RefResolver&) {
        // Two numbers are enough: [4, 5] becomes (4, 5, 0). Writing gives three in either case.
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) internal::wrongType("[x, y, z]", j);
        v = {internal::readFloat(j[0]), internal::readFloat(j[1]),
             j.size() == 3 ? internal::readFloat(j[2]) : 0.0f};
    }
};

/// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b, a] with components 0..1.
template <> struct FieldCodec<Color> : PlainCodec<Color> {
    static const char* typeName() { return "Color"; }
    // Writes the list form whatever was read, so a colour given as "#ff0000" comes back as [1, 0,
    // 0, 1].
    static nlohmann::json toJson(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
    static void fromJson(const nlohmann::json& j, Color& c, const RefResolver&);
};

// Enums are stored by number, so renumbering the enumerators changes what existing data means.
// Unlike the int codec, this one refuses a float such as 2.0.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static const char* typeName() { return "enum"; }
    static nlohmann::json toJson(E v) { return static_cast<int>(v); }
    static void fromJson(const nlohmann::json& j, E& v, const RefResolver&) {
        if (!j.is_number_integer()) internal::wrongType("an integer (enum value)", j);
        v = static_cast<E>(j.get<int>());
    }
};

template <> struct FieldCodec<ObjRef> {
    static constexpr bool isReference = true;
    static const char* typeName() { return "object"; }
    static nlohmann::json toJson(const ObjRef& r) {
        Object* o = r.get();
        return o ? nlohmann::json(describeReference(o)) : nlohmann::json(nullptr);
    }
    // Null clears the reference. A path goes to the resolver, and when that throws for an unknown
    // object, v keeps its old value.
    static void fromJson(const nlohmann::json& j, ObjRef& v, const RefResolver& r) {
        if (j.is_null())
            v = ObjRef();
        else if (j.is_string())
            v = ObjRef(r(j.get<std::string>()));
        else
            internal::wrongType("an object path or null", j);
    }
    static ObjRef remap(const ObjRef& v, const RefRemap& m) { return ObjRef(m(v.get())); }
    static Object* target(const ObjRef& v) { return v.get(); }
};

template <class T> struct FieldCodec<CompRef<T>> {
    static constexpr bool isReference = true;
    static const char* typeName() { return "component"; }
    // A destroyed component reads as null and is written as null. Otherwise the text names just
    // the component's object; on reading, T decides which component is taken from it.
    static nlohmann::json toJson(const CompRef<T>& r) {
        T* c = r.get();
        return c ? nlohmann::json(describeReference(&c->object())) : nlohmann::json(nullptr);
    }
    static void fromJson(const nlohmann::json& j, CompRef<T>& v, const RefResolver& r) {
        if (j.is_null()) {
            v = CompRef<T>();
            return;
        }
        if (!j.is_string()) internal::wrongType("an object path or null", j);
        Object* o = r(j.get<std::string>());
        T* c = o ? o->template tryGet<T>() : nullptr;
        // A null object leaves the reference empty; an object that lacks a T is an error.
        if (o && !c)
            throw FieldError("object '" + j.get<std::string>() + "' has no " +
                             T::staticType().name);
        v = CompRef<T>(c);
    }
    // The map knows objects, not components, so the owner is mapped first and the component is
    // then found by its position. An owner that maps to itself was not copied, and the reference
    // is kept. If c is second in src, the result is the second in dst; if dst holds only one, the
    // result is empty.
    static CompRef<T> remap(const CompRef<T>& v, const RefRemap& m) {
        T* c = v.get();
        if (!c) return {};
        Object* o = m(&c->object());
        if (o == &c->object()) return v;
        // Same position among the copy's components of that type.
        auto src = c->object().template getAll<T>();
        auto dst = o->template getAll<T>();
        for (size_t i = 0; i < src.size() && i < dst.size(); ++i)
            if (src[i] == c) return CompRef<T>(dst[i]);
        return {};
    }
    static Object* target(const CompRef<T>& v) {
        T* c = v.get();
        return c ? &c->object() : nullptr;
    }
};

template <class E> struct FieldCodec<std::vector<E>> {
    // Taken from the element, so a list of references, or a list of such lists, counts as a
    // reference too.
    static constexpr bool isReference = FieldCodec<E>::isReference;
    static const char* typeName() { return "list"; }
    static nlohmann::json toJson(const std::vector<E>& v) {
        auto a = nlohmann::json::array();
        for (auto& e : v)
            a.push_back(FieldCodec<E>::toJson(e));
        return a;
    }
    static void fromJson(const nlohmann::json& j, std::vector<E>& v, const RefResolver& r) {
        if (!j.is_array()) internal::wrongType("a list", j);
        // Filled apart from v and moved in at the end, so a bad element leaves the old list
        // untouched.
        std::vector<E> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<E>::fromJson(j[i], out[i], r);
            } catch (const FieldError& e) {
                // Nested lists stack their prefixes: a bad value at position 2 of the inner list
                // at position 0 gives "[0]: [2]: " and then the reason.
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(out);
    }
    static std::vector<E> remap(const std::vector<E>& v, const RefRemap& m) {
        std::vector<E> out;
        out.reserve(v.size());
        for (auto& e : v)
            out.push_back(FieldCodec<E>::remap(e, m));
        return out;
    }
    // Null even for a list of references, as one pointer cannot stand for several objects.
    static Object* target(const std::vector<E>&) { return nullptr; }
};

// std::vector<bool> packs its elements, so the generic list codec cannot hand out a bool& per
// element; lists of booleans are read and written one by one. Declared here, beside the generic
// one, so every file that registers such a field sees the same codec.
template <> struct FieldCodec<std::vector<bool>> : PlainCodec<std::vector<bool>> {
    static const char* typeName() { return "list"; }
    static nlohmann::json toJson(const std::vector<bool>& v) {
        auto a = nlohmann::json::array();
        for (bool b : v)
            a.push_back(b);
        return a;
    }
    // Elements follow the bool codec's rules: [true, 0] gives true and false, while [true, 2.5]
    // throws with the prefix "[1]: ". As in the generic list, v changes only once the whole list
    // has been read.
    static void fromJson(const nlohmann::json& j, std::vector<bool>& v, const RefResolver& r) {
        if (!j.is_array()) internal::wrongType("a list", j);
        std::vector<bool> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            bool b = false;
            try {
                FieldCodec<bool>::fromJson(j[i], b, r);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
            out[i] = b;
        }
        v = std::move(out);
    }
};

} // namespace eng
