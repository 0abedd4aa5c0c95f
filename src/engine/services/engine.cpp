/*
 * Builds the game's services on top of Runtime, steps them once per serviceStep() call and takes
 * them down again. The constructor publishes the engine through a static pointer, which the free
 * functions settings(), web() and mail() go through, so those throw when no engine exists.
 * Construction order matters: the overlay comes before the ad networks that draw on it, and the
 * web client before the remote configuration that fetches through it. One switch,
 * setOnlineAllowed(), passes consent on to the network, web and mail services.
 */
#include "eng/services/engine.h"

#include <filesystem>
#include <stdexcept>

#include "eng/core/config.h"
#include "eng/core/frame_stats.h"
#include "eng/core/log.h"
#include "eng/core/paths.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/mail_sender.h"
#include "eng/services/net/network.h"
#include "eng/services/overlay.h"
#include "eng/services/remote_config.h"
#include "eng/services/services.h"
#include "eng/services/settings_store.h"
#include "eng/services/web_client.h"
#include "engine/services/store_durability.h"
#include "engine/services/web_remote_fetcher.h"

namespace eng {

Engine* Engine::current_ = nullptr;

Engine::Engine(std::unique_ptr<Backend> backend, EngineOptions options)
    : Runtime(std::move(backend), std::move(options)) {
    current_ = this;
    keepFilesPrivate();
    const std::string& dataDir = this->options().dataDir;
    settings_ = std::make_unique<SettingsStore>();
    // With an empty dataDir no folder or run log is made and settings_ is never opened on a file.
    // When the folder cannot be created, the run log is skipped but the open is still tried.
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec)
            log::error("SETTINGS: cannot create data folder " + dataDir + ": " + ec.message());
        else
            log::openRunFile(runLogPath(dataDir), previousRunLogPath(dataDir));
        settings_->open(SettingsStore::defaultFileIn(dataDir));
    }
    noteFrameStep("settings open");
    // WebClient and MailSender take this as `deterministic`: transfersSettled() and sendsSettled()
    // then report unfinished work, where otherwise they are simply true.
    const bool fixedTime = this->options().fixedTime;
    services_ = std::make_unique<Services>();
    services_->liveOpener = !this->backend().headless();
    web_ = std::make_unique<WebClient>(fixedTime);
    mail_ = std::make_unique<MailSender>(fixedTime);
    Overlay::PauseHooks pause;
    pause.timeScale = [this] { return time().timeScale; };
    pause.setTimeScale = [this](float s) { time().timeScale = s; };
    pause.audioPaused = [this] { return audioPaused(); };
    pause.setAudioPaused = [this](bool p) { setAudioPaused(p); };
    overlay_ = std::make_unique<Overlay>(pause);
    services_->overlay = overlay_.get();
    noteStoreDurability(*services_);
    ads_ = std::make_unique<ads::AdNetworks>(*overlay_);
    network_ = std::make_unique<Network>(fixedTime);
    remote_ = std::make_unique<RemoteConfig>(
        dataDir.empty() ? std::string()
                        : (std::filesystem::path(dataDir) / "remote-config.json").string());
    remote_->setFetcher(std::make_unique<WebRemoteFetcher>(*web_));
    // Comes after network_, web_, mail_ and remote_ exist, since the call dereferences them. If
    // online.needsConsent is true, everything stays off until a later setOnlineAllowed(true).
    setOnlineAllowed(!Config::instance().getBool("online.needsConsent", false));
    noteFrameStep("engine start");
}

void Engine::setOnlineAllowed(bool on) {
    onlineAllowed_ = on;
    network_->setAllowed(on);
    web_->setAllowed(on);
    mail_->setAllowed(on);
    // The remote configuration is refreshed at most once per engine: on, off, on again asks only
    // the first time.
    if (on && !remoteRefreshed_) {
        remoteRefreshed_ = true;
        remote_->refresh(Config::instance().getString("remoteConfig.url"));
    }
}

Engine::~Engine() {
    // Scenes go first, while the services their code may call are still alive.
    scenes().unloadAll();
    overlay_.reset(); // its panels may call back into the networks
    shutdown();
    web_.reset();
    mail_.reset();
    settings_->close(); // changes that waited for a lock are saved, or said lost, in the log
    log::closeRunFile();
    current_ = nullptr;
}

Engine& Engine::current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}
Engine* Engine::tryCurrent() {
    return current_;
}

std::string Engine::runLogPath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "last-run.log").string();
}
std::string Engine::previousRunLogPath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "previous-run.log").string();
}

void Engine::filterInput(std::vector<InputEvent>& events, bool pointerHeld) {
    overlay_->filterInput(events, pointerHeld);
}

void Engine::serviceStep(float realDelta) {
    const Time& t = time();
    settings_->flush();
    web_->poll(t.frameCount);
    mail_->poll(t.frameCount);
    network_->tick(t.realtime);
    remote_->poll();
    ads_->pump(t.realtime, t.frameCount);
    overlay_->update(realDelta);
}

SettingsStore& settings() {
    return Engine::current().settings();
}
WebClient& web() {
    return Engine::current().web();
}
MailSender& mail() {
    return Engine::current().mail();
}

// Falls back to a default view while overlay_ is null, as it is early in construction and during
// teardown.
SceneView Engine::sceneView() const {
    return overlay_ ? overlay_->sceneView() : SceneView{};
}

void Engine::drawAbove(RenderList& list) {
    overlay_->draw(list);
}

} // namespace eng
