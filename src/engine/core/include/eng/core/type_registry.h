/*
 * Turns C++ component classes into tables that can be searched and called by name at run time.
 * During static initialisation, the registrar object that ENG_REGISTER defines for a class fetches
 * that class's TypeInfo, lets the class's describe function fill it through a TypeBuilder, then
 * enters its address in the one TypeRegistry. TypeBuilder wraps pointers to members in
 * std::function objects that take a plain Component, so callers can read, set, copy or invoke
 * members without knowing the class. Those wrappers downcast unchecked: a table must be used only
 * with components of the type it was built for.
 */
#pragma once
// Component types by name, with their field tables, methods and routines callable by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/core/field_codec.h"
#include "eng/core/message.h"
#include "eng/core/routine.h"

namespace eng {

// Forward declarations are enough here because the downcasts depend on T and are compiled only
// where a builder is instantiated; Component must be a complete type by then.
class Component;
class Object;

// One field with its type erased. Nothing in it belongs to a particular component, so one entry
// serves every instance of the type.
struct FieldInfo {
    std::string name;
    std::string typeName; ///< "int", "float", "bool", "string", "Vec3", "object", ...
    // Taken from FieldCodec for instance fields; stays false for statics.
    bool isReference = false;
    bool shownText = false; ///< a text the player sees: translated where it is loaded
    std::function<nlohmann::json(const Component&)> get;
    /// Throws FieldError with a message that says what was expected.
    std::function<void(Component&, const nlohmann::json&, const RefResolver&)> set;
    /// Copies the value from one component to another, remapping references.
    std::function<void(const Component&, Component&, const RefRemap&)> copy;
    /// For references: the referenced object (or null).
    std::function<Object*(const Component&)> target;
};

using MethodFn = std::function<void(Component&, const MessageArg&)>;
using RoutineFn = std::function<Routine(Component&, const MessageArg&)>;

// ENG_REGISTER initialises this by position: name, factory, then four empty containers. Reordering
// the members or inserting one before the end means changing that macro too.
struct TypeInfo {
    std::string name;
    // Runs `new T()`, so a registered class needs a default constructor; the caller owns the
    // result.
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    // std::less<> lets a string_view be looked up without building a std::string first.
    std::map<std::string, MethodFn, std::less<>> methods;
    std::map<std::string, RoutineFn, std::less<>> routines;
    /// Static fields the driver may read/set (static.CLASS.FIELD).
    std::vector<FieldInfo> statics;
    // The result points into the `fields` vector, so registering another field may invalidate it;
    // entries of the method and routine maps stay put when others are added.
    const FieldInfo* field(std::string_view n) const;
    const FieldInfo* staticField(std::string_view n) const;
    const MethodFn* method(std::string_view n) const;
    const RoutineFn* routine(std::string_view n) const;
};

/// All registered types.
class TypeRegistry {
  public:
    // Registrars in different source files call this during static initialisation, in no order to
    // rely on between files, so it must work before main starts.
    static TypeRegistry& instance();
    void add(TypeInfo* t);
    const TypeInfo* find(std::string_view name) const;
    const std::map<std::string, TypeInfo*, std::less<>>& all() const { return types_; }

