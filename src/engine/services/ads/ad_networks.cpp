/*
 * Owns four ad simulators, lettered A to D and each set up from the config for its letter, and
 * pumps them in that order.
 */
#include "eng/services/ads/ad_networks.h"

namespace eng::ads {

AdNetworks::AdNetworks(Overlay& overlay)
    : simA_('A', overlay, settingsFromConfig('A')), simB_('B', overlay, settingsFromConfig('B')),
      simC_('C', overlay, settingsFromConfig('C')), simD_('D', overlay, settingsFromConfig('D')),
      a_(simA_), b_(simB_), c_(simC_), d_(simD_) {}

// Letters must be upper case; others give null. The pointer is to a member, so it lasts only as
// long as this object.
AdSimulator* AdNetworks::simulator(char letter) {
    switch (letter) {
    case 'A':
        return &simA_;
    case 'B':
        return &simB_;
    case 'C':
        return &simC_;
    case 'D':
        return &simD_;
    default:
        return nullptr;
    }
}

void AdNetworks::pump(double realNow, uint64_t frame) {
    for (AdSimulator* s : {&simA_, &simB_, &simC_, &simD_})
        s->pump(realNow, frame);
}

} // namespace eng::ads
