#pragma once
// Starting the game: backend, engine, configuration, build list and the first scene. Shared by
// the executable and the automation driver so both boot the same way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "eng/services/engine.h"

struct BootOptions {
    bool headless = false;
    bool fullscreen = false;
    bool nullBackend = false; ///< no SDL at all (unit tests)
    uint64_t seed = 0x5eed;
    std::string dataDir; ///< empty: the platform's per-user folder
    std::string configFile;
    std::string lang;    ///< --lang: this run's language code; empty: the stored choice
    std::string profile; ///< "family": assets/config/family.json over the defaults; empty: none
    /// Settings files a school or a player wrote (empty: none is read).
    std::string systemSettings, userSettings;
    std::string assetDir;   ///< empty: keep the current asset root (the packaged assets)
    std::string renderer;   ///< "auto", "gpu" or "software"; empty: configuration's render.renderer
    bool fixedTime = false; ///< fixed 1/60 s frames even with a window (scripted runs)
    bool systemLanguage = true; ///< false: the system's languages are not asked (scripted runs)
    /// Wraps the backend before the engine takes it (the driver feeds its swipes this way).
    std::function<std::unique_ptr<eng::Backend>(std::unique_ptr<eng::Backend>)> wrapBackend;
};

/// Creates the engine with everything loaded but no scene; throws std::runtime_error with a
/// clear message when the configuration or the build list is broken.
std::unique_ptr<eng::Engine> BootEngine(const BootOptions& options);
/// Fresh per-run state, then loads that scene now; a scene that cannot be loaded (then or
/// later) shows the trouble page (SceneTrouble).
void StartAtScene(eng::Engine& engine, int index);
