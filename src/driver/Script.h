#pragma once
// A script parsed whole before it runs, so a malformed line stops it before the game starts.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "driver/CommandRow.h"
#include "eng/core/result.h"

namespace driver {

/// One command of a script, with where it was written.
struct Command {
    const CommandRow* row = nullptr;
    std::string file; ///< the script file it stands in (an included one's own name)
    int line = 0;     ///< its line there
    std::string text; ///< the line as it runs (names of a for block put in), trimmed
    std::any payload; ///< the command's own arguments, the type its row reads

    template <class P> const P& args() const { return std::any_cast<const P&>(payload); }
    /// How a failure names this command.
    std::string failure() const { return row->failure ? row->failure(*this) : text; }
};

/// Reads a script file by name: its text, or why not.
using ScriptReader = std::function<eng::Result<std::string>(const std::string& file)>;
/// Reads files from the file system.
eng::Result<std::string> readScriptFile(const std::string& file);

/// Parses a whole script named `name`, its included files read by `read` (named relative to
/// the file that includes them) and its for blocks written out; throws MalformedLine.
std::vector<Command> parseScript(const std::string& text, const std::string& name = "script",
                                 const ScriptReader& read = readScriptFile);

} // namespace driver
