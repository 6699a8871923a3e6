// The heap a start fills, on huge pages. A start touches tens of megabytes of fresh heap (the
// GL driver's context and programs, the first scene's objects and pictures), and on the
// software rasteriser in a virtual machine each 4 KiB page of it took a fault of its own:
// thousands of them, several milliseconds of the first frame. Begin grows the heap by a block
// at once and asks the kernel for 2 MiB pages there; End, after the first frames, lets later
// growth be plain pages again and hands back what the heap does not use. Linux with glibc's
// allocator only; elsewhere (and under a sanitizer's allocator) both do nothing.
#pragma once

#include <cstddef>

namespace eng::StartHeap {

/// Grows the heap by about `bytes` and advises huge pages for that part of it.
void Begin(size_t bytes);
/// Ends what Begin did; later calls, and a call without Begin, do nothing.
void End();

}  // namespace eng::StartHeap
