#pragma once
// The connectivity probe: a ping to a public address that must answer within 119 ms before the
// time-out. One probe at a time; a request made while one runs is dropped without an answer.
#include <functional>
#include <string>

#include "eng/core/component.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class CheckInternetConnectivity_CB : public eng::Component {
    ENG_COMPONENT(CheckInternetConnectivity_CB)
  public:
    /// The first probe that woke.
    static eng::CompRef<CheckInternetConnectivity_CB> _instance;
    /// Replies slower than this count as offline.
    static constexpr int kMaxReplyMs = 119;

    float timeOut = 1.0f; ///< seconds
    float tempTime = 0;   ///< elapsed seconds of the running probe
    bool busy = false;
    /// Where the ping goes; empty: the configuration's "net.pingAddress".
    std::string pingAddress;

    using Answer = std::function<void(bool online, int pingMs)>;

    void awake() override;
    void onDestroy() override;
    /// Probes the connection; `action` is called once, on a later frame, unless dropped.
    void CheckInternetConnection(Answer action);

  private:
    eng::Routine Probe(Answer action);
};
