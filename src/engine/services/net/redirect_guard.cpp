/*
 * Compares the scheme of each hop with what was seen before; one guard serves one transfer and
 * must be asked in hop order.
 */
#include "engine/services/net/redirect_guard.h"

#include <cctype>

namespace eng {

namespace {

// Give the scheme in lower case, since only the url's letters are lowered.
bool startsWithScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

} // namespace

bool RedirectGuard::allows(std::string_view url) {
    const bool secure = startsWithScheme(url, "https");
    if (secureSeen_ && !secure) {
        refusal_ = "refused a redirect from https to " + std::string(url.substr(0, 200)) +
                   ": once secure, a transfer stays on https";
        return false;
    }
    secureSeen_ = secureSeen_ || secure;
    return true;
}

} // namespace eng
