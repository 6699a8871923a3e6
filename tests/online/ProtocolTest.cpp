// The service's protocol beyond what the game calls today, against the loopback service: each
// operation's action, field order and callback value for the service's own answer, a
// scripted reply or a failure. Then the rules that span calls: push tokens, the games
// query's single flight and the chat cache.
#include <filesystem>
#include <random>

#include "ProtocolFixture.h"
#include "engine/core/Prefs.h"

namespace online_test {
namespace {

using grusk::QuarnellGamesService;
using Scripted = loopback::GameService::Scripted;
namespace online = grusk::online;

using Fields = std::vector<std::string>;
// Both openings hold the same five names, in a different order. Run compares names position by
// position, so a row has to pick the opening its operation really sends. Five names also put the
// first field after the opening at index 5, which the last test reads directly.
const Fields kProjectFirst = {"project", "key", "version", "email", "pass"};
const Fields kEmailFirst = {"email", "key", "version", "pass", "project"};

// Works on a copy, so the shared openings stay unchanged. Repeated names are kept: a list sent
// with two values appears as two entries of the same name. Then(kProjectFirst, {"action",
// "matchid"}) gives seven names, ending in matchid.
Fields Then(const Fields& opening, std::initializer_list<std::string> rest) {
    Fields all = opening;
    all.insert(all.end(), rest);
    return all;
}

// Makes the callback for operations that report a match alone. It holds its own share of got, so
// the slot outlives the row's start function, and it stores text rather than the pointer, so
// nothing depends on the match after the callback returns. A null match becomes "none".
auto MatchTo(Got got) {
    return [got](const online::MatchResult* m) { *got = Describe(m); };
}

// Keeps the order of the messages, so an expectation also pins how they were sorted. An empty list
// gives "ids", which stays distinct from the "none" of a null result.
std::string Ids(const online::ChatQueryResult* r) {
    if (!r) return "none";
    std::string text = "ids";
    for (const auto& m : r->messages) text += " " + std::to_string(m.id);
    return text;
}

class Protocol : public ProtocolFixture {};

// The rows share one signed-in service and run in order. The last two depend on this: the first of
// them fills the opponent history and the second must not disturb it, which is checked after Run.
TEST_F(Protocol, PlayersAndRatings) {
    Run({
        {"search by name", "search_players",
         [](QuarnellGamesService& s, Got got) {
             // With no scripted reply the loopback service answers by itself, and its answer holds
             // one user for this term.
             return s.SearchPlayer("Veteran", [got](const online::PlayerSearchResult* r) {
                 *got = r ? "users " + std::to_string(r->users.size()) : "none";
             });
         },
         std::nullopt, Then(kProjectFirst, {"action", "term"}), "users 1"},
        {"search, unreadable reply",
         "search_players",
         [](QuarnellGamesService& s, Got got) {
             // A 200 status with a body that cannot be parsed still ends in a callback, with a
             // null result. The row above already checks the field names, so they are left out
             // here.
             return s.SearchPlayer(
                 "x", [got](const online::PlayerSearchResult* r) { *got = r ? "users" : "none"; });
         },
         Scripted{200, "<html>"},
         {},
         "none"},
        {"ratings around me", "elo_around_me",
         [](QuarnellGamesService& s, Got got) {
             return s.GetELOAroundMe([got](const online::ELOResults* r) {
                 *got = r ? Describe(r) + " scores " + std::to_string(r->scores.size()) : "none";
             });
         },
         std::nullopt, Then(kProjectFirst, {"action"}), "result 0 scores 1"},
        {"ratings refused: the code reaches the caller",
         "elo_around_me",
         [](QuarnellGamesService& s, Got got) {
             // A negative result code still arrives as an object, so the caller can tell a refusal
             // ("result -3") from a reply that could not be read ("none").
             return s.GetELOAroundMe([got](const online::ELOResults* r) { *got = Describe(r); });
         },
         Scripted{200, R"({"result":-3})"},
         {},
         "result -3"},
        {"opponents refused, kept all the same", "get_opponents",
         [](QuarnellGamesService& s, Got got) {
             // This reply carries a refusal code and a user at once. The callback sees -1, and the
             // user list is stored in spite of it.
             return s.LoadOpponentHistory(
                 [got](const online::OpponentHistoryResult* r) { *got = Describe(r); });
         },
         Scripted{200, R"({"result":-1,"users":[{"id":5,"name":"Ada","matches":2}]})"},
         Then(kProjectFirst, {"action"}), "result -1"},
        {"opponents, HTTP error",
         "get_opponents",
         [](QuarnellGamesService& s, Got got) {
             // An HTTP error reports null to the callback, unlike the refusal above, and leaves
             // the stored history alone.
             return s.LoadOpponentHistory(
                 [got](const online::OpponentHistoryResult* r) { *got = Describe(r); });
         },
         Scripted{500, ""},
         {},
         "none"},
    });
    // These two checks must stop the test on failure, because the last line reads through the
    // history and its first element.
    ASSERT_TRUE(service->opponentHistory());  // a failure leaves the history as it was
    ASSERT_EQ(service->opponentHistory()->users.size(), 1u);
    // The 2 comes from the reply with result -1, which shows that the stored list is that one.
    EXPECT_EQ(service->opponentHistory()->users[0].matches, 2);
}

// The stored token decides whether a request goes out: registering sends when the token is not
// empty and differs from the stored one, unregistering sends when it equals the stored one. The
// steps build on each other, so their order matters.
TEST_F(Protocol, PushTokensAreSentOnlyWhenTheyChangeTheStoredOne) {
    // The random number in the name keeps this run from picking up a preferences file left by
    // another one, which could already hold a token.
    std::random_device rd;
    const auto file = std::filesystem::temp_directory_path() /
                      ("grusk-token-prefs-" + std::to_string(rd()) + ".json");
    auto& prefs = world.Emplace<eng::Prefs>(file);
    // Returns how many requests the call caused, as the difference of two counts. The count covers
    // the whole test, so without the subtraction the second registration of tok-1 would read 2
    // instead of 1.
    auto send = [&](bool registering, const char* token) {
        const char* action = registering ? "register_token" : "unregister_token";
        const int before = server.Count(action);
        host->StartRoutine(registering ? service->RegisterToken(token)
                                       : service->UnregisterToken(token));
        // Waits for no request to be pending rather than for the count to rise, because sending
        // nothing is a valid outcome here.
        EXPECT_TRUE(RunUntil([&] { return world.Get<eng::HttpClient>().pending() == 0; }));
        // Lets the routine act on the reply before the caller looks at the stored token.
        Frames(2);
        return server.Count(action) - before;
    };
    EXPECT_EQ(send(true, ""), 0);
    // The scripted failure serves one request; the registration after the next one gets the
    // service's own answer.
    server.Script("register_token", {500, ""});
    EXPECT_EQ(send(true, "tok-1"), 1);
    EXPECT_EQ(prefs.GetString("TOKEN"), "");  // a failed registration stores nothing
    EXPECT_EQ(send(true, "tok-1"), 1);        // and so the next one sends again
    EXPECT_EQ(prefs.GetString("TOKEN"), "tok-1");
    EXPECT_EQ(Names(server.LastFields("register_token")),
              Then(kProjectFirst, {"action", "token", "method"}));
    // The method field goes last, so back() reads it.
    EXPECT_EQ(server.LastFields("register_token").back().second, "notification");
    // tok-1 is stored by now, so registering it again is skipped.
    EXPECT_EQ(send(true, "tok-1"), 0);
    // tok-2 is not the stored token, so there is nothing to unregister and tok-1 stays stored.
    EXPECT_EQ(send(false, "tok-2"), 0);
    EXPECT_EQ(send(false, "tok-1"), 1);
    // A successful unregistration clears the entry, and GetString then gives an empty string.
    EXPECT_EQ(prefs.GetString("TOKEN"), "");
    std::error_code ec;
    // The overload with an error code does not throw for a filesystem error, so cleanup cannot
    // fail the test.
    std::filesystem::remove(file, ec);
}

// The order of the rows matters: the games query expects no matches, the join then opens match 500
// in the loopback service, and the last row finds that match among the open ones.
TEST_F(Protocol, Matches) {
    // Taking a turn reports a code next to the match, so both go into the text. With a null match
    // the code is what tells the failures apart.
    auto turnTo = [](Got got) {
        return [got](const online::MatchResult* m, int code) {
            *got = Describe(m) + " code " + std::to_string(code);
        };
    };
    // What Describe makes of MatchBody(): id 7, result 0, the state decoded back to 1 -1 127, and
    // my own seat 0. Rows that expect it prove that the reply was decoded and my participant was
    // found.
    const std::string full = "match 7 result 0 data 1 -1 127 me@0";
    // The load rows show two kinds of failure: a refused match (-5) calls back with null, while an
    // unreadable body gives no callback. Accepting differs from loading: an empty body does call
    // back with null, and so does a match without a state.
    Run({
        {"games query",
         "query_my_active_games_and_invitations",
         [](QuarnellGamesService& s, Got got) {
             // The first flag is the one the last test calls useLast. With it off the query asks
             // from since 0. Here since comes before action, unlike in most other rows.
             return s.QueryGamesAndInvitations(
                 [got](const online::ActiveGamesResult* r) {
                     *got = r ? "matches " + std::to_string(r->matches.size()) : "none";
                 },
                 false, false);
         },
         std::nullopt,
         Then(kProjectFirst, {"since", "action"}),
         "matches 0",
         {{"since", "0"}}},
        {"load", "load_match",
         [](QuarnellGamesService& s, Got got) { return s.LoadMatch(7, MatchTo(got)); },
         Scripted{200, MatchBody()}, Then(kProjectFirst, {"action", "matchid"}), full},
        {"load refused",
         "load_match",
         [](QuarnellGamesService& s, Got got) { return s.LoadMatch(7, MatchTo(got)); },
         Scripted{200, MatchBody(-5)},
         {},
         "none"},
        {"load, unreadable reply",
         "load_match",
         [](QuarnellGamesService& s, Got got) { return s.LoadMatch(7, MatchTo(got)); },
         Scripted{200, "nope"},
         {},
         kUncalled},
        {"join: the service opens a match", "join_game",
         [](QuarnellGamesService& s, Got got) { return s.JoinMatch(0, MatchTo(got)); },
         std::nullopt, Then(kProjectFirst, {"position", "action", "matchid"}),
         "match 500 result 0 data me@0"},
        {"accept, empty reply", "accept_invitation",
         [](QuarnellGamesService& s, Got got) { return s.AcceptInvite(7, MatchTo(got)); },
         Scripted{200, ""}, Then(kProjectFirst, {"action", "matchid"}), "none"},
        {"accept, no state",
         "accept_invitation",
         [](QuarnellGamesService& s, Got got) { return s.AcceptInvite(7, MatchTo(got)); },
         Scripted{200, MatchBody(0, false)},
         {},
         "none"},
        {"decline, HTTP error", "decline_invitation",
         [](QuarnellGamesService& s, Got got) {
             // The id is the one passed in, since a 500 with an empty body holds none. It lets the
             // caller tell which invitation failed.
             return s.DeclineInvite(7, [got](int id, bool ok) {
                 *got = std::to_string(id) + (ok ? " true" : " false");
             });
         },
         Scripted{500, ""}, Then(kProjectFirst, {"action", "matchid"}), "7 false"},
        {"decline",
         "decline_invitation",
         [](QuarnellGamesService& s, Got got) {
             return s.DeclineInvite(7, [got](int id, bool ok) {
                 *got = std::to_string(id) + (ok ? " true" : " false");
             });
         },
         Scripted{200, R"({"result":0})"},
         {},
         "7 true"},
        {"dismiss, empty reply", "dismiss_match",
         [](QuarnellGamesService& s, Got got) {
             // The arguments come in the opposite order to those of DeclineInvite: success first,
             // then the id. A 200 with an empty body counts as failure.
             return s.DismissInviteOrMatchmaking(7, [got](bool ok, int id) {
                 *got = (ok ? "true " : "false ") + std::to_string(id);
             });
         },
         Scripted{200, ""}, Then(kProjectFirst, {"action", "matchid"}), "false 7"},
        {"take a turn", "take_turn",
         [turnTo](QuarnellGamesService& s, Got got) {
             // The two turn states go out as two fields of the same name, hence the repeated
             // turnstates[] in the expected list.
             return s.TakeTurn(7, 1, {0, 1}, {1, -1, 127}, turnTo(got));
         },
         Scripted{200, MatchBody()},
         Then(kProjectFirst, {"action", "match", "state", "turnstates[]", "turnstates[]", "data"}),
         full + " code 0"},
        {"take a turn, HTTP 500",
         "take_turn",
         [turnTo](QuarnellGamesService& s, Got got) {
             // When the HTTP request fails, the code is the HTTP status, here 500, and the match
             // is null.
             return s.TakeTurn(7, 1, {0, 1}, {1, -1, 127}, turnTo(got));
         },
         Scripted{500, ""},
         {},
         "none code 500"},
        {"take a turn, refused without state",
         "take_turn",
         [turnTo](QuarnellGamesService& s, Got got) {
             // When the body can be read but holds a refusal, the code is its result, here -4, and
             // the match is again null.
             return s.TakeTurn(7, 1, {0, 1}, {1, -1, 127}, turnTo(got));
         },
         Scripted{200, R"({"result":-4})"},
         {},
         "none code -4"},
        {"finish with a state", "finish",
         [](QuarnellGamesService& s, Got got) {
             // The state {1, -1, 127} comes right after the id here, but last in Surrender and
             // AcceptDraw. Swapped lists of small numbers are easy to miss. In the request, data
             // is the last field for all three.
             return s.FinishMatch(7, {1, -1, 127}, {4, 2}, {1, 2}, MatchTo(got));
         },
         Scripted{200, MatchBody()},
         Then(kProjectFirst, {"action", "match", "results[]", "results[]", "placements[]",
                              "placements[]", "data"}),
         full},
        {"finish by id, empty reply", "finish",
         [](QuarnellGamesService& s, Got got) { return s.FinishMatch(7, MatchTo(got)); },
         Scripted{200, ""}, Then(kProjectFirst, {"action", "match"}), "none"},
        {"offer a draw, empty reply", "offer_draw",
         [](QuarnellGamesService& s, Got got) {
             // An empty reply has no result to pass on, so the callback gets -1000, the same value
             // as when no connection can be made.
             return s.OfferDraw(7, [got](int code) { *got = std::to_string(code); });
         },
         Scripted{200, ""}, Then(kProjectFirst, {"action", "match"}), "-1000"},
        {"withdraw a draw", "withdraw_draw",
         [](QuarnellGamesService& s, Got got) {
             return s.WithdrawDrawOffer(7, [got](int code) { *got = std::to_string(code); });
         },
         Scripted{200, R"({"result":0})"}, Then(kProjectFirst, {"action", "match"}), "0"},
        {"surrender (e-mail first)", "surrender",
         [](QuarnellGamesService& s, Got got) {
             return s.Surrender(7, {2, 4}, {2, 1}, {1, -1, 127}, MatchTo(got));
         },
         Scripted{200, MatchBody()},
         Then(kEmailFirst, {"action", "match", "results[]", "results[]", "placements[]",
                            "placements[]", "data"}),
         full},
        {"accept a draw (e-mail first)", "accept_draw",
         [](QuarnellGamesService& s, Got got) {
             return s.AcceptDraw(7, {3, 3}, {1, 1}, {1, -1, 127}, MatchTo(got));
         },
         Scripted{200, MatchBody()},
         Then(kEmailFirst, {"action", "match", "results[]", "results[]", "placements[]",
                            "placements[]", "data"}),
         full},
        {"open matches, HTTP error", "query_open_matches",
         [](QuarnellGamesService& s, Got got) {
             // A failed query reports null. It runs before the successful one, so it has no
             // bearing on the cached list checked at the end.
             return s.LoadOpenMatches(
                 [got](const online::OpenMatchesResult* r) { *got = Describe(r); });
         },
         Scripted{500, ""}, Then(kEmailFirst, {"action"}), "none"},
        {"open matches: the one joined above",
         "query_open_matches",
         [](QuarnellGamesService& s, Got got) {
             // at(0) throws if the list is empty, where operator[] would be undefined. The text
             // has me@0 but no data part: my seat is known although the state was not decoded.
             return s.LoadOpenMatches([got](const online::OpenMatchesResult* r) {
                 *got = r ? Describe(&r->matches.at(0)) : "none";
             });
         },
         std::nullopt,
         {},
         "match 500 result 0 me@0"},  // marked, not decoded
    });
    // The state went up as gzip of the values' bytes.
    const auto sent = server.LastFields("take_turn");
    // data is the last field of a turn, so back() holds it. The three turn rows send the same
    // state, so it does not matter that the last one was refused. Converting the text back must
    // give the exact values, including the negative one.
    EXPECT_EQ(online::ConvertServerData(sent.back().second),
              (std::vector<std::int8_t>{1, -1, 127}));
    // The successful query of the last row leaves its result available without another request.
    EXPECT_TRUE(service->CachedOpenMatches());
}

TEST_F(Protocol, MatchRequestsWithoutAConnection) {
    // Nothing listens on the port of a server that was stopped.
    loopback::GameService gone;
    // A port that was just in use is a valid one to aim at, and after Stop a connection to it is
    // refused.
    const int port = gone.Start();
    gone.Stop();
    // The new service talks to the dead port while Run still counts requests on the fixture's own
    // server. The rows therefore check callbacks and no field names, and a row expecting kUncalled
    // would not work here: Run would wait for a request that cannot arrive.
    MakeService("http://127.0.0.1:" + std::to_string(port) + "/");
    Run({
        {"take a turn",
         "take_turn",
         [](QuarnellGamesService& s, Got got) {
             // With neither an HTTP status nor a result to report, the code is -1000. Empty lists
             // are accepted for the turn states and the state.
             return s.TakeTurn(7, 1, {}, {}, [got](const online::MatchResult* m, int code) {
                 *got = Describe(m) + " code " + std::to_string(code);
             });
         },
         std::nullopt,
         {},
         "none code -1000"},
        {"offer a draw",
         "offer_draw",
         [](QuarnellGamesService& s, Got got) {
             return s.OfferDraw(7, [got](int code) { *got = std::to_string(code); });
         },
         std::nullopt,
         {},
         "-1000"},
        {"share code",
         "request_share_code",
         [](QuarnellGamesService& s, Got got) {
             // This callback has no code argument, so a lost connection looks the same as an
             // unreadable reply: null.
             return s.RequestShareMatchCode(
                 7, [got](const online::ShareMatchCode* r) { *got = Describe(r); });
         },
         std::nullopt,
         {},
         "none"},
    });
}

// The rows differ in what a refusal becomes: some callbacks get the object with its code, others
// null. Each expectation pins the form its callers see.
TEST_F(Protocol, ShareCodesChallengesAnnotationsAndWatchedMatches) {
    // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
    // the next letter, e, is one.
    const std::string comment =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x9A\x94";  // "Grüße ⚔" in UTF-8
    // Counts the turns, so a reply without a turn list ("turns 0") differs from one that could not
    // be read ("none").
    auto annotations = [](Got got) {
        return [got](const online::AnnotationResult* r) {
            *got = r ? "turns " + std::to_string(r->turns.size()) : "none";
        };
    };
    // A refused shared match reaches the callback with its code, while a refused LoadMatch gives
    // null. It has no me@ part, since the scripted reply names no participants.
    Run({
        {"share code", "request_share_code",
         [](QuarnellGamesService& s, Got got) {
             return s.RequestShareMatchCode(7, [got](const online::ShareMatchCode* r) {
                 *got = r ? "code " + r->code : "none";
             });
         },
         Scripted{200, R"({"result":0,"code":"M7"})"}, Then(kEmailFirst, {"match", "action"}),
         "code M7"},
        {"share code, not JSON",
         "request_share_code",
         [](QuarnellGamesService& s, Got got) {
             return s.RequestShareMatchCode(
                 7, [got](const online::ShareMatchCode* r) { *got = Describe(r); });
         },
         Scripted{200, "garbage"},
         {},
         "none"},
        {"shared match refused: passed on unmarked", "query_share_code",
         [](QuarnellGamesService& s, Got got) { return s.QuerySharedMatch("M7", MatchTo(got)); },
         Scripted{200, R"({"result":-3,"id":7})"}, Then(kEmailFirst, {"code", "action"}),
         "match 7 result -3"},
        {"shared match",
         "query_share_code",
         [](QuarnellGamesService& s, Got got) { return s.QuerySharedMatch("M7", MatchTo(got)); },
         Scripted{200, MatchBody()},
         {},
         "match 7 result 0 data 1 -1 127 me@0"},
        {"challenge", "query_challenge",
         [](QuarnellGamesService& s, Got got) {
             // A matchtype of 0 makes IsRanked() false.
             return s.QueryChallenge("C1", [got](const online::ChallengeQueryResult* r) {
                 *got = r ? std::string(r->IsRanked() ? "ranked" : "unranked") : "none";
             });
         },
         Scripted{200, R"({"result":0,"matchtype":0})"}, Then(kEmailFirst, {"code", "action"}),
         "unranked"},
        {"comment: the text goes as Base64 of its UTF-8",
         "post_annotation",
         [comment](QuarnellGamesService& s, Got got) {
             // The values entry checks the sent text itself, not just the field's name: it must be
             // the Base64 of the exact UTF-8 bytes above.
             return s.PostAnnotation(7, 3, comment, [got](const online::AnnotationPostResult* r) {
                 *got = r ? "turn " + std::to_string(r->turn) : "none";
             });
         },
         Scripted{200, R"({"result":0,"turn":3,"entry":{"id":1}})"},
         Then(kProjectFirst, {"action", "match", "turn", "message"}),
         "turn 3",
         {{"message", eng::Base64::Encode(comment)}}},
        {"symbol refused", "post_annotation_symbol",
         [](QuarnellGamesService& s, Got got) {
             // A refused symbol gives null, so the -2 does not reach the caller.
             return s.PostAnnotationSymbol(
                 7, 3, 4,
                 [got](const online::AnnotationPostSymbolResult* r) { *got = Describe(r); });
         },
         Scripted{200, R"({"result":-2})"},
         Then(kProjectFirst, {"action", "match", "turn", "symbol"}), "none"},
        {"annotations since 2^32 + 1",
         "load_annotations",
         [annotations](QuarnellGamesService& s, Got got) {
             // The field carries the low 32 bits of the value: 2^32 + 1 is 4294967297, which
             // leaves 1.
             return s.LoadAnnotationOfMatch(7, (std::int64_t{1} << 32) + 1, annotations(got));
         },
         Scripted{200, R"({"result":0,"turns":[{"number":1}]})"},
         Then(kProjectFirst, {"action", "match", "since_comment"}),
         "turns 1",
         {{"since_comment", "1"}}},
        {"annotations since 2^31",
         "load_annotations",
         [annotations](QuarnellGamesService& s, Got got) {
             // 2^31 sets the top bit of those 32, and read as a signed number that is -2147483648.
             // The reply has no turns, which gives an empty list rather than null.
             return s.LoadAnnotationOfMatch(7, std::int64_t{1} << 31, annotations(got));
         },
         Scripted{200, R"({"result":0})"},
         {},
         "turns 0",
         {{"since_comment", "-2147483648"}}},
        {"annotations, not JSON",
         "load_annotations",
         [annotations](QuarnellGamesService& s, Got got) {
             return s.LoadAnnotationOfMatch(7, 0, annotations(got));
         },
         Scripted{200, "x"},
         {},
         "none"},
        {"watch notifications", "set_watched_notification",
         [](QuarnellGamesService& s, Got got) {
             // Here the refusal code does reach the caller, as "result -9".
             return s.SetWatchedMatchNotification(
                 7, 1, [got](const online::Result* r) { *got = Describe(r); });
         },
         Scripted{200, R"({"result":-9})"}, Then(kProjectFirst, {"action", "match", "state"}),
         "result -9"},
        {"stop watching, not JSON", "remove_watched_match",
         [](QuarnellGamesService& s, Got got) {
             return s.RemoveWatchedMatch(7, [got](const online::Result* r) { *got = Describe(r); });
         },
         Scripted{200, "x"}, Then(kProjectFirst, {"action", "match"}), "none"},
    });

    // Signed out, the watched-match requests send nothing and report nothing.
    host->StartRoutine(service->LogOut(nullptr));
    bool called = false;
    // Run cannot check this case, because its kUncalled branch waits for a request to arrive and
    // none is sent while signed out.
    host->StartRoutine(
        service->SetWatchedMatchNotification(7, 1, [&](const online::Result*) { called = true; }));
    Frames(3);
    EXPECT_FALSE(called);
    // The one request counted is that of the row in Run, made while still signed in.
    EXPECT_EQ(server.Count("set_watched_notification"), 1);
}

// The steps share the chat cache of match 7: the post and the query fill it, the third call reads
// it, and marking it outdated forces the failing request at the end.
TEST_F(Protocol, ChatsAreCachedAndATransportFailureSignsOut) {
    auto chatTo = [](Got got) {
        return [got](const online::ChatQueryResult* r) { *got = Ids(r); };
    };
    Run({
        {"post",
         "post_message",
         [chatTo](QuarnellGamesService& s, Got got) {
             // The escape \xA4 ends by itself here, since l is not a hex digit, so the literal
             // needs no split.
             return s.PostMessage(7, "h\xC3\xA4llo", chatTo(got));
         },
         Scripted{200, R"({"result":0,"matchid":7,"messages":[{"id":3},{"id":10}]})"},
         Then(kEmailFirst, {"action", "matchid", "message"}),
         "ids 3 10",
         {{"message", eng::Base64::Encode("h\xC3\xA4llo")}}},
        {"query",
         "query_messages",
         [chatTo](QuarnellGamesService& s, Got got) {
             // Unlike since_comment, sinceid is sent in full: 2^40 goes out as 1099511627776. The
             // callback gets this reply's messages in the reply's order, without those the post
             // stored.
             return s.GetAllMessages(7, std::int64_t{1} << 40, chatTo(got));
         },
         Scripted{200, R"({"result":0,"matchid":7,"messages":[{"id":7},{"id":3}]})"},
         Then(kEmailFirst, {"action", "matchid", "sinceid"}),
         "ids 7 3",
         {{"sinceid", "1099511627776"}}},
    });
    // Up to date now: answered from the cache, largest id first, without a request.
    std::optional<std::string> cached;
    // No frame runs between this call and the check, so the callback has to come during
    // StartRoutine. The post brought ids 3 and 10, the query 7 and 3; merged, the repeated 3
    // appears once.
    host->StartRoutine(
        service->GetAllMessages(7, 0, [&](const online::ChatQueryResult* r) { cached = Ids(r); }));
    EXPECT_EQ(cached, "ids 10 7 3");
    EXPECT_EQ(server.Count("query_messages"), 1);

    // Without this the next query would be answered from the cache and the scripted error would
    // not be reached.
    service->chats().MarkAsOutdated(7);
    Run({
        {"query after new messages, HTTP error",
         "query_messages",
         [chatTo](QuarnellGamesService& s, Got got) { return s.GetAllMessages(7, 0, chatTo(got)); },
         Scripted{500, ""},
         {},
         kUncalled},
    });
    // The HTTP error gave no callback, so the lost sign-in is the visible effect of the failure.
    EXPECT_FALSE(service->Authenticated());
}

TEST_F(Protocol, AGamesQueryRunsAloneUntilItStalls) {
    const char* query = "query_my_active_games_and_invitations";
    std::int64_t now = 1'000'000;
    // The service reads its time from this function, so the test can age a running query by
    // changing now instead of waiting.
    service->unixClock = [&now] { return now; };
    int first = 0, second = 0;
    // Each query counts its callbacks in the variable passed in, which shows which of two
    // overlapping queries was answered.
    auto start = [&](int& calls, bool useLast = false) {
        host->StartRoutine(service->QueryGamesAndInvitations(
            [&calls](const online::ActiveGamesResult*) { ++calls; }, useLast, false));
    };

    // A second query 10 s into a running one waits, then ends without a request.
    server.Script(query, {200, "", /*stall=*/true});
    start(first);
    // The query counts as running as soon as it is started, before any frame has passed.
    EXPECT_TRUE(service->CurrentlyQuerying());
    // The request must have reached the server before the clock moves, so that the second query
    // meets one that is really under way.
    ASSERT_TRUE(RunUntil([&] { return server.Count(query) == 1; }));
    now += 10;
    start(second);
    // Gives the second query ten frames in which a request of its own would show up.
    Frames(10);
    EXPECT_EQ(server.Count(query), 1);
    server.Release();
    ASSERT_TRUE(RunUntil([&] { return first == 1; }));
    // The second query was waiting for the first, so it needs a few more frames to end after it.
    // It does so without calling back.
    Frames(5);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(server.Count(query), 1);
    EXPECT_FALSE(service->CurrentlyQuerying());
    // The first query's reply set this time; the second part uses it as the starting point for
    // since.
    EXPECT_GT(service->LastReceivedGamesUpdate(), 0);

    // One started when the running query is 120 s old sends its own.
    server.Script(query, {200, "", /*stall=*/true});
    first = second = 0;
    start(first);
    ASSERT_TRUE(RunUntil([&] { return server.Count(query) == 2; }));  // the stalled one
    now += 120;
    // With useLast the query asks from the last received update instead of from 0.
    start(second, /*useLast=*/true);
    // The second query finishes while the first is still held back, because the stalling script
    // applied to the first request alone.
    ASSERT_TRUE(RunUntil([&] { return second == 1; }));
    EXPECT_EQ(first, 0);
    // Index 5 is since, the first field after the five opening ones.
    EXPECT_EQ(server.LastFields(query)[5].second,
              std::to_string(service->LastReceivedGamesUpdate()));
    server.Release();
    // The overtaken query is not dropped: once its reply is released it still calls back.
    ASSERT_TRUE(RunUntil([&] { return first == 1; }));
    // One request from the first part and two from this one.
    EXPECT_EQ(server.Count(query), 3);
}

}  // namespace
}  // namespace online_test
