#pragma once
// The one ad configuration object: ad ids, the banner mode and the app's links. It survives
// scene loads; other code reaches it only through `instance`. Three seconds after it wakes it
// copies a newer remote configuration (by "updateCounter") into the stored settings, which the
// next start reads.
#include <string>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"
#include "eng/services/ads/orvane_sdk.h"

enum class BannerType { Simple_Banner = 1, Smart_Banner = 2, IABBanner = 3 };
enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };
enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3, JustStatic = 4 };

class AdsCaller_CB;

class AssignAdIds_CB : public eng::Component {
    ENG_COMPONENT(AssignAdIds_CB)
  public:
    /// The live configuration; `->` throws SceneError while there is none.
    static eng::CompRef<AssignAdIds_CB> instance;
    /// The network C key actually used, read at wake-up.
    static std::string _pellowid;

    bool TestingInEditor = false;        ///< rewarded videos ask network A first
    bool IsForFamily = false;            ///< every ad request is tagged child-directed
    bool IsTestModeForVistraAds = false; ///< network A starts in test mode
    eng::CompRef<AdsCaller_CB> adCaller; ///< the caller behind CallInterstitialAd
    std::string orvaneAppID, orvaneBanner, orvaneInterstial, orvaneRewarded;
    eng::ads::AdPosition adsPosition = eng::ads::AdPosition::Bottom;
    BannerType bannerType = BannerType::Smart_Banner;
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    bool CB_Promotion = false;      ///< copy of the stored "Show_CB" switch
    bool wantToSkipFirstAd = false; ///< interstitial callers stay silent when they are enabled
    std::string vistraId, PellowID, zentraID;

    // Links and texts other screens open or share; their values are scene content.
    std::string moreGames, ratesusIOS, ratesusAndroid, privacypolicy, rates_us, nativeAdsLink,
        loadingScreenLink, gifAdsDropboxLink, textToShare;

    void awake() override;
    void onDestroy() override;

    /// Whether banners may show at all: banner mode showBanner (a configuration without the
    /// object shows none).
    static bool bannersAllowed();
    /// Whether this build has ad networks at all ("ads.simulated" in the configuration: the
    /// simulated ones of tests and, by configuration, the demo; a player's game has none).
    static bool networksPresent();
    /// Shows the banner (requesting it when there is none yet); in mode hideBanner there is no
    /// banner anywhere.
    void ShowBanner();
    /// Hides the banner; in mode hideBanner it is removed instead.
    void HideBanner();
    /// Shows an interstitial through `adCaller`; the placement and the flag change nothing.
    void CallInterstitialAd(Adspref adspref, bool oneToOne);
    /// The remote refresh (started 3 s after wake-up).
    eng::Routine RefreshFromRemote();
    /// CallInterstitialAd as a message: the placement as an integer.
    void callInterstitialBy(int adspref) {
        CallInterstitialAd(static_cast<Adspref>(adspref), false);
    }
};
