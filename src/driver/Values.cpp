/*
 * Gives script values their rules for printing, rounding and comparing. Equality takes two values
 * of the same kind or a null on either side, while ordering takes two numbers or two texts; other
 * pairs throw RunFailure with both values in the message. Comparisons use the unrounded numbers
 * and a tolerance, so two values can print differently and still be equal.
 */
#include "driver/Values.h"

#include <cmath>
#include <cstdio>

#include "driver/ScriptError.h"

namespace driver {

namespace {
std::string kindOf(const nlohmann::json& v) {
    if (v.is_number()) return "number";
    if (v.is_boolean()) return "boolean";
    if (v.is_string()) return "text";
    if (v.is_null()) return "null";
    return "list";
}

// Rounds by way of text: 1234.5678 becomes "1234.57" and is read back.
double roundFloat(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    return std::strtod(buf, nullptr);
}

// The tolerance is absolute, so 0.00005 equals 0. Lists recurse to apply it to their elements too;
// elements of different kinds make the lists unequal instead of throwing.
bool equalValues(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number())
        return std::fabs(a.get<double>() - b.get<double>()) <= kTolerance;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!equalValues(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

[[noreturn]] void cannot(const nlohmann::json& a, const std::string& op, const nlohmann::json& b) {
    throw RunFailure("cannot compare " + kindOf(a) + " " + formatValue(a) + " " + op + " " +
                     kindOf(b) + " " + formatValue(b));
}
} // namespace

std::string formatValue(const nlohmann::json& v) {
    // Only floats are shortened: the integer 1234567 prints in full, the float 1234567.0 as
    // 1.23457e+06.
    if (v.is_number_float()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v.get<double>());
        std::string s = buf;
        return s == "-0" ? "0" : s;
    }
    if (v.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i)
            out += (i ? ", " : "") + formatValue(v[i]);
        return out + "]";
    }
    return v.dump();
}

nlohmann::json tidy(const nlohmann::json& v) {
    if (v.is_number_float()) {
        double d = roundFloat(v.get<double>());
        return d == 0 ? 0.0 : d; // no "-0.0" in dumps
    }
    if (v.is_array() || v.is_object()) {
        nlohmann::json out = v;
        // Iterating an object visits its values, so keys stay as they are and nested lists and
        // objects are rounded too.
        for (auto& e : out)
            e = tidy(e);
        return out;
    }
    return v;
}

bool compareValues(const nlohmann::json& a, const std::string& op, const nlohmann::json& b) {
    bool comparable = (a.is_number() && b.is_number()) || (a.is_string() && b.is_string()) ||
                      (a.is_boolean() && b.is_boolean()) || (a.is_array() && b.is_array()) ||
                      a.is_null() || b.is_null();
    if (op == "==" || op == "!=") {
        if (!comparable) cannot(a, op, b);
        // For `!=` the right side is false, which inverts the result: null != 5 is true.
        return equalValues(a, b) == (op == "==");
    }
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // Ordering respects the same tolerance as `==`: 1.00005 > 1 is false, while both >= and <=
        // hold.
        bool eq = std::fabs(x - y) <= kTolerance;
        if (op == "<") return x < y && !eq;
        if (op == "<=") return x < y || eq;
        if (op == ">") return x > y && !eq;
        if (op == ">=") return x > y || eq;
    }
    // Texts are ordered character by character, not by numeric value, so "10" < "9" holds.
    if (a.is_string() && b.is_string()) {
        const auto &x = a.get_ref<const std::string&>(), &y = b.get_ref<const std::string&>();
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y;
    }
    cannot(a, op, b);
}

bool truthy(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // Negative numbers hold as well; a float within the tolerance of 0 does not.
    if (v.is_number()) return std::fabs(v.get<double>()) > kTolerance;
    throw RunFailure("expected a boolean or a count, got " + kindOf(v) + " " + formatValue(v));
}

} // namespace driver
