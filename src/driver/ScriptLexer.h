#pragma once
// Splits a script line into arguments: spaces separate them, "..." keeps spaces (and \" or \\)
// inside one argument, and quotes may sit inside a word ("Main Camera".pos.x).
#include <string>
#include <string_view>
#include <vector>

namespace driver {

struct Token {
    std::string raw;     ///< as written, quotes included
    std::string text;    ///< quotes removed, escapes resolved
    bool quoted = false; ///< the whole argument is one "..." string
};

/// The arguments of one line; throws ScriptError on an unterminated quote.
std::vector<Token> splitLine(std::string_view line);
/// Splits `raw` at `sep` outside quotes; each part keeps its quotes.
std::vector<std::string> splitOutsideQuotes(std::string_view raw, char sep);
/// The text of `raw` with its quotes removed and escapes resolved.
std::string unquote(std::string_view raw);
/// Whether `raw` is exactly one "..." string.
bool isWholeQuoted(std::string_view raw);

} // namespace driver
