#pragma once
// Counts heap allocations so a benchmark can show its steady state allocates nothing.
// Replaces the global operator new/delete: include it in exactly one file of a program (every
// benchmark here is a single file).
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
/// Allocations made so far (benchmarks are single-threaded: a plain counter is enough).
inline std::size_t g_allocations = 0;
} // namespace bench

// The pair forwards to malloc/free, which the compiler cannot see through, hence the mismatch
// warning it would give.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++bench::g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
