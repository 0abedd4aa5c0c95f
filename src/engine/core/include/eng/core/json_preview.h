#pragma once
// A short text of a JSON value for error messages. nlohmann's dump() recurses once per level,
// so a value nested thousands deep in a broken file would overflow the stack while the error
// about it is being written; this stops a few levels down and after a few dozen characters.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

/// The value as JSON text, with "..." where it goes deeper than 3 levels or past `maxChars`.
std::string jsonPreview(const nlohmann::json& value, size_t maxChars = 60);

} // namespace eng
