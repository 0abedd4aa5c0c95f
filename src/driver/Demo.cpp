#include "driver/Demo.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>
#include <utility>

#include "driver/DemoHand.h"
#include "driver/ForwardingBackend.h"
#include "driver/RunSetup.h"
#include "driver/Script.h"
#include "driver/ScriptError.h"
#include "driver/ScriptRun.h"
#include "driver/ScriptRunner.h"
#include "eng/core/assets.h"
#include "eng/core/backend.h"
#include "eng/core/camera.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"

namespace driver {

namespace {

constexpr float kGlideSeconds = 0.45f;    // the hand's way to the next press, game stopped
constexpr float kRestSeconds = 0.12f;     // a beat on the spot before it presses
constexpr float kSwipeShowSeconds = 0.3f; // the hand's flick, game stopped
constexpr float kFps = 60;

// Between the engine and the real backend: the window shows the hand over every frame, and
// the player's pointer and back key are kept out of the game (closing the window still quits).
class DemoBackend final : public ForwardingBackend {
  public:
    DemoBackend(std::unique_ptr<eng::Backend> inner, std::shared_ptr<DemoHand> p)
        : ForwardingBackend(std::move(inner)), pointer_(std::move(p)) {}

    void pollInput(std::vector<eng::InputEvent>& out) override {
        std::vector<eng::InputEvent> real;
        inner().pollInput(real);
        for (auto& e : real)
            if (e.type == eng::InputEvent::Type::Quit) out.push_back(e);
    }
    void present(const eng::RenderList& f) override { inner().present(pointer_->drawnOver(f)); }

  private:
    std::shared_ptr<DemoHand> pointer_;
};

std::string newShotsFolder() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    auto base = std::filesystem::temp_directory_path() / ("lathervale-demo-" + std::string(stamp));
    auto dir = base;
    for (int n = 2; std::filesystem::exists(dir); ++n)
        dir = base.string() + "-" + std::to_string(n);
    return dir.string();
}

// One screenshot per scene visit, taken at least halfway through it: a frame is kept at the
// visit's frames 1, 2, 4, 8, ... and the last one kept is written when the visit ends.
class SceneLog {
  public:
    SceneLog(std::ostream& out, std::string dir) : out_(out), dir_(std::move(dir)) {}

    void frame(eng::Engine& engine, const DemoHand& p) {
        int index = eng::activeSceneIndex();
        if (index != scene_) {
            flush(engine);
            scene_ = index;
            name_ = eng::activeSceneName();
            ++visits_;
            frames_ = 0;
            nextKeep_ = 1;
            out_ << "demo: scene " << index << " (" << name_ << ")" << std::endl;
        }
        if (dir_.empty()) return;
        if (++frames_ == nextKeep_) {
            kept_ = p.drawnOver(engine.buildFrame());
            nextKeep_ *= 2;
        }
    }

    /// Writes the visit's kept frame.
    void flush(eng::Engine& engine) {
        if (dir_.empty() || scene_ < 0 || kept_.items.empty()) return;
        char file[96];
        std::snprintf(file, sizeof file, "%02d-scene%d-%s.png", visits_, scene_, name_.c_str());
        std::string path = (std::filesystem::path(dir_) / file).string();
        if (auto saved = engine.backend().capturePng(kept_, path))
            ++written_;
        else
            out_ << "demo: cannot save " << path << ": " << saved.error().message << std::endl;
        kept_ = {};
    }
    int written() const { return written_; }

  private:
    std::ostream& out_;
    std::string dir_, name_;
    int scene_ = -1, visits_ = 0, frames_ = 0, nextKeep_ = 1, written_ = 0;
    eng::RenderList kept_;
};

// The hand's way to a press, shown on the frame the game stands at: no game time passes, so
// the run is the same as the script's own, frame for frame.
void glide(eng::Engine& engine, DemoHand& p, eng::Vec2 to) {
    eng::RenderList still = engine.buildFrame();
    eng::Vec2 from = p.at();
    int steps = int(kGlideSeconds * kFps);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        t = t * t * (3 - 2 * t);
        p.hover(from + (to - from) * t);
        engine.backend().present(still);
    }
    for (int i = 0; i < int(kRestSeconds * kFps); ++i)
        engine.backend().present(still);
}

