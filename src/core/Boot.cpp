#include "core/Boot.h"

#include <filesystem>
#include <stdexcept>

#include "core/Languages.h"
#include "core/ParentChoices.h"
#include "core/SceneTrouble.h"
#include "eng/backend/backends.h"
#include "eng/core/assets.h"
#include "eng/core/config.h"
#include "eng/core/log.h"
#include "eng/core/paths.h"
#include "eng/core/run_state.h"
#include "eng/services/settings_store.h"

std::unique_ptr<eng::Engine> BootEngine(const BootOptions& o) {
    if (!o.assetDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(o.assetDir, ec))
            throw std::runtime_error("ASSETS: no asset folder '" + o.assetDir + "'");
        eng::setAssetRoot(o.assetDir);
    }
    if (auto loaded = eng::Config::instance().load(o.configFile, o.profile); !loaded)
        throw std::runtime_error("CONFIG: " + loaded.error().message);
    // Only ever turns the terminal up; how quiet it is otherwise is the caller's choice.
    if (eng::Config::instance().getBool("log.verbose")) eng::log::setStderrLevel(eng::LogType::Log);
    const std::string problem =
        eng::Config::instance().typeProblem("render.renderer", nlohmann::json::value_t::string);
    if (!problem.empty())
        throw std::runtime_error("CONFIG: " + problem + " (auto, gpu or software)");
    eng::BackendOptions bo;
    std::string renderer = !o.renderer.empty()
                               ? o.renderer
                               : eng::Config::instance().getString("render.renderer", "auto");
    if (!eng::parseRendererChoice(renderer, bo.renderer))
        throw std::runtime_error("CONFIG: renderer must be auto, gpu or software, not '" +
                                 renderer + "'");
    bo.headless = o.headless;
    bo.fullscreen = o.fullscreen;
    auto backend = o.nullBackend ? eng::makeNullBackend() : eng::makeSdlBackend(bo);
    if (o.wrapBackend) backend = o.wrapBackend(std::move(backend));
    eng::EngineOptions eo;
    eo.seed = o.seed;
    eo.fixedTime = o.fixedTime || backend->headless();
    eo.dataDir = o.dataDir;
    eng::keepFilesPrivate(); // before the data folder is made
    if (eo.dataDir.empty()) eo.dataDir = eng::defaultDataDir();
    auto engine = std::make_unique<eng::Engine>(std::move(backend), eo);
    if (eo.dataDir.empty()) engine->settings().open({}); // says there is nowhere to save
    engine->scenes().loadBuildList();
    // Read once the run's log is open, so a problem with a file is in it too.
    parents::choices().load(o.systemSettings, o.userSettings);
    parents::choices().setRunLanguage(o.lang);
    languages::Install(o.lang, o.systemLanguage);
    return engine;
}

void StartAtScene(eng::Engine& engine, int index) {
    eng::resetRunState();
    // The player's sound choice holds from the first scene on (none stored: sound on).
    engine.setListenerVolume(engine.settings().getInt("sounds", 1) == 0 ? 0.0f : 1.0f);
    parents::apply(engine);
    // A scene that cannot be loaded, now or later in the run, shows a page with a way on.
    engine.scenes().onLoadFailed(SceneTrouble::Show);
    engine.scenes().tryLoadSceneNow(index);
}
