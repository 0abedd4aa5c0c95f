#pragma once
// Running an engine's frames to the end, for main().
#include <memory>

namespace eng {

class Runtime;

/// Runs the engine's frames until quit is requested, then ends it. In a page the browser runs
/// each frame after this has returned (a page must give control back after every frame), so
/// the engine is kept for the page's life instead: the caller must keep nothing the frames need
/// on its own stack.
void runToEnd(std::unique_ptr<Runtime> engine);

} // namespace eng
