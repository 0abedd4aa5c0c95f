#pragma once
// The cross-promotion panel: one of the maker's other apps, picked at random from a downloaded
// descriptor, shown with its icon; its buttons open that app's store page. The descriptor and
// the icons are cached in the persistent data folder, so the panel works offline with the last
// download; a new descriptor replaces the cache only when its version is higher.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "crosspromo/CoroutineWithData.h"
#include "crosspromo/CrossPromoDescriptor.h"
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class SelfCrossPromotionHandler : public eng::Component {
    ENG_COMPONENT(SelfCrossPromotionHandler)
  public:
    struct Routines {
        static constexpr std::string_view DownloadJsonDescriptor = "DownloadJsonDescriptor";
        static constexpr std::string_view updateMoreAppsPage = "updateMoreAppsPage";
        static constexpr std::string_view updateUI = "updateUI";
        static constexpr std::string_view downloadImage = "downloadImage";
    };
    /// Body limits: a descriptor is a few kilobytes, an icon a few hundred.
    static constexpr size_t kMaxDescriptorBytes = 1u << 20;
    static constexpr size_t kMaxIconBytes = 4u << 20;
    /// Caps on what a descriptor can make the game keep: apps read from its list (the rest are
    /// ignored), the icon files' total on disk (an icon past it is refused), and an icon's side
    /// in pixels (read from its header before decoding: 1024² decodes to 4 MiB).
    static constexpr int kMaxApps = 32;
    static constexpr std::uintmax_t kMaxIconCacheBytes = 8u << 20;
    static constexpr int kMaxIconSide = 1024;

    bool SplashLoadCrossPromotion = false; ///< refresh the cache only, never touch the panel
    bool logOn = false;
    eng::ObjRef PromoImage; ///< the icon (UIImage); hidden at start unless SplashLoadCrossPromotion
    eng::ObjRef PlayBtn, OkBtn; ///< UIButtons; both open the shown app's store page
    eng::ObjRef PromoWindow;    ///< the panel window

    /// A download was started in this run.
    static bool _updatesChecked;

    void start() override;

    /// One app entry; throws when it or one of its keys has the wrong type.
    static AppItem parseItem(const nlohmann::json& node);
    /// The descriptor in `json`, or none (logged) when it is not one.
    static std::optional<CrossPromoDescriptor> parseResponse(const std::string& json);
    /// Reads the cached descriptor into the current one (none when it cannot be parsed).
    void loadConfig();
    void checkForUpdates();
    /// What the panel's buttons do for `id`: open its store page (through the parents' gate).
    static std::function<void()> getBtnAction(const std::string& id);

    eng::Routine DownloadJsonDescriptor();
    eng::Routine updateMoreAppsPage(std::string responseJson);
    eng::Routine updateUI(bool forceReplace);
    /// Yields true once the icon is saved.
    eng::Routine downloadImage(int index, CoroutineWithData::Yield yield);

    const std::optional<CrossPromoDescriptor>& currentDescriptor() const { return _currentDesc; }

    // Set by the panel; public so checks and the driver can read them.
    int randomNumberofApps = -1; ///< index of the shown app in Items
    std::string id;              ///< package id of the shown app

  private:
    void setImageShown(bool shown);
    std::string configFileUrl;
    std::optional<CrossPromoDescriptor> _currentDesc;
};
