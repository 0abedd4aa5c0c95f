/*
 * Percent-encodes text for URLs and appends query parameters with it.
 */
#include "eng/core/url.h"

namespace eng {

std::string urlEncodeComponent(std::string_view value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, so bytes above 127 still give a table index from 0 to 15; '/' is 0x2F and becomes
    // "%2F".
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Only key and value are encoded; base is taken as it is.
std::string withQuery(const std::string& base, std::string_view key, std::string_view value) {
    char joint = base.find('?') == std::string::npos ? '?' : '&';
    return base + joint + urlEncodeComponent(key) + "=" + urlEncodeComponent(value);
}

} // namespace eng
