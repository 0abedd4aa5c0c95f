#pragma once
// The two ways a script run stops early: the script itself is malformed (exit 2), or the game
// did not do what it expected (exit 1).
#include <stdexcept>
#include <string>

namespace driver {

/// A line that cannot be run as written; `what()` says why.
class ScriptError : public std::runtime_error {
  public:
    explicit ScriptError(const std::string& why) : std::runtime_error(why) {}
};

/// A check or an action that failed against the running game; `what()` holds the details.
class RunFailure : public std::runtime_error {
  public:
    explicit RunFailure(const std::string& why) : std::runtime_error(why) {}
};

} // namespace driver

namespace driver {

/// A malformed script line: the file and line it is on and why it cannot run.
class MalformedLine : public ScriptError {
  public:
    MalformedLine(std::string file, int line, std::string source, const std::string& why)
        : ScriptError(why), file(std::move(file)), line(line), source(std::move(source)) {}
    std::string file;
    int line;
    std::string source;
};

} // namespace driver
