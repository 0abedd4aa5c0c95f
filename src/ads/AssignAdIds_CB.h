#pragma once
// The one ad configuration object: ad ids, the banner mode and the app's links. It survives
// scene loads; other code reaches it only through `instance`.
#include <string>

#include "platform/component.h"
#include "platform/type_registry.h"

enum class BannerType { Simple_Banner = 1, Smart_Banner = 2, IABBanner = 3 };
enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };
enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3, JustStatic = 4 };

class AssignAdIds_CB : public eng::Component {
    ENG_COMPONENT(AssignAdIds_CB)
  public:
    /// The live configuration; `->` throws SceneError while there is none.
    static eng::CompRef<AssignAdIds_CB> instance;

    /// Set in the scene: test builds act as if the remote "showAds" flag were on.
    bool TestingInEditor = false;
    BannerType bannerType = BannerType::Smart_Banner;
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;

    // Links and texts other screens open or share; their values are scene content.
    std::string moreGames, ratesusIOS, ratesusAndroid, privacypolicy, rates_us, nativeAdsLink,
        loadingScreenLink, gifAdsDropboxLink, textToShare;

    void awake() override;
    void onDestroy() override;

    /// Shows the banner (creating it when there is none yet).
    void ShowBanner();
    /// Hides the banner; in mode hideBanner it is removed instead.
    void HideBanner();

    /// Whether a banner exists and whether it is on screen (read by checks).
    bool bannerExists = false;
    bool bannerVisible = false;
};
