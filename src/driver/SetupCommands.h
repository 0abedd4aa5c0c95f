#pragma once
// The commands that set the game and its world up: how the next start boots, the window, the
// network, the remote configuration and the ad networks.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/CommandRow.h"

namespace driver {

struct SeedCmd {
    uint64_t seed = 0;
    static SeedCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept members, misread
struct PrefCmd {
    std::string key;
    nlohmann::json value; ///< integer or text
    static PrefCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct StartCmd {
    int index = 0;
    static StartCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};

struct ProfileCmd {
    std::string profile; ///< empty: the plain defaults
    static ProfileCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct WindowCmd {
    int width = 0, height = 0;
    static WindowCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct DeviceLostCmd {
    static DeviceLostCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct OnlineCmd {
    bool on = false;
    static OnlineCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct PingCmd {
    std::optional<int> replyMs; ///< none: the ping times out
    static PingCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept members, misread
struct RemoteCmd {
    std::string key;
    nlohmann::json value;
    static RemoteCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct AdNetCmd {
    char net = 'A';
    std::string what;    ///< an ad kind, or "outcome"
    std::string setting; ///< ready/empty, or the outcome
    static AdNetCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct AdEventCmd {
    std::string text;
    static AdEventCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

} // namespace driver
