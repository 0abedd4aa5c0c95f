/*
 * Flattens a script into the command lines it runs and passes them to a callback one by one.
 * Expander::file cleans a text into lines and block walks them; forBlock calls block again for
 * each row of values, and include calls file again for the text it reads. Names travel down as
 * arguments, so those bound by a for block are gone after its end. The include chain and the step
 * count are shared by the whole expansion. Lines are emitted on the way, so an error may come
 * after earlier lines have already reached the callback.
 */
#include "driver/ScriptExpander.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "driver/ScriptError.h"
#include "driver/ScriptLexer.h"

namespace driver {

namespace {

// Counts the files open at once, the starting script among them, so 31 includes can nest below it.
constexpr size_t kMaxIncludeDepth = 32;
// Lines and block runs a script may come to: a for block inside a for block multiplies.
constexpr size_t kMaxSteps = 200'000;

// A written line of a file: trimmed, and why it cannot be read if it holds a NUL byte.
struct Written {
    // `bad` is empty for a readable line. Otherwise it holds the reason until expanded() throws it
    // with the file name, which writtenLines does not know.
    int line = 0;
    std::string text, bad;
};

using Names = std::vector<std::pair<std::string, std::string>>;

// Stripping \r lets files with Windows line ends read the same; a line of blanks alone comes back
// empty.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The lines that say something: no blank lines, no comments.
std::vector<Written> writtenLines(const std::string& text) {
    std::vector<Written> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are dropped, so the numbers match the file as
        // written.
        ++line;
        // Shown with the NUL spelled out: the terminal would hide it, and the line with it.
        if (const size_t nul = raw.find('\0'); nul != std::string::npos) {
            std::string shown = raw;
            for (size_t at; (at = shown.find('\0')) != std::string::npos;)
                shown.replace(at, 1, "\\0");
            // This comes before the comment test, so a NUL inside a comment is reported as well.
            // The column counts from 1 in the untrimmed line.
            out.push_back({line, trim(shown),
                           "the line holds a NUL byte (column " + std::to_string(nul + 1) + ")"});
            continue;
        }
        std::string s = trim(raw);
        if (!s.empty() && s[0] != '#') out.push_back({line, s, {}});
    }
    return out;
}

std::string firstWord(const std::string& s) {
    return s.substr(0, s.find_first_of(" \t"));
}

// Plain ASCII ranges keep names independent of the locale.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9');
}
bool isName(const std::string& s) {
    return !s.empty() && isNameStart(s[0]) && std::all_of(s.begin(), s.end(), isNameChar);
}

std::string nameList(const Names& names) {
    std::string s;
    for (auto& [n, v] : names)
        s += (s.empty() ? "$" : ", $") + n;
    return s;
}

// The line with each $NAME and ${NAME} replaced by its value and $$ by $.
std::string substitute(const std::string& s, const Names& names) {
    // A single pass: a value put in is not scanned again, so a $ inside it stays as it is. With x
    // = 3, "a${x}b$$" becomes "a3b$".
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '$' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        if (s[i + 1] == '$') {
            out += '$';
            ++i;
            continue;
        }
        std::string name;
        size_t next;
        if (s[i + 1] == '{') {
            size_t close = s.find('}', i + 2);
            if (close == std::string::npos) throw ScriptError("unterminated ${...}");
            name = s.substr(i + 2, close - i - 2);
            next = close + 1;
        } else if (isNameStart(s[i + 1])) {
            next = i + 1;
            while (next < s.size() && isNameChar(s[next]))
                ++next;
            name = s.substr(i + 1, next - i - 1);
        } else {
            // A $ that starts no name is ordinary text, so "$5" stays "$5".
            out += s[i];
            continue;
        }
        auto it = std::find_if(names.rbegin(), names.rend(),
                               [&](const auto& n) { return n.first == name; });
        if (it == names.rend())
            throw ScriptError("unknown name $" + name +
                              (names.empty() ? "; names come from a for block (write $$ for a $)"
                                             : "; the names here: " + nameList(names)));
        out += it->second;
        // The loop's own ++i then lands on `next`, the first character after the name.
        i = next - 1;
    }
    return out;
}

class Expander {
  public:
    Expander(const ScriptReader& read, const std::function<void(const SourceLine&)>& emit)
        : read_(read), emit_(emit) {}

