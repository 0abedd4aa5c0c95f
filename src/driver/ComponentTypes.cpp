/*
 * Turns names written in a script into registry entries, or throws a ScriptError that offers
 * alternatives. Each lookup tries the exact name first and collects candidates only after a miss.
 * requireField needs a type that is already found, while requireStatic resolves class and field in
 * one call. The results are references to existing entries, not copies.
 */
#include "driver/ComponentTypes.h"

#include <vector>

#include "driver/ScriptError.h"
#include "driver/Suggest.h"
#include "eng/core/type_registry.h"

namespace driver {

namespace {
// With withStatics set, types without a static field are left out, so a lookup of a static never
// suggests a class that has none.
std::vector<std::string> typeNames(bool withStatics) {
    std::vector<std::string> out;
    for (auto& [name, t] : eng::TypeRegistry::instance().all())
        if (!withStatics || !t->statics.empty()) out.push_back(name);
    return out;
}

std::vector<std::string> names(const std::vector<eng::FieldInfo>& fields) {
    std::vector<std::string> out;
    for (auto& f : fields)
        out.push_back(f.name);
    return out;
}
} // namespace

const eng::TypeInfo& requireType(const std::string& name, std::string_view context) {
    if (auto* t = eng::TypeRegistry::instance().find(name)) return *t;
    auto close = similarNames(name, typeNames(false));
    throw ScriptError("unknown component type '" + name + "' in " + std::string(context) +
                      (close.empty() ? "" : "; did you mean " + quotedList(close) + "?"));
}

const eng::FieldInfo& requireField(const eng::TypeInfo& type, const std::string& field) {
    if (auto* f = type.field(field)) return *f;
    auto all = names(type.fields);
    // Added by hand so that the message offers it beside the names from type.fields.
    all.push_back("enabled");
    throw ScriptError(type.name + " has no field '" + field +
                      "'; its fields: " + quotedList(all, 40));
}

const eng::FieldInfo& requireStatic(const std::string& cls, const std::string& field) {
    const eng::TypeInfo* t = eng::TypeRegistry::instance().find(cls);
    // An unknown class gets similar class names; a known class with a wrong field gets its own
    // statics instead.
    if (!t) {
        auto close = similarNames(cls, typeNames(true));
        throw ScriptError("no class '" + cls + "' with registered statics" +
                          (close.empty() ? "" : "; did you mean " + quotedList(close) + "?"));
    }
    if (auto* f = t->staticField(field)) return *f;
    throw ScriptError(
        cls + " has no registered static '" + field + "'" +
        (t->statics.empty() ? "" : "; its statics: " + quotedList(names(t->statics), 40)));
}

} // namespace driver
