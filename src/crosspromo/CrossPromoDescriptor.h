#pragma once
// The cross-promotion descriptor as parsed from its JSON text, and the small records the panel
// code shares.
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// One promoted app. A key missing from the descriptor reads as absent.
struct AppItem {
    std::optional<std::string> AppTitle, IconUrl, Id;
};

struct CrossPromoDescriptor {
    int Version = 0;
    /// Entries of the app list, counted before this app's own entry is dropped.
    int AppsCount = 0;
    /// Every entry whose Id differs from this app's package id, in list order.
    std::vector<AppItem> Items;
};

/// A sprite paired with what tapping it does.
struct ItemContainer {
    std::string sprite;
    std::function<void()> action;
};

/// An animated promotion item: its frames as sprites.
struct GifImagesList {
    GifImagesList(std::string bundle, std::string title)
        : bundleId(std::move(bundle)), name(std::move(title)) {}
    std::string bundleId, name;
    std::vector<std::string> m_gifTextureList;
};
