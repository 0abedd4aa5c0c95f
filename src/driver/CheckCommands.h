#pragma once
// The commands that let time pass, read and set the game's state, and write what it shows:
// wait, frames, until, set, expect, print, screenshot and dump.
#include <string>

#include "driver/CommandRow.h"
#include "driver/ValueForm.h"

namespace driver {

/// wait and frames: frames to run.
struct WaitCmd {
    int frames = 0;
    static WaitCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};
struct FramesCmd {
    int frames = 0;
    static FramesCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept members, misread
struct UntilCmd {
    Expr expr;
    int frames = 30 * 60; ///< the limit
    static UntilCmd parse(const CommandLine& l);
    Steps run(ScriptRun& r) const;
};

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept members, misread
struct SetCmd {
    ValueForm target, value;
    static SetCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept members, misread
struct ExpectCmd {
    Expr expr;
    static ExpectCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
    /// "expect EXPR failed", as a failed check is reported.
    std::string failure() const { return "expect " + expr.text + " failed"; }
};

// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept members, misread
struct PrintCmd {
    Expr expr;
    static PrintCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct ScreenshotCmd {
    std::string file;
    bool shown = false; ///< what the window's renderer drew
    static ScreenshotCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

struct DumpCmd {
    std::string file;
    static DumpCmd parse(const CommandLine& l);
    void run(ScriptRun& r) const;
};

} // namespace driver
