#pragma once
// Shows that a video button is working while the video is being fetched: from the tap (the
// button's "requestVideo" message) until the ad is on screen, its outcome comes back, or
// `timeoutSeconds` of real time pass (a request the busy probe dropped never answers), the
// dots of child 0 pulse in turn.
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class VideoWaiting : public eng::Component {
    ENG_COMPONENT(VideoWaiting)
  public:
    float timeoutSeconds = 6;

    void start() override;
    void update() override;
    void onDisable() override;
    /// The button was tapped.
    void requestVideo();
    /// The outcome came back: the wait is over.
    void VideoWatches();
    void RewardedVideoFailed();
    bool waiting() const { return waiting_; }

  private:
    void stop();
    bool waiting_ = false;
    float elapsed_ = 0; ///< real seconds since the tap
};
