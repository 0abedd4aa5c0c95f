#pragma once
// The automation driver: plays a script against the real game headless and checks its state
// (docs/driver.md), and prints a scene's hierarchy as JSON.
#include <string>

#include "core/Boot.h"

/// Runs the script at `file`; returns 0 when every check held, 1 when one failed, 2 when the
/// script is malformed. Reentrant: each call boots its own engine.
int RunScript(const std::string& file, const BootOptions& options);
/// Prints the commands of the script at `file` as they would run; returns 0, or 2 when the
/// script is malformed.
int ListScript(const std::string& file);
/// Loads scene `index` and prints its hierarchy as JSON on stdout; returns the exit code.
int DumpScene(int index, const BootOptions& options);
