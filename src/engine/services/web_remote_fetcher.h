/*
 * Queues fetches with get() and hands over their results from poll(), which must therefore be
 * called repeatedly.
 */
#pragma once
// The remote configuration's fetches through the engine's web client.
#include <vector>

#include "eng/services/remote_config.h"
#include "eng/services/web_client.h"

namespace eng {

class WebRemoteFetcher final : public RemoteFetcher {
  public:
    explicit WebRemoteFetcher(WebClient& web) : web_(web) {}
    void get(const std::string& url, std::function<void(const FetchResult&)> done) override;
    void poll() override;

  private:
    struct Pending {
        WebRequest request;
        std::function<void(const FetchResult&)> done;
    };
    WebClient& web_;
    // Destroying an entry cancels its request, and its callback is then not called.
    std::vector<Pending> pending_;
};

} // namespace eng
