// The replies of the service's match, player, annotation and chat requests, their plain
// queries, and the coding of a match's state. Nothing in the game makes these requests yet;
// they are the rest of the service's protocol. The readers work like those of
// ServiceReplies.h: bytes in, a record or none out, never a throw, so a fuzz target can call
// them directly. Names, messages and comments come from other players: screens show them as
// plain text, never as markup.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/ServiceReplies.h"

namespace grusk::online {

/// The numbers of the match protocol (QuarnellGamesService inherits them).
struct MatchProtocol {
    static constexpr int MATCH_STATUS_AUTO_MATCHING = 0;
    static constexpr int MATCH_STATUS_ACTIVE = 1;
    static constexpr int MATCH_STATUS_EXPIRED = 2;
    static constexpr int MATCH_STATUS_COMPLETE = 3;
    static constexpr int MATCH_STATUS_INVITED = 4;
    static constexpr int MATCH_TYPE_UNRANKED = 0;
    static constexpr int MATCH_TYPE_RANKED = 1;
    static constexpr int MATCH_TYPE_TOURNAMENT = 2;
    static constexpr int PARTICIPANT_STATUS_MATCHING = 0;
    static constexpr int PARTICIPANT_STATUS_JOINED = 1;
    static constexpr int PARTICIPANT_STATUS_INVITED = 2;
    static constexpr int PARTICIPANT_STATUS_FINISHED = 3;
    static constexpr int PARTICIPANT_STATUS_LEFT = 4;
    static constexpr int PARTICIPANT_STATUS_DECLINED = 5;
    static constexpr int PARTICIPANT_STATUS_UNRESPONSIVE = 6;
    static constexpr int TURN_STATE_WAITING = 0;
    static constexpr int TURN_STATE_MOVING = 1;
    static constexpr int PARTICIPANT_RESULT_UNINITIALIZED = 0;
    static constexpr int PARTICIPANT_RESULT_LOSS = 2;
    static constexpr int PARTICIPANT_RESULT_TIE = 3;
    static constexpr int PARTICIPANT_RESULT_WIN = 4;
    static constexpr int PARTICIPANT_RESULT_NONE = 5;
    static constexpr int PARTICIPANT_PLACING_UNINITIALIZED = 0;
    static constexpr int PARTICIPANT_ID_UNMATCHED = 0;
    static constexpr int USER_UNMATCHED = 0;
    static constexpr int PARTICIPANT_ID_INVITED = 1;
    /// The default match time-out, fourteen days in seconds.
    static constexpr std::int64_t DEFAULT_TIMEOUT = 1209600;
};

/// The signed-in player as the seat queries see them: the account id decides.
struct MatchViewer {
    int id = 0;
};

// --- players and ratings --------------------------------------------------------------------

struct ELOUser {
    std::string name;
    int elo = 0;
    int id = 0;
    int placing = 0;
    Avatar avatar;
};

struct ELOResults : Result {
    std::vector<ELOUser> scores;
    std::vector<ELOUser> leader;
};

/// No result code of its own.
struct PlayerSearchResult {
    std::vector<UserResult> users;
};

struct UserHistoryResult : UserResult {
    int matches = 0;
};

struct Participant;

struct OpponentHistoryResult : Result {
    std::vector<UserHistoryResult> users;
    /// Appends the participant as an opponent met once, unless it is listed already.
    void Add(const Participant& participant);
};

// --- matches --------------------------------------------------------------------------------

enum class MatchTurnStatus : int {
    Complete = 0,
    Invited = 1,
    MyTurn = 2,
    TheirTurn = 3,
    Unknown = 4
};

struct Participant {
    int position = 0;
    int user = 0;
    std::string name;
    int state = 0;
    int turnstate = 0;
    int result = 0;
    int placing = 0;
    int elo = 0;
    Avatar avatar;
    std::int64_t age = 0;
    int offersdraw = 0;
    /// The signed-in player's seat; never read from a reply, set by UpdateIsMe.
    bool isme = false;

    bool HasBeenInvited() const;
    bool IsDoneWithTheGame() const;
    /// A seat with a real account (neither a free slot nor an invitation without one).
    bool IsValid() const;
    std::string GetName() const;
};

/// The seat queries shared by a live match and a history entry.
struct MatchSeats {
    std::vector<Participant> participants;
    int id = 0;

    /// Marks the seat whose account id is the viewer's; nothing without a viewer.
    void UpdateIsMe(const MatchViewer* me);
    const Participant* GetMyself() const;
    int GetMyPosition() const;
    const Participant* GetParticipant(int position) const;
    /// The first seat that is not mine; none (with a log line) when every seat is mine.
    const Participant* GetFirstOpponent() const;
};

struct MatchResult : Result, MatchSeats {
    int variant = 0;
    std::int64_t lastupdate = 0;
    int state = 0;
    int rematches = 0;
    /// Base64 of the transfer form of the match state; none when the reply has none.
    std::optional<std::string> data_encoded;
    /// The match state after decoding.
    std::optional<std::vector<std::int8_t>> data;
    int numberofplayers = 0;
    bool outdated = false;
    int matchtype = MatchProtocol::MATCH_TYPE_RANKED;
    std::string rules;
    std::int64_t timeout = 0;

