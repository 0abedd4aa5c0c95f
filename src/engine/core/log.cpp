#include "eng/core/log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
    int runFile = -1;
    size_t runLinesLost = 0; // not written for want of space, since the last line that was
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

// Text from outside (a server's answer, a file name, a stored value) must not start a line of
// its own or steer a terminal: every control character is written as an escape. C1 controls
// and the Unicode line separators count too, since some viewers break lines at them.
std::string escapeControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto hexByte = [&](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            hexByte(c);
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) { // U+0080..U+009F
            hexByte(c);
            hexByte(next);
            ++i;
        } else if (c == 0xe2 && next == 0x80 && i + 2 < text.size() &&
                   (text[i + 2] == '\xa8' || text[i + 2] == '\xa9')) { // U+2028, U+2029
            hexByte(c);
            hexByte(next);
            hexByte(static_cast<unsigned char>(text[i + 2]));
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string stamped(const std::string& text) {
    char stamp[16] = "";
    std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now))
        std::strftime(stamp, sizeof stamp, "%H:%M:%S ", local);
    return stamp + text;
}

// Written straight to the file, no buffer in between: a crash right after must not lose the
// line that explains it, and on a full disk every byte that fits stays.
bool writeAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// "(N" and the rest, built by appending: GCC 12 misreads the insert that a `"(" + temporary`
// becomes as an unbounded copy (-Wstringop-overflow at -O3).
std::string counted(size_t n, const char* rest) {
    std::string out = "(";
    out += std::to_string(n);
    return out += rest;
}

void writeRunFile(LogState& s, const std::string& line) {
    if (s.runLinesLost > 0 &&
        writeAll(s.runFile, counted(s.runLinesLost, " lines not written: the disk was full)\n")))
        s.runLinesLost = 0;
    if (s.runLinesLost > 0 || !writeAll(s.runFile, line + "\n")) ++s.runLinesLost;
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
    if (s.runFile >= 0)
        writeRunFile(s, stamped(text));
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

void write(LogType type, std::string_view rawMessage, std::string_view rawTrace) {
    const std::string message = escapeControls(rawMessage);
    const std::string trace = escapeControls(rawTrace);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    bool toConsole = static_cast<int>(type) >= static_cast<int>(s.stderrMin);
    std::string line = "[";
    line += logTypeName(type);
    line += "] ";
    line += message;
    line += '\n';
    line += trace;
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
    LogEntry e{type, message, trace};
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
    // A log a full disk kept empty says nothing: the one before it stays the previous run's.
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec) {
        std::filesystem::rename(path, previousPath, ec);
        if (ec)
            warning("LOG: cannot keep the previous run's log as " + previousPath + ": " +
                    ec.message());
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error("LOG: cannot write the run's log " + path + ": " + std::strerror(errno));
        return false;
    }
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.runFile = fd;
    s.runLinesLost = 0;
    if (s.earlyDropped > 0) writeRunFile(s, counted(s.earlyDropped, " earlier lines not kept)"));
    for (const auto& line : s.early)
        writeRunFile(s, line);
    s.early.clear();
    s.earlyDropped = 0;
    return true;
}

void closeRunFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    endRepeats(s);
    s.lastLine.clear();
    if (s.runFile >= 0) ::close(s.runFile);
    s.runFile = -1;
}

} // namespace log
} // namespace eng
