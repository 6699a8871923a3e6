#include "engine/core/StartHeap.h"

#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRUSK_SANITIZED_HEAP 1
#endif
#endif
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(GRUSK_SANITIZED_HEAP)
#define GRUSK_START_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#endif

namespace eng::StartHeap {

#if defined(GRUSK_START_HEAP)
namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
constexpr int kDefaultTopPad = 128 * 1024;  // glibc's own padding of the heap's growth
uintptr_t advisedFrom = 0, advisedTo = 0;

}  // namespace

void Begin(size_t bytes) {
    if (advisedTo != 0 || bytes == 0) return;
    // The next growth of the heap takes `bytes` more than it needs; a few small blocks make
    // it grow now, and freed they leave the block untouched at the heap's top.
    mallopt(M_TOP_PAD, static_cast<int>(std::min<size_t>(bytes, 256u << 20)));
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    std::array<void*, 32> blocks{};
    size_t made = 0;
    while (made < blocks.size() && reinterpret_cast<uintptr_t>(sbrk(0)) == before)
        blocks[made++] = malloc(64 * 1024);
    const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
    if (after > from && madvise(reinterpret_cast<void*>(from), after - from, MADV_HUGEPAGE) == 0) {
        advisedFrom = from;
        advisedTo = after;
    }
    for (size_t i = 0; i < made; ++i) free(blocks[i]);
    if (advisedTo == 0) mallopt(M_TOP_PAD, kDefaultTopPad);
}

void End() {
    if (advisedTo == 0) return;
    mallopt(M_TOP_PAD, kDefaultTopPad);
    const auto top = reinterpret_cast<uintptr_t>(sbrk(0));
    if (top > advisedFrom)
        madvise(reinterpret_cast<void*>(advisedFrom), std::min(advisedTo, top) - advisedFrom,
                MADV_NOHUGEPAGE);
    advisedFrom = advisedTo = 0;
    malloc_trim(0);
}
#else
void Begin(size_t) {}
void End() {}
#endif

}  // namespace eng::StartHeap
