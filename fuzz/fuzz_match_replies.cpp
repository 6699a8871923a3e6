// The replies of the match requests and the match state they carry: the first byte picks the
// reader, the rest is the body. Any body gives a record or none, never a crash; a body
// without a readable result code is no reply; a decoded state never outgrows its cap; and a
// state sent up comes back as it went.
#include <cstdint>

#include "ReplyInput.h"
#include "online/MatchReplies.h"

namespace {

namespace o = grusk::online;

void CheckMatch(o::MatchResult m) {
    const o::MatchViewer me{m.participants.empty() ? 0 : m.participants.back().user};
    m.UpdateIsMe(&me);
    (void)m.GetMatchTurnStatus();
    (void)m.GetMatchTurnStatus(&me);
    (void)m.GetFirstOpponent();
    if (m.Decode()) FUZZ_CHECK(m.data->size() <= o::kMaxMatchStateBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = fuzz::ReadReplyInput(data, size);
    if (!in) return 0;
    const std::string_view body = in->body;
    const bool hasResult = in->hasResult;
    switch (in->kind % 7) {
        case 0:
            if (auto m = o::ReadMatchResult(body)) {
                FUZZ_CHECK(hasResult);
                CheckMatch(*m);
            }
            break;
        case 1:
            if (auto r = o::ReadActiveGamesAndInvitationsResult(body)) {
                FUZZ_CHECK(hasResult);
                if (r->matches) {
                    o::ActiveGamesResult merged = *r->matches;
                    merged.Update(*r->matches);  // merging a list into itself adds nothing
                    FUZZ_CHECK(merged.matches.size() <= r->matches->matches.size());
                    for (const auto& m : r->matches->matches) CheckMatch(m);
                }
            }
            break;
        case 2:
            if (auto r = o::ReadOpenMatchesResult(body)) {
                FUZZ_CHECK(hasResult);
                for (const auto& m : r->matches) CheckMatch(m);
            }
            break;
        case 3:
            if (auto r = o::ReadMatchHistoryResult(body)) FUZZ_CHECK(hasResult);
            break;
        case 4:
            if (auto r = o::ReadMatchIDResult(body)) FUZZ_CHECK(hasResult);
            break;
        case 5:
            if (auto r = o::ReadWatchedMatchResults(body)) {
                FUZZ_CHECK(hasResult);
                for (const auto& m : r->matches) CheckMatch(m);
            }
            break;
        default: {
            // The body as a state: received as it is, and sent up and back.
            if (auto state = o::ConvertServerData(body))
                FUZZ_CHECK(state->size() <= o::kMaxMatchStateBytes);
            std::vector<std::int8_t> values(body.size());
            for (size_t i = 0; i < body.size(); ++i) values[i] = static_cast<std::int8_t>(body[i]);
            auto up = o::EncodeMatchState(values);
            FUZZ_CHECK(up && o::ConvertServerData(*up) == values);
            break;
        }
    }
    return 0;
}
