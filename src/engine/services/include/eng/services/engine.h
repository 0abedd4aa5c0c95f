#pragma once
// The engine the game runs: the core (eng/core/runtime.h) with its services: the settings
// store, the device services, the web client, the mail sender, the overlay of system panels,
// the simulated ad networks, reachability and the remote configuration.
#include <memory>
#include <string>

#include "eng/core/runtime.h"

namespace eng {

class SettingsStore;
class Services;
class Overlay;
class Network;
class RemoteConfig;
namespace ads {
class AdNetworks;
}
class WebClient;
class MailSender;

class Engine : public Runtime {
  public:
    Engine(std::unique_ptr<Backend> backend, EngineOptions options = {});
    ~Engine() override;
    /// The running engine; throws if there is none.
    static Engine& current();
    static Engine* tryCurrent();

    SettingsStore& settings() { return *settings_; }
    Services& services() { return *services_; }
    WebClient& web() { return *web_; }
    MailSender& mail() { return *mail_; }
    /// System panels above the scene: ad screens, the banner strip, toasts.
    Overlay& overlay() { return *overlay_; }
    /// The four simulated ad networks.
    ads::AdNetworks& ads() { return *ads_; }
    /// Reachability and ping (scripted with fixed time).
    Network& network() { return *network_; }
    RemoteConfig& remoteConfig() { return *remote_; }
    /// Whether anything may go online (reachability, ping, web, mail). With "online.needsConsent"
    /// in the configuration it starts off, the remote configuration unfetched, until the game
    /// allows it; turning it on fetches the remote configuration once.
    void setOnlineAllowed(bool on);
    bool onlineAllowed() const { return onlineAllowed_; }
    /// What the overlay's reserved strips leave of the design frame.
    SceneView sceneView() const override;

    /// The run's log file in a data folder, and where the one before it is kept.
    static std::string runLogPath(const std::string& dataDir);
    static std::string previousRunLogPath(const std::string& dataDir);

  protected:
    void filterInput(std::vector<InputEvent>& events, bool pointerHeld) override;
    void serviceStep(float realDelta) override;
    void drawAbove(RenderList& list) override;

  private:
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<WebClient> web_; ///< before the remote configuration, which fetches with it
    std::unique_ptr<MailSender> mail_;
    std::unique_ptr<Overlay> overlay_;
    std::unique_ptr<ads::AdNetworks> ads_;
    std::unique_ptr<Network> network_;
    std::unique_ptr<RemoteConfig> remote_;
    bool onlineAllowed_ = true;
    bool remoteRefreshed_ = false;
    static Engine* current_;
};

} // namespace eng