    // The path is normalised so that two spellings of one file match in the cycle check. The names
    // are passed on, so an included file sees those of the for blocks around its include. A throw
    // skips the pop, which does no harm as the Expander is dropped with it.
    void file(const std::string& name, const std::string& text, const Names& names) {
        files_.push_back(std::filesystem::path(name).lexically_normal().generic_string());
        const std::vector<Written> lines = writtenLines(text);
        block(name, lines, 0, lines.size(), names);
        files_.pop_back();
    }

  private:
    // Bounds the work, not just the output: block lines, table rows and passes through a for body
    // count alike, so nested loops with empty bodies stop too. A for with 3 values on its line and
    // 2 commands costs 1 + 3 * (1 + 2) = 10 steps.
    void step(const std::string& file, const Written& w) {
        if (++steps_ > kMaxSteps)
            throw MalformedLine(file, w.line, w.text,
                                "the script comes to more than " + std::to_string(kMaxSteps) +
                                    " lines once its for blocks are written out");
    }

    // The line's text with the names put in, checked for a NUL byte.
    static std::string expanded(const std::string& file, const Written& w, const Names& names) {
        if (!w.bad.empty()) throw MalformedLine(file, w.line, w.text, w.bad);
        try {
            return substitute(w.text, names);
        } catch (const ScriptError& e) {
            throw MalformedLine(file, w.line, w.text, e.what());
        }
    }

    // Splits the line after names are put in, so a failure shows the text as it would run.
    static std::vector<Token> words(const std::string& file, const Written& w,
                                    const std::string& text) {
        try {
            return splitLine(text);
        } catch (const ScriptError& e) {
            throw MalformedLine(file, w.line, text, e.what());
        }
    }

    void block(const std::string& file, const std::vector<Written>& lines, size_t from, size_t to,
               const Names& names) {
        for (size_t i = from; i < to; ++i) {
            const Written& w = lines[i];
            step(file, w);
            // The keyword is read before names are put in, so a value cannot open or close a
            // block: a line "$c" with c = "for" is emitted as a command.
            const std::string word = firstWord(w.text);
            if (word == "for") {
                // Continues from the end line, which the loop's ++i then steps over.
                i = forBlock(file, lines, i, to, names);
            } else if (word == "end" || word == "do") {
                // forBlock consumes the do and end lines that belong to it, so one met here has no
                // block.
                throw MalformedLine(file, w.line, w.text,
                                    word + " without a for block before it (for NAME... in ...)");
            } else if (word == "include") {
                include(file, w, expanded(file, w, names), names);
            } else {
                const std::string text = expanded(file, w, names);
                // SourceLine holds references, and `text` dies after this call; a callback that
                // keeps the line must copy it.
                emit_({file, w.line, text});
            }
        }
    }

    void include(const std::string& file, const Written& w, const std::string& text,
                 const Names& names) {
        auto t = words(file, w, text);
        if (t.size() != 2 || t[0].quoted)
            throw MalformedLine(file, w.line, text, "expected: include FILE");
        std::filesystem::path p(t[1].text);
        if (t[1].text.empty()) throw MalformedLine(file, w.line, text, "include needs a file name");
        // Relative to the including file, not the working folder: "a/main.txt" including
        // "../lib/x.txt" reads "lib/x.txt".
        if (p.is_relative()) p = std::filesystem::path(file).parent_path() / p;
        const std::string target = p.lexically_normal().generic_string();
        // Just the files still open are searched, so including one file twice in a row is allowed.
        // The message lists the chain from the repeated file on, as "a -> b -> a".
        if (std::find(files_.begin(), files_.end(), target) != files_.end()) {
            std::string cycle;
            for (auto it = std::find(files_.begin(), files_.end(), target); it != files_.end();
                 ++it)
                cycle += *it + " -> ";
            throw MalformedLine(file, w.line, text, "include cycle: " + cycle + target);
        }
        if (files_.size() >= kMaxIncludeDepth)
            throw MalformedLine(file, w.line, text,
                                "includes nest deeper than " + std::to_string(kMaxIncludeDepth) +
                                    " files");
        auto body = read_(target);
        if (!body)
            throw MalformedLine(file, w.line, text,
                                "cannot include " + target + ": " + body.error().message);
        // The parameter `file` hides the method of that name, hence this->.
        this->file(target, *body, names);
    }

