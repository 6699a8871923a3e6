// Every action of the game service in one table: its name, the form's fields in order, the
// repeated and file fields, whether the two request hooks run, the reply record and how the
// reply goes to the log. One request builder (QuarnellGamesService's frame) turns a row and
// the call's values into the form; one reply reader turns the answer into the row's record.
//
// Fields are named in order, separated by spaces. "key", "version", "project", "action" and
// "language" come from the client; "email" and "pass" from the signed-in player unless the
// call gives them (sign-in, registration); every other field is the call's. A name ending in
// "[]" is repeated once per value of the call's list; "@data" is the file part "data"
// holding the call's bytes, which makes the form multipart. With the hooks on, the empty form
// hook runs after the last plain field (before repeated and file fields) and the request hook
// just before sending.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/MatchReplies.h"
#include "online/ServiceReplies.h"

namespace grusk::online {

enum class Hooks : bool { No, Yes };

template <class Record>
struct Action {
    std::string_view name;
    std::string_view fields;
    Hooks hooks = Hooks::No;
    std::optional<Record> (*read)(std::string_view body) = nullptr;
    /// The reply body goes to the log after this prefix before it is read; none: not logged.
    const char* bodyLog = nullptr;
};

/// The values of one call, by field name.
struct RequestArgs {
    std::vector<std::pair<std::string_view, std::string>> text;
    std::vector<std::pair<std::string_view, std::vector<int>>> lists;
    std::string file;