  private:
    // Plain pointers, not owned: the registrar passes the address of the function-local static
    // inside T::staticType(), which lives as long as the program.
    std::map<std::string, TypeInfo*, std::less<>> types_;
};

/// Fluent registration of one component type's fields, methods and routines.
template <class T> class TypeBuilder {
  public:
    // Every call writes straight into `t`; there is no closing build step.
    explicit TypeBuilder(TypeInfo& t) : t_(t) {}

    // C is deduced apart from T because a pointer to an inherited member has the base class's
    // type. `field("fontSize", &TextMesh::fontSize)` gives V = float and C = TextMesh; a field
    // inherited from a base gives C = that base, which the assertion accepts. A new field type
    // needs a FieldCodec<V> with typeName, isReference, toJson, fromJson, remap and target, since
    // all six are used here.
    template <class V, class C> TypeBuilder& field(std::string_view name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<V>::typeName();
        f.isReference = FieldCodec<V>::isReference;
        f.get = [member](const Component& c) {
            return FieldCodec<V>::toJson(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const nlohmann::json& j, const RefResolver& r) {
            FieldCodec<V>::fromJson(j, static_cast<T&>(c).*member, r);
        };
        // Both components must be of type T. The source is only read; the destination receives
        // whatever remap returns for its value.
        f.copy = [member](const Component& s, Component& d, const RefRemap& m) {
            static_cast<T&>(d).*member = FieldCodec<V>::remap(static_cast<const T&>(s).*member, m);
        };
        f.target = [member](const Component& c) -> Object* {
            return FieldCodec<V>::target(static_cast<const T&>(c).*member);
        };
        t_.fields.push_back(std::move(f));
        return *this;
    }
    /// Marks the field registered last as a text the player sees (`translateShownTexts`).
    TypeBuilder& shown() {
        // Acts on the last entry of `fields`, so it must directly follow the field() call it
        // belongs to. With no field registered, back() on the empty vector is undefined behaviour.
        t_.fields.back().shownText = true;
        return *this;
    }
    /// A static field, readable and settable by the driver.
    template <class V> TypeBuilder& staticField(std::string_view name, V* var) {
        // `copy` and `target` stay empty for a static, and calling an empty std::function throws
        // std::bad_function_call. The component passed to get and set is ignored, as the value
        // lives at `var`, which must outlive the table.
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<V>::typeName();
        f.get = [var](const Component&) { return FieldCodec<V>::toJson(*var); };
        f.set = [var](Component&, const nlohmann::json& j, const RefResolver& r) {
            FieldCodec<V>::fromJson(j, *var, r);
        };
        t_.statics.push_back(std::move(f));
        return *this;
    }
    // The overload is chosen by the member function's signature. If T itself overloads the name
    // with two signatures accepted here, `&T::name` is ambiguous and needs a cast. Registering a
    // name twice keeps the later wrapper, whereas field() would keep both entries.
    TypeBuilder& method(std::string_view name, void (T::*fn)()) {
        t_.methods[std::string(name)] = [fn](Component& c, const MessageArg&) {
            (static_cast<T&>(c).*fn)();
        };
        return *this;
    }
    // The message argument goes through argInt, so that function decides what an argument of
    // another kind becomes.
    TypeBuilder& method(std::string_view name, void (T::*fn)(int)) {
        t_.methods[std::string(name)] = [fn](Component& c, const MessageArg& a) {
            (static_cast<T&>(c).*fn)(argInt(a));
        };
        return *this;
    }
    TypeBuilder& method(std::string_view name, void (T::*fn)(float)) {
        t_.methods[std::string(name)] = [fn](Component& c, const MessageArg& a) {
            (static_cast<T&>(c).*fn)(argFloat(a));
        };
        return *this;
    }
    TypeBuilder& method(std::string_view name, void (T::*fn)(std::string)) {
        t_.methods[std::string(name)] = [fn](Component& c, const MessageArg& a) {
            (static_cast<T&>(c).*fn)(argString(a));
        };
        return *this;
    }
    // Routines have a map of their own, so a name may stand for both a method and a routine.
    // Unlike a method's wrapper, this one hands the resulting Routine back to the caller.
    TypeBuilder& routine(std::string_view name, Routine (T::*fn)()) {
        t_.routines[std::string(name)] = [fn](Component& c, const MessageArg&) {
            return (static_cast<T&>(c).*fn)();
        };
        return *this;
    }
    TypeBuilder& routine(std::string_view name, Routine (T::*fn)(int)) {
        t_.routines[std::string(name)] = [fn](Component& c, const MessageArg& a) {
            return (static_cast<T&>(c).*fn)(argInt(a));
        };
        return *this;
    }

  private:
    TypeInfo& t_;
};

namespace internal {
template <class T> struct TypeRegistrar {
    // The order matters: staticType() creates the TypeInfo on first use, whichever source file is
    // initialised first, and the type is added only once described, so a lookup never finds a
    // half-filled table. The const_cast is valid because the static behind the const reference is
    // itself not const. A type is registered only if the source file holding its ENG_REGISTER is
    // linked into the program.
    explicit TypeRegistrar(void (*describe)(TypeBuilder<T>&)) {
        TypeInfo& t = const_cast<TypeInfo&>(T::staticType());
        TypeBuilder<T> b(t);
        describe(b);
        TypeRegistry::instance().add(&t);
    }
};
} // namespace internal

} // namespace eng

/// In a component class body: declares its type information.
#define ENG_COMPONENT(T)                                                                           \
  public:                                                                                          \
    static const ::eng::TypeInfo& staticType();                                                    \
    const ::eng::TypeInfo& type() const override {                                                 \
        return staticType();                                                                       \
    }                                                                                              \
                                                                                                   \
  private:

/// In the component's .cpp: defines its type information; follow with the body that registers
/// fields, methods and routines on `t`.
#define ENG_REGISTER(T)                                                                            \
    const ::eng::TypeInfo& T::staticType() {                                                       \
        static ::eng::TypeInfo info{                                                               \
            #T, [] { return std::unique_ptr<::eng::Component>(new T()); }, {}, {}, {}, {}};                                                           \
        return info;                                                                               \
    }                                                                                              \
    static void eng_describe_##T(::eng::TypeBuilder<T>& t);                                        \
    static ::eng::internal::TypeRegistrar<T> eng_registrar_##T(&eng_describe_##T);                 \
    static void eng_describe_##T([[maybe_unused]] ::eng::TypeBuilder<T>& t)
