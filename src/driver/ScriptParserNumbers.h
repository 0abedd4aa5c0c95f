#pragma once
// Number forms of the script language, read in one pass: a backtracking regex recurses once a
// character and a line of a hundred thousand digits would overflow the stack.
#include <optional>
#include <string_view>

#include "driver/ScriptLexer.h"

namespace driver {

/// -?[0-9]+ as a value of int's range; none for another form or a value past that range.
std::optional<int> wholeNumber(std::string_view s);
/// -?[0-9]+ as a value of long long's range; none otherwise.
std::optional<long long> longNumber(std::string_view s);
/// [0-9]+ as an unsigned 64-bit value; none otherwise.
std::optional<unsigned long long> unsignedNumber(std::string_view s);
/// -?([0-9]+.?[0-9]*|.[0-9]+)([eE][-+]?[0-9]+)? as a double, or none for another form. A value
/// past double's range saturates (to infinity, or to zero for one too small), as strtod would.
std::optional<double> decimalNumber(std::string_view s);

/// A command's argument as a whole number of int's range (never a quoted one), or none.
std::optional<int> integerOf(const Token& t);
/// A command's argument as a number (never a quoted one), or none.
std::optional<double> numberOf(const Token& t);
/// A number argument of double's range; throws ScriptError naming `what` for infinity.
double finiteNumber(const Token& t, const char* what);
/// Seconds as frames of 1/60 s; throws ScriptError naming `what` for a bad or overlong time.
int framesFor(const Token& t, const char* what);

} // namespace driver
