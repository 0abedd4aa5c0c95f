/*
 * Passes each backend call to a wrapped eng::Backend with the arguments unchanged and gives its
 * result back. The only state is the owning pointer, so a derived wrapper changes one behaviour by
 * overriding one method and reaches the real one through inner(). As the wrapper is itself a
 * Backend, wrappers can be stacked. Calls the wrapped backend makes on itself do not come back
 * through the wrapper's overrides.
 */
#pragma once
// A backend that hands everything to the one it wraps; the driver's wrappers (the swipe feed,
// the demo's hand) override only what they change.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eng/core/backend.h"

namespace driver {

class ForwardingBackend : public eng::Backend {
  public:
    explicit ForwardingBackend(std::unique_ptr<eng::Backend> inner) : inner_(std::move(inner)) {}

    void pollInput(std::vector<eng::InputEvent>& out) override { inner_->pollInput(out); }
    void present(const eng::RenderList& f) override { inner_->present(f); }
    eng::Result<> capturePng(const eng::RenderList& f, const std::string& path) override {
        return inner_->capturePng(f, path);
    }
    eng::Result<> captureShownPng(const eng::RenderList& f, const std::string& path) override {
        return inner_->captureShownPng(f, path);
    }
    eng::AudioDevice& audio() override { return inner_->audio(); }
    bool headless() const override { return inner_->headless(); }
    eng::ScreenInfo screen() const override { return inner_->screen(); }
    void setNeverSleep(bool n) override { inner_->setNeverSleep(n); }
    void releaseUnusedAssets() override { inner_->releaseUnusedAssets(); }
    void prefetchSprites(const std::vector<std::string>& s) override { inner_->prefetchSprites(s); }
    void setFullscreen(bool f) override { inner_->setFullscreen(f); }
    void lockFullscreen() override { inner_->lockFullscreen(); }
    void setOffscreenSize(int w, int h) override { inner_->setOffscreenSize(w, h); }
    void resizeWindow(int w, int h) override { inner_->resizeWindow(w, h); }
    void loseDevice() override { inner_->loseDevice(); }

  protected:
    // An override that still wants the normal effect must call through here; one that doesn't ends
    // the call at the wrapper.
    eng::Backend& inner() { return *inner_; }

  private:
    std::unique_ptr<eng::Backend> inner_;
};

} // namespace driver
