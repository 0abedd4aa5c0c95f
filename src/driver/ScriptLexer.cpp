/*
 * Cuts a script line into tokens with one toggle that each unescaped quote flips; blanks separate
 * only while it is off. A backslash is an escape only inside quotes and with a character after it.
 * The functions here must agree on that rule, or a token's raw form and its text would drift
 * apart.
 */
#include "driver/ScriptLexer.h"

#include "driver/ScriptError.h"

namespace driver {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
} // namespace

std::string unquote(std::string_view raw) {
    std::string out;
    bool in = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '"') {
            in = !in;
        } else if (in && c == '\\' && i + 1 < raw.size()) {
            out += raw[++i];
        } else {
            out += c;
        }
    }
    return out;
}

// A quote in the middle means several pieces: "a"b"c" is refused although it begins and ends with
// one.
bool isWholeQuoted(std::string_view raw) {
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return false;
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i] == '\\')
            ++i;
        else if (raw[i] == '"')
            return false;
    }
    // The last quote must not be escaped: "ab\" is unterminated.
    size_t backslashes = 0;
    // Pairs of backslashes before the closing quote are escaped backslashes: "a\\" has two and
    // passes, while an odd count means the quote itself is escaped.
    for (size_t i = raw.size() - 1; i > 0 && raw[i - 1] == '\\'; --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

std::vector<std::string> splitOutsideQuotes(std::string_view raw, char sep) {
    std::vector<std::string> parts(1);
    bool in = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (in && c == '\\' && i + 1 < raw.size()) {
            // The escape is copied unresolved, so a part can still go through unquote later.
            parts.back() += c;
            parts.back() += raw[++i];
            continue;
        }
        if (c == '"') in = !in;
        if (c == sep && !in)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::vector<Token> splitLine(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        if (i >= line.size()) break;
        Token t;
        bool in = false;
        while (i < line.size() && (in || !isSpace(line[i]))) {
            char c = line[i];
            t.raw += c;
            if (c == '"') {
                in = !in;
            } else if (in && c == '\\' && i + 1 < line.size()) {
                t.raw += line[++i];
                t.text += line[i];
            } else {
                t.text += c;
            }
            ++i;
        }
        if (in) throw ScriptError("unterminated \"...\" in " + t.raw);
        t.quoted = isWholeQuoted(t.raw);
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace driver
