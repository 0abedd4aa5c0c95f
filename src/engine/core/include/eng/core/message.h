#pragma once
// The optional argument of a message sent by method name.
#include <string>
#include <variant>

namespace eng {

using MessageArg = std::variant<std::monostate, int, float, std::string>;

/// Integer view of an argument (a float truncates, text or none gives `def`).
int argInt(const MessageArg& a, int def = 0);
float argFloat(const MessageArg& a, float def = 0);
std::string argString(const MessageArg& a);

} // namespace eng
