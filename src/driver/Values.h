#pragma once
// Script values at run time (JSON: number, text, boolean, null, lists), how they print and how
// they compare (numbers within 1e-4).
#include <string>

#include <nlohmann/json.hpp>

namespace driver {

/// Numbers closer than this compare equal.
constexpr double kTolerance = 1e-4;

/// How a value prints: text in quotes, numbers in at most 6 significant digits.
std::string formatValue(const nlohmann::json& v);
/// The same value with every float rounded to 6 significant digits, for dumps.
nlohmann::json tidy(const nlohmann::json& v);
/// `a OP b`; throws RunFailure when the two cannot be compared that way.
bool compareValues(const nlohmann::json& a, const std::string& op, const nlohmann::json& b);
/// Whether a lone value holds: a boolean as it is, a number (a count) when it is not 0.
/// Throws RunFailure for other values.
bool truthy(const nlohmann::json& v);

} // namespace driver
