#pragma once
// The four simulated ad networks of one engine, each behind its SDK interface.
#include <memory>

#include "eng/services/ads/ad_simulator.h"
#include "eng/services/ads/orvane_sdk.h"
#include "eng/services/ads/pellow_sdk.h"
#include "eng/services/ads/vistra_sdk.h"
#include "eng/services/ads/zentra_sdk.h"

namespace eng::ads {

class AdNetworks {
  public:
    /// Networks with the configuration's settings.
    explicit AdNetworks(Overlay& overlay);
    /// Network 'A' to 'D', or null.
    AdSimulator* simulator(char letter);
    VistraSdk& a() { return a_; }
    OrvaneSdk& b() { return b_; }
    PellowSdk& c() { return c_; }
    ZentraSdk& d() { return d_; }
    /// Delivers due events of every network.
    void pump(double realNow, uint64_t frame);

  private:
    AdSimulator simA_, simB_, simC_, simD_;
    VistraSdk a_;
    OrvaneSdk b_;
    PellowSdk c_;
    ZentraSdk d_;
};

} // namespace eng::ads
