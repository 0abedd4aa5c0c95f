/*
 * Decorates a backend so that each input poll first forwards to the wrapped one and then injects
 * the swipes held in a queue shared with whoever fills it.
 */
#include "driver/SwipeFeed.h"

#include "driver/ForwardingBackend.h"
#include "eng/services/engine.h"

namespace driver {

namespace {

class SwipeFeedBackend final : public ForwardingBackend {
  public:
    SwipeFeedBackend(std::unique_ptr<eng::Backend> inner, std::shared_ptr<SwipeQueue> q)
        : ForwardingBackend(std::move(inner)), queue_(std::move(q)) {}

    void pollInput(std::vector<eng::InputEvent>& out) override {
        inner().pollInput(out);
        if (auto* e = eng::Engine::tryCurrent())
            for (auto& s : queue_->pending)
                e->input().injectSwipe(s);
        // Cleared even when no engine is current, so swipes queued then are dropped, and none is
        // injected twice.
        queue_->pending.clear();
    }

  private:
    std::shared_ptr<SwipeQueue> queue_;
};

} // namespace

std::unique_ptr<eng::Backend> withSwipeFeed(std::unique_ptr<eng::Backend> inner,
                                            std::shared_ptr<SwipeQueue> queue) {
    return std::make_unique<SwipeFeedBackend>(std::move(inner), std::move(queue));
}

} // namespace driver
