/*
 * Sends each log entry to stderr when its type reaches a minimum, then to the listeners in id
 * order and last to the single callback. The functions share one LogState, built on first use, so
 * logging also works from other files' static initialisers. While an entry is being delivered, a
 * nested write still reaches stderr but goes no further.
 */
#include "platform/log.h"

#include <cstdio>
#include <map>

namespace eng {

const char* logTypeName(LogType t) {
    switch (t) {
    case LogType::Log:
        return "log";
    case LogType::Warning:
        return "warning";
    case LogType::Error:
        return "error";
    case LogType::Exception:
        return "exception";
    case LogType::Assert:
        return "assert";
    }
    return "log";
}

namespace {
struct LogState {
    LogCallback callback;
    std::map<int, LogCallback> listeners;
    int nextId = 1;
    LogType stderrMin = LogType::Log;
    bool inCallback = false;
};
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

namespace log {

void write(LogType type, std::string_view message, std::string_view trace) {
    auto& s = state();
    // Relies on the order of the enum: with a minimum of Error, Log and Warning stay quiet while
    // Error, Exception and Assert print.
    if (static_cast<int>(type) >= static_cast<int>(s.stderrMin)) {
        // The length is passed explicitly because a string_view need not end in a null byte.
        std::fprintf(stderr, "[%s] %.*s\n", logTypeName(type), static_cast<int>(message.size()),
                     message.data());
        if (!trace.empty())
            std::fprintf(stderr, "    at %.*s\n", static_cast<int>(trace.size()), trace.data());
    }
    // A callback that logs must not recurse into itself.
    if (s.inCallback) return;
    s.inCallback = true;
    LogEntry e{type, std::string(message), std::string(trace)};
    for (auto& [id, l] : s.listeners)
        l(e);
    if (s.callback) {
        try {
            s.callback(e);
        } catch (...) {
        }
    }
    s.inCallback = false;
}

void setCallback(LogCallback cb) {
    state().callback = std::move(cb);
}
int addListener(LogCallback cb) {
    auto& s = state();
    s.listeners[s.nextId] = std::move(cb);
    return s.nextId++;
}
void removeListener(int id) {
    state().listeners.erase(id);
}
void setStderrLevel(LogType minimum) {
    state().stderrMin = minimum;
}

} // namespace log
} // namespace eng
