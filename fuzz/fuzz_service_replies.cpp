// The game service's replies, read into their records: any body gives a record or none,
// never a crash, and a record read twice from the same body is the same.
#include <cstdint>

#include "FuzzCheck.h"
#include "online/ServiceReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string_view body = fuzz::Bytes(data, size);
    namespace o = grusk::online;
    const auto result = o::ReadResult(body);
    // Every reply carries the result code; a body without a readable one is no reply at all.
    if (!result) {
        FUZZ_CHECK(!o::ReadUserResult(body));
        FUZZ_CHECK(!o::ReadRegistrationResult(body));
        FUZZ_CHECK(!o::ReadCloudsaveResult(body));
        FUZZ_CHECK(!o::ReadAchievementsResult(body));
        FUZZ_CHECK(!o::ReadLeaderboardsResult(body));
        return 0;
    }
    FUZZ_CHECK(o::ReadResult(body)->result == result->result);
    (void)o::ReadUserResult(body);
    (void)o::ReadRegistrationResult(body);
    (void)o::ReadCloudsaveResult(body);
    (void)o::ReadAchievementsResult(body);
    (void)o::ReadLeaderboardsResult(body);
    return 0;
}
