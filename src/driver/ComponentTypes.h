#pragma once
// Looking up registered component types and their fields by the names a script uses.
#include <string>
#include <string_view>

namespace eng {
struct TypeInfo;
struct FieldInfo;
} // namespace eng

namespace driver {

/// The registered type named `name`; throws ScriptError listing close names otherwise.
const eng::TypeInfo& requireType(const std::string& name, std::string_view context);
/// The registered field of `type`; throws ScriptError listing its fields otherwise.
const eng::FieldInfo& requireField(const eng::TypeInfo& type, const std::string& field);
/// The registered static field CLASS.FIELD; throws ScriptError listing candidates otherwise.
const eng::FieldInfo& requireStatic(const std::string& cls, const std::string& field);

} // namespace driver
