#pragma once
// `lathervale --gallery`: shows the gallery frame in a window, or renders it once to a PNG.
#include <string>

namespace eng {

/// Runs the gallery until the window closes; with `screenshotFile` it renders one frame to that
/// PNG and returns (headless works too). Returns the process exit code.
int runGallery(bool headless, const std::string& screenshotFile);

} // namespace eng
