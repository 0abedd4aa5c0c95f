#pragma once
// Engine log: typed entries to the console (stderr, or the platform's log once a backend routes
// them there), to the run's log file, one replaceable callback slot and internal listeners.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogType { Log, Warning, Error, Exception, Assert };

/// Name of a log type as printed ("log", "warning", ...).
const char* logTypeName(LogType t);

struct LogEntry {
    LogType type;
    std::string message;
    std::string trace; ///< where it happened (component, handler, routine); may be empty
};

using LogCallback = std::function<void(const LogEntry&)>;
/// Writes one console line (`text` may hold a second, indented "at ..." line).
using ConsoleWriter = std::function<void(LogType type, const std::string& text)>;

namespace log {
/// Writes an entry to the console (unless quiet), the run file, the callback slot and every
/// listener.
void write(LogType type, std::string_view message, std::string_view trace = {});
inline void info(std::string_view m) {
    write(LogType::Log, m);
}
inline void warning(std::string_view m) {
    write(LogType::Warning, m);
}
inline void error(std::string_view m) {
    write(LogType::Error, m);
}
/// Replaces the single game-facing callback (pass {} to clear it).
void setCallback(LogCallback cb);
/// Adds an internal listener; returns an id for removeListener.
int addListener(LogCallback cb);
void removeListener(int id);
/// Stops echoing to the console below the given type (tests keep the console readable).
void setStderrLevel(LogType minimum);
/// Replaces where console lines go; {} goes back to stderr.
void setConsole(ConsoleWriter writer);
/// The running engine's frame, which every console and run-file line starts with
/// ("frame 12: [log] ..."), so a line can be matched to the frame of a repeated run.
void setFrame(std::uint64_t frame);
/// Keeps every entry, whatever its type, in the file `path` as well, flushed per entry. The
/// file starts with the last entries written while no run file was open (the backend's, before
/// the engine opened it). An existing file there is first moved to `previousPath` (replacing that
/// one). False, with the reason logged, when the file cannot be written; the log goes on
/// without it.
bool openRunFile(const std::string& path, const std::string& previousPath);
/// Stops writing the run file (also when another one is opened).
void closeRunFile();
} // namespace log

} // namespace eng
