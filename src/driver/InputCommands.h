#pragma once
// The commands that touch the game as a player would: presses, drags, swipes, the back key, a
// control's activation, a message, and the parents' gate's keypad.
#include <string>

#include "driver/CommandRow.h"
#include "driver/ObjQuery.h"
#include "eng/core/message.h"

namespace driver {

struct TapCmd {
    ObjQuery obj;
    bool blocked = false; ///< something over `obj` must take the press
    static TapCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};

struct DragCmd {
    ObjQuery from, to;
    int frames = 30; ///< move steps
    static DragCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};

/// down, move and click: one object.
struct DownCmd {
    ObjQuery obj;
    static DownCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};
struct MoveCmd {
    ObjQuery obj;
    static MoveCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};
struct ClickCmd {
    ObjQuery obj;
    static ClickCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct UpCmd {
    static UpCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};

struct SwipeCmd {
    std::string direction;
    static SwipeCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};

struct KeyBackCmd {
    static KeyBackCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};

struct SendCmd {
    ObjQuery obj;
    std::string method;
    eng::MessageArg arg;
    static SendCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct GateCmd {
    bool pass = false;
    static GateCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};

} // namespace driver
