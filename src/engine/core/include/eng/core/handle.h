#pragma once
// Generational handles: objects and components are reached across frames through these, so a
// destroyed target reads as null instead of dangling.
#include <cstdint>

namespace eng {

class Tracked;

struct Handle {
    uint32_t index = 0; ///< 0 = null
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

/// Base of everything a handle can point to; registers itself for its lifetime.
class Tracked {
  public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();
    Handle handle() const { return handle_; }
    /// The live target of a handle, or null when it was destroyed (or never set).
    static Tracked* resolve(Handle h);
    /// Asks the processor to fetch the handle's table entry (`entry`) or its live target's
    /// first bytes (`target`) ahead of use; a loop over many handles calls them some items
    /// ahead. Never changes anything.
    static void prefetchEntry(Handle h);
    static void prefetchTarget(Handle h);

  private:
    Handle handle_;
};

} // namespace eng
