#pragma once
// How the C library's allocator treats big blocks. Sprite rasters and frame copies are large
// and come and go as scenes and zooms change; with glibc's default, freeing one raises the
// size from which blocks are mapped on their own, so later rasters land in the heap, which
// fragments and never shrinks back.

namespace eng::sdl {

/// Blocks of 256 KiB and more are mapped on their own and returned to the system when freed,
/// and a free megabyte at the heap's top is too. Once per process; a no-op where the C library
/// has no such setting.
void keepLargeBlocksSeparate();

} // namespace eng::sdl
