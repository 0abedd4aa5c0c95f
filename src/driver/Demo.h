#pragma once
// The demo: the game plays its whole chain by itself from the chain script (assets/demo), as
// the driver plays any script. In a window it goes at the display's pace with a visible hand
// that glides to each press, and the player's own mouse and touches are ignored; with no
// display it runs headless, names each scene as it is reached and saves one screenshot of each
// scene visit.
#include <iosfwd>
#include <string>

#include "core/Boot.h"

namespace driver {

/// The chain script the demo plays, below the asset root.
inline constexpr const char* kDemoScript = "demo/chain.lvs";

struct DemoOptions {
    std::string shotsDir; ///< headless screenshots; empty: a new folder in the temporary folder
};

/// Plays the chain script; returns the driver's exit code (0 when it played to the end).
int runDemo(const BootOptions& options, const DemoOptions& demo, std::ostream& out);

} // namespace driver
