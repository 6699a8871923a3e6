// The plain logic of the match, player, annotation and chat records, the coding of a match's
// state, and the store of known players.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/FileSystem.h"
#include "engine/core/World.h"
#include "engine/net/Gzip.h"
#include "online/Chats.h"
#include "online/MatchReplies.h"
#include "online/UserStorage.h"

namespace {

namespace online = grusk::online;
using online::MatchTurnStatus;
using online::Participant;

// Sets only the fields the turn and seat queries are tested on; name and isme keep their defaults
// until a test sets them.
Participant Seat(int position, int user, int state, int turnstate) {
    Participant p;
    p.position = position;
    p.user = user;
    p.state = state;
    p.turnstate = turnstate;
    return p;
}

// Each row has one input that could mislead. In the fifth, seats 0 and 1 both move, but seat 0
// belongs to user 9 and is met first, so the answer is TheirTurn although user 42 could move as
// well.
TEST(MatchRecords, TurnStatusIsDecidedByTheFirstSeatThatDecides) {
    const online::MatchViewer me{42};
    struct Case {
        const char* what;
        int matchState;
        std::vector<Participant> seats;
        MatchTurnStatus expected;
    } cases[] = {
        {"a complete match, even while a seat moves",
         3,
         {Seat(0, 42, 1, 1), Seat(1, 9, 1, 1)},
         MatchTurnStatus::Complete},
        {"invited, even when moving", 1, {Seat(0, 42, 2, 1)}, MatchTurnStatus::Invited},
        {"declined but moving", 1, {Seat(0, 42, 5, 1)}, MatchTurnStatus::MyTurn},
        {"my seat is done", 1, {Seat(0, 9, 1, 0), Seat(1, 42, 4, 1)}, MatchTurnStatus::Complete},
        {"an opponent listed first moves",
         1,
         {Seat(0, 9, 1, 1), Seat(1, 42, 1, 1)},
         MatchTurnStatus::TheirTurn},
        {"nobody moves", 1, {Seat(0, 42, 1, 0), Seat(1, 9, 1, 0)}, MatchTurnStatus::TheirTurn},
    };
    for (const Case& c : cases) {
        online::MatchResult m;
        m.state = c.matchState;
        m.participants = c.seats;
        EXPECT_EQ(m.GetMatchTurnStatus(&me), c.expected) << c.what;
        // Without a perspective the marked seat decides; marking goes by account id.
        m.UpdateIsMe(&me);
        EXPECT_EQ(m.GetMatchTurnStatus(), c.expected) << c.what;
    }
    // With a perspective, the marks are ignored.
    online::MatchResult m;
    // The only seat belongs to 42 but is marked as not mine. Viewer 42 still gets MyTurn and
    // viewer 7 TheirTurn, so the account id given by the viewer wins over the mark.
    m.participants = {Seat(0, 42, 1, 1)};
    m.participants[0].isme = false;
    const online::MatchViewer someoneElse{7};
    EXPECT_EQ(m.GetMatchTurnStatus(&me), MatchTurnStatus::MyTurn);
    EXPECT_EQ(m.GetMatchTurnStatus(&someoneElse), MatchTurnStatus::TheirTurn);
}

TEST(MatchRecords, SeatQueries) {
    online::MatchResult m;
    // Seat 0 has no user, seat 1 is invited and seat 2 is the viewer's own, so each query below
    // has one seat that should answer it and others that should not.
    m.participants = {Seat(0, 0, 0, 0), Seat(1, 1, 2, 0), Seat(2, 42, 1, 1)};
    m.participants[1].name = "invited";
    const online::MatchViewer me{42};
    m.UpdateIsMe(&me);
    // A seat without a name shows as three question marks, while an invited player's name is shown
    // although that seat is not valid yet.
    EXPECT_EQ(m.participants[0].GetName(), "???");
    EXPECT_EQ(m.participants[1].GetName(), "invited");
    EXPECT_FALSE(m.participants[0].IsValid());
    EXPECT_FALSE(m.participants[1].IsValid());
    EXPECT_TRUE(m.participants[2].IsValid());
    EXPECT_EQ(m.GetMyPosition(), 2);
    // Compared by address: the result points into participants, so it must not be kept across a
    // change of that vector. The open seat 0 counts as an opponent.
    EXPECT_EQ(m.GetFirstOpponent(), &m.participants[0]);
    EXPECT_EQ(m.GetAvailableAutomatchSlots(), 1);
    EXPECT_EQ(m.GetParticipantTurnState(2), 1);
    // No seat has position 9; -1 marks that, as 0 is a real turn state.
    EXPECT_EQ(m.GetParticipantTurnState(9), -1);
    // The argument is an account id, not a seat position: 42 sits at position 2 and is to move.
    EXPECT_TRUE(m.HasToMove(42));
    EXPECT_FALSE(m.HasToMove(5));
    EXPECT_FALSE(m.HasAnyoneCompletedTheMatch());
    const online::MatchViewer nobody{5};
    // Marking again must also clear old marks, or seat 2 would still answer. With no seat marked
    // the position is 0, which is also a real seat's position, so the value alone does not show
    // that the viewer takes part.
    m.UpdateIsMe(&nobody);
    EXPECT_EQ(m.GetMyPosition(), 0);
    EXPECT_FALSE(m.IamInvited());
}

TEST(MatchRecords, MergingActiveMatchesReplacesInPlaceAndAppends) {
    auto match = [](int id, int state) {
        online::MatchResult m;
        m.id = id;
        m.state = state;
        return m;
    };
    online::ActiveGamesResult mine;
    mine.matches = {match(1, 1), match(2, 1)};
    online::ActiveGamesResult news;
    // Starting from ids 1 and 2, the first 3 is appended, 2 is overwritten in its place, and the
    // second 3 finds the one just appended. The list ends as 1, 2, 3 rather than growing to four.
    news.matches = {match(3, 1), match(2, 3), match(3, 4)};
    mine.Update(news);
    ASSERT_EQ(mine.matches.size(), 3u);
    EXPECT_EQ(mine.matches[1].state, 3);  // replaced where it stood
    EXPECT_EQ(mine.matches[2].id, 3);
    EXPECT_EQ(mine.matches[2].state, 4);  // the second 3 replaced the first where it landed
}

// Each symbol is written as its id and its count. The highest count wins and a tie goes to the one
// listed first: in the last row 5 and 2 both have 3, so 5 is dominant. A lone symbol wins even
// with count 0, and an empty list gives 0.
TEST(MatchRecords, DominantSymbolAndSymbolCounts) {
    struct Case {
        std::vector<online::AnnotationSymbol> symbols;
        int dominant;
    } cases[] = {
        {{{4, 2}, {7, 2}}, 4},
        {{{9, 0}}, 9},
        {{}, 0},
        {{{1, 1}, {5, 3}, {2, 3}}, 5},
    };
    for (const Case& c : cases) {
        online::AnnotationTurn t;
        t.symbols = c.symbols;
        EXPECT_EQ(t.GetDominantSymbol(), c.dominant);
    }
    online::AnnotationTurn t;
    t.symbols = {{4, 2}};
    EXPECT_EQ(t.GetSymbolCount(4), 2);
    // A symbol that is not in the turn counts as 0 and is no error.
    EXPECT_EQ(t.GetSymbolCount(5), 0);
    EXPECT_EQ(t.GetEntry(1), nullptr);
}

TEST(MatchRecords, AnOpponentIsAddedOnce) {
    online::OpponentHistoryResult history;
    Participant p = Seat(0, 12, 1, 0);
    p.name = "Ada";
    history.Add(p);
    // Changed by hand so that the second Add would show if it rebuilt or replaced the entry. The
    // same user id 12 leaves both the count and the first name alone.
    history.users[0].matches = 5;
    p.name = "Renamed";
    history.Add(p);
    ASSERT_EQ(history.users.size(), 1u);
    EXPECT_EQ(history.users[0].matches, 5);
    EXPECT_EQ(history.users[0].name, "Ada");
}

TEST(MatchRecords, ReadersTakeTheRecordDefaultsAndRefuseWrongTypes) {
    // The null participant is skipped, which leaves one seat, and fields missing from the reply
    // keep the record's defaults.
    auto m = online::ReadMatchResult(R"({"result":0,"participants":[null,{"user":3}]})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->matchtype, 1);  // ranked unless said otherwise
    EXPECT_EQ(m->participants.size(), 1u);
    EXPECT_FALSE(m->data_encoded);
    // One field of the wrong type refuses the whole reply: a user id given as text here, a
    // fraction where a whole number belongs in the next check.
    EXPECT_FALSE(online::ReadMatchResult(R"({"result":0,"participants":[{"user":"3"}]})"));
    EXPECT_FALSE(
        online::ReadActiveGamesAndInvitationsResult(R"({"result":0,"newmessages":[1.5]})"));
    auto search = online::ReadPlayerSearchResult(R"({"users":[{"name":"Ada","id":4}]})");
    ASSERT_TRUE(search);  // no result code of its own
    EXPECT_EQ(search->users.at(0).id, 4);
    auto challenge = online::ReadChallengeQueryResult(R"({"result":0,"user":{"id":9}})");
    ASSERT_TRUE(challenge);
    EXPECT_TRUE(challenge->IsRanked());
    EXPECT_EQ(challenge->user->id, 9);
}

TEST(MatchState, RoundTripPassThroughAndInflateCap) {
    // Holds both ends of the signed byte range, so a mix-up of signed and unsigned bytes on the
    // way would change the result.
    const std::vector<std::int8_t> state = {0, 1, -1, 127, -128};
    auto zipped = online::EncodeMatchState(state);
    ASSERT_TRUE(zipped);
    // The cast is needed because char may be signed; 0x1f is the first byte of every gzip stream.
    EXPECT_EQ(static_cast<unsigned char>((*zipped)[0]), 0x1f);  // gzip on the way up
    EXPECT_EQ(online::ConvertServerData(*zipped), state);

    // Bytes that are no gzip stream are the state as they came: 0xFF is -1.
    EXPECT_EQ(online::ConvertServerData(std::string("\x05\xff", 2)),
              (std::vector<std::int8_t>{5, -1}));
    // Empty input is an empty state, not a failure, so callers can tell it from the missing value
    // that bad streams give.
    EXPECT_EQ(online::ConvertServerData(""), std::vector<std::int8_t>{});

    // A small stream that inflates beyond the cap, and a damaged one, give nothing.
    auto bomb = eng::Gzip::Compress(std::string(online::kMaxMatchStateBytes + 1, '\0'));
    ASSERT_TRUE(bomb);
    // The stream itself is small, so a limit on the size received would let it through; the cap
    // has to act on the inflated size.
    EXPECT_LT(bomb->size(), 4096u);
    EXPECT_FALSE(online::ConvertServerData(*bomb));
    std::string damaged = *zipped;
    // One byte in the middle is changed and the last four are cut off. The leading gzip bytes
    // stay, so the data must be refused and not taken for a plain state.
    damaged[damaged.size() / 2] ^= 0x55;
    damaged.resize(damaged.size() - 4);
    EXPECT_FALSE(online::ConvertServerData(damaged));
    // Text that cannot be decoded from base64 gives no value either.
    EXPECT_FALSE(online::DecodeMatchState("not base64!"));
}

// Keeps the match id of each notification in order, so a test can check how often and for which
// match it was told.
struct Listener : online::Chats::IListener {
    std::vector<int> told;
    void MessageReceived(int matchid) override { told.push_back(matchid); }
};

TEST(Chats, MessagesAreOrderedByIdAndNeverReplaced) {
    online::Chats chats;
    Listener all;
    chats.AddListener(&all);
    online::ChatQueryResult reply;
    reply.matchid = 4;
    // Given out of order on purpose. The stored order is by number, highest first: 10, 7, 3;
    // compared as text, 10 would come last.
    reply.messages = {{3, 1, "t", "three"}, {10, 1, "t", "ten"}, {7, 2, "t", "seven"}};
    chats.Integrate(reply);
    reply.messages = {{7, 2, "t", "changed"}};
    chats.Integrate(reply);  // nothing new, but the listeners are told all the same
    auto stored = chats.GetStoredMessages(4);
    ASSERT_TRUE(stored);
    std::vector<int> ids;
    for (const auto& m : stored->messages) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<int>{10, 7, 3}));
    EXPECT_EQ(stored->messages[1].message, "seven");
    EXPECT_EQ(all.told, (std::vector<int>{4, 4}));

