// How glibc's allocator treats big blocks, set as the program starts (this file has nothing
// else; the engine layer is an OBJECT library, so it is always linked in). Sprite rasters and
// frame copies are large and come and go with scenes and zooms. By default glibc raises the
// size from which blocks are mapped on their own each time such a block is freed, so later
// rasters land in the heap, which fragments and never shrinks back. Fixed thresholds keep
// blocks of 256 KiB and more mapped on their own, returned to the system when freed, and give
// a free megabyte at the heap's top back too.
#include <cstdlib> // defines __GLIBC__ on glibc; the check below needs it first

#if defined(__GLIBC__)
#include <malloc.h>

namespace {
const bool kTuned =
    mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1 && mallopt(M_TRIM_THRESHOLD, 1024 * 1024) == 1;
} // namespace
#endif