    bool IamInvited() const;
    bool HaveICompletedTheMatch() const;
    bool HasAnyoneCompletedTheMatch() const;
    bool HasToMove(int userid) const;
    int GetAvailableAutomatchSlots() const;
    int GetParticipantTurnState(int position) const;
    /// Whose turn it is, seen by `perspective` (by account id) or, without one, by the seat
    /// marked as mine. The first seat that decides wins.
    MatchTurnStatus GetMatchTurnStatus(const MatchViewer* perspective = nullptr) const;
    bool IsRanked() const { return matchtype != 0; }
    /// Sets `data` from `data_encoded`; false when that is absent, not Base64 or too large.
    bool Decode();
};

struct ActiveGamesResult : Result {
    std::vector<MatchResult> matches;
    /// Each new match replaces the first one with its id where it stands, or is appended.
    void Update(const ActiveGamesResult& newmatches);
};

struct ActiveGamesAndInvitationsResult : Result {
    std::optional<ActiveGamesResult> matches;
    std::vector<int> newmessages;
};

struct OpenMatchesResult : Result {
    std::vector<MatchResult> matches;
    void UpdateIsMe(const MatchViewer* me);
};

/// A finished match as a history lists it: no live state, so its turn queries are fixed.
struct MatchHistory : MatchSeats {
    int variant = 0;
    std::string rules;
    std::int64_t lastupdate = 0;
    int numberofplayers = 0;
    int matchtype = MatchProtocol::MATCH_TYPE_RANKED;

    bool HasToMove(int) const { return false; }
    bool IamInvited() const { return false; }
    int GetAvailableAutomatchSlots() const { return 0; }
    int GetParticipantTurnState(int) const { return 0; }
    MatchTurnStatus GetMatchTurnStatus(const MatchViewer* = nullptr) const {
        return MatchTurnStatus::Complete;
    }
    bool HasAnyoneCompletedTheMatch() const { return true; }
    bool HaveICompletedTheMatch() const { return true; }
    bool IsRanked() const { return matchtype != 0; }
};

struct MatchHistoryResult : Result {
    std::vector<MatchHistory> matches;
};

struct MatchIDResult : Result {
    int gameid = 0;
    int position = 0;
};

// --- share codes, challenges, annotations, watched matches ----------------------------------

struct ShareMatchCode : Result {
    std::string code;
};

struct ChallengeQueryResult : Result {
    std::optional<UserResult> user;
    int variant = 0;
    std::string rules;
    int position = 0;
    int matchtype = MatchProtocol::MATCH_TYPE_RANKED;
    bool IsRanked() const { return matchtype != 0; }
};

struct AnnotationEntry {
    int id = 0;
    std::string username;
    int userid = 0;
    std::string comment;
    std::int64_t timestamp = 0;
};

struct AnnotationSymbol {
    int symbol = 0;
    int count = 0;
};

struct AnnotationTurn {
    int number = 0;
    std::vector<AnnotationEntry> entries;
    std::vector<AnnotationSymbol> symbols;
    int mysymbol = 0;

    const AnnotationEntry* GetEntry(int id) const;
    int GetSymbolCount(int symbol) const;
    /// The symbol with the highest count; a tie goes to the one listed first; 0 for none.
    int GetDominantSymbol() const;
};

struct AnnotationResult : Result {
    std::vector<AnnotationTurn> turns;
};

struct AnnotationPostResult : Result {
    int turn = 0;
    std::optional<AnnotationEntry> entry;
};

struct AnnotationPostSymbolResult : Result {
    int turn = 0;
    int mysymbol = 0;
    std::vector<AnnotationSymbol> symbols;
};

struct WatchedMatchResult : MatchResult {
    int notifications_enabled = 0;
};

struct WatchedMatchResults : Result {
    std::vector<WatchedMatchResult> matches;
};

// --- chats ----------------------------------------------------------------------------------

struct ChatQueryResult : Result {
    struct ChatQueryMessage {
        int id = 0;
        int userid = 0;
        std::string creationtime;
        std::string message;
    };
    int chatid = 0;
    int matchid = 0;
    std::vector<ChatQueryMessage> messages;
};

// --- readers --------------------------------------------------------------------------------

std::optional<ELOResults> ReadELOResults(std::string_view body);
std::optional<PlayerSearchResult> ReadPlayerSearchResult(std::string_view body);
std::optional<OpponentHistoryResult> ReadOpponentHistoryResult(std::string_view body);
std::optional<MatchResult> ReadMatchResult(std::string_view body);
std::optional<ActiveGamesAndInvitationsResult> ReadActiveGamesAndInvitationsResult(
    std::string_view body);
std::optional<OpenMatchesResult> ReadOpenMatchesResult(std::string_view body);
std::optional<MatchHistoryResult> ReadMatchHistoryResult(std::string_view body);
std::optional<MatchIDResult> ReadMatchIDResult(std::string_view body);
std::optional<ShareMatchCode> ReadShareMatchCode(std::string_view body);
std::optional<ChallengeQueryResult> ReadChallengeQueryResult(std::string_view body);
std::optional<AnnotationResult> ReadAnnotationResult(std::string_view body);
std::optional<AnnotationPostResult> ReadAnnotationPostResult(std::string_view body);
std::optional<AnnotationPostSymbolResult> ReadAnnotationPostSymbolResult(std::string_view body);
std::optional<WatchedMatchResults> ReadWatchedMatchResults(std::string_view body);
std::optional<ChatQueryResult> ReadChatQueryResult(std::string_view body);

// --- the match state ------------------------------------------------------------------------

/// A match state stays small; a download that inflates beyond this is refused.
inline constexpr std::size_t kMaxMatchStateBytes = 1u << 20;

/// The upward form of a match state: the values' bytes, gzip-compressed.
std::optional<std::string> EncodeMatchState(const std::vector<std::int8_t>& state);
/// The bytes received, gunzipped when they are a gzip stream and used as they came when they
/// are not. None when a gzip stream is damaged or inflates beyond kMaxMatchStateBytes.
std::optional<std::vector<std::int8_t>> ConvertServerData(std::string_view bytes);
/// `data_encoded` to the match state: Base64, then ConvertServerData.
std::optional<std::vector<std::int8_t>> DecodeMatchState(std::string_view base64);

}  // namespace grusk::online
