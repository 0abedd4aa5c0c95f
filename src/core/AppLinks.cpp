#include "core/AppLinks.h"

#include "platform/config.h"
#include "platform/url.h"

namespace core {

std::string appPackageId() {
    return eng::Config::instance().getString("app.packageId", "org.lathervale.game");
}

std::string storePageFor(const std::string& packageId) {
    std::string page = eng::Config::instance().getString(
        "app.storeDetailsPage", "https://play.google.com/store/apps/details");
    return eng::withQuery(page, "id", packageId);
}

} // namespace core
