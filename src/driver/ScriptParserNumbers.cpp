/*
 * Converts the script's number words to values, refusing a word unless the whole of it fits the
 * form. Each conversion first checks the shape by counting digits and then lets from_chars compute
 * the value, so spellings that from_chars alone would take, such as inf or nan, never get through.
 * Integers past their type's range give none, while decimals saturate to infinity or zero. The
 * token versions add the rule that a quoted argument is text, and the throwing versions build on
 * those.
 */
#include "driver/ScriptParserNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "driver/ScriptError.h"

namespace driver {

namespace {

constexpr double kMaxSeconds = 24 * 3600; // a day of frames: anything longer is a typo

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Counts the digits in a row from i; gives 0 when i is at the end, so callers need no bounds check
// of their own.
size_t digitsFrom(std::string_view s, size_t i) {
    size_t n = 0;
    while (i + n < s.size() && isDigit(s[i + n]))
        ++n;
    return n;
}

// The parts of a well-formed decimal, for telling an overflow from an underflow.
struct DecimalShape {
    // Starts are offsets into the parsed text. For 12.5e-3 the integer part is 2 digits at 0, the
    // fraction 1 digit at 3 and the exponent 1 digit at 6, with expNegative set.
    size_t intStart = 0, intDigits = 0, fracStart = 0, fracDigits = 0, expStart = 0, expDigits = 0;
    bool expNegative = false;
};

std::optional<DecimalShape> decimalShape(std::string_view s) {
    DecimalShape d;
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    d.intStart = i;
    d.intDigits = digitsFrom(s, i);
    i += d.intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        d.fracStart = i;
        d.fracDigits = digitsFrom(s, i);
        i += d.fracDigits;
    }
    // Digits may be missing on one side of the point but not on both: "5." and ".5" pass, "." and
    // "-" do not.
    if (d.intDigits == 0 && d.fracDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.expNegative = s[i++] == '-';
        d.expStart = i;
        d.expDigits = digitsFrom(s, i);
        if (d.expDigits == 0) return std::nullopt;
        i += d.expDigits;
    }
    // Anything left over, as in 1.2.3 or 5px, makes the word no number at all.
    if (i != s.size()) return std::nullopt;
    return d;
}

// Whether a decimal that double cannot hold is too large (rather than too small): the position
// of its first significant digit plus its exponent.
bool overflows(std::string_view s, const DecimalShape& d) {
    // Estimates the power of ten: 1e400 gives 1 + 400 = 401, too large; 0.001e-400 gives -2 - 400
    // = -402, too small. The sign is enough, because from_chars has already found the value out of
    // range.
    long long magnitude = 0;
    size_t lead = 0;
    while (lead < d.intDigits && s[d.intStart + lead] == '0')
        ++lead;
    if (lead < d.intDigits) {
        magnitude = static_cast<long long>(d.intDigits - lead);
    } else {
        size_t zeros = 0;
        while (zeros < d.fracDigits && s[d.fracStart + zeros] == '0')
            ++zeros;
        if (zeros == d.fracDigits) return false; // all zeros
        magnitude = -static_cast<long long>(zeros);
    }
    long long exponent = 0;
    // Stops growing once past a billion, so an exponent of any length stays below ten billion and
    // cannot overflow long long.
    for (size_t k = 0; k < d.expDigits && exponent < 1'000'000'000; ++k)
        exponent = exponent * 10 + (s[d.expStart + k] - '0');
    magnitude += d.expNegative ? -exponent : exponent;
    return magnitude > 0;
}

template <class T> std::optional<T> signedNumber(std::string_view s) {
    const size_t sign = !s.empty() && s[0] == '-' ? 1 : 0;
    // The first test refuses an empty word and a lone minus, where zero digits would otherwise
    // equal the zero expected.
    if (s.size() == sign || digitsFrom(s, sign) != s.size() - sign) return std::nullopt;
    T v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

std::optional<int> wholeNumber(std::string_view s) {
    return signedNumber<int>(s);
}

std::optional<long long> longNumber(std::string_view s) {
    return signedNumber<long long>(s);
}

std::optional<unsigned long long> unsignedNumber(std::string_view s) {
    if (s.empty() || digitsFrom(s, 0) != s.size()) return std::nullopt;
    unsigned long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> decimalNumber(std::string_view s) {
    auto shape = decimalShape(s);
    if (!shape) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars leaves v untouched here, so both the size and the sign are worked out from the
    // text: -1e400 becomes minus infinity.
    if (ec == std::errc::result_out_of_range) {
        const bool negative = s[0] == '-';
        v = overflows(s, *shape) ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -v : v;
    }
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int> integerOf(const Token& t) {
    return t.quoted ? std::nullopt : wholeNumber(t.raw);
}

std::optional<double> numberOf(const Token& t) {
    return t.quoted ? std::nullopt : decimalNumber(t.raw);
}

double finiteNumber(const Token& t, const char* what) {
    // The caller must have checked that numberOf gives a value, since an empty optional is
    // dereferenced here.
    double v = *numberOf(t);
    if (!std::isfinite(v))
        throw ScriptError(std::string(what) + " takes a number of double's range");
    return v;
}

int framesFor(const Token& t, const char* what) {
    auto s = numberOf(t);
    if (!s) throw ScriptError(std::string(what) + " must be a number of seconds, got " + t.raw);
    if (*s < 0) throw ScriptError(std::string(what) + " cannot be negative");
    if (*s > kMaxSeconds) throw ScriptError(std::string(what) + " is longer than a day");
    // Rounds to the nearest frame: 0.01 s is 0.6, so 1 frame, and 0.005 s is 0.3, so none. The day
    // limit above also stops infinity and caps the result at 5,184,000, well within int.
    return static_cast<int>(std::lround(*s * 60));
}

} // namespace driver
