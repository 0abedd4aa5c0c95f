/*
 * Parses and runs the commands that prepare a game or its surroundings: seed, settings, profile,
 * window, start, network, remote values and ads. Each parse checks its words and returns a filled
 * command, throwing ScriptError on a bad one, so run can use the fields without checking again.
 * Some runs only store a value in ScriptRun for boot to apply at the next start. Others act on the
 * current engine and therefore need a start before them.
 */
#include "driver/SetupCommands.h"

#include "driver/ScriptError.h"
#include "driver/ScriptParserNumbers.h"
#include "driver/ScriptRun.h"
#include "eng/services/ads/ad_networks.h"
#include "eng/services/engine.h"
#include "eng/services/net/network.h"
#include "eng/services/remote_config.h"

namespace driver {

namespace {
constexpr int kMinWindow = 16, kMaxWindow = 8192; // pixels a side
} // namespace

SeedCmd SeedCmd::parse(const CommandLine& l) {
    // The count includes the command name, here and in the other commands. It has to come before
    // args is indexed.
    l.arity(2);
    auto seed = l.args[0].quoted ? std::nullopt : unsignedNumber(l.args[0].raw);
    if (!seed) throw ScriptError("seed takes a whole number of at least 0, got " + l.args[0].raw);
    return {*seed};
}
void SeedCmd::run(ScriptRun& r) const {
    // Boot uses the seed once and clears it, so a second start needs its own seed command.
    r.setSeed(seed);
}

PrefCmd PrefCmd::parse(const CommandLine& l) {
    l.arity(4);
    // Compares the raw word, so an equals sign in quotes does not count.
    if (l.args[1].raw != "=") l.usageError();
    PrefCmd c;
    c.key = l.args[0].text;
    if (c.key.empty()) throw ScriptError("pref needs a key");
    // Quotes decide the type: 5 is stored as a number and "5" as text. Boot reads whatever is not
    // a string as an int, so no other type may be added here alone.
    if (auto n = integerOf(l.args[2]))
        c.value = *n;
    else if (l.args[2].quoted)
        c.value = l.args[2].text;
    else
        throw ScriptError("pref takes a whole number or \"text\", got " + l.args[2].raw);
    return c;
}
void PrefCmd::run(ScriptRun& r) const {
    r.addPref(key, value);
}

StartCmd StartCmd::parse(const CommandLine& l) {
    if (l.words.size() > 2) l.usageError();
    // A bare start means scene 0.
    if (l.words.size() < 2) return {0};
    auto index = integerOf(l.args[0]);
    // The minus test is needed for -0, which reads as a valid 0. An index past the last scene
    // passes here and is refused by boot, which has the build list.
    if (!index || l.args[0].raw[0] == '-')
        throw ScriptError("start takes a scene build index, got " + l.args[0].raw);
    return {*index};
}
Steps StartCmd::run(ScriptRun& r) const {
    co_await r.boot(index);
}

ProfileCmd ProfileCmd::parse(const CommandLine& l) {
    l.arity(2);
    const Token& a = l.args[0];
    if (a.quoted || (a.raw != "family" && a.raw != "default"))
        throw ScriptError("profile takes family or default, got " + a.raw);
    return {a.raw == "default" ? "" : a.raw};
}
void ProfileCmd::run(ScriptRun& r) const {
    // Changes the options that every later start copies, so unlike a seed it stays until the next
    // profile command. A running game is not touched.
    r.setProfile(profile);
}

WindowCmd WindowCmd::parse(const CommandLine& l) {
    l.arity(3);
    int size[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        auto n = integerOf(l.args[i]);
        // Both limits are allowed: 16 and 8192 pass, 15 and 8193 do not.
        if (!n || *n < kMinWindow || *n > kMaxWindow)
            throw ScriptError("window takes a width and a height of " + std::to_string(kMinWindow) +
                              " to " + std::to_string(kMaxWindow) + " pixels, got " +
                              l.args[i].raw);
        size[i] = *n;
    }
    return {size[0], size[1]};
}
void WindowCmd::run(ScriptRun& r) const {
    // Resizes the running game, if there is one, and is remembered for later starts.
    r.setWindow(width, height);
}

DeviceLostCmd DeviceLostCmd::parse(const CommandLine& l) {
    if (l.words.size() != 2 || l.args[0].raw != "lost") throw ScriptError("expected: device lost");
    return {};
}
void DeviceLostCmd::run(ScriptRun& r) const {
    // Uses the engine that boot creates, so it must follow a start.
    r.engine().backend().loseDevice();
}

OnlineCmd OnlineCmd::parse(const CommandLine& l) {
    l.arity(2);
    if (l.args[0].raw != "on" && l.args[0].raw != "off")
        throw ScriptError("online takes on or off, got " + l.args[0].raw);
    return {l.args[0].raw == "on"};
}
void OnlineCmd::run(ScriptRun& r) const {
    // Reaches only the current engine; ScriptRun keeps no copy to apply at a later start.
    r.engine().network().setReachable(on);
}

PingCmd PingCmd::parse(const CommandLine& l) {
    l.arity(2);
    // No value stands for a ping that times out, which keeps it apart from 0, a valid reply time.
    if (l.args[0].raw == "timeout") return {std::nullopt};
    auto ms = integerOf(l.args[0]);
    if (!ms || l.args[0].raw[0] == '-')
        throw ScriptError("ping takes a reply time in ms or timeout, got " + l.args[0].raw);
    return {*ms};
}
void PingCmd::run(ScriptRun& r) const {
    r.engine().network().queuePing(replyMs);
}

RemoteCmd RemoteCmd::parse(const CommandLine& l) {
    l.arity(4);
    if (l.args[1].raw != "=") l.usageError();
    RemoteCmd c;
    c.key = l.args[0].text;
    if (c.key.empty()) throw ScriptError("remote needs a key");
    const Token& v = l.args[2];
    // The order of these tests sets the type. Quoted "true" stays text, 5 is an int, and 5.0 is a
    // double. 3000000000 is past int's range and so becomes a double too. 1e999 reads as infinity,
    // which finiteNumber refuses.
    if (v.quoted)
        c.value = v.text;
    else if (v.raw == "true" || v.raw == "false")
        c.value = v.raw == "true";
    else if (auto n = integerOf(v))
        c.value = *n;
    else if (numberOf(v))
        c.value = finiteNumber(v, "remote");
    else
        throw ScriptError("remote takes a number, true, false or \"text\", got " + v.raw);
    return c;
}
void RemoteCmd::run(ScriptRun& r) const {
    r.engine().remoteConfig().set(key, value);
}

AdNetCmd AdNetCmd::parse(const CommandLine& l) {
    l.arity(4);
    const Token& net = l.args[0];
    if (net.quoted || net.raw.size() != 1 || net.raw[0] < 'A' || net.raw[0] > 'D')
        throw ScriptError("adnet takes a network A, B, C or D, got " + net.raw);
    // Both words are kept raw, so a quoted setting matches none of the names below and is refused.
    AdNetCmd c{net.raw[0], l.args[1].raw, l.args[2].raw};
    if (c.what == "outcome") {
        if (c.setting != "complete" && c.setting != "skip" && c.setting != "closeearly" &&
            c.setting != "fail")
            throw ScriptError("adnet outcome takes complete, skip, closeearly or fail, got " +
                              c.setting);
    } else if (c.what == "interstitial" || c.what == "rewarded" || c.what == "banner") {
        if (c.setting != "ready" && c.setting != "empty")
            throw ScriptError("adnet " + c.what + " takes ready or empty, got " + c.setting);
    } else {
        throw ScriptError("adnet takes interstitial, rewarded, banner or outcome, got " + c.what);
    }
    return c;
}
void AdNetCmd::run(ScriptRun& r) const {
    // Boot turns off every ad kind on all four networks, so an ad is there only after a ready
    // command that follows the start.
    eng::ads::AdSimulator& sim = *r.engine().ads().simulator(net);
    if (what == "outcome") {
        eng::ads::Outcome o;
        // The results of parseOutcome and parseKind are not tested: they rely on parse having
        // limited the words. A new word has to be accepted there and be known to these converters.
        eng::ads::parseOutcome(setting, o);
        sim.setNextOutcome(o);
    } else {
        eng::ads::AdKind k;
        eng::ads::parseKind(what, k);
        sim.setFill(k, setting == "ready");
    }
}

AdEventCmd AdEventCmd::parse(const CommandLine& l) {
    l.arity(3);
    if (l.args[0].raw != "C")
        throw ScriptError("adevent sends network C's text events: adevent C \"TEXT\"");
    if (!l.args[1].quoted) throw ScriptError("adevent takes the event as \"TEXT\"");
    // Passes on the text with its quotes removed and escapes resolved: "a \"b\"" is sent as a "b".
    // The network is not stored, since C is the only one accepted.
    return {l.args[1].text};
}
void AdEventCmd::run(ScriptRun& r) const {
    r.engine().ads().c().emit(text);
}

} // namespace driver
