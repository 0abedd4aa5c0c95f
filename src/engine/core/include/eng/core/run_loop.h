#pragma once
// Running an engine's frames to the end, for main().
#include <functional>
#include <memory>

namespace eng {

class Runtime;

/// Runs the engine's frames until quit is requested, then ends it. In a page the browser runs
/// each frame after this has returned (a page must give control back after every frame), so
/// the engine is kept for the page's life instead: the caller must keep nothing the frames need
/// on its own stack.
void runToEnd(std::unique_ptr<Runtime> engine);

/// Runs a task made of turns (a driver script: a frame a turn) until `turn` says false, then
/// returns the exit code `finish` gives. In a page the browser calls `turn` once a turn, as soon
/// as it can, with control back in the browser between two turns (so its fetches finish); the
/// program then ends with finish()'s code from there, and this call never returns: the caller
/// must keep nothing the turns need on its own stack.
int runTurns(std::function<bool()> turn, std::function<int()> finish);

} // namespace eng