    RequestArgs& Set(std::string_view name, std::string value) {
        text.emplace_back(name, std::move(value));
        return *this;
    }
    RequestArgs& Set(std::string_view name, const char* value) {
        return Set(name, std::string(value));
    }
    RequestArgs& Set(std::string_view name, std::int64_t value) {
        return Set(name, std::to_string(value));
    }
    RequestArgs& Set(std::string_view name, int value) { return Set(name, std::int64_t{value}); }
    RequestArgs& List(std::string_view name, std::vector<int> values) {
        lists.emplace_back(name, std::move(values));
        return *this;
    }
    RequestArgs& File(std::string bytes) {
        file = std::move(bytes);
        return *this;
    }
};

namespace actions {

// The two openings most rows share: e-mail first, and project first.
#define GRUSK_EMAIL_FIRST "email key version pass project "
#define GRUSK_PROJECT_FIRST "project key version email pass "

// --- account, cloud save, achievements and scores (what the game calls today) ---------------
inline constexpr Action<UserResult> kSignIn{
    "sign_in", "email key version pass action project language", Hooks::Yes, ReadUserResult};
inline constexpr Action<RegistrationResult> kRegisterPlayer{
    "register_player", "email key version user pass project action avatar language", Hooks::No,
    ReadRegistrationResult};
inline constexpr Action<Result> kUpdatePlayer{
    "update_player", "email key version user pass project action avatar avatar_project language",
    Hooks::No, ReadResult, ""};
inline constexpr Action<Result> kChangePassword{"change_password",
                                                "email key version pass new_pass action project",
                                                Hooks::Yes, ReadResult, "Password Change: "};
inline constexpr Action<Result> kResendConfirmation{
    "resend_confirmation", "email key version pass action project language", Hooks::Yes,
    ReadResult};
inline constexpr Action<Result> kResetPassword{"reset_password", "project key version action email",
                                               Hooks::Yes, ReadResult, "Result: "};
inline constexpr Action<UserResult> kSteamLink{
    "steam_link", GRUSK_EMAIL_FIRST "account_email account_pass action", Hooks::No, ReadUserResult,
    "LinkSteamAccount: "};
inline constexpr Action<UserResult> kSwitchLink{
    "switch_link", GRUSK_EMAIL_FIRST "account_email account_pass action", Hooks::No,
    ReadUserResult};
inline constexpr Action<Result> kSetDiscordId{
    "set_discord_id", "email key version pass action discord project language", Hooks::No,
    ReadResult};
inline constexpr Action<CloudsaveResult> kLoadCloudsave{
    "load_cloudsave", GRUSK_EMAIL_FIRST "action", Hooks::No, ReadCloudsaveResult};
inline constexpr Action<Result> kSaveCloudsave{"save_cloudsave", GRUSK_EMAIL_FIRST "action @data",
                                               Hooks::No, ReadResult};
inline constexpr Action<Result> kClearCloudsave{"clear_cloudsave", GRUSK_EMAIL_FIRST "action",
                                                Hooks::No, ReadResult};
inline constexpr Action<AchievementsResult> kGetAchievements{
    "get_achievements", "email key version pass action project", Hooks::No, ReadAchievementsResult};
inline constexpr Action<UserResult> kProgressAchievement{
    "progress_achievement", "email key version pass action project achievement progress", Hooks::No,
    ReadUserResult, ""};
inline constexpr Action<Result> kReportScore{
    "report_score", GRUSK_PROJECT_FIRST "action leaderboard[] score extras", Hooks::Yes,
    ReadResult};
inline constexpr Action<LeaderboardsResult> kLeaderboardsTop{
    "leaderboards_top", "project key version number action", Hooks::Yes, ReadLeaderboardsResult};
inline constexpr Action<LeaderboardsResult> kLeaderboardsAroundMe{
    "leaderboards_around_me", GRUSK_PROJECT_FIRST "action", Hooks::Yes, ReadLeaderboardsResult, ""};

// --- players, ratings and push tokens (for later) -------------------------------------------
inline constexpr Action<PlayerSearchResult> kSearchPlayers{
    "search_players", GRUSK_PROJECT_FIRST "action term", Hooks::Yes, ReadPlayerSearchResult, ""};
inline constexpr Action<ELOResults> kEloAroundMe{"elo_around_me", GRUSK_PROJECT_FIRST "action",
                                                 Hooks::Yes, ReadELOResults, ""};
inline constexpr Action<OpponentHistoryResult> kGetOpponents{
    "get_opponents", GRUSK_PROJECT_FIRST "action", Hooks::Yes, ReadOpponentHistoryResult, ""};
inline constexpr Action<Result> kRegisterToken{
    "register_token", GRUSK_PROJECT_FIRST "action token method", Hooks::No, ReadResult, ""};
inline constexpr Action<Result> kUnregisterToken{
    "unregister_token", GRUSK_PROJECT_FIRST "action token", Hooks::No, ReadResult, ""};

// --- matches (for later) --------------------------------------------------------------------
inline constexpr Action<ActiveGamesAndInvitationsResult> kQueryGames{
    "query_my_active_games_and_invitations", GRUSK_PROJECT_FIRST "since action", Hooks::Yes,
    ReadActiveGamesAndInvitationsResult, ""};
inline constexpr Action<MatchResult> kLoadMatch{"load_match", GRUSK_PROJECT_FIRST "action matchid",
                                                Hooks::Yes, ReadMatchResult, ""};
inline constexpr Action<MatchResult> kJoinMatch{
    "join_game", GRUSK_PROJECT_FIRST "position action matchid", Hooks::Yes, ReadMatchResult, ""};
inline constexpr Action<MatchResult> kAcceptInvite{
    "accept_invitation", GRUSK_PROJECT_FIRST "action matchid", Hooks::Yes, ReadMatchResult, ""};
inline constexpr Action<Result> kDeclineInvite{
    "decline_invitation", GRUSK_PROJECT_FIRST "action matchid", Hooks::Yes, ReadResult, ""};
inline constexpr Action<Result> kDismissMatch{"dismiss_match", GRUSK_PROJECT_FIRST "action matchid",
                                              Hooks::Yes, ReadResult, ""};
inline constexpr Action<MatchResult> kTakeTurn{
    "take_turn", GRUSK_PROJECT_FIRST "action match state turnstates[] @data", Hooks::Yes,
    ReadMatchResult, "Result from Taking Turn: "};
inline constexpr Action<MatchResult> kFinishWithState{
    "finish", GRUSK_PROJECT_FIRST "action match results[] placements[] @data", Hooks::Yes,
    ReadMatchResult, "Result from Finish: "};
inline constexpr Action<MatchResult> kFinish{"finish", GRUSK_PROJECT_FIRST "action match",
                                             Hooks::Yes, ReadMatchResult, "Result from Finish: "};
inline constexpr Action<Result> kOfferDraw{"offer_draw", GRUSK_PROJECT_FIRST "action match",
                                           Hooks::Yes, ReadResult, "Result from Offering a Draw: "};
inline constexpr Action<Result> kWithdrawDraw{"withdraw_draw", GRUSK_PROJECT_FIRST "action match",
                                              Hooks::Yes, ReadResult,
                                              "Result from Offering a Draw: "};
inline constexpr Action<MatchResult> kSurrender{
    "surrender", GRUSK_EMAIL_FIRST "action match results[] placements[] @data", Hooks::No,
    ReadMatchResult, ""};
inline constexpr Action<MatchResult> kAcceptDraw{
    "accept_draw", GRUSK_EMAIL_FIRST "action match results[] placements[] @data", Hooks::No,
    ReadMatchResult, ""};
inline constexpr Action<OpenMatchesResult> kQueryOpenMatches{
    "query_open_matches", GRUSK_EMAIL_FIRST "action", Hooks::No, ReadOpenMatchesResult, ""};

// --- share codes, challenges, annotations, watched matches (for later) ----------------------
inline constexpr Action<ShareMatchCode> kRequestShareCode{
    "request_share_code", GRUSK_EMAIL_FIRST "match action", Hooks::No, ReadShareMatchCode, ""};
inline constexpr Action<MatchResult> kQueryShareCode{
    "query_share_code", GRUSK_EMAIL_FIRST "code action", Hooks::No, ReadMatchResult, ""};
inline constexpr Action<ChallengeQueryResult> kQueryChallenge{
    "query_challenge", GRUSK_EMAIL_FIRST "code action", Hooks::No, ReadChallengeQueryResult, ""};
inline constexpr Action<AnnotationPostResult> kPostAnnotation{
    "post_annotation", GRUSK_PROJECT_FIRST "action match turn message", Hooks::Yes,
    ReadAnnotationPostResult, ""};
inline constexpr Action<AnnotationPostSymbolResult> kPostAnnotationSymbol{
    "post_annotation_symbol", GRUSK_PROJECT_FIRST "action match turn symbol", Hooks::Yes,
    ReadAnnotationPostSymbolResult, ""};
inline constexpr Action<AnnotationResult> kLoadAnnotations{
    "load_annotations", GRUSK_PROJECT_FIRST "action match since_comment", Hooks::Yes,
    ReadAnnotationResult, ""};
inline constexpr Action<Result> kSetWatchedNotification{"set_watched_notification",
                                                        GRUSK_PROJECT_FIRST "action match state",
                                                        Hooks::Yes, ReadResult, ""};
inline constexpr Action<Result> kRemoveWatchedMatch{
    "remove_watched_match", GRUSK_PROJECT_FIRST "action match", Hooks::Yes, ReadResult, ""};

// --- match chats (for later) ----------------------------------------------------------------
inline constexpr Action<ChatQueryResult> kQueryMessages{"query_messages",
                                                        GRUSK_EMAIL_FIRST "action matchid sinceid",
                                                        Hooks::No, ReadChatQueryResult, ""};
inline constexpr Action<ChatQueryResult> kPostMessage{
    "post_message", GRUSK_EMAIL_FIRST "action matchid message", Hooks::No, ReadChatQueryResult, ""};

#undef GRUSK_EMAIL_FIRST
#undef GRUSK_PROJECT_FIRST

}  // namespace actions
}  // namespace grusk::online
