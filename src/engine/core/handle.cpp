/*
 * Keeps a table of slots through which a handle (index and generation) finds its object, or null
 * once that object is gone. A constructor claims a slot and raises its generation, the destructor
 * empties and frees the slot, and resolve compares generations.
 */
#include "eng/core/handle.h"

#include <vector>

namespace eng {

namespace {
struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 0;
};
struct Table {
    std::vector<Slot> slots{1}; // slot 0 stays null
    std::vector<uint32_t> free;
};
Table& table() {
    static Table t;
    return t;
}
} // namespace

Tracked::Tracked() {
    auto& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    // Taken only now, since emplace_back may move the slots.
    Slot& s = t.slots[index];
    s.target = this;
    ++s.generation;
    handle_ = {index, s.generation};
}

Tracked::~Tracked() {
    auto& t = table();
    t.slots[handle_.index].target = nullptr;
    t.free.push_back(handle_.index);
}

void Tracked::prefetchEntry(Handle h) {
    auto& t = table();
    if (h.index < t.slots.size()) __builtin_prefetch(&t.slots[h.index]);
}

void Tracked::prefetchTarget(Handle h) {
    if (Tracked* target = resolve(h)) {
        __builtin_prefetch(target);
        __builtin_prefetch(reinterpret_cast<const char*>(target) + 48);
    }
}

Tracked* Tracked::resolve(Handle h) {
    if (!h.index) return nullptr;
    auto& t = table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    // If slot 5 is reused, its generation goes from 1 to 2, so an old handle {5, 1} gives null
    // instead of the new object.
    return s.generation == h.generation ? s.target : nullptr;
}

} // namespace eng
