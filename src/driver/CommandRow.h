#pragma once
// The script language's commands as one table: a row per command with its name, its usage, when
// it may stand, how its line is read into the command's own arguments and how it runs. A new
// command is a payload type (its arguments, `static P parse(const CommandLine&)` and
// `void run(ScriptRun&) const`, or `Steps run(ScriptRun&) const` when it plays frames, optionally
// `std::string failure() const`) and a row in `Commands.cpp`.
#include <any>
#include <string>
#include <vector>

#include "driver/ScriptLexer.h"
#include "driver/Steps.h"

namespace driver {

class ScriptRun;
struct Command;
struct CommandRow;

/// Where a command may stand in a script.
enum class Phase {
    Running,     ///< needs a started game
    BeforeStart, ///< sets up the next start (seed, pref): a start must follow
    Anywhere,    ///< sets up the next start and the running game alike
    Start,       ///< starts the game
};

/// A line as its command's parse reads it.
struct CommandLine {
    const CommandRow& row;
    std::vector<Token> words; ///< the command word first
    std::vector<Token> args;  ///< the words after it

    /// Throws "expected: USAGE" unless the line has `n` words, the command's included.
    void arity(size_t n) const;
    /// Throws "expected: USAGE".
    [[noreturn]] void usageError() const;
};

struct CommandRow {
    const char* name;
    const char* usage;
    Phase phase;
    /// Reads the line into the command's arguments; throws ScriptError saying what is wrong.
    std::any (*parse)(const CommandLine& line);
    /// Runs the command, a frame a turn; throws RunFailure when the game does not do what it
    /// says.
    Steps (*run)(ScriptRun& run, const Command& c);
    /// How a failure names the command (the line as written, unless the command says more).
    std::string (*failure)(const Command& c);
};

/// The row of command word `name`, or null.
const CommandRow* findCommand(const std::string& name);
/// Every command word, in the table's order.
std::vector<std::string> commandNames();

} // namespace driver
