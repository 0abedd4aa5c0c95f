#pragma once
// A script parsed whole before it runs, so a malformed line stops it before the game starts.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/ObjQuery.h"
#include "driver/ValueForm.h"
#include "eng/core/message.h"

namespace driver {

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept members, misread
struct Command {
    enum class Kind {
        Seed,
        Pref,
        Start,
        Wait,
        Frames,
        Until,
        Tap,
        Drag,
        Down,
        Move,
        Up,
        Swipe,
        KeyBack,
        Click,
        Send,
        Set,
        Expect,
        Print,
        Screenshot,
        Dump,
        Gate,
        Window,
        Online,
        Ping,
        Remote,
        AdNet,
        AdEvent,
        DeviceLost,
        Profile,
    };
    Kind kind = Kind::Start;
    int line = 0;
    std::string text;           ///< the line as written, trimmed
    std::vector<ObjQuery> objs; ///< tap/down/move/click/send: 1; drag: 2
    Expr expr;                  ///< until, expect, print
    ValueForm target, value;    ///< set
    std::string key;            ///< pref key, send method, swipe direction, file
    nlohmann::json pref;        ///< pref value: integer or text
    eng::MessageArg arg;        ///< send
    int index = -1;             ///< start INDEX (-1: scene 0 as a player would)
    int frames = 0;             ///< wait, frames, until (limit), drag (move steps)
    uint64_t seed = 0;
    int width = 0, height = 0; ///< window
    bool shown = false;        ///< screenshot window: what the window's renderer drew
    /// online: on/off; ping: reply ms (-1: time-out); remote: key and `pref` as value;
    /// adnet: network letter in `key`, kind or "outcome" in `field`, setting in `setting`.
    bool on = false;
    bool blocked = false; ///< tap OBJ blocked: something over OBJ must take the press
    std::string field, setting;
};

/// Parses a whole script; throws ScriptError whose message starts with "line N: ".
std::vector<Command> parseScript(const std::string& text);

} // namespace driver
