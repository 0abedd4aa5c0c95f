/*
 * Reads a message argument as the type a receiver wants, converting between the stored types where
 * it can and otherwise giving a fallback.
 */
#include "eng/core/message.h"

namespace eng {

int argInt(const MessageArg& a, int def) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return def;
}
float argFloat(const MessageArg& a, float def) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return def;
}
std::string argString(const MessageArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    return {};
}

} // namespace eng
