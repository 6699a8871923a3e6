// FNV-1a over 64 bits: the keys and checksums of the caches' files. Fast and stable across
// builds; not a defence against anyone who crafts a collision.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

inline constexpr uint64_t kFnv1aBasis = 1469598103934665603ull;

/// The hash of `n` bytes at `data`, continuing from `h` (the basis for a fresh hash).
inline uint64_t Fnv1a(const void* data, size_t n, uint64_t h = kFnv1aBasis) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace eng
