#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "driver/Script.h"
#include "driver/ScriptError.h"
#include "driver/ScriptLexer.h"
#include "driver/ScriptParserNumbers.h"
#include "driver/Suggest.h"
#include "eng/core/type_registry.h"

namespace driver {

using Kind = Command::Kind;

namespace {

constexpr double kMaxSeconds = 24 * 3600;         // a day of frames: anything longer is a typo
constexpr int kMinWindow = 16, kMaxWindow = 8192; // pixels a side

struct Keyword {
    const char* name;
    Kind kind;
    const char* usage;
};
const Keyword kKeywords[] = {
    {"seed", Kind::Seed, "seed N"},
    {"pref", Kind::Pref, "pref KEY = INT  or  pref KEY = \"TEXT\""},
    {"start", Kind::Start, "start [INDEX]"},
    {"wait", Kind::Wait, "wait SECONDS"},
    {"frames", Kind::Frames, "frames N"},
    {"until", Kind::Until, "until EXPR [within SECONDS]"},
    {"tap", Kind::Tap, "tap OBJ [blocked]"},
    {"drag", Kind::Drag, "drag OBJ to OBJ [in SECONDS]"},
    {"down", Kind::Down, "down OBJ"},
    {"move", Kind::Move, "move OBJ"},
    {"up", Kind::Up, "up"},
    {"swipe", Kind::Swipe, "swipe left|right|up|down"},
    {"key", Kind::KeyBack, "key back"},
    {"click", Kind::Click, "click OBJ"},
    {"send", Kind::Send, "send OBJ METHOD [INT | NUMBER | \"TEXT\"]"},
    {"set", Kind::Set, "set TARGET = VALUE"},
    {"expect", Kind::Expect, "expect EXPR"},
    {"print", Kind::Print, "print EXPR"},
    {"screenshot", Kind::Screenshot, "screenshot [window] FILE"},
    {"dump", Kind::Dump, "dump FILE"},
    {"gate", Kind::Gate, "gate pass|fail"},
    {"window", Kind::Window, "window WIDTH HEIGHT"},
    {"online", Kind::Online, "online on|off"},
    {"ping", Kind::Ping, "ping MS  or  ping timeout"},
    {"remote", Kind::Remote, "remote KEY = INT | NUMBER | true | false | \"TEXT\""},
    {"adnet", Kind::AdNet,
     "adnet A|B|C|D interstitial|rewarded|banner ready|empty  or  adnet A|B|C|D outcome "
     "complete|skip|closeearly|fail"},
    {"adevent", Kind::AdEvent, "adevent C \"TEXT\""},
    {"device", Kind::DeviceLost, "device lost"},
    {"profile", Kind::Profile, "profile family|default"},
};

const Keyword* keyword(const std::string& w) {
    for (auto& k : kKeywords)
        if (w == k.name) return &k;
    return nullptr;
}

std::optional<int> integerOf(const Token& t) {
    return t.quoted ? std::nullopt : wholeNumber(t.raw);
}
bool isInteger(const Token& t) {
    return integerOf(t).has_value();
}
int toInt(const Token& t) {
    return *integerOf(t);
}

std::optional<double> numberOf(const Token& t) {
    return t.quoted ? std::nullopt : decimalNumber(t.raw);
}
bool isNumber(const Token& t) {
    return numberOf(t).has_value();
}
// A number a command carries on: infinity from an overlong literal is refused here.
double finiteNumber(const Token& t, const char* what) {
    double v = *numberOf(t);
    if (!std::isfinite(v))
        throw ScriptError(std::string(what) + " takes a number of double's range");
    return v;
}

int framesFor(const Token& t, const char* what) {
    if (!isNumber(t))
        throw ScriptError(std::string(what) + " must be a number of seconds, got " + t.raw);
    double s = *numberOf(t);
    if (s < 0) throw ScriptError(std::string(what) + " cannot be negative");
    if (s > kMaxSeconds) throw ScriptError(std::string(what) + " is longer than a day");
    return static_cast<int>(std::lround(s * 60));
}

void arity(const std::vector<Token>& t, size_t n, const Keyword& k) {
    if (t.size() != n) throw ScriptError("expected: " + std::string(k.usage));
}

void checkMethod(const std::string& method) {
    std::vector<std::string> all;
    for (auto& [name, t] : eng::TypeRegistry::instance().all())
        for (auto& [m, fn] : t->methods) {
            if (m == method) return;
            all.push_back(m);
        }
    auto close = similarNames(method, all);
    throw ScriptError("no component type has a method '" + method + "'" +
                      (close.empty() ? "" : "; did you mean " + quotedList(close) + "?"));
}

Command parseLine(const std::vector<Token>& t) {
    Command c;
    const Keyword* k = t[0].quoted ? nullptr : keyword(t[0].raw);
    if (!k) {
        std::vector<std::string> names;
        for (auto& kw : kKeywords)
            names.push_back(kw.name);
        auto close = similarNames(t[0].text, names, 3);
        throw ScriptError("unknown command '" + t[0].text + "'" +
                          (close.empty() ? "" : "; did you mean " + quotedList(close) + "?"));
    }
    c.kind = k->kind;
    std::vector<Token> args(t.begin() + 1, t.end());
    switch (c.kind) {
    case Kind::Profile:
        arity(t, 2, *k);
        if (args[0].quoted || (args[0].raw != "family" && args[0].raw != "default"))
            throw ScriptError("profile takes family or default, got " + args[0].raw);
        c.key = args[0].raw == "default" ? "" : args[0].raw;
        break;
    case Kind::Seed: {
        arity(t, 2, *k);
        auto seed = args[0].quoted ? std::nullopt : unsignedNumber(args[0].raw);
        if (!seed) throw ScriptError("seed takes a whole number of at least 0, got " + args[0].raw);
        c.seed = *seed;
        break;
    }
    case Kind::Pref:
        arity(t, 4, *k);
        if (args[1].raw != "=") throw ScriptError("expected: " + std::string(k->usage));
        c.key = args[0].text;
        if (c.key.empty()) throw ScriptError("pref needs a key");
        if (isInteger(args[2]))
            c.pref = toInt(args[2]);
        else if (args[2].quoted)
            c.pref = args[2].text;
        else
            throw ScriptError("pref takes a whole number or \"text\", got " + args[2].raw);
        break;
    case Kind::Start:
        if (t.size() > 2) throw ScriptError("expected: " + std::string(k->usage));
        if (t.size() == 2) {
            if (!isInteger(args[0]) || args[0].raw[0] == '-')
                throw ScriptError("start takes a scene build index, got " + args[0].raw);
            c.index = toInt(args[0]);
        }
        break;
    case Kind::Wait:
        arity(t, 2, *k);
        c.frames = framesFor(args[0], "wait");
        break;
    case Kind::Frames:
        arity(t, 2, *k);
        if (!isInteger(args[0]) || args[0].raw[0] == '-')
            throw ScriptError("frames takes a whole number of at least 0, got " + args[0].raw);
        c.frames = toInt(args[0]);
        if (c.frames > kMaxSeconds * 60) throw ScriptError("frames is more than a day of frames");
        break;
    case Kind::Until: {
        c.frames = 30 * 60;
        if (args.size() >= 3 && !args[args.size() - 2].quoted &&
            args[args.size() - 2].raw == "within") {
            c.frames = framesFor(args.back(), "within");
            args.resize(args.size() - 2);
        }
        c.expr = parseExpr(args);
        break;
    }
    case Kind::Tap:
        if (t.size() == 3 && args[1].raw == "blocked") {
            c.blocked = true;
            c.objs.push_back(parseObjQuery(args[0].text));
            break;
        }
        [[fallthrough]];
    case Kind::Down:
    case Kind::Move:
    case Kind::Click:
        arity(t, 2, *k);
        c.objs.push_back(parseObjQuery(args[0].text));
        break;
    case Kind::Drag:
        if ((t.size() != 4 && t.size() != 6) || args[1].raw != "to" ||
            (t.size() == 6 && args[3].raw != "in"))
            throw ScriptError("expected: " + std::string(k->usage));
        c.objs.push_back(parseObjQuery(args[0].text));
        c.objs.push_back(parseObjQuery(args[2].text));
        c.frames = t.size() == 6 ? framesFor(args[4], "drag time") : 30;
        break;
    case Kind::Up:
        arity(t, 1, *k);
        break;
    case Kind::Swipe:
        arity(t, 2, *k);
        c.key = args[0].raw;
        if (c.key != "left" && c.key != "right" && c.key != "up" && c.key != "down")
            throw ScriptError("swipe takes left, right, up or down, got " + args[0].raw);
        break;
    case Kind::KeyBack:
        if (t.size() != 2 || args[0].raw != "back") throw ScriptError("expected: key back");
        break;
    case Kind::DeviceLost:
        if (t.size() != 2 || args[0].raw != "lost") throw ScriptError("expected: device lost");
        break;
    case Kind::Gate:
        arity(t, 2, *k);
        c.key = args[0].raw;
        if (c.key != "pass" && c.key != "fail")
            throw ScriptError("gate takes pass or fail, got " + args[0].raw);
        break;
    case Kind::Send:
        if (t.size() != 3 && t.size() != 4) throw ScriptError("expected: " + std::string(k->usage));
        c.objs.push_back(parseObjQuery(args[0].text));
        c.key = args[1].text;
        checkMethod(c.key);
        if (t.size() == 4) {
            if (isInteger(args[2]))
                c.arg = toInt(args[2]);
            else if (isNumber(args[2])) {
                double v = finiteNumber(args[2], "send");
                if (std::fabs(v) > std::numeric_limits<float>::max())
                    throw ScriptError("send takes a number of float's range, got " + args[2].raw);
                c.arg = static_cast<float>(v);
            } else if (args[2].quoted)
                c.arg = args[2].text;
            else
                throw ScriptError("send takes a number or \"text\" argument, got " + args[2].raw);
        }
        break;
    case Kind::Set:
        if (t.size() != 4 || args[1].raw != "=")
            throw ScriptError("expected: " + std::string(k->usage));
        c.target = parseValue(args[0]);
        if (!c.target.settable())
            throw ScriptError(args[0].raw +
                              " cannot be set; settable: gm.FIELD, static.CLASS.FIELD, pref.KEY, "
                              "prefstr.KEY, timescale, OBJ.activeSelf, OBJ.pos.x, OBJ.lpos.x, "
                              "OBJ.scale.x, OBJ.rot.z (and .y/.z), OBJ.sprite, OBJ.order, "
                              "OBJ.alpha, OBJ.text, OBJ.fill, OBJ.COMPONENT.enabled, "
                              "OBJ.COMPONENT.FIELD");
        c.value = parseValue(args[2]);
        break;
    case Kind::Expect:
    case Kind::Print:
        c.expr = parseExpr(args);
        break;
    case Kind::Online:
        arity(t, 2, *k);
        if (args[0].raw != "on" && args[0].raw != "off")
            throw ScriptError("online takes on or off, got " + args[0].raw);
        c.on = args[0].raw == "on";
        break;
    case Kind::Ping:
        arity(t, 2, *k);
        if (args[0].raw == "timeout") {
            c.frames = -1;
        } else {
            if (!isInteger(args[0]) || args[0].raw[0] == '-')
                throw ScriptError("ping takes a reply time in ms or timeout, got " + args[0].raw);
            c.frames = toInt(args[0]);
        }
        break;
    case Kind::Remote:
        arity(t, 4, *k);
        if (args[1].raw != "=") throw ScriptError("expected: " + std::string(k->usage));
        c.key = args[0].text;
        if (c.key.empty()) throw ScriptError("remote needs a key");
        if (args[2].quoted)
            c.pref = args[2].text;
        else if (args[2].raw == "true" || args[2].raw == "false")
            c.pref = args[2].raw == "true";
        else if (isInteger(args[2]))
            c.pref = toInt(args[2]);
        else if (isNumber(args[2]))
            c.pref = finiteNumber(args[2], "remote");
        else
            throw ScriptError("remote takes a number, true, false or \"text\", got " + args[2].raw);
        break;
    case Kind::AdNet: {
        arity(t, 4, *k);
        if (args[0].quoted || args[0].raw.size() != 1 || args[0].raw[0] < 'A' ||
            args[0].raw[0] > 'D')
            throw ScriptError("adnet takes a network A, B, C or D, got " + args[0].raw);
        c.key = args[0].raw;
        c.field = args[1].raw;
        c.setting = args[2].raw;
        if (c.field == "outcome") {
            if (c.setting != "complete" && c.setting != "skip" && c.setting != "closeearly" &&
                c.setting != "fail")
                throw ScriptError("adnet outcome takes complete, skip, closeearly or fail, got " +
                                  c.setting);
        } else if (c.field == "interstitial" || c.field == "rewarded" || c.field == "banner") {
            if (c.setting != "ready" && c.setting != "empty")
                throw ScriptError("adnet " + c.field + " takes ready or empty, got " + c.setting);
        } else {
            throw ScriptError("adnet takes interstitial, rewarded, banner or outcome, got " +
                              c.field);
        }
        break;
    }
    case Kind::AdEvent:
        arity(t, 3, *k);
        if (args[0].raw != "C")
            throw ScriptError("adevent sends network C's text events: adevent C \"TEXT\"");
        if (!args[1].quoted) throw ScriptError("adevent takes the event as \"TEXT\"");
        c.key = args[1].text;
        break;
    case Kind::Screenshot:
        if (t.size() == 3 && !args[0].quoted && args[0].raw == "window") {
            c.shown = true;
            c.key = args[1].text;
            if (c.key.empty()) throw ScriptError("screenshot needs a file name");
            break;
        }
        [[fallthrough]];
    case Kind::Dump:
        arity(t, 2, *k);
        c.key = args[0].text;
        if (c.key.empty()) throw ScriptError(std::string(k->name) + " needs a file name");
        break;
    case Kind::Window: {
        arity(t, 3, *k);
        int size[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            if (!isInteger(args[i]) || toInt(args[i]) < kMinWindow || toInt(args[i]) > kMaxWindow)
                throw ScriptError("window takes a width and a height of " +
                                  std::to_string(kMinWindow) + " to " + std::to_string(kMaxWindow) +
                                  " pixels, got " + args[i].raw);
            size[i] = toInt(args[i]);
        }
        c.width = size[0];
        c.height = size[1];
        break;
    }
    }
    return c;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

} // namespace

std::vector<Command> parseScript(const std::string& text) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // Shown with the NUL spelled out: the terminal would hide it, and the line with it.
        if (const size_t nul = raw.find('\0'); nul != std::string::npos) {
            std::string shown = raw;
            for (size_t at; (at = shown.find('\0')) != std::string::npos;)
                shown.replace(at, 1, "\\0");
            throw MalformedLine(line, trim(shown),
                                "the line holds a NUL byte (column " + std::to_string(nul + 1) +
                                    ")");
        }
        std::string s = trim(raw);
        if (s.empty() || s[0] == '#') continue;
        try {
            Command c = parseLine(splitLine(s));
            c.line = line;
            c.text = s;
            out.push_back(std::move(c));
        } catch (const ScriptError& e) {
            throw MalformedLine(line, s, e.what());
        }
    }
    // seed and pref set up the next start; everything else needs a running game.
    bool started = false;
    for (size_t i = 0; i < out.size(); ++i) {
        const Command& c = out[i];
        if (c.kind == Kind::Start) {
            started = true;
        } else if (c.kind == Kind::Window || c.kind == Kind::Profile) {
            // Sets up the next start (window: the running game too): allowed anywhere.
        } else if (c.kind == Kind::Seed || c.kind == Kind::Pref) {
            bool later = false;
            for (size_t j = i + 1; j < out.size() && !later; ++j)
                later = out[j].kind == Kind::Start;
            if (!later)
                throw MalformedLine(c.line, c.text,
                                    "seed and pref set up the game before it starts: put them "
                                    "before a start");
        } else if (!started) {
            throw MalformedLine(c.line, c.text, "the game is not running yet: start it first");
        }
    }
    return out;
}

} // namespace driver
