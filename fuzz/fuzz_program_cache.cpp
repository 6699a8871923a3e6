// The kept program binaries in the temporary folder, which a crash, a full disk or another
// program can damage: a file is taken whole or not at all (the driver is handed only a
// binary whose size and hash the file told), and what is taken writes back to the same bytes.
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "engine/render/ProgramCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::vector<uint8_t> file(data, data + size);
    const auto binary = eng::ProgramCache::Parse(file);
    if (binary) {
        FUZZ_CHECK(!binary->bytes.empty() && binary->bytes.size() < size);
        const std::string again = eng::ProgramCache::Serialize(*binary);
        FUZZ_CHECK(std::vector<uint8_t>(again.begin(), again.end()) == file);
    }
    return 0;
}
