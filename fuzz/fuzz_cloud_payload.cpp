// A cloud copy of the lasting progress as it arrives: Base64, then gzip (capped), then the
// payload's fields. Nothing inflates beyond the cap, and a payload that reads writes back to
// a text that reads to the same fields.
#include <cstdint>

#include "FuzzCheck.h"
#include "online/CloudSave.h"
#include "online/ServiceReplies.h"

namespace {

bool Same(const grusk::online::SaveState& a, const grusk::online::SaveState& b) {
    auto text = [](const std::optional<std::string>& s) { return s.value_or(""); };
    return text(a.unlocks) == text(b.unlocks) && text(a.enemies) == text(b.enemies) &&
           text(a.classes) == text(b.classes) && text(a.stats) == text(b.stats) &&
           text(a.blueprints_found) == text(b.blueprints_found) &&
           text(a.blueprints_bought) == text(b.blueprints_bought);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    namespace o = grusk::online;
    const std::string_view bytes = fuzz::Bytes(data, size);
    if (auto payload = o::DecodeCloudPayload(bytes))
        FUZZ_CHECK(payload->size() <= o::kMaxCloudPayloadBytes);
    // The same bytes as a payload text that has already been unpacked.
    if (auto state = o::FromBytes(bytes)) {
        auto again = o::FromBytes(o::ToBytes(*state));
        FUZZ_CHECK(again && Same(*state, *again));
    }
    return 0;
}
