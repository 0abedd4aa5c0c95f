#pragma once
// Candidate lists for error messages: names close to a mistyped one, and short quoted lists.
#include <string>
#include <vector>

namespace driver {

/// Names from `pool` that look like `want` (case, substring, a few typos), best first.
std::vector<std::string> similarNames(const std::string& want, const std::vector<std::string>& pool,
                                      size_t max = 8);
/// "'a', 'b', 'c'" with at most `max` entries, then "and N more".
std::string quotedList(const std::vector<std::string>& items, size_t max = 10);

} // namespace driver
