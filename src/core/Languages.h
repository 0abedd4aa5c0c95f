#pragma once
// The languages the game speaks and which one a run shows: the command line's --lang, else the
// parents' choice (stored "Language"), else the system's; anything else is English.
#include <string>
#include <vector>

namespace languages {

/// The stored-settings key of the parents' choice ("" follows the system).
inline constexpr const char* kSettingKey = "Language";

/// Every language the game ships, English first ("en", "de", ..., "zh_CN").
const std::vector<std::string>& Shipped();
/// The language to show: `commandLine` when shipped, else `stored` when not empty (English when
/// it names no shipped language), else the best shipped match of `system`, else "en".
std::string Choose(const std::string& commandLine, const std::string& stored,
                   const std::vector<std::string>& system);
/// Makes every scene load choose its language as `Choose` does, reading the stored choice and,
/// when `followSystem`, the platform's preferred languages at each load.
void Install(const std::string& commandLine, bool followSystem);

} // namespace languages
