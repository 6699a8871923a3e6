// The requests of QuarnellGamesService that nothing in the game calls yet: players, ratings
// and push tokens; matches; share codes, challenges, annotations and watched matches; match
// chats. Each is a row of the action table, run by the same frame as the account requests.
#include <cstdint>
#include <utility>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "online/QuarnellGamesService.h"
#include "online/ServiceCall.h"

namespace grusk {

using online::RequestArgs;
namespace actions = online::actions;

namespace {

// A body quoted in an error line, cut short when it is long.
std::string Quote(std::string_view body) {
    static constexpr size_t kLongest = 500;
    // substr stops at the end of a shorter body, so no length check is needed here. A body of 620
    // bytes gives its first 500 and the marker; one of exactly 500 is quoted whole.
    std::string text(body.substr(0, kLongest));
    if (body.size() > kLongest) text += " [...]";
    return text;
}

// The states a match request sends up: gzip of the values' bytes, as the file part.
RequestArgs WithState(RequestArgs args, const std::vector<std::int8_t>& data) {
    auto zipped = online::EncodeMatchState(data);
    if (!zipped) eng::Log::Error("Game service: a match state could not be compressed");
    // A failed compression does not hold the request back: the error is logged and the file part
    // goes up empty. The arguments are taken by value and handed back, so a caller can wrap them
    // inside its Call.
    args.File(zipped ? std::move(*zipped) : std::string());
    return args;
}

// The field name is a parameter because the actions disagree on it: loading, accepting, declining
// and dismissing send "matchid", while finishing, draw offers, share codes and watched matches
// send "match".
RequestArgs Match(const char* field, int id) {
    RequestArgs args;
    args.Set(field, id);
    return args;
}

}  // namespace

// A clock set in unixClock takes the place of the system's. It has to count whole seconds as
// std::time does, because the stall limit of the games query compares differences of these values
// with 120.
std::int64_t QuarnellGamesService::UnixNow() const {
    if (unixClock) return unixClock();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void QuarnellGamesService::MarkSeats(online::MatchResult& match) const {
    // With nobody signed in there is no viewer to compare the seats with, so the match keeps the
    // marks it came with.
    if (!myself_) return;
    const online::MatchViewer me = Viewer();
    match.UpdateIsMe(&me);
}

// False means the caller must stop: the request handlers here then return without running their
// callback. Seats are marked only once the state has decoded or when there was none to decode.
bool QuarnellGamesService::DecodeAndMark(online::MatchResult& match) const {
    // A reply without a state (an error reply, most often) passes on without one; a state
    // that does not decode ends the request.
    if (match.data_encoded && !match.Decode()) {
        eng::Log::Error("Game service: the state of match " + std::to_string(match.id) +
                        " cannot be decoded");
        return false;
    }
    MarkSeats(match);
    return true;
}

// --- players, ratings and push tokens -------------------------------------------------------

eng::Routine QuarnellGamesService::SearchPlayer(std::string name, PlayerSearchResultCallback cb) {
    return Call(actions::kSearchPlayers, RequestArgs{}.Set("term", std::move(name)),
                [cb](const online::Reply<online::PlayerSearchResult>& reply) {
                    // The lambda owns a copy of cb because the reply comes in after this method
                    // has returned. The callback must cope with null, which it gets when there is
                    // no answer to pass on.
                    if (cb) cb(reply.answer());
                });
}

eng::Routine QuarnellGamesService::GetELOAroundMe(ELOListCallback cb) {
    return Call(actions::kEloAroundMe, RequestArgs{},
                [cb](const online::Reply<online::ELOResults>& reply) {
                    if (cb) cb(reply.answer());
                });
}

eng::Routine QuarnellGamesService::LoadOpponentHistory(OpponentHistoryCallback cb) {
    return Call(actions::kGetOpponents, RequestArgs{},
                [this, cb](const online::Reply<online::OpponentHistoryResult>& reply) {
                    // Without an answer the history loaded earlier stays in the cache; only the
                    // callback learns of it, through null.
                    if (!reply.answer()) {
                        if (cb) cb(nullptr);
                        return;
                    }
                    // The new history replaces the cached one whole, including one begun by
                    // AddOpponent. The callback gets a pointer to the cache and not to the reply,
                    // so what it reads is what later callers will find.
                    opponentHistory_ = *reply.answer();
                    if (cb) cb(&*opponentHistory_);
                });
}

// Sends the token only when it differs from the one last stored, so calling this at every start
// costs no request while the token stays the same.
eng::Routine QuarnellGamesService::RegisterToken(std::string token) {
    auto* prefs = world_.TryGet<eng::Prefs>();
    // Without a Prefs object the token counts as not stored: a non-empty one is sent on each call,
    // and the reply handler then saves nothing.
    const std::string stored = prefs ? prefs->GetString(TOKEN_KEY, "") : std::string();
    if (token.empty() || token == stored) co_return;
    RequestArgs args;
    args.Set("token", token).Set("method", "notification");
    eng::Routine call = Call(actions::kRegisterToken, std::move(args),
                             [this, token](const online::Reply<online::Result>& reply) {
                                 // Prefs is looked up again when the reply arrives, so the handler
                                 // does not lean on a pointer fetched before the request began.
                                 auto* p = world_.TryGet<eng::Prefs>();
                                 if (reply.failed() || !p) return;
                                 // The token is written only after a request that did not fail. A
                                 // failed one leaves the old value, so the next call with the same
                                 // token tries again.
                                 p->SetString(TOKEN_KEY, token);
                                 p->Save();
                             });
    // The early co_return makes this method a coroutine, which cannot simply return the Routine of
    // Call as its neighbours do; it has to await it.
    co_await std::move(call);
}

// The mirror of RegisterToken: only the token that is stored as registered can be withdrawn, and
// any other is ignored without a request.
eng::Routine QuarnellGamesService::UnregisterToken(std::string token) {
    auto* prefs = world_.TryGet<eng::Prefs>();
    const std::string stored = prefs ? prefs->GetString(TOKEN_KEY, "") : std::string();
    if (token.empty() || token != stored) co_return;
    eng::Routine call = Call(actions::kUnregisterToken, RequestArgs{}.Set("token", token),
                             [this](const online::Reply<online::Result>& reply) {
                                 auto* p = world_.TryGet<eng::Prefs>();
                                 if (reply.failed() || !p) return;
                                 // Overwritten only once the request has gone through. After that
                                 // RegisterToken no longer finds this token in Prefs and will send
                                 // it again if asked; after a failure the token stays, so the
                                 // withdrawal can be repeated.
                                 p->SetString(TOKEN_KEY, "");
                                 p->Save();
                             });
    co_await std::move(call);
}

void QuarnellGamesService::AddOpponent(const online::Participant* participant) {
    if (!participant || opponentHistory_) return;
    opponentHistory_ = online::OpponentHistoryResult{};
    opponentHistory_->Add(*participant);
}

// --- matches --------------------------------------------------------------------------------

eng::Routine QuarnellGamesService::QueryGamesAndInvitations(MatchQueryCallback cb,
                                                            bool UseLastReceivedTime, bool) {
    // Signed out, the query ends at once and the callback is not run.
    if (!myself_) co_return;
    // The shared number says which query is running, and 0 means none.
    if (*gamesQuery_ != 0) {
        // Wait for the running query; it refreshes the cache for us. One that has run for two
        // minutes counts as stalled and no longer holds the others back.
        const int* running = gamesQuery_.get();
        const QuarnellGamesService* self = this;
        // The start time is read afresh at each check, so if another waiting query takes over, the
        // two minutes count from its start. A query begun at 1000 is still waited for at 1119 and
        // counts as stalled at 1120; a start below 1 never does.
        auto stalled = [self] {
            return self->queryStarted_ >= 1 && self->UnixNow() - self->queryStarted_ >= 120;
        };
        eng::WaitUntil waiting{[running, stalled] { return *running == 0 || stalled(); }};
        co_await waiting;
        // The other query has ended, so there is nothing left to fetch. This call ends too,
        // without running its own callback; going on past this point means the other one stalled.
        if (*running == 0) co_return;
    }
    // Each query takes its own number, not a plain busy flag, so that a stalled query that wakes
    // up late can be told from the one that replaced it.
    const int mine = nextGamesQuery_++;
    *gamesQuery_ = mine;
    queryStarted_ = UnixNow();
    // Only this query clears the mark it set, on every way out.
    struct Running {
        // A shared owner of the number keeps it alive for the destructor, even if this routine is
        // torn down after the service has let go of it.
        std::shared_ptr<int> flag;
        int mine;
        ~Running() {
            // Say query 4 stalled and query 5 took over, leaving 5 here. When 4 ends at last, 5 is
            // not 4 and the mark stays; clearing it regardless would let a third query start
            // beside the fifth.
            if (*flag == mine) *flag = 0;
        }
    } running{gamesQuery_, mine};

    auto ex = Post(actions::kQueryGames,
                   RequestArgs{}.Set(
                       "since", UseLastReceivedTime ? lastReceivedGamesUpdate_ : std::int64_t{0}));
    GRUSK_AWAIT_REPLY(ex);
    const auto reply = ReadReply(actions::kQueryGames, *ex->response);
    const online::ActiveGamesAndInvitationsResult* got = reply.answer();
    // Leaving here keeps both the cache and the last received time, so the next query asks from
    // the same moment and misses nothing.
    if (!got || !got->matches) {
        if (cb) cb(nullptr);
        co_return;
    }
    // A copy, because the reply is const while decoding and marking change the matches.
    online::ActiveGamesResult matches = *got->matches;
    for (online::MatchResult& m : matches.matches) {
        // DecodeAndMark is not used here on purpose of its result: there one bad state ends the
        // request, while here it must not cost the player the rest of the list.
        if (m.data_encoded && !m.Decode())
            eng::Log::Error("Game service: the state of match " + std::to_string(m.id) +
                            " cannot be decoded; it stays without state");
        MarkSeats(m);
    }
    // The first list becomes the cache as it is; later ones are merged in, since a reply asked for
    // with a "since" time need not hold every match. The matches are decoded and marked before
    // either, so the cache takes them in that form.
    if (!myActiveGames_)
        myActiveGames_ = std::move(matches);
    else
        myActiveGames_->Update(matches);
    if (cb) cb(&*myActiveGames_);
    // The callback has run by now, and the chats are marked two frames later. The reply lives in
    // this routine's frame, so `got` stays valid across the waits; the running mark also stays set
    // until they are over.
    co_await eng::NextFrame{};
    co_await eng::NextFrame{};
    for (int id : got->newmessages) {
        // An outdated chat is one that GetAllMessages will fetch from the service again and not
        // answer from the store.
        chats_.MarkAsOutdated(id);
        eng::Log::Info("Outdated chat messages in : " + std::to_string(id));
    }
    // Moved forward only at the very end: a query that stops earlier leaves the old time, and the
    // next one covers the same span again.
    lastReceivedGamesUpdate_ = got->timestamp;
}

// The callback is called without a check, so it must be set. It gets null for a failed request, a
// non-zero result or a missing state; an unreadable reply or a state that does not decode ends
// without a call.
eng::Routine QuarnellGamesService::LoadMatch(int matchid, MatchLoadedCallback cb) {
    return Call(actions::kLoadMatch, Match("matchid", matchid),
                [this, cb](const online::Reply<online::MatchResult>& reply) {
                    if (reply.failed()) return cb(nullptr);
                    if (!reply.record) return;  // the error is logged; nothing to report
                    // The reply is const and decoding writes into the match, hence the copy. It
                    // lives only as long as this handler, so a callback that wants to keep the
                    // match must copy it.
                    online::MatchResult m = *reply.record;
                    if (m.result != 0 || !m.data_encoded) return cb(nullptr);
                    if (!DecodeAndMark(m)) return;
                    UpdateCachedEloValues(m);
                    cb(&m);
                });
}

eng::Routine QuarnellGamesService::JoinMatch(int id, MatchLoadedCallback cb) {
    RequestArgs args;
    args.Set("position", 0).Set("matchid", id);
    return Call(actions::kJoinMatch, std::move(args),
                [this, cb](const online::Reply<online::MatchResult>& reply) {
                    if (reply.failed()) return cb(nullptr);
                    if (!reply.record) return;
                    online::MatchResult m = *reply.record;
                    // Only a reply with a real match id has its state decoded. One with an id of 0
                    // or less goes to the callback as it came, so the caller has to look at the id
                    // or result before using the match.
                    if (m.id > 0 && !DecodeAndMark(m)) return;
                    // DecodeAndMark has already marked a match with an id; this call covers the
                    // replies that skipped it.
                    MarkSeats(m);
                    cb(&m);
                });
}

eng::Routine QuarnellGamesService::AcceptInvite(int matchid, MatchLoadedCallback cb) {
    return Call(actions::kAcceptInvite, Match("matchid", matchid),
                [this, cb](const online::Reply<online::MatchResult>& reply) {
                    // An empty reply counts as a failure here and is reported as null.
                    if (reply.failed() || reply.empty()) return cb(nullptr);
                    if (!reply.record) return;
                    online::MatchResult m = *reply.record;
                    // Stricter than JoinMatch: an accepted match must bring its state, and one
                    // without it is reported as null. A reply without a match id still goes
                    // through to the callback.
                    if (m.id > 0 && !m.data_encoded) {
                        eng::Log::Error("Accept Invite Result: the match comes without a state");
                        return cb(nullptr);
                    }
                    if (m.id > 0 && !DecodeAndMark(m)) return;
                    MarkSeats(m);
                    cb(&m);
                });
}

eng::Routine QuarnellGamesService::DeclineInvite(int matchid, InviteDeclinedCallback cb) {
    return Call(actions::kDeclineInvite, Match("matchid", matchid),
                [cb, matchid](const online::Reply<online::Result>& reply) {
                    // This callback takes the match id first and the outcome second; the one of
                    // DismissInviteOrMatchmaking takes them the other way round. Result 0 is the
                    // only one that counts as success in both.
                    if (reply.failed()) return cb(matchid, false);
                    if (reply.record) cb(matchid, reply.record->result == 0);
                });
}

eng::Routine QuarnellGamesService::DismissInviteOrMatchmaking(int matchid,
                                                              DismissedInviteCallback cb) {
    return Call(actions::kDismissMatch, Match("matchid", matchid),
                [cb, matchid](const online::Reply<online::Result>& reply) {
                    if (reply.failed() || reply.empty()) return cb(false, matchid);
                    if (reply.record) cb(reply.record->result == 0, matchid);
                });
}

eng::Routine QuarnellGamesService::TakeTurn(int match, int state, std::vector<int> turnstates,
                                            std::vector<std::int8_t> data,
                                            MatchTakeTurnCallback cb) {
    RequestArgs args;
    args.Set("match", match).Set("state", state).List("turnstates[]", std::move(turnstates));
    return Call(actions::kTakeTurn, WithState(std::move(args), data),
                [this, cb](const online::Reply<online::MatchResult>& reply) {
                    if (reply.failed()) {
                        const long status = reply.status();
                        // The code tells the caller why there is no match: a reply with HTTP
                        // status 503 passes 503, and a request that never got a status passes
                        // kNoMatchReply.
                        return cb(nullptr,
                                  status > 0 ? static_cast<int>(status) : online::kNoMatchReply);
                    }
                    if (!reply.record) return;
                    online::MatchResult m = *reply.record;
                    // An answer without a state is a refusal or a bare result, so the match is
                    // withheld and the record's own code goes to the callback.
                    if (!m.data_encoded) return cb(nullptr, m.result);
                    if (!DecodeAndMark(m)) return;
                    UpdateCachedEloValues(m);
                    cb(&m, m.result);
                });
}

// The common path of finishing with a state, surrendering and accepting a draw, which differ only
// in the action and in `rated`. Only finishing passes true and so refreshes the cached ratings.
eng::Routine QuarnellGamesService::Conclude(const online::Action<online::MatchResult>& action,
                                            int match, std::vector<int> results,
                                            std::vector<int> placements,
                                            std::vector<std::int8_t> data, MatchLoadedCallback cb,
                                            bool rated) {
    RequestArgs args;
    args.Set("match", match)
        .List("results[]", std::move(results))
        .List("placements[]", std::move(placements));
    return Call(action, WithState(std::move(args), data),
                [this, cb, rated](const online::Reply<online::MatchResult>& reply) {
                    if (reply.failed()) return cb(nullptr);
                    if (!reply.record) return;
                    online::MatchResult m = *reply.record;
                    // A reply without a state passes this step, so the callback can get a match
                    // that has only its result fields.
                    if (!DecodeAndMark(m)) return;
                    if (rated) UpdateCachedEloValues(m);
                    cb(&m);
                });
}

eng::Routine QuarnellGamesService::FinishMatch(int match, std::vector<std::int8_t> data,
                                               std::vector<int> results,
                                               std::vector<int> placements,
                                               MatchFinishedCallback cb) {
    return Conclude(actions::kFinishWithState, match, std::move(results), std::move(placements),
                    std::move(data), std::move(cb), true);
}

// This form sends only the match id, with no results, placements or state, and leaves the cached
// ratings alone.
eng::Routine QuarnellGamesService::FinishMatch(int match, MatchFinishedCallback cb) {
    return Call(actions::kFinish, Match("match", match),
                [this, cb](const online::Reply<online::MatchResult>& reply) {
                    if (reply.failed() || reply.empty()) return cb(nullptr);
                    if (!reply.record) return;
                    online::MatchResult m = *reply.record;
                    if (DecodeAndMark(m)) cb(&m);
                });
}

namespace {

// Both draw-offer requests answer with a code: the record's, or -1000 without one.
auto DrawOfferAnswer(QuarnellGamesService::OfferDrawCallback cb) {
    // The return type is deduced from this lambda, so the function has to stay above its two
    // callers. A reply that has text but cannot be read runs no callback at all.
    return [cb](const online::Reply<online::Result>& reply) {
        if (reply.failed() || reply.empty()) return cb(online::kNoMatchReply);
        if (reply.record) cb(reply.record->result);
    };
}

}  // namespace

eng::Routine QuarnellGamesService::OfferDraw(int match, OfferDrawCallback cb) {
    return Call(actions::kOfferDraw, Match("match", match), DrawOfferAnswer(std::move(cb)));
}

eng::Routine QuarnellGamesService::WithdrawDrawOffer(int match, OfferDrawCallback cb) {
    return Call(actions::kWithdrawDraw, Match("match", match), DrawOfferAnswer(std::move(cb)));
}

eng::Routine QuarnellGamesService::Surrender(int id, std::vector<int> results,
                                             std::vector<int> placements,
                                             std::vector<std::int8_t> data, MatchSurrendered cb) {
    return Conclude(actions::kSurrender, id, std::move(results), std::move(placements),
                    std::move(data), std::move(cb), false);
}

eng::Routine QuarnellGamesService::AcceptDraw(int id, std::vector<int> results,
                                              std::vector<int> placements,
                                              std::vector<std::int8_t> data,
                                              DrawAcceptedCallback cb) {
    return Conclude(actions::kAcceptDraw, id, std::move(results), std::move(placements),
                    std::move(data), std::move(cb), false);
}

eng::Routine QuarnellGamesService::LoadOpenMatches(OpenMatchesCallback cb) {
    return Call(actions::kQueryOpenMatches, RequestArgs{},
                [this, cb](const online::Reply<online::OpenMatchesResult>& reply) {
                    if (reply.failed()) {
                        // A failed request drops the old list, so nobody goes on showing matches
                        // that may be gone. An unreadable reply, below, keeps it.
                        cachedOpenMatches_.reset();
                        return cb(nullptr);
                    }
                    if (!reply.record) return;
                    cachedOpenMatches_ = *reply.record;
                    // The viewer's marks go on the cached copy before the callback sees it, as the
                    // pointer it gets leads into the cache.
                    if (myself_) {
                        const online::MatchViewer me = Viewer();
                        cachedOpenMatches_->UpdateIsMe(&me);
                    }
                    cb(&*cachedOpenMatches_);
                });
}

// --- share codes, challenges, annotations, watched matches ----------------------------------

eng::Routine QuarnellGamesService::RequestShareMatchCode(int matchid, ShareMatchCodeCallback cb) {
    return Call(actions::kRequestShareCode, Match("match", matchid),
                [cb, matchid](const online::Reply<online::ShareMatchCode>& reply) {
                    // Every path of this handler ends in the callback. Only a reply that has text
                    // but no readable record is logged, with the text quoted.
                    if (reply.failed() || reply.empty()) return cb(nullptr);
                    if (!reply.record) {
                        eng::Log::Error("Failed to decode the following Query of a Share Code: " +
                                        Quote(reply.body()) + ", match was " +
                                        std::to_string(matchid) + "  the reply is not JSON");
                        return cb(nullptr);
                    }
                    cb(&*reply.record);
                });
}

eng::Routine QuarnellGamesService::QuerySharedMatch(std::string code, SharedMatchResult cb) {
    return Call(actions::kQueryShareCode, RequestArgs{}.Set("code", code),
                [this, cb, code](const online::Reply<online::MatchResult>& reply) {
                    if (reply.failed()) return cb(nullptr);
                    if (reply.empty()) return;
                    // The lambda captures by reference, which holds because it is used only inside
                    // this handler, while `reply` is still alive.
                    auto fail = [&](const char* why) {
                        eng::Log::Error("Failed to decode the following Query of a Share Code: " +
                                        Quote(reply.body()) + ", code was " + code + "  " + why);
                        cb(nullptr);
                    };
                    if (!reply.record) return fail("the reply is not JSON");
                    online::MatchResult m = *reply.record;
                    // Only a successful result must come with a state. Any other goes to the
                    // callback undecoded, so the caller has to check `result` before it touches
                    // the state.
                    if (m.result == 0) {
                        if (!m.data_encoded) return fail("the match comes without a state");
                        if (!DecodeAndMark(m)) return;
                    }
                    cb(&m);
                });
}

eng::Routine QuarnellGamesService::QueryChallenge(std::string code, ChallengeQueryReceived cb) {
    return Call(actions::kQueryChallenge, RequestArgs{}.Set("code", code),
                [cb, code](const online::Reply<online::ChallengeQueryResult>& reply) {
                    if (reply.failed() || reply.empty()) return cb(nullptr);
                    if (!reply.record) {
                        eng::Log::Error("Failed to decode the following Query of a Challenge: " +
                                        Quote(reply.body()) + ", code was " + code);
                        return cb(nullptr);
                    }
                    // The record's result is not checked here; a refusal by the service reaches
                    // the callback as a record, and not as null.
                    cb(&*reply.record);
                });
}

namespace {

// The annotation requests report only a record the service accepted.
template <class Record, class Callback>
auto AcceptedOnly(Callback cb, bool unreadableToo) {
    return [cb, unreadableToo](const online::Reply<Record>& reply) {
        if (!cb) return;
        // This is a reply that arrived with text but could not be read. `unreadableToo` decides
        // its fate: the two posting requests pass false and stay silent, loading passes true and
        // reports null.
        if (!reply.failed() && !reply.empty() && !reply.record && !unreadableToo) return;
        // A record with result 0 is passed on; one with result 3, say, becomes null, so the
        // callback cannot tell a refusal from a failed request.
        cb(reply.answer() && reply.answer()->result == 0 ? reply.answer() : nullptr);
    };
}

// The watched-match requests report any record, and none for no record.
auto AnyRecord(std::function<void(const online::Result*)> cb) {
    return [cb](const online::Reply<online::Result>& reply) {
        if (!cb) return;
        if (!reply.failed() && !reply.empty() && !reply.record)
            eng::Log::Error("Game service: a watched-match reply is not JSON");
        // Unlike AcceptedOnly, this passes a record on whatever its result, so the callback has to
        // read the code itself. An unreadable reply is logged and still reported, as null.
        cb(reply.answer());
    };
}

}  // namespace

eng::Routine QuarnellGamesService::PostAnnotation(int matchid, int turn, std::string message,
                                                  PostAnnotationCallback cb) {
    RequestArgs args;
    // Base64 carries any text as plain ASCII, whatever its characters or line breaks: "Hi" goes up
    // as "SGk=".
    args.Set("match", matchid).Set("turn", turn).Set("message", eng::Base64::Encode(message));
    return Call(actions::kPostAnnotation, std::move(args),
                AcceptedOnly<online::AnnotationPostResult>(std::move(cb), false));
}

eng::Routine QuarnellGamesService::PostAnnotationSymbol(int matchid, int turn, int symbol,
                                                        PostAnnotationSymbolCallback cb) {
    RequestArgs args;
    args.Set("match", matchid).Set("turn", turn).Set("symbol", symbol);
    return Call(actions::kPostAnnotationSymbol, std::move(args),
                AcceptedOnly<online::AnnotationPostSymbolResult>(std::move(cb), false));
}

// An id of 4294967301, which is 2^32 + 5, goes up as 5, and 3000000000 goes up as -1294967296.
eng::Routine QuarnellGamesService::LoadAnnotationOfMatch(int matchid, std::int64_t sinceComment,
                                                         AnnotationCallback cb) {
    // The service reads a 32-bit comment id: the low 32 bits go, as a signed number.
    const auto since = static_cast<std::int32_t>(static_cast<std::uint32_t>(sinceComment));
    RequestArgs args;
    args.Set("match", matchid).Set("since_comment", static_cast<int>(since));
    return Call(actions::kLoadAnnotations, std::move(args),
                AcceptedOnly<online::AnnotationResult>(std::move(cb), true));
}

eng::Routine QuarnellGamesService::SetWatchedMatchNotification(int matchid, int state,
                                                               WatchedMatchNotificationSet cb) {
    // Signed out, nothing is sent and the callback is not run; RemoveWatchedMatch does the same.
    if (!myself_) co_return;
    RequestArgs args;
    args.Set("match", matchid).Set("state", state);
    eng::Routine call =
        Call(actions::kSetWatchedNotification, std::move(args), AnyRecord(std::move(cb)));
    co_await std::move(call);
}

eng::Routine QuarnellGamesService::RemoveWatchedMatch(int matchid, RemoveWatchedMatchCallback cb) {
    if (!myself_) co_return;
    eng::Routine call =
        Call(actions::kRemoveWatchedMatch, Match("match", matchid), AnyRecord(std::move(cb)));
    co_await std::move(call);
}

// --- match chats ----------------------------------------------------------------------------

eng::Routine QuarnellGamesService::GetAllMessages(int matchid, std::int64_t sinceMessageID,
                                                  ReceivedChatMessages cb) {
    // Unlike the watched-match requests, this one does tell the callback when nobody is signed in.
    if (!myself_) {
        if (cb) cb(nullptr);
        co_return;
    }
    // An up-to-date chat is answered from the store without a request, and `sinceMessageID` then
    // plays no part. The chat stays so until it is marked outdated, as QueryGamesAndInvitations
    // does for new messages.
    if (chats_.IsUpToDate(matchid)) {
        auto stored = chats_.GetStoredMessages(matchid);
        // The stored messages are a local value, so the pointer is good only during the callback.
        if (cb) cb(stored ? &*stored : nullptr);
        co_return;
    }
    RequestArgs args;
    args.Set("matchid", matchid).Set("sinceid", sinceMessageID);
    eng::Routine call =
        Call(actions::kQueryMessages, std::move(args),
             [this, cb, matchid](const online::Reply<online::ChatQueryResult>& reply) {
                 if (reply.failed()) {
                     DropUser();  // the chat requests sign the player out on no reply
                     return;
                 }
                 if (!reply.record) return;
                 // The store takes in the reply before its result is looked at, so one with a
                 // negative result is integrated too, but it neither marks the chat nor reaches
                 // the callback.
                 chats_.Integrate(*reply.record);
                 if (reply.record->result < 0) return;
                 // Marked only after the messages are in the store; otherwise the next call could
                 // be answered from a store that lacks them.
                 chats_.MarkAsUpToDate(matchid);
                 // The callback gets this reply's messages alone, while the path without a request
                 // hands over the stored ones.
                 if (cb) cb(&*reply.record);
             });
    co_await std::move(call);
}

eng::Routine QuarnellGamesService::PostMessage(int matchid, std::string message,
                                               ReceivedChatMessages cb) {
    RequestArgs args;
    args.Set("matchid", matchid).Set("message", eng::Base64::Encode(message));
    return Call(actions::kPostMessage, std::move(args),
                [this, cb](const online::Reply<online::ChatQueryResult>& reply) {
                    if (reply.failed()) {
                        DropUser();
                        return;
                    }
                    if (!reply.record) return;
                    chats_.Integrate(*reply.record);
                    // Posting integrates the reply but does not mark the chat as up to date, so it
                    // does not by itself stop the next GetAllMessages from asking the service. A
                    // negative result runs no callback.
                    if (reply.record->result >= 0 && cb) cb(&*reply.record);
                });
}

}  // namespace grusk