    // Asking about an unknown match answers no and nothing. It does not need the chat to exist
    // first.
    EXPECT_FALSE(chats.HasNewMessages(99));
    EXPECT_FALSE(chats.GetStoredMessages(99));
    // Newly stored messages count as new until the chat is marked as up to date.
    EXPECT_TRUE(chats.HasNewMessages(4));
    chats.MarkAsUpToDate(4);
    EXPECT_TRUE(chats.IsUpToDate(4));
    chats.MarkAsOutdated(4);
    EXPECT_TRUE(chats.HasNewMessages(4));
    chats.MarkAsOutdated(5);  // makes the chat
    EXPECT_TRUE(chats.HasChatForMatch(5));
}

class KnownPlayers : public ::testing::Test {
  protected:
    // Each test gets a directory of its own, so the known_users.json of one run cannot leak into
    // another.
    void SetUp() override {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("grusk-known-" + std::to_string(rd()));
        world.Emplace<eng::FileSystem>(root);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Reads the file without going through the store, so a test can tell what was saved from what
    // is only in memory. Both a missing file and one that cannot be read as a user list give
    // nothing.
    std::optional<online::UserStorage::UserList> OnDisk() const {
        auto text = eng::FileSystem::ReadText(root / "known_users.json");
        return text ? online::UserStorage::FromJson(*text) : std::nullopt;
    }
    static online::ELOUser Rated(int id, int elo) {
        online::ELOUser u;
        u.id = id;
        u.elo = elo;
        return u;
    }

    std::filesystem::path root;
    eng::World world{1};
};

TEST_F(KnownPlayers, FavouritesOpponentsAndTheFile) {
    auto& store = online::UserStorage::Instance(world);
    EXPECT_EQ(&store, &online::UserStorage::Instance(world));
    EXPECT_FALSE(store.ToggleFavoriteStatus(5));  // not stored: nothing changes or is written
    EXPECT_FALSE(OnDisk());

    // Given a whole record, the toggle stores a player it does not know yet and returns the new
    // status; the overload with only an id cannot do that.
    EXPECT_TRUE(store.ToggleFavoriteStatus(Rated(5, 1200)));
    online::OpponentHistoryResult history;
    history.users.resize(2);
    history.users[0].id = 6;
    history.users[0].matches = 3;
    history.users[1].id = 5;
    history.users[1].matches = 1;
    history.users[1].name = "Ada";
    // Player 5 is already stored as a favourite: the history adds the name and the match but must
    // keep the mark. Player 6 is new.
    store.IntegrateUsers(history);
    EXPECT_EQ(store.GetUser(5)->name, "Ada");
    EXPECT_TRUE(store.GetFavoriteStatus(5));

    // Un-favouriting keeps a player met in matches; one kept only as a favourite goes.
    EXPECT_FALSE(store.ToggleFavoriteStatus(5));
    EXPECT_TRUE(store.HasUser(5));
    EXPECT_TRUE(store.ToggleFavoriteStatus(Rated(8, 900)));
    // Player 8 has no matches, so without the mark there is no reason left to keep the record.
    EXPECT_FALSE(store.ToggleFavoriteStatus(8));
    EXPECT_FALSE(store.HasUser(8));

    auto saved = OnDisk();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->users.size(), 2u);
    EXPECT_EQ(saved->users[0].identifier, 6);  // more matches first

