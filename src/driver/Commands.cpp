// The table of the script language's commands: the one place a command is named.
#include <concepts>
#include <utility>

#include "driver/CheckCommands.h"
#include "driver/CommandRow.h"
#include "driver/InputCommands.h"
#include "driver/Script.h"
#include "driver/ScriptError.h"
#include "driver/SetupCommands.h"

namespace driver {

namespace {

// Builds the table row for one command type by wrapping P's static parse and its run in
// captureless lambdas, so commands of unrelated types fit one array. The parsed arguments travel
// as a std::any and are read back through args<P>, so both lambdas must name the same P.
template <class P>
constexpr CommandRow row(const char* name, const char* usage, Phase phase = Phase::Running) {
    // All three callbacks start as null. parse and run are filled for each P, but failure stays
    // null when P has none, so a caller must test it first.
    CommandRow r{name, usage, phase, nullptr, nullptr, nullptr};
    r.parse = [](const CommandLine& l) -> std::any { return P::parse(l); };
    // The return type of P's run picks the wrapper: a run that yields Steps is passed on as it is,
    // any other is wrapped in a coroutine.
    if constexpr (std::same_as<decltype(std::declval<const P&>().run(std::declval<ScriptRun&>())),
                               Steps>)
        r.run = [](ScriptRun& run, const Command& c) { return c.args<P>().run(run); };
    else
        r.run = [](ScriptRun& run, const Command& c) -> Steps {
            // The coroutine keeps run and c as references, so both must outlive the Steps it
            // returns.
            c.args<P>().run(run);
            // Makes the lambda a coroutine, so a plain run still ends as a finished Steps.
            co_return;
        };
    if constexpr (requires(const P& p) {
                      { p.failure() } -> std::convertible_to<std::string>;
                  })
        r.failure = [](const Command& c) { return c.args<P>().failure(); };
    return r;
}

// In this order "did you mean" offers the commands.
const CommandRow kCommands[] = {
    row<SeedCmd>("seed", "seed N", Phase::BeforeStart),
    row<PrefCmd>("pref", "pref KEY = INT  or  pref KEY = \"TEXT\"", Phase::BeforeStart),
    row<StartCmd>("start", "start [INDEX]", Phase::Start),
    row<WaitCmd>("wait", "wait SECONDS"),
    row<FramesCmd>("frames", "frames N"),
    row<UntilCmd>("until", "until EXPR [within SECONDS]"),
    row<TapCmd>("tap", "tap OBJ [blocked]"),
    row<DragCmd>("drag", "drag OBJ to OBJ [in SECONDS]"),
    row<DownCmd>("down", "down OBJ"),
    row<MoveCmd>("move", "move OBJ"),
    row<UpCmd>("up", "up"),
    row<SwipeCmd>("swipe", "swipe left|right|up|down"),
    row<KeyBackCmd>("key", "key back"),
    row<ClickCmd>("click", "click OBJ"),
    row<SendCmd>("send", "send OBJ METHOD [INT | NUMBER | \"TEXT\"]"),
    row<SetCmd>("set", "set TARGET = VALUE"),
    row<ExpectCmd>("expect", "expect EXPR"),
    row<PrintCmd>("print", "print EXPR"),
    row<ScreenshotCmd>("screenshot", "screenshot [window] FILE"),
    row<DumpCmd>("dump", "dump FILE"),
    row<GateCmd>("gate", "gate pass|fail"),
    row<WindowCmd>("window", "window WIDTH HEIGHT", Phase::Anywhere),
    row<OnlineCmd>("online", "online on|off"),
    row<PingCmd>("ping", "ping MS  or  ping timeout"),
    row<RemoteCmd>("remote", "remote KEY = INT | NUMBER | true | false | \"TEXT\""),
    row<AdNetCmd>("adnet", "adnet A|B|C|D interstitial|rewarded|banner ready|empty  or  adnet "
                           "A|B|C|D outcome complete|skip|closeearly|fail"),
    row<AdEventCmd>("adevent", "adevent C \"TEXT\""),
    row<DeviceLostCmd>("device", "device lost"),
    row<ProfileCmd>("profile", "profile family|default", Phase::Anywhere),
};

} // namespace

// Lets exactly n words through, so code after the call may index words 0 to n-1.
void CommandLine::arity(size_t n) const {
    if (words.size() != n) usageError();
}

// Always throws. The text comes from the table row: for wait it reads "expected: wait SECONDS".
void CommandLine::usageError() const {
    throw ScriptError("expected: " + std::string(row.usage));
}

// Matches the whole name, case included, and gives null for an unknown one. The pointer leads into
// the static table, so it stays valid and is not the caller's to free.
const CommandRow* findCommand(const std::string& name) {
    for (const CommandRow& r : kCommands)
        if (name == r.name) return &r;
    return nullptr;
}

std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const CommandRow& r : kCommands)
        names.emplace_back(r.name);
    return names;
}

} // namespace driver
