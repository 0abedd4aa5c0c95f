#pragma once
// The screens a simulated network shows: a full-screen test ad (network, kind, a progress bar
// for videos, a close control that always works) and the banner strip.
#include <functional>

#include "eng/services/ads/ad_simulator.h"
#include "eng/services/overlay.h"

namespace eng::ads {

class TestAdPanel : public OverlayPanel {
  public:
    TestAdPanel(char letter, AdKind kind, double videoSeconds, Outcome outcome,
                std::function<void(ShowEnd)> done);
    bool modal() const override { return true; }
    void tick(double realDelta) override;
    void draw(std::vector<DrawItem>& out, Vec2 design) const override;
    std::vector<OverlayButton> buttons(Vec2 design) const override;
    void tap(const std::string& id) override;
    void back() override { tap("close"); }

    /// Where the close control sits (design pixels).
    static OverlayButton closeButton(Vec2 design);

  private:
    void finish(ShowEnd how);
    char letter_;
    AdKind kind_;
    double length_, played_ = 0;
    Outcome outcome_;
    std::function<void(ShowEnd)> done_;
};

class BannerPanel : public OverlayPanel {
  public:
    BannerPanel(char letter, Vec2 size, bool top) : letter_(letter), size_(size), top_(top) {}
    bool modal() const override { return false; }
    /// The whole band across the screen: the scene is laid out above (or below) it.
    Strip reserves() const override;
    void draw(std::vector<DrawItem>& out, Vec2 design) const override;

  private:
    char letter_;
    Vec2 size_;
    bool top_;
};

} // namespace eng::ads
