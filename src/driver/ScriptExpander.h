#pragma once
// What a script runs once its includes are read and its for blocks written out: `include FILE`
// reads FILE (named relative to the including file) in its place, and a for block runs its lines
// once for each row of its table with the row's values put in for `$NAME` (docs/driver.md).
#include <functional>
#include <string>

#include "driver/Script.h"

namespace driver {

/// A command line as it runs: the file and line it was written on, and its text.
struct SourceLine {
    const std::string& file;
    int line;
    const std::string& text;
};

/// Calls `emit` with each command line of script `text` (named `name`) in the order they run;
/// throws MalformedLine at a bad include or block, or a line with a NUL byte.
void expandScript(const std::string& text, const std::string& name, const ScriptReader& read,
                  const std::function<void(const SourceLine&)>& emit);

} // namespace driver
