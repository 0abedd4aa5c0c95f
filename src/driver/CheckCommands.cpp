/*
 * Reads the checking commands of a script and plays them against the running game. A command's
 * parse turns the line into a payload and throws ScriptError for bad wording; its run later acts
 * on the game and throws RunFailure when that does not work out. Expressions are stored as parsed
 * and evaluated through r.eval() only in run, so they see the game's state at that moment. wait,
 * frames and until are routines that suspend while frames play; the others finish in a single
 * call.
 */
#include "driver/CheckCommands.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "driver/SceneDump.h"
#include "driver/ScriptError.h"
#include "driver/ScriptParserNumbers.h"
#include "driver/ScriptRun.h"
#include "driver/Values.h"
#include "eng/services/engine.h"

namespace driver {

namespace {

constexpr int kMaxFrames = 24 * 3600 * 60; // a day of frames: anything longer is a typo

// A bare file name has no parent and needs nothing. A failure to create the folder is dropped here
// and shows up when the file itself cannot be written.
void ensureParent(const std::string& file) {
    std::filesystem::path p(file);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
}

// The file a command writes: one argument that is not empty.
std::string fileArgument(const CommandLine& l) {
    l.arity(2);
    if (l.args[0].text.empty()) throw ScriptError(std::string(l.row.name) + " needs a file name");
    return l.args[0].text;
}

} // namespace

WaitCmd WaitCmd::parse(const CommandLine& l) {
    l.arity(2);
    return {framesFor(l.args[0], "wait")};
}
Steps WaitCmd::run(ScriptRun& r) const {
    co_await r.frames(frames);
}

FramesCmd FramesCmd::parse(const CommandLine& l) {
    l.arity(2);
    auto n = integerOf(l.args[0]);
    // The sign is tested on the raw text, so "-0" is refused as well.
    if (!n || l.args[0].raw[0] == '-')
        throw ScriptError("frames takes a whole number of at least 0, got " + l.args[0].raw);
    if (*n > kMaxFrames) throw ScriptError("frames is more than a day of frames");
    return {*n};
}
Steps FramesCmd::run(ScriptRun& r) const {
    co_await r.frames(frames);
}

UntilCmd UntilCmd::parse(const CommandLine& l) {
    UntilCmd c;
    std::vector<Token> args = l.args;
    // Three words at least, so something is left as the expression once "within" and its time are
    // cut off. A quoted "within" is an ordinary text value and stays in the expression.
    if (args.size() >= 3 && !args[args.size() - 2].quoted &&
        args[args.size() - 2].raw == "within") {
        c.frames = framesFor(args.back(), "within");
        args.resize(args.size() - 2);
    }
    c.expr = parseExpr(args);
    return c;
}
Steps UntilCmd::run(ScriptRun& r) const {
    std::string detail, error;
    // Tests before the first frame and again after each one: a limit of 2 gives three tests and
    // two frames, and a limit of 0 still tests once.
    for (int i = 0;; ++i) {
        try {
            if (r.eval().holds(expr, detail)) co_return;
            // Forgets an earlier failure once the expression can be read, so the final message
            // describes the last attempt.
            error.clear();
        } catch (const RunFailure& e) {
            error = e.what(); // what it reads may not exist yet
        }
        if (i >= frames) break;
        co_await r.frames(1);
    }
    std::ostringstream s;
    // Frames are shown as seconds at 60 a second: the default 1800 reads as 30, and 90 as 1.5.
    s << "still not true after " << formatValue(frames / 60.0) << " s";
    if (!error.empty())
        s << ": " << error;
    else if (!detail.empty())
        s << " (" << detail << ")";
    throw RunFailure(s.str());
}

SetCmd SetCmd::parse(const CommandLine& l) {
    // Four words: the command, the target, a separate "=" and the value.
    if (l.words.size() != 4 || l.args[1].raw != "=") l.usageError();
    SetCmd c;
    c.target = parseValue(l.args[0]);
    if (!c.target.settable())
        throw ScriptError(l.args[0].raw +
                          " cannot be set; settable: gm.FIELD, static.CLASS.FIELD, pref.KEY, "
                          "prefstr.KEY, timescale, OBJ.activeSelf, OBJ.pos.x, OBJ.lpos.x, "
                          "OBJ.scale.x, OBJ.rot.z (and .y/.z), OBJ.sprite, OBJ.order, "
                          "OBJ.alpha, OBJ.text, OBJ.fill, OBJ.COMPONENT.enabled, "
                          "OBJ.COMPONENT.FIELD");
    c.value = parseValue(l.args[2]);
    return c;
}
void SetCmd::run(ScriptRun& r) const {
    Evaluator e = r.eval();
    e.set(target, e.get(value));
}

ExpectCmd ExpectCmd::parse(const CommandLine& l) {
    return {parseExpr(l.args)};
}
void ExpectCmd::run(ScriptRun& r) const {
    std::string detail;
    if (!r.eval().holds(expr, detail)) throw RunFailure(detail.empty() ? "it is false" : detail);
    // Reached only when the expression holds, so failed checks are not counted.
    r.countPassed();
}

PrintCmd PrintCmd::parse(const CommandLine& l) {
    return {parseExpr(l.args)};
}
void PrintCmd::run(ScriptRun& r) const {
    std::string detail;
    // Without a comparison there is nothing to judge, so the value itself is printed instead of
    // true or false.
    if (!expr.op) {
        r.out() << expr.text << " = " << formatValue(r.eval().get(expr.lhs)) << "\n";
        return;
    }
    bool holds = r.eval().holds(expr, detail);
    r.out() << expr.text << " is " << (holds ? "true" : "false");
    if (!detail.empty()) r.out() << " (" << detail << ")";
    r.out() << "\n";
}

ScreenshotCmd ScreenshotCmd::parse(const CommandLine& l) {
    // Only the three-word form with an unquoted "window" selects the shown picture; "screenshot
    // window" alone saves to a file of that name.
    if (l.words.size() == 3 && !l.args[0].quoted && l.args[0].raw == "window") {
        if (l.args[1].text.empty()) throw ScriptError("screenshot needs a file name");
        return {l.args[1].text, true};
    }
    return {fileArgument(l), false};
}
void ScreenshotCmd::run(ScriptRun& r) const {
    ensureParent(file);
    eng::Engine& e = r.engine();
    eng::Backend& b = e.backend();
    auto saved =
        shown ? b.captureShownPng(e.buildFrame(), file) : b.capturePng(e.buildFrame(), file);
    if (!saved) throw RunFailure("cannot save the screenshot: " + saved.error().message);
}

DumpCmd DumpCmd::parse(const CommandLine& l) {
    return {fileArgument(l)};
}
void DumpCmd::run(ScriptRun& r) const {
    ensureParent(file);
    std::ofstream f(file, std::ios::binary);
    f << formatDump(dumpScenes(r.engine()));
    // A file that could not be opened also ends here, since the stream stays failed and writing to
    // it does nothing.
    if (!f) throw RunFailure("cannot write " + file);
}

} // namespace driver