    // Runs the for block that starts at line `at`; returns the index of its end line.
    size_t forBlock(const std::string& file, const std::vector<Written>& lines, size_t at,
                    size_t to, const Names& outer) {
        const Written& head = lines[at];
        // Names from outer blocks are put in first, so an inner for can take its values from an
        // outer row.
        const std::string text = expanded(file, head, outer);
        auto fail = [&](const std::string& why) -> MalformedLine {
            return MalformedLine(file, head.line, text, why);
        };
        auto t = words(file, head, text);
        std::vector<std::string> names;
        size_t k = 1;
        // Stops at the first unquoted "in", leaving k on it, or at t.size() when there is none,
        // which is refused below.
        for (; k < t.size() && !(t[k].raw == "in" && !t[k].quoted); ++k) {
            if (!isName(t[k].raw))
                throw fail("for takes names of letters, digits and _, got " + t[k].raw);
            // Repeats and names of an enclosing block are both refused, so a name has one meaning
            // at any point.
            if (std::find(names.begin(), names.end(), t[k].raw) != names.end() ||
                std::any_of(outer.begin(), outer.end(),
                            [&](const auto& n) { return n.first == t[k].raw; }))
                throw fail("$" + t[k].raw + " is already a name here");
            names.push_back(t[k].raw);
        }
        if (names.empty() || k == t.size()) throw fail("expected: for NAME... in VALUE...");
        std::vector<std::string> values;
        size_t body = at + 1;
        // Values on the for line itself: "for a b in 1 2 3 4" makes two rows, while three values
        // leave a remainder and fail.
        if (k + 1 < t.size()) {
            for (size_t v = k + 1; v < t.size(); ++v)
                values.push_back(t[v].text);
            if (values.size() % names.size())
                throw fail("for takes its values in rows of " + std::to_string(names.size()) +
                           " (" + joinedNames(names) + "), got " + std::to_string(values.size()));
        } else {
            // A table: a row a line, up to "do".
            for (;; ++body) {
                // `to` is the limit of the enclosing block, so the table cannot run on past that
                // block's own end.
                if (body >= to) throw fail("for ... in: no do after its rows");
                const Written& r = lines[body];
                if (r.text == "do") break;
                step(file, r);
                const std::string row = expanded(file, r, outer);
                auto cells = words(file, r, row);
                // Checked row by row, so a short row cannot borrow cells from the next one once
                // the values lie in one flat list.
                if (cells.size() != names.size())
                    throw MalformedLine(file, r.line, row,
                                        "a row of " + joinedNames(names) + " holds " +
                                            std::to_string(names.size()) + " values, got " +
                                            std::to_string(cells.size()));
                for (auto& c : cells)
                    values.push_back(c.text);
            }
            // Moves from the do line to the first line of the body.
            ++body;
        }
        if (values.empty()) throw fail("for has no values to run its block with");
        // Finds the matching end by depth, starting at 1 for this for. In a body of "for", "end",
        // "end" the depth goes 2, 1, 0, so the last one closes this block.
        size_t end = body;
        for (int depth = 1;; ++end) {
            if (end >= to) throw fail("for without an end in " + file);
            const std::string word = firstWord(lines[end].text);
            if (word == "for")
                ++depth;
            else if (word == "end" && --depth == 0)
                break;
        }
        // Refuses an end line with more words on it.
        if (lines[end].text != "end")
            throw MalformedLine(file, lines[end].line, lines[end].text, "expected: end");
        // Rows lie one after another in `values`: names a b with 1 2 3 4 run the body with a=1
        // b=2, then a=3 b=4. The body is expanded afresh on each pass, so an include in it is read
        // again each time.
        for (size_t row = 0; row < values.size(); row += names.size()) {
            step(file, head);
            // A fresh copy per row keeps the outer names visible and drops the values of the row
            // before.
            Names inner = outer;
            for (size_t n = 0; n < names.size(); ++n)
                inner.emplace_back(names[n], values[row + n]);
            block(file, lines, body, end, inner);
        }
        return end;
    }

    static std::string joinedNames(const std::vector<std::string>& names) {
        std::string s;
        for (auto& n : names)
            s += (s.empty() ? "" : " ") + n;
        return s;
    }

    // Both are references, so what the caller passed in must outlive the Expander; expandScript
    // uses it within a single expression.
    const ScriptReader& read_;
    const std::function<void(const SourceLine&)>& emit_;
    std::vector<std::string> files_; ///< the include chain
    size_t steps_ = 0;
};

} // namespace

void expandScript(const std::string& text, const std::string& name, const ScriptReader& read,
                  const std::function<void(const SourceLine&)>& emit) {
    // The starting script has no names in force, so a $NAME outside a for block is an error.
    Expander(read, emit).file(name, text, {});
}

} // namespace driver
