#include "driver/SwipeFeed.h"

#include "platform/engine.h"

namespace driver {

namespace {

class SwipeFeedBackend final : public eng::Backend {
  public:
    SwipeFeedBackend(std::unique_ptr<eng::Backend> inner, std::shared_ptr<SwipeQueue> q)
        : inner_(std::move(inner)), queue_(std::move(q)) {}

    void pollInput(std::vector<eng::InputEvent>& out) override {
        inner_->pollInput(out);
        if (auto* e = eng::Engine::tryCurrent())
            for (auto& s : queue_->pending)
                e->input().injectSwipe(s);
        queue_->pending.clear();
    }
    void present(const eng::RenderList& f) override { inner_->present(f); }
    bool capturePng(const eng::RenderList& f, const std::string& path, std::string& err) override {
        return inner_->capturePng(f, path, err);
    }
    eng::AudioDevice& audio() override { return inner_->audio(); }
    bool headless() const override { return inner_->headless(); }
    eng::ScreenInfo screen() const override { return inner_->screen(); }
    void setNeverSleep(bool n) override { inner_->setNeverSleep(n); }
    void releaseUnusedAssets() override { inner_->releaseUnusedAssets(); }
    void prefetchSprites(const std::vector<std::string>& s) override { inner_->prefetchSprites(s); }
    void setFullscreen(bool f) override { inner_->setFullscreen(f); }
    void setOffscreenSize(int w, int h) override { inner_->setOffscreenSize(w, h); }

  private:
    std::unique_ptr<eng::Backend> inner_;
    std::shared_ptr<SwipeQueue> queue_;
};

} // namespace

std::unique_ptr<eng::Backend> withSwipeFeed(std::unique_ptr<eng::Backend> inner,
                                            std::shared_ptr<SwipeQueue> queue) {
    return std::make_unique<SwipeFeedBackend>(std::move(inner), std::move(queue));
}

} // namespace driver
