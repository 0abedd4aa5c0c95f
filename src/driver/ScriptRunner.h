#pragma once
// Runs a parsed script against the game: boots it at `start`, drives frames and input, checks
// state, and reports "N passed, M failed" with the exit code.
#include <iosfwd>
#include <string>

#include "core/Boot.h"

namespace driver {

/// Exit codes of a run.
enum ExitCode { kPassed = 0, kFailed = 1, kMalformed = 2 };

/// Runs script `text` (named `name` in messages), printing to `out`; returns the exit code.
int runScriptText(const std::string& text, const std::string& name, const BootOptions& options,
                  std::ostream& out);
/// Reads and runs the script file; an unreadable file is malformed.
int runScriptFile(const std::string& file, const BootOptions& options, std::ostream& out);
/// Prints the commands the script file runs, one a line as FILE:LINE: TEXT, its includes read
/// and its for blocks written out; runs nothing. Returns kPassed or kMalformed.
int listScriptFile(const std::string& file, std::ostream& out);
/// Boots, loads scene `index` and writes its hierarchy as JSON to `out`; errors go to `err`.
int dumpSceneTo(int index, const BootOptions& options, std::ostream& out, std::ostream& err);

} // namespace driver