    // A rating update stays in memory until the next save.
    store.UpdateCachedElo(6, 1500);
    EXPECT_EQ(OnDisk()->users[0].elo, 0);
    online::UserResult known;
    known.id = 6;
    known.name = "Changed";
    store.IntegrateUser(known);  // stored already: nothing changes, not even the name
    EXPECT_EQ(store.GetUser(6)->name, "");
    // Still 0: had integrating a known player saved the file, the 1500 held in memory would have
    // been written with it.
    EXPECT_EQ(OnDisk()->users[0].elo, 0);
}

TEST_F(KnownPlayers, LoadingMergesTheFileAndSetsADamagedOneAside) {
    ASSERT_TRUE(world.Get<eng::FileSystem>()
                    .Write("known_users.json",
                           R"({"users":[{"identifier":3,"name":"Ada","matches":2},)"
                           R"({"identifier":4,"isFavorite":true}]})")
                    .ok);
    auto& store = online::UserStorage::Instance(world);
    online::UserResult mine;
    mine.id = 3;
    mine.name = "Kept";
    store.IntegrateUser(mine);  // saved: the file now holds only this player
    // Written behind the store's back, so the file and memory disagree about player 3 while player
    // 4 is only in the file.
    ASSERT_TRUE(world.Get<eng::FileSystem>()
                    .Write("known_users.json",
                           R"({"users":[{"identifier":3,"name":"Ada"},{"identifier":4}]})")
                    .ok);
    store.LoadKnownUsers();
    EXPECT_EQ(store.GetUser(3)->name, "Kept");  // stored players stay as they are
    EXPECT_TRUE(store.HasUser(4));

    ASSERT_TRUE(world.Get<eng::FileSystem>().Write("known_users.json", "{broken").ok);
    store.LoadKnownUsers();
    // The damaged file is renamed rather than overwritten or deleted, so its content can still be
    // looked at. The two players in memory are kept.
    EXPECT_TRUE(std::filesystem::exists(root / "known_users.json.damaged-1"));
    EXPECT_FALSE(std::filesystem::exists(root / "known_users.json"));
    EXPECT_EQ(store.storedUsers.users.size(), 2u);
}

}  // namespace
