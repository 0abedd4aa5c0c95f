#include "platform/sdl/allocator_tuning.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::sdl {

void keepLargeBlocksSeparate() {
#if defined(__GLIBC__)
    static const bool done = [] {
        // Setting either also stops both from growing on free. The trim threshold may have
        // grown already (to twice the largest block freed), which would keep the heap's free
        // top from going back to the system.
        return mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1 &&
               mallopt(M_TRIM_THRESHOLD, 1024 * 1024) == 1;
    }();
    (void)done;
#endif
}

namespace {
// As early as the program starts: thresholds that moved before would stay where they went.
const bool kTunedAtStart = (keepLargeBlocksSeparate(), true);
} // namespace

} // namespace eng::sdl
