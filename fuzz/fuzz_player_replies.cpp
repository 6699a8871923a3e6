// The replies about players (search, ratings, opponents, share codes, challenges) and the
// file of known players: the first byte picks the reader, the rest is the body or the file.
// Any bytes give a record or none, never a crash; a list of known players written back reads
// the same.
#include <cstdint>

#include "ReplyInput.h"
#include "online/MatchReplies.h"
#include "online/UserStorage.h"

namespace o = grusk::online;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = fuzz::ReadReplyInput(data, size);
    if (!in) return 0;
    const std::string_view body = in->body;
    const bool hasResult = in->hasResult;
    switch (in->kind % 6) {
        case 0:
            (void)o::ReadPlayerSearchResult(body);  // the one reply without a result code
            break;
        case 1:
            if (o::ReadELOResults(body)) FUZZ_CHECK(hasResult);
            break;
        case 2:
            if (auto r = o::ReadOpponentHistoryResult(body)) {
                FUZZ_CHECK(hasResult);
                o::OpponentHistoryResult h = *r;
                o::Participant p;
                p.user = h.users.empty() ? 0 : h.users.front().id;
                const size_t before = h.users.size();
                h.Add(p);
                FUZZ_CHECK(h.users.size() == before + (before == 0 ? 1 : 0));
            }
            break;
        case 3:
            if (o::ReadShareMatchCode(body)) FUZZ_CHECK(hasResult);
            break;
        case 4:
            if (o::ReadChallengeQueryResult(body)) FUZZ_CHECK(hasResult);
            break;
        default:
            if (auto list = o::UserStorage::FromJson(body)) {
                auto again = o::UserStorage::FromJson(o::UserStorage::ToJson(*list));
                FUZZ_CHECK(again && again->users.size() == list->users.size());
                for (size_t i = 0; i < list->users.size(); ++i) {
                    FUZZ_CHECK(again->users[i].identifier == list->users[i].identifier);
                    FUZZ_CHECK(again->users[i].name == list->users[i].name);
                    FUZZ_CHECK(again->users[i].matches == list->users[i].matches);
                }
            }
            break;
    }
    return 0;
}
