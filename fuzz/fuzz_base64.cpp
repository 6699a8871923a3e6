// Base64 decoding (the run save inside report mails, the cloud payload): only canonical text
// decodes, and what decodes encodes back to the very same text.
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/core/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Bytes(data, size);
    if (auto bytes = eng::Base64::Decode(text)) {
        FUZZ_CHECK(eng::Base64::Encode(*bytes) == text);
        FUZZ_CHECK(bytes->size() == text.size() / 4 * 3 - (text.ends_with("==")  ? 2
                                                           : text.ends_with("=") ? 1
                                                                                 : 0));
    }
    // Any bytes survive the trip the other way.
    std::string encoded = eng::Base64::Encode(text);
    auto back = eng::Base64::Decode(encoded);
    FUZZ_CHECK(back && *back == text);
    return 0;
}
