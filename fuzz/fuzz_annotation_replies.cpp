// The replies of the annotation and chat requests: the first byte picks the reader, the rest
// is the body. Any body gives a record or none, never a crash; a chat hands its messages out
// by id, largest first, one per id.
#include <algorithm>
#include <cstdint>
#include <set>

#include "ReplyInput.h"
#include "online/Chats.h"
#include "online/MatchReplies.h"

namespace o = grusk::online;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = fuzz::ReadReplyInput(data, size);
    if (!in) return 0;
    const std::string_view body = in->body;
    const bool hasResult = in->hasResult;
    switch (in->kind % 4) {
        case 0:
            if (auto r = o::ReadAnnotationResult(body)) {
                FUZZ_CHECK(hasResult);
                // The dominant symbol is listed with the highest count.
                for (const auto& turn : r->turns) {
                    if (turn.symbols.empty()) continue;
                    int best = turn.symbols.front().count;
                    for (const auto& s : turn.symbols) best = std::max(best, s.count);
                    bool listed = false;
                    for (const auto& s : turn.symbols)
                        listed |= s.symbol == turn.GetDominantSymbol() && s.count == best;
                    FUZZ_CHECK(listed);
                }
            }
            break;
        case 1:
            if (o::ReadAnnotationPostResult(body)) FUZZ_CHECK(hasResult);
            break;
        case 2:
            if (o::ReadAnnotationPostSymbolResult(body)) FUZZ_CHECK(hasResult);
            break;
        default:
            if (auto r = o::ReadChatQueryResult(body)) {
                FUZZ_CHECK(hasResult);
                o::Chats chats;
                chats.Integrate(*r);
                chats.Integrate(*r);
                auto stored = chats.GetStoredMessages(r->matchid);
                FUZZ_CHECK(stored.has_value());
                std::set<int> ids;
                for (const auto& m : r->messages) ids.insert(m.id);
                FUZZ_CHECK(stored->messages.size() == ids.size());
                for (size_t i = 1; i < stored->messages.size(); ++i)
                    FUZZ_CHECK(stored->messages[i - 1].id > stored->messages[i].id);
            }
            break;
    }
    return 0;
}
