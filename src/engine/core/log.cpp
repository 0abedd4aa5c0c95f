#include "platform/log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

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
    // Recursive: a callback or listener may log, and that entry goes to the console and file.
    std::recursive_mutex mutex;
    LogCallback callback;
    std::map<int, LogCallback> listeners;
    int nextId = 1;
    LogType stderrMin = LogType::Log;
    ConsoleWriter console;
    std::FILE* runFile = nullptr;
    // Lines written while no run file is open (a backend reports before the engine opens its
    // file); the next run file starts with them, since the terminal no longer shows them all.
    std::deque<std::string> early;
    size_t earlyDropped = 0;
    bool inCallback = false;
    // The last line written, without its frame, and how many copies of it came right after: a
    // fault in a per-frame step would otherwise fill the file with one line.
    std::string lastLine;
    bool lastToConsole = false;
    size_t repeats = 0;
};
constexpr size_t kEarlyLinesKept = 256;
LogState& state() {
    static LogState s;
    return s;
}

// Read by any thread that logs; set by the main thread once a frame.
std::atomic<std::uint64_t> currentFrame{0};

std::string consoleText(LogType type, std::string_view message, std::string_view trace) {
    std::string text = "frame " + std::to_string(currentFrame.load(std::memory_order_relaxed)) +
                       ": [" + std::string(logTypeName(type)) + "] " + std::string(message);
    if (!trace.empty()) text += "\n    at " + std::string(trace);
    return text;
}

std::string stamped(const std::string& text) {
    char stamp[16] = "";
    std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now))
        std::strftime(stamp, sizeof stamp, "%H:%M:%S ", local);
    return stamp + text;
}

void writeRunFile(std::FILE* f, const std::string& line) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fflush(f); // a crash right after must not lose the line that explains it
}

void keepEarly(LogState& s, std::string line) {
    if (s.early.size() == kEarlyLinesKept) {
        s.early.pop_front();
        ++s.earlyDropped;
    }
    s.early.push_back(std::move(line));
}

void writeLine(LogState& s, LogType type, bool toConsole, const std::string& text) {
    if (toConsole) {
        if (s.console)
            s.console(type, text);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    if (s.runFile)
        writeRunFile(s.runFile, stamped(text));
    else
        keepEarly(s, stamped(text));
}

// Says how often the last line came again, once a different line comes (or the file closes).
void endRepeats(LogState& s) {
    if (s.repeats == 0) return;
    writeLine(s, LogType::Log, s.lastToConsole,
              "(repeated " + std::to_string(s.repeats) + " times)");
    s.repeats = 0;
}
} // namespace

namespace log {

void write(LogType type, std::string_view message, std::string_view trace) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    bool toConsole = static_cast<int>(type) >= static_cast<int>(s.stderrMin);
    std::string line = "[" + std::string(logTypeName(type)) + "] " + std::string(message) + "\n" +
                       std::string(trace);
    if (line == s.lastLine && toConsole == s.lastToConsole) {
        ++s.repeats;
    } else {
        endRepeats(s);
        s.lastLine = std::move(line);
        s.lastToConsole = toConsole;
        writeLine(s, type, toConsole, consoleText(type, message, trace));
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
        } catch (const std::exception& ex) {
            // Logging it would call the failing callback again: straight to the console.
            std::fprintf(stderr, "[error] LOG: the log callback failed: %s\n", ex.what());
        } catch (...) {
            std::fprintf(stderr, "[error] LOG: the log callback failed\n");
        }
    }
    s.inCallback = false;
}

void setCallback(LogCallback cb) {
    std::lock_guard lock(state().mutex);
    state().callback = std::move(cb);
}
int addListener(LogCallback cb) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners[s.nextId] = std::move(cb);
    return s.nextId++;
}
void removeListener(int id) {
    std::lock_guard lock(state().mutex);
    state().listeners.erase(id);
}
void setStderrLevel(LogType minimum) {
    std::lock_guard lock(state().mutex);
    state().stderrMin = minimum;
}
void setFrame(std::uint64_t frame) {
    currentFrame.store(frame, std::memory_order_relaxed);
}

void setConsole(ConsoleWriter writer) {
    std::lock_guard lock(state().mutex);
    state().console = std::move(writer);
}

bool openRunFile(const std::string& path, const std::string& previousPath) {
    closeRunFile();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::rename(path, previousPath, ec);
        if (ec)
            warning("LOG: cannot keep the previous run's log as " + previousPath + ": " +
                    ec.message());
    }
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error("LOG: cannot write the run's log " + path);
        return false;
    }
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.earlyDropped > 0)
        writeRunFile(f, "(" + std::to_string(s.earlyDropped) + " earlier lines not kept)");
    for (const auto& line : s.early)
        writeRunFile(f, line);
    s.early.clear();
    s.earlyDropped = 0;
    s.runFile = f;
    return true;
}

void closeRunFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    endRepeats(s);
    s.lastLine.clear();
    if (s.runFile) std::fclose(s.runFile);
    s.runFile = nullptr;
}

} // namespace log
} // namespace eng
