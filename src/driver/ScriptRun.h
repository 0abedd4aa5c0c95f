#pragma once
// One run of a parsed script: the engine of the current `start`, the log it captured, the
// swipes waiting for the next frame and the tally of checks.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Boot.h"
#include "driver/Evaluator.h"
#include "driver/RunSetup.h"
#include "driver/Script.h"
#include "driver/Steps.h"
#include "driver/SwipeFeed.h"
#include "eng/core/input_event.h"
#include "eng/core/log.h"

namespace driver {

/// What a caller can watch of a run (the demo shows the pointer and names the scenes).
struct RunHooks {
    /// Before a pointer event of the script reaches the game, with its place in design pixels.
    std::function<void(eng::Engine&, eng::InputEvent::Type, eng::Vec2)> onPointer;
    /// Before a swipe reaches the game: its movement on screen, in design pixels.
    std::function<void(eng::Engine&, eng::Vec2 delta)> onSwipe;
    /// After each frame the script runs.
    std::function<void(eng::Engine&)> onFrame;
};

class ScriptRun {
  public:
    /// `name` labels messages; `base` is how each `start` boots (its data folder is shared).
    ScriptRun(const std::string& name, const BootOptions& base, std::ostream& out);
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    /// Runs the commands until one fails; returns kPassed or kFailed.
    int run(const std::vector<Command>& script);
    /// The same turn by turn, a frame a turn (for a page, which runs a turn when the browser
    /// lets it); code() is the outcome once it is done. `script` must outlive it.
    Steps play(const std::vector<Command>& script);
    int code() const { return code_; }
    int passed() const { return passed_; }
    void setHooks(RunHooks hooks) { hooks_ = std::move(hooks); }
    int failed() const { return failed_; }

    // What the commands' runs do with the game (CommandRow.h).
    eng::Engine& engine() { return *engine_; }
    std::ostream& out() { return out_; }
    /// Boots a fresh run at scene `index`, with the seed, settings and window set up so far.
    Steps boot(int index);
    void setSeed(uint64_t seed) { seed_ = seed; }
    void setProfile(const std::string& profile) { base_.profile = profile; }
    void addPref(const std::string& key, const nlohmann::json& value) {
        prefs_.emplace_back(key, value);
    }
    /// Plays as in a window of that size, from now on and for later starts.
    void setWindow(int width, int height);
    Steps frames(int n);
    /// One pointer or key event, then a frame.
    Steps inject(eng::InputEvent::Type t, eng::Vec2 p);
    /// Where a press on `o` lands, once sure `o` is what takes it there.
    eng::Vec2 pressPoint(eng::Object& o);
    /// Where a press on `o` lands, once sure something else (a pop-up over it) takes it.
    eng::Vec2 blockedPoint(eng::Object& o);
    /// A swipe as the touch library reports it, then a frame.
    Steps swipe(eng::Swipe s, eng::Vec2 delta);
    eng::Object& object(const ObjQuery& q);
    /// The object's path in quotes, as messages name it.
    std::string path(const eng::Object& o);
    Evaluator eval() { return Evaluator(*engine_, logs_); }
    void countPassed() { ++passed_; }

  private:
    int fail(const Command& c, const std::string& why);

    std::string name_;
    BootOptions base_;
    std::ostream& out_;
    DataFolder data_;
    AssetRootGuard assets_;
    std::unique_ptr<eng::Engine> engine_;
    std::vector<eng::LogEntry> logs_;
    int listener_ = 0;
    std::optional<uint64_t> seed_;
    std::optional<eng::Vec2> window_; ///< output size that input and captures follow
    std::vector<std::pair<std::string, nlohmann::json>> prefs_;
    std::shared_ptr<SwipeQueue> swipes_ = std::make_shared<SwipeQueue>();
    int passed_ = 0, failed_ = 0;
    int code_ = 0; ///< kPassed
    RunHooks hooks_;
};

} // namespace driver
