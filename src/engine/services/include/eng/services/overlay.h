#pragma once
// System panels drawn above the scene, in screen space: ad screens, the banner strip and toasts.
// They are the platform's, not the scene's: the camera's zoom does not move them and a scene load
// does not remove them. A modal panel takes every new touch and the back key, and pauses the game
// beneath it (time scale 0, sound paused) until the last modal panel closes, when both are put
// back as they were.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/input_event.h"
#include "eng/core/letterbox.h"
#include "eng/core/render_list.h"

namespace eng {

/// A tappable area of a panel, in design pixels (origin bottom-left, y up).
struct OverlayButton {
    std::string id;
    Vec2 center, size;
    bool contains(Vec2 p) const;
};

class OverlayPanel {
  public:
    virtual ~OverlayPanel() = default;
    /// Modal panels take the input and pause the game.
    virtual bool modal() const = 0;
    /// Advances the panel by real seconds.
    virtual void tick(double) {}
    /// Appends what the panel shows.
    virtual void draw(std::vector<DrawItem>& out, Vec2 design) const = 0;
    /// The panel's tappable areas now.
    virtual std::vector<OverlayButton> buttons(Vec2) const { return {}; }
    /// A tap that began and ended on the button `id`.
    virtual void tap(const std::string&) {}
    /// The back key while this is the topmost modal panel.
    virtual void back() {}
    /// A band of the screen the panel keeps for itself (a banner): the scene is laid out in
    /// what is left, and a press that begins in the band is the panel's.
    struct Strip {
        float bottom = 0, top = 0;
    };
    virtual Strip reserves() const { return {}; }
    /// Set by the panel when it is done; the overlay then removes it.
    bool closed = false;
};

class Overlay {
  public:
    /// Time scale and sound pause, so a modal panel can pause the game and put it back.
    struct PauseHooks {
        std::function<float()> timeScale;
        std::function<void(float)> setTimeScale;
        std::function<bool()> audioPaused;
        std::function<void(bool)> setAudioPaused;
    };
    explicit Overlay(PauseHooks hooks = {});

    /// Shows a panel above the others; returns its id.
    int open(std::unique_ptr<OverlayPanel> panel);
    /// The panel with that id, or null when it was closed.
    OverlayPanel* panel(int id) const;
    /// Removes a panel at once.
    void close(int id);
    /// Whether a modal panel is up.
    bool modal() const;
    /// Where the scene is drawn and hit: the whole design frame, or what the panels' reserved
    /// strips leave of it.
    SceneView sceneView() const;

    /// Takes the events a modal panel owns out of `events` (see the header comment). A press
    /// the scene already holds keeps its moves and its release, so a dragged object is let go
    /// where the scene expects it.
    void filterInput(std::vector<InputEvent>& events, bool scenePointerHeld);
    /// Ticks panels and toasts by real seconds, removes closed panels.
    void update(double realDelta);
    /// Covers what lies outside the scene view, then appends the panels and the toast.
    void draw(RenderList& frame) const;

    /// Queues a toast; each shows for `seconds` in turn (the long duration by default).
    void toast(const std::string& text, double seconds = kLongToast);
    static constexpr double kLongToast = 3.5;

  private:
    void closeAt(size_t i);
    void syncPause();

    struct Entry {
        int id;
        std::unique_ptr<OverlayPanel> panel;
    };
    std::vector<Entry> panels_;
    struct Toast {
        std::string text;
        double left;
    };
    std::deque<Toast> toasts_;
    PauseHooks hooks_;
    int nextId_ = 1;
    bool paused_ = false;
    float savedScale_ = 1;
    bool savedAudio_ = false;
    // A press that began on a modal panel: where it began and on which panel.
    bool pressing_ = false;
    int pressPanel_ = 0;
    Vec2 pressAt_;
};

/// Wraps `text` into lines of at most `width` design pixels at `fontSize` (a rough average
/// glyph width; good enough for the overlay's own short texts).
std::vector<std::string> wrapText(const std::string& text, float fontSize, float width);

} // namespace eng
