// The inflation of gzip payloads (the cloud save): stops at its cap whatever the bytes
// claim, and what inflates deflates and inflates back to the same bytes.
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/net/Gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    constexpr size_t kCap = 64u << 10;  // small, so a bomb costs little; any cap must hold
    std::string_view bytes = fuzz::Bytes(data, size);
    if (auto out = eng::Gzip::Decompress(bytes, kCap)) {
        FUZZ_CHECK(out->size() <= kCap);
        auto again = eng::Gzip::Compress(*out);
        FUZZ_CHECK(again);
        auto back = eng::Gzip::Decompress(*again, kCap);
        FUZZ_CHECK(back && *back == *out);
    }
    auto packed = eng::Gzip::Compress(bytes);
    FUZZ_CHECK(packed);
    auto unpacked = eng::Gzip::Decompress(*packed, size);  // a cap of exactly the size fits
    FUZZ_CHECK(unpacked && *unpacked == bytes);
    return 0;
}