// A swipe shown as the finger makes it, over the frame the game stands at; headless the hand
// draws the trail for the screenshots without showing each step.
void flick(eng::Engine& engine, DemoHand& p, eng::Vec2 delta, bool windowed) {
    eng::RenderList still = windowed ? engine.buildFrame() : eng::RenderList{};
    for (eng::Vec2 at : p.swipePath(delta, windowed ? int(kSwipeShowSeconds * kFps) : 8)) {
        p.swipeTo(at);
        if (windowed) engine.backend().present(still);
    }
}

} // namespace

int runDemo(const BootOptions& options, const DemoOptions& demo, std::ostream& out) {
    AssetRootGuard assets;
    if (!options.assetDir.empty()) eng::setAssetRoot(options.assetDir);
    auto text = eng::readAssetText(kDemoScript);
    if (!text) {
        out << "demo: cannot read " << kDemoScript << ": " << text.error().message << std::endl;
        return kMalformed;
    }
    std::vector<Command> script;
    try {
        // Its included files are assets too, so the demo plays wherever the assets are.
        script = parseScript(*text, kDemoScript,
                             [](const std::string& file) { return eng::readAssetText(file); });
    } catch (const MalformedLine& e) {
        out << e.file << ":" << e.line << ": malformed: " << e.what() << std::endl;
        return kMalformed;
    }

    auto pointer = std::make_shared<DemoHand>();
    BootOptions o = options;
    o.wrapBackend = [pointer](std::unique_ptr<eng::Backend> b) -> std::unique_ptr<eng::Backend> {
        return std::make_unique<DemoBackend>(std::move(b), pointer);
    };
    std::string shots;
    std::unique_ptr<SceneLog> scenes;
    bool windowed = false, closed = false;
    int code = kFailed;
    try {
        ScriptRun run(kDemoScript, o, out);
        RunHooks hooks;
        hooks.onPointer = [&](eng::Engine& e, eng::InputEvent::Type t, eng::Vec2 at) {
            using T = eng::InputEvent::Type;
            if (t == T::Back || t == T::Quit) return;
            if (t == T::PointerDown) {
                if (windowed) glide(e, *pointer, at);
                pointer->press(at);
            } else if (t == T::PointerMove) {
                pointer->move(at);
            } else {
                pointer->release(at);
            }
        };
        hooks.onSwipe = [&](eng::Engine& e, eng::Vec2 delta) {
            // A swipe with no press before it is a touch of its own, from where the touch
            // library's starts.
            const bool own = !pointer->pressed();
            if (own) {
                eng::Vec2 start = eng::Camera::kDesign * 0.5f;
                if (windowed) glide(e, *pointer, start);
                pointer->press(start);
            }
            flick(e, *pointer, delta, windowed);
            if (own) pointer->release(pointer->at());
        };
        hooks.onFrame = [&](eng::Engine& e) {
            if (!scenes) {
                windowed = !e.backend().headless();
                if (!windowed) {
                    shots = demo.shotsDir.empty() ? newShotsFolder() : demo.shotsDir;
                    std::filesystem::create_directories(shots);
                    out << "demo: no display, playing headless; screenshots go to " << shots
                        << std::endl;
                }
                scenes = std::make_unique<SceneLog>(out, shots);
            }
            pointer->tick();
            scenes->frame(e, *pointer);
            if (e.quitRequested()) {
                closed = true;
                throw RunFailure("the window was closed");
            }
        };
        run.setHooks(std::move(hooks));
        code = run.run(script);
        if (scenes && !closed) {
            if (auto* e = eng::Engine::tryCurrent()) scenes->flush(*e);
        }
    } catch (const std::exception& e) {
        out << "demo: " << e.what() << std::endl;
        return kFailed;
    }
    if (closed) return kPassed;
    if (code == kPassed)
        out << "demo: played to the end" << (shots.empty() ? "" : "; screenshots in " + shots)
            << std::endl;
    return code;
}

} // namespace driver
