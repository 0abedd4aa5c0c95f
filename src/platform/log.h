#pragma once
// Engine log: typed entries to stderr, one replaceable callback slot and internal listeners.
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

namespace log {
/// Writes an entry to stderr (unless quiet), the callback slot and every listener.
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
/// Stops echoing to stderr below the given type (tests keep the console readable).
void setStderrLevel(LogType minimum);
} // namespace log

} // namespace eng
