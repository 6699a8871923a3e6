/*
 * Reads the service's JSON replies about matches into typed records, answers questions about
 * seats, turns and annotations, and converts the match state between signed bytes and its packed
 * form. The public readers hand a body and a field reader to Read, and nested records are filled
 * by the small readers at the top. Reading does not set isme: UpdateIsMe must run before the
 * queries that look for the player's own seat. The state also stays as text in data_encoded until
 * MatchResult::Decode is called.
 */
#include "online/MatchReplies.h"

#include <utility>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/net/Gzip.h"
#include "online/ReplyFields.h"

namespace grusk::online {
namespace {

using namespace fields;

// The three ways a seat is over: played to the end, left, or given up on as unresponsive.
bool Done(int state) {
    return state == MatchProtocol::PARTICIPANT_STATUS_FINISHED ||
           state == MatchProtocol::PARTICIPANT_STATUS_LEFT ||
           state == MatchProtocol::PARTICIPANT_STATUS_UNRESPONSIVE;
}

// The chain stops at the first field that fails, so after false the record may be half filled and
// must not be used. The other field readers work the same way.
bool ReadELOUser(const J& o, ELOUser& u) {
    return GetText(o, "name", u.name) && GetInt(o, "elo", u.elo) && GetInt(o, "id", u.id) &&
           GetInt(o, "placing", u.placing) && GetAvatar(o, "avatar", u.avatar);
}

// A user nested in a reply may bring base fields of its own, so they are read before the user's
// fields.
bool ReadListedUser(const J& o, UserResult& u) {
    return ReadOptionalBase(o, u) && ReadUserFields(o, u);
}

bool ReadHistoryUser(const J& o, UserHistoryResult& u) {
    return ReadListedUser(o, u) && GetInt(o, "matches", u.matches);
}

bool ReadParticipant(const J& o, Participant& p) {
    return GetInt(o, "position", p.position) && GetInt(o, "user", p.user) &&
           GetText(o, "name", p.name) && GetInt(o, "state", p.state) &&
           GetInt(o, "turnstate", p.turnstate) && GetInt(o, "result", p.result) &&
           GetInt(o, "placing", p.placing) && GetInt(o, "elo", p.elo) &&
           GetAvatar(o, "avatar", p.avatar) && GetInt(o, "age", p.age) &&
           GetInt(o, "offersdraw", p.offersdraw);
}

// A match inside a list carries the result fields only sometimes.
bool ReadMatchFields(const J& o, MatchResult& m) {
    // data_encoded is the one field here read as optional; a failure in any other one rejects the
    // match.
    return GetList(o, "participants", m.participants, ReadParticipant) && GetInt(o, "id", m.id) &&
           GetInt(o, "variant", m.variant) && GetInt(o, "lastupdate", m.lastupdate) &&
           GetInt(o, "state", m.state) && GetInt(o, "rematches", m.rematches) &&
           GetOptionalText(o, "data_encoded", m.data_encoded) &&
           GetInt(o, "numberofplayers", m.numberofplayers) && GetBool(o, "outdated", m.outdated) &&
           GetInt(o, "matchtype", m.matchtype) && GetText(o, "rules", m.rules) &&
           GetInt(o, "timeout", m.timeout);
}

// For matches inside another record; ReadMatchResult passes ReadMatchFields to Read directly,
// because there the match is the whole reply.
bool ReadListedMatch(const J& o, MatchResult& m) {
    return ReadOptionalBase(o, m) && ReadMatchFields(o, m);
}

bool ReadWatchedMatch(const J& o, WatchedMatchResult& m) {
    return ReadListedMatch(o, m) && GetInt(o, "notifications_enabled", m.notifications_enabled);
}

// A history entry is a shorter record than a match: no state, timeout or encoded data, but the
// same participant reader.
bool ReadHistory(const J& o, MatchHistory& h) {
    return GetList(o, "participants", h.participants, ReadParticipant) && GetInt(o, "id", h.id) &&
           GetInt(o, "variant", h.variant) && GetText(o, "rules", h.rules) &&
           GetInt(o, "lastupdate", h.lastupdate) &&
           GetInt(o, "numberofplayers", h.numberofplayers) && GetInt(o, "matchtype", h.matchtype);
}

// Takes base fields because this record is itself nested in the reply with the invitations.
bool ReadActiveGames(const J& o, ActiveGamesResult& a) {
    return ReadOptionalBase(o, a) && GetList(o, "matches", a.matches, ReadListedMatch);
}

bool ReadAnnotationEntry(const J& o, AnnotationEntry& e) {
    return GetInt(o, "id", e.id) && GetText(o, "username", e.username) &&
           GetInt(o, "userid", e.userid) && GetText(o, "comment", e.comment) &&
           GetInt(o, "timestamp", e.timestamp);
}

bool ReadAnnotationSymbol(const J& o, AnnotationSymbol& s) {
    return GetInt(o, "symbol", s.symbol) && GetInt(o, "count", s.count);
}

// One turn holds two lists, and a bad comment or symbol in either one fails the turn.
bool ReadAnnotationTurn(const J& o, AnnotationTurn& t) {
    return GetInt(o, "number", t.number) && GetList(o, "entries", t.entries, ReadAnnotationEntry) &&
           GetList(o, "symbols", t.symbols, ReadAnnotationSymbol) &&
           GetInt(o, "mysymbol", t.mysymbol);
}

bool ReadChatMessage(const J& o, ChatQueryResult::ChatQueryMessage& m) {
    return GetInt(o, "id", m.id) && GetInt(o, "userid", m.userid) &&
           GetText(o, "creationtime", m.creationtime) && GetText(o, "message", m.message);
}

}  // namespace

// --- players --------------------------------------------------------------------------------

void OpponentHistoryResult::Add(const Participant& participant) {
    // A user who is already listed is left as first added, count of matches included.
    for (const UserHistoryResult& u : users)
        if (u.id == participant.user) return;
    UserHistoryResult u;
    u.id = participant.user;
    u.name = participant.name;
    u.elo = participant.elo;
    u.avatar = participant.avatar;
    u.matches = 1;
    users.push_back(std::move(u));
}

// --- seats ----------------------------------------------------------------------------------

bool Participant::HasBeenInvited() const {
    return state == MatchProtocol::PARTICIPANT_STATUS_INVITED;
}

bool Participant::IsDoneWithTheGame() const {
    return Done(state);
}

// The invited marker itself and every id below it do not count as a player.
bool Participant::IsValid() const {
    return user > MatchProtocol::PARTICIPANT_ID_INVITED;
}

// The stored name is ignored for an unmatched seat, whatever the reply put there.
std::string Participant::GetName() const {
    return user != MatchProtocol::PARTICIPANT_ID_UNMATCHED ? name : std::string("???");
}

// With a viewer, each flag is written, so a change of viewer also clears the old seat. Without one
// the flags stay as they were.
void MatchSeats::UpdateIsMe(const MatchViewer* me) {
    if (!me) return;
    for (Participant& p : participants) p.isme = p.user == me->id;
}

// Null until UpdateIsMe has marked a seat, or when the viewer has none. The pointer goes into
// participants and is lost when that list changes.
const Participant* MatchSeats::GetMyself() const {
    for (const Participant& p : participants)
        if (p.isme) return &p;
    return nullptr;
}

// 0 also stands for having no seat of one's own.
int MatchSeats::GetMyPosition() const {
    const Participant* me = GetMyself();
    return me ? me->position : 0;
}

const Participant* MatchSeats::GetParticipant(int position) const {
    for (const Participant& p : participants)
        if (p.position == position) return &p;
    return nullptr;
}

// Takes the first seat in list order that is not marked as mine. Before UpdateIsMe has run that is
// simply the first seat.
const Participant* MatchSeats::GetFirstOpponent() const {
    for (const Participant& p : participants)
        if (!p.isme) return &p;
    // Reached with seats only when all of them are marked as mine, which is logged with the seats
    // and the match id. A match without seats gives null silently.
    if (!participants.empty()) {
        J seats = J::array();
        for (const Participant& p : participants)
            seats.push_back({{"position", p.position}, {"user", p.user}, {"state", p.state}});
        eng::Log::Info("Couldn't find first opponent: " + seats.dump() + " in match " +
                       std::to_string(id));
    }
    return nullptr;
}

// False for a viewer without a seat, as is HaveICompletedTheMatch.
bool MatchResult::IamInvited() const {
    const Participant* me = GetMyself();
    return me && me->HasBeenInvited();
}

bool MatchResult::HaveICompletedTheMatch() const {
    const Participant* me = GetMyself();
    return me && me->IsDoneWithTheGame();
}

bool MatchResult::HasAnyoneCompletedTheMatch() const {
    for (const Participant& p : participants)
        if (p.IsDoneWithTheGame()) return true;
    return false;
}

// Compares user ids instead of isme, so it works before UpdateIsMe. A user without a seat gets
// false.
bool MatchResult::HasToMove(int userid) const {
    for (const Participant& p : participants)
        if (p.user == userid) return p.turnstate == MatchProtocol::TURN_STATE_MOVING;
    return false;
}

int MatchResult::GetAvailableAutomatchSlots() const {
    int n = 0;
    // The comparison adds 1 or 0 for each seat, so two unmatched seats out of three give 2.
    for (const Participant& p : participants) n += p.user == MatchProtocol::USER_UNMATCHED;
    return n;
}

int MatchResult::GetParticipantTurnState(int position) const {
    const Participant* p = GetParticipant(position);
    return p ? p->turnstate : -1;
}

// Seats are walked in list order and the first one that decides ends the walk. With a perspective
// the own seat is found by user id, otherwise by isme.
MatchTurnStatus MatchResult::GetMatchTurnStatus(const MatchViewer* perspective) const {
    // A finished match is complete for everyone, whatever its seats still say.
    if (state == MatchProtocol::MATCH_STATUS_COMPLETE) return MatchTurnStatus::Complete;
    for (const Participant& p : participants) {
        const bool mine = perspective ? p.user == perspective->id : p.isme;
        const bool moving = p.turnstate == MatchProtocol::TURN_STATE_MOVING;
        if (mine) {
            // The invitation is tested before the turn, so a player who has not accepted yet sees
            // Invited even if the seat is already marked as moving.
            if (p.HasBeenInvited()) return MatchTurnStatus::Invited;
            if (p.IsDoneWithTheGame()) return MatchTurnStatus::Complete;
            if (moving) return MatchTurnStatus::MyTurn;
        } else if (moving) {
            return MatchTurnStatus::TheirTurn;
        }
    }
    // Nobody is marked as moving, or the own seat is merely waiting.
    return MatchTurnStatus::TheirTurn;
}

// False both when the reply carried no state and when the text cannot be decoded; in the second
// case data is emptied, so an older state does not linger.
bool MatchResult::Decode() {
    if (!data_encoded) return false;
    data = DecodeMatchState(*data_encoded);
    return data.has_value();
}

// Merges by match id: {1, 2} updated with {2, 3} becomes {1, new 2, 3}. Replaced matches keep
// their place, new ones go to the end, and matches absent from newmatches stay.
void ActiveGamesResult::Update(const ActiveGamesResult& newmatches) {
    for (const MatchResult& m : newmatches.matches) {
        bool replaced = false;
        for (MatchResult& mine : matches)
            if (mine.id == m.id) {
                // The whole record is replaced, isme flags and decoded data included, so what was
                // worked out on the old copy has to be worked out again.
                mine = m;
                replaced = true;
                break;
            }
        if (!replaced) matches.push_back(m);
    }
}

void OpenMatchesResult::UpdateIsMe(const MatchViewer* me) {
    for (MatchResult& m : matches) m.UpdateIsMe(me);
}

// --- annotations ----------------------------------------------------------------------------

const AnnotationEntry* AnnotationTurn::GetEntry(int id) const {
    for (const AnnotationEntry& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

int AnnotationTurn::GetSymbolCount(int symbol) const {
    // A symbol that is not listed counts as 0, the same as one listed with no votes.
    for (const AnnotationSymbol& s : symbols)
        if (s.symbol == symbol) return s.count;
    return 0;
}

int AnnotationTurn::GetDominantSymbol() const {
    // Starting at -1 lets a symbol with a count of 0 win. The strict comparison keeps the first of
    // a tie: counts of 2, 4 and 4 give the second symbol. No symbols at all give 0.
    int best = -1, answer = 0;
    for (const AnnotationSymbol& s : symbols)
        if (s.count > best) {
            best = s.count;
            answer = s.symbol;
        }
    return answer;
}

// --- readers --------------------------------------------------------------------------------

std::optional<ELOResults> ReadELOResults(std::string_view body) {
    return Read<ELOResults>(body, [](const J& o, ELOResults& r) {
        return GetList(o, "scores", r.scores, ReadELOUser) &&
               GetList(o, "leader", r.leader, ReadELOUser);
    });
}

// Parses the body itself instead of going through Read, and takes nothing from the reply but the
// users list.
std::optional<PlayerSearchResult> ReadPlayerSearchResult(std::string_view body) {
    auto o = ParseObject(body);
    if (!o) return std::nullopt;
    PlayerSearchResult r;
    if (!GetList(*o, "users", r.users, ReadListedUser)) return std::nullopt;
    return r;
}

std::optional<OpponentHistoryResult> ReadOpponentHistoryResult(std::string_view body) {
    return Read<OpponentHistoryResult>(body, [](const J& o, OpponentHistoryResult& r) {
        return GetList(o, "users", r.users, ReadHistoryUser);
    });
}

std::optional<MatchResult> ReadMatchResult(std::string_view body) {
    return Read<MatchResult>(body, ReadMatchFields);
}

std::optional<ActiveGamesAndInvitationsResult> ReadActiveGamesAndInvitationsResult(
    std::string_view body) {
    return Read<ActiveGamesAndInvitationsResult>(
        body, [](const J& o, ActiveGamesAndInvitationsResult& r) {
            // The key "matches" occurs twice, one inside the other: the outer one is a record with
            // its own fields, and the list of matches sits within it.
            return GetRecord(o, "matches", r.matches, ReadActiveGames) &&
                   GetIntList(o, "newmessages", r.newmessages);
        });
}

std::optional<OpenMatchesResult> ReadOpenMatchesResult(std::string_view body) {
    return Read<OpenMatchesResult>(body, [](const J& o, OpenMatchesResult& r) {
        return GetList(o, "matches", r.matches, ReadListedMatch);
    });
}

std::optional<MatchHistoryResult> ReadMatchHistoryResult(std::string_view body) {
    return Read<MatchHistoryResult>(body, [](const J& o, MatchHistoryResult& r) {
        return GetList(o, "matches", r.matches, ReadHistory);
    });
}

std::optional<MatchIDResult> ReadMatchIDResult(std::string_view body) {
    return Read<MatchIDResult>(body, [](const J& o, MatchIDResult& r) {
        return GetInt(o, "gameid", r.gameid) && GetInt(o, "position", r.position);
    });
}

std::optional<ShareMatchCode> ReadShareMatchCode(std::string_view body) {
    return Read<ShareMatchCode>(
        body, [](const J& o, ShareMatchCode& r) { return GetText(o, "code", r.code); });
}

std::optional<ChallengeQueryResult> ReadChallengeQueryResult(std::string_view body) {
    return Read<ChallengeQueryResult>(body, [](const J& o, ChallengeQueryResult& r) {
        // The challenger is a nested record in the same form as a user from a search, so both
        // share one reader.
        return GetRecord(o, "user", r.user, ReadListedUser) && GetInt(o, "variant", r.variant) &&
               GetText(o, "rules", r.rules) && GetInt(o, "position", r.position) &&
               GetInt(o, "matchtype", r.matchtype);
    });
}

std::optional<AnnotationResult> ReadAnnotationResult(std::string_view body) {
    return Read<AnnotationResult>(body, [](const J& o, AnnotationResult& r) {
        // Failures travel up from entries and symbols through the turn to the whole result, so a
        // reply is never accepted with some turns missing.
        return GetList(o, "turns", r.turns, ReadAnnotationTurn);
    });
}

std::optional<AnnotationPostResult> ReadAnnotationPostResult(std::string_view body) {
    return Read<AnnotationPostResult>(body, [](const J& o, AnnotationPostResult& r) {
        return GetInt(o, "turn", r.turn) && GetRecord(o, "entry", r.entry, ReadAnnotationEntry);
    });
}

std::optional<AnnotationPostSymbolResult> ReadAnnotationPostSymbolResult(std::string_view body) {
    return Read<AnnotationPostSymbolResult>(body, [](const J& o, AnnotationPostSymbolResult& r) {
        // The reply brings the turn's symbol list along with the player's own symbol, in the form
        // ReadAnnotationTurn uses.
        return GetInt(o, "turn", r.turn) && GetInt(o, "mysymbol", r.mysymbol) &&
               GetList(o, "symbols", r.symbols, ReadAnnotationSymbol);
    });
}

std::optional<WatchedMatchResults> ReadWatchedMatchResults(std::string_view body) {
    return Read<WatchedMatchResults>(body, [](const J& o, WatchedMatchResults& r) {
        return GetList(o, "matches", r.matches, ReadWatchedMatch);
    });
}

std::optional<ChatQueryResult> ReadChatQueryResult(std::string_view body) {
    return Read<ChatQueryResult>(body, [](const J& o, ChatQueryResult& r) {
        return GetInt(o, "chatid", r.chatid) && GetInt(o, "matchid", r.matchid) &&
               GetList(o, "messages", r.messages, ReadChatMessage);
    });
}

// --- the match state ------------------------------------------------------------------------

std::optional<std::string> EncodeMatchState(const std::vector<std::int8_t>& state) {
    // Each value goes as the byte with the same bits (-1 is 0xFF).
    std::string bytes(state.size(), '\0');
    for (size_t i = 0; i < state.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(state[i]));
    // The result is raw gzip data, not text. DecodeMatchState expects base64 around it, while
    // ConvertServerData takes it as it is.
    return eng::Gzip::Compress(bytes);
}

// Accepts packed and plain states and tells them apart by the two bytes that open every gzip
// stream. A plain state must therefore not begin with the values 31 and -117, which are the same
// bytes.
std::optional<std::vector<std::int8_t>> ConvertServerData(std::string_view bytes) {
    const bool gzip = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
                      static_cast<unsigned char>(bytes[1]) == 0x8b;
    // Declared outside the branch because bytes is only a view and points into this text after
    // inflating.
    std::optional<std::string> inflated;
    if (gzip) {
        // The cap is handed to the inflating step, since a short gzip stream can unpack to far
        // more than its own size.
        inflated = eng::Gzip::Decompress(bytes, kMaxMatchStateBytes);
        if (!inflated) return std::nullopt;
        bytes = *inflated;
    } else if (bytes.size() > kMaxMatchStateBytes) {
        return std::nullopt;
    }
    std::vector<std::int8_t> state(bytes.size());
    // Reverses the loop in EncodeMatchState: the byte 0xFF becomes -1 again and 0x80 becomes -128.
    for (size_t i = 0; i < bytes.size(); ++i)
        state[i] = static_cast<std::int8_t>(static_cast<unsigned char>(bytes[i]));
    return state;
}

std::optional<std::vector<std::int8_t>> DecodeMatchState(std::string_view base64) {
    // Longer text could never decode within the cap; it is refused before decoding.
    if (base64.size() > 2 * kMaxMatchStateBytes) return std::nullopt;
    // Base64 spends four characters on three bytes, so text at the limit of twice the cap can
    // still give one and a half times the cap. ConvertServerData therefore checks the size again.
    auto bytes = eng::Base64::Decode(base64);
    if (!bytes) return std::nullopt;
    return ConvertServerData(*bytes);
}

}  // namespace grusk::online
