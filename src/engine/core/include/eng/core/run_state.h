#pragma once
// Per-run state outside the engine (game singletons, static fields) registers how to reset
// itself, so a new run in the same process starts as a fresh process would.
#include <functional>

namespace eng {

/// Registers a reset; call from a static initialiser.
void addRunReset(std::function<void()> reset);
/// Runs every registered reset.
void resetRunState();

} // namespace eng
