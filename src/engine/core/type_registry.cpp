/*
 * Finds registered types by name and, within a type, its fields, static fields, methods and
 * routines, giving null for unknown names.
 */
#include "eng/core/type_registry.h"

#include "eng/core/component.h"

namespace eng {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const FieldInfo* TypeInfo::staticField(std::string_view n) const {
    for (auto& f : statics)
        if (f.name == n) return &f;
    return nullptr;
}
const MethodFn* TypeInfo::method(std::string_view n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}
const RoutineFn* TypeInfo::routine(std::string_view n) const {
    auto it = routines.find(n);
    return it == routines.end() ? nullptr : &it->second;
}

// Built on first use, so types can register during static initialisation in whatever order their
// files come.
TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}
// Keeps only the pointer, so t must outlive its use here; a second type of the same name replaces
// the first.
void TypeRegistry::add(TypeInfo* t) {
    types_[t->name] = t;
}
const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

} // namespace eng
