/*
 * Renders a JSON value as short text, limiting both depth and length. The recursive helper appends
 * to one shared string and stops opening values once it is over the limit; jsonPreview then trims
 * the excess.
 */
#include "eng/core/json_preview.h"

namespace eng {

namespace {

constexpr int kMaxLevels = 3;

void preview(const nlohmann::json& v, int level, size_t maxChars, std::string& out) {
    if (out.size() > maxChars) return;
    if (!v.is_structured()) {
        out += v.dump(); // a scalar: no recursion
        return;
    }
    const bool object = v.is_object();
    out += object ? '{' : '[';
    // The outermost container is level 0, so [[[[1]]]] becomes [[[[...]]]]. Empty containers print
    // as they are.
    if (level >= kMaxLevels && !v.empty()) {
        out += "...";
    } else {
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= maxChars; ++it) {
            if (!first) out += ", ";
            first = false;
            if (object) out += nlohmann::json(it.key()).dump() + ": ";
            preview(*it, level + 1, maxChars, out);
        }
    }
    out += object ? '}' : ']';
}

} // namespace

std::string jsonPreview(const nlohmann::json& value, size_t maxChars) {
    std::string out;
    preview(value, 0, maxChars, out);
    // The dots come on top of maxChars, so a cut result is three characters longer.
    if (out.size() > maxChars) out = out.substr(0, maxChars) + "...";
    return out;
}

} // namespace eng
