#pragma once
// A child short of coins at the wash's coin slot, with no video to watch for more, is never
// stuck: once the shop has said there is no video (any failed request of its video button), the
// coins the current pile still needs are given, exactly those and never more, the shop closes
// and the payment coins can be dragged. Outside a wash that waits for coins it does nothing.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class WashTopUp : public eng::Component {
    ENG_COMPONENT(WashTopUp)
  public:
    /// A new request of the video button.
    void requestVideo();
    /// The video was watched: its coins come from the shop, nothing to give.
    void VideoWatches();
    /// The shop found no video (the requester's failure action).
    void NoVideo();

    /// Coins the pile in the machine still needs beyond the stored total; 0 when the wash is not
    /// waiting for coins.
    static int Needed();

    int given = 0; ///< coins given by this control (for checks)

  private:
    bool watched_ = false;
};
