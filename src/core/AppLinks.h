#pragma once
// This app's identity on the store and the store's app-details links, from the configuration
// ("app.packageId", "app.storeLink").
#include <string>

namespace core {

/// This app's package id on the store.
std::string appPackageId();
/// The store's app-details page for `packageId`: path "/store/apps/details", query key "id",
/// the value URL-encoded.
std::string storePageFor(const std::string& packageId);

} // namespace core
