/*
 * Reads the app's store identity from the configuration, with built-in defaults.
 */
#include "core/AppLinks.h"

#include "eng/core/config.h"
#include "eng/core/url.h"

namespace core {

std::string appPackageId() {
    return eng::Config::instance().getString("app.packageId", "org.lathervale.game");
}

std::string storePageFor(const std::string& packageId) {
    // The configured link must not end in a slash, as the path brings its own.
    std::string store =
        eng::Config::instance().getString("app.storeLink", "https://play.google.com");
    return eng::withQuery(store + "/store/apps/details", "id", packageId);
}

} // namespace core
