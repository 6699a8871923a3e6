// The client of the maker's game service: the signed-in player, the account, cloud-save,
// achievement and score requests, the achievement cache, and the rest of the service's
// protocol (players, ratings, push tokens, matches, annotations, share codes, challenges and
// match chats), which nothing in the game calls yet. Every action is a row of the table in
// ServiceActions.h, built by one request builder and read by one reply reader. One per world, made
// on first use (GetInstance). Every request is a routine that the caller starts on one of its own
// components: it posts one form to "game.php" under the service's base address, waits for
// the HTTP client's answer (polled once a frame) and calls the caller's callback once. A
// routine that dies with its component cancels its request and calls nothing.
//
// Failures reach the callbacks as negative codes (online::ResultCode): the service's own
// codes pass through; the client adds -1 for a failed request or an unreadable reply, and
// sign-in -100000 for no connection or an unreadable reply, or the HTTP status for an HTTP
// error. Nothing is retried here.
//
// The password is sent with every signed-in request (the service issues no token). It is
// held only in the signed-in user and in the protected credential store, is never logged,
// and is wiped from memory on sign-out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "online/Chats.h"
#include "online/MatchReplies.h"
#include "online/ServiceReplies.h"

namespace eng {
class CredentialStore;
class HttpForm;
class Image;
class Prefs;
class World;
}  // namespace eng

namespace grusk {

namespace online {

template <class Record>
struct Action;
template <class Record>
struct Reply;
struct RequestArgs;

/// Codes the client makes itself, beside the service's own (0 success, below 0 errors).
enum ResultCode : int {
    kSuccess = 0,
    kFailed = -1,             // a failed request, or an unreadable reply
    kAlreadyRegistered = -2,  // the service: the e-mail address is taken
    kWrongCredentials = -7,   // the service: wrong e-mail or password; the client: a link
                              // reply that cannot be read
    kNotConfirmed = -20,      // the service: the e-mail address is not confirmed yet
    kConfirmationMailFailed = -834,
    kOutdatedClient = -999,
    kNoConnection = -100000,  // sign-in only: no connection or an unreadable reply
    kNoMatchReply = -1000,    // the match requests: no reply and no HTTP status
};

/// Where the service is and how requests are bounded. The client key is an identifier the
/// service gave this game, set when the game is configured (GRUSK_SERVICE_KEY); it is not a
/// secret. The base address is a setting.
struct ServiceSettings {
    /// The service's base address, ending in "/"; "game.php" and "avatar/" lie under it.
    std::string baseAddress;
    std::string clientKey;
    /// Certificate authorities to trust instead of the system's (tests only); empty: system.
    std::string caFile;
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 30;
    std::size_t maxReplyBytes = 1u << 20;
    std::size_t maxPictureBytes = 512u * 1024u;
    int maxPictureSide = 512;

    /// The build's defaults, with "SERVICE_ADDRESS" and "SERVICE_CA_FILE" of the preference
    /// store taking their place when set.
    static ServiceSettings FromPrefs(const eng::Prefs* prefs);
    /// An https address, or http to this machine (a loopback test server); anything else is
    /// refused, so the password never travels in the clear.
    static bool IsAcceptableAddress(std::string_view address);
};

}  // namespace online

class QuarnellGamesService final : public online::MatchProtocol {
  public:
    static constexpr int VERSION = 2;
    static constexpr int PROJECT = 3;
    static constexpr std::string_view TOKEN_KEY = "TOKEN";

    struct User {
        std::string email;
        int id = 0;
        int elo = 0;
        std::string name;
        std::string password;
        online::Avatar avatar;
    };

    using UserAuthenticated = std::function<void(const User*)>;
    using LoginError = std::function<void(std::int64_t httpErrorCode, const std::string& message)>;
    using UserLoggedOut = std::function<void()>;
    using RegistrationCallback = std::function<void(const online::RegistrationResult*)>;
    using CodeCallback = std::function<void(int result)>;
    using LinkSuccessfulCB = std::function<void(int newUserId)>;
    using LinkFailedCB = std::function<void(int reason)>;
    /// A decoded avatar picture, or none.
    using LoadedAvatar = std::function<void(std::shared_ptr<eng::Image> picture)>;
    using CloudsaveLoadedCallback = std::function<void(bool success, std::optional<std::string>)>;
    using AchievementsLoaded = std::function<void(const online::AchievementsResult*)>;
    using AchievementUnlocked = std::function<void(const std::string& identifier, bool success)>;
    using LeaderboardsCallback = std::function<void(const online::LeaderboardsResult*)>;
    // Players, matches, annotations and chats: each gets its record, or none.
    using ELOListCallback = std::function<void(const online::ELOResults*)>;
    using OpponentHistoryCallback = std::function<void(const online::OpponentHistoryResult*)>;
    using PlayerSearchResultCallback = std::function<void(const online::PlayerSearchResult*)>;
    using MatchQueryCallback = std::function<void(const online::ActiveGamesResult*)>;
    using MatchLoadedCallback = std::function<void(const online::MatchResult*)>;
    using MatchTakeTurnCallback = std::function<void(const online::MatchResult*, int resultcode)>;
    using MatchFinishedCallback = MatchLoadedCallback;
    using MatchSurrendered = MatchLoadedCallback;
    using DrawAcceptedCallback = MatchLoadedCallback;
    using OfferDrawCallback = std::function<void(int result)>;
    using InviteDeclinedCallback = std::function<void(int matchID, bool success)>;
    using DismissedInviteCallback = std::function<void(bool success, int matchid)>;
    using OpenMatchesCallback = std::function<void(const online::OpenMatchesResult*)>;
    using ShareMatchCodeCallback = std::function<void(const online::ShareMatchCode*)>;
    using SharedMatchResult = MatchLoadedCallback;
    using ChallengeQueryReceived = std::function<void(const online::ChallengeQueryResult*)>;
    using PostAnnotationCallback = std::function<void(const online::AnnotationPostResult*)>;
    using PostAnnotationSymbolCallback =
        std::function<void(const online::AnnotationPostSymbolResult*)>;
    using AnnotationCallback = std::function<void(const online::AnnotationResult*)>;
    using WatchedMatchNotificationSet = std::function<void(const online::Result*)>;
    using RemoveWatchedMatchCallback = std::function<void(const online::Result*)>;
    using ReceivedChatMessages = std::function<void(const online::ChatQueryResult*)>;
    // Kinds of reply that no request yields yet.
    using MatchCreatedCallback = MatchLoadedCallback;
    using MatchUpdatedCallback = MatchLoadedCallback;
    using MatchHistoryCallback = std::function<void(const online::MatchHistoryResult*)>;
    using WatchedMatchesCallback = std::function<void(const online::WatchedMatchResults*)>;

    QuarnellGamesService(eng::World& world, online::ServiceSettings settings);
    ~QuarnellGamesService();
    QuarnellGamesService(const QuarnellGamesService&) = delete;
    QuarnellGamesService& operator=(const QuarnellGamesService&) = delete;

    /// The world's one client, made on first use with the settings of the world's
    /// preference store.
    static QuarnellGamesService& GetInstance(eng::World& world);

    const online::ServiceSettings& settings() const { return settings_; }
    std::string serverAddress() const { return settings_.baseAddress + "game.php"; }
    std::string avatarBaseAddress() const { return settings_.baseAddress + "avatar/"; }

    /// A player is signed in.
    bool Authenticated() const { return myself_.has_value(); }
    const User* myself() const { return myself_ ? &*myself_ : nullptr; }
    /// The signed-in user, for the profile screen to apply what the service accepted.
    User* mutableMyself() { return myself_ ? &*myself_ : nullptr; }
    bool SteamAccountLinked = false;

    /// Called after every successful sign-in (the score queue, the achievement queue and the
    /// cloud save listen). Returns an id for RemoveSignInListener.
    int AddSignInListener(std::function<void(const User&)> listener);
    void RemoveSignInListener(int id);

    /// Turns a translation field's name into the player's text (the game sets it); by
    /// default the name itself.
    std::function<std::string(std::string_view field)> translate;

    // --- account ----------------------------------------------------------------------------
    eng::Routine LogIn(std::string email, std::string password, UserAuthenticated cb,
                       LoginError errorCallback);
    /// Sign-ins started since the client was made.
    int loginAttempts() const { return loginAttempts_; }
    eng::Routine RegisterPlayer(std::string name, std::string email, std::string password,
                                std::string profileImage, RegistrationCallback cb);
    /// RegisterPlayer, and the e-mail address and password go into `store` only once the
    /// service accepted the account (result 0).
    eng::Routine RegisterAndRemember(std::string name, std::string email, std::string password,
                                     std::string profileImage,
                                     std::shared_ptr<eng::CredentialStore> store,
                                     RegistrationCallback cb);
    eng::Routine UpdateProfile(std::string name, int selectedProject, std::string selectedFilename,
                               CodeCallback cb);
    eng::Routine ChangePassword(std::string newPassword, CodeCallback cb);
    eng::Routine RequestNewConfirmationMail(std::string email, std::string password,
                                            CodeCallback cb);
    eng::Routine SendPasswordResetMail(std::string email);
    eng::Routine LinkSteamAccount(std::string emailToLinkTo, std::string passwordOfAccount,
                                  LinkSuccessfulCB cbSuccess, LinkFailedCB cbFailed);
    eng::Routine LinkSwitchAccount(std::string emailToLinkTo, std::string passwordOfAccount,
                                   LinkSuccessfulCB cbSuccess, LinkFailedCB cbFailed);
    eng::Routine SendDiscordID(std::int64_t id, CodeCallback cb);
    /// Signs out at once (the password is wiped); `cb` follows one frame later.
    eng::Routine LogOut(UserLoggedOut cb);
    /// Downloads `avatar/<project>/<filename>.png`. A name that is not a valid avatar name,
    /// a picture beyond the size caps or one that does not decode gives none.
    eng::Routine LoadAvatar(int project, std::string filename, LoadedAvatar cb);
    /// LoadAvatar through the disk cache "Avatars/<project>/<filename>.png" of the write
    /// root: a cached picture that breaks the caps or does not decode is deleted and fetched
    /// again; a fetched picture is kept only when it decodes.
    eng::Routine LoadAvatarCached(int project, std::string filename, LoadedAvatar cb);
    /// The picture in `bytes` when it is a PNG of at most `maxSide` pixels a side that
    /// decodes; none otherwise. Reads the header before decoding anything (fuzzable).
    static std::shared_ptr<eng::Image> DecodeAvatarPicture(std::string_view bytes, int maxSide);

    // --- cloud save -------------------------------------------------------------------------
    eng::Routine LoadCloudsave(CloudsaveLoadedCallback cb);
    eng::Routine SaveCloudsave(std::string data, CodeCallback cb);
    /// `done` (may be empty) is called when the service answered or the request failed.
    eng::Routine ClearCloudsave(std::function<void()> done = {});
    static std::optional<std::string> ZipData(std::string_view data);
    static std::optional<std::string> UnzipData(std::string_view data);

    // --- achievements and scores ------------------------------------------------------------
    eng::Routine QueryAchievements(AchievementsLoaded cb);
    eng::Routine ReportProgress(std::string identifier, int steps, AchievementUnlocked cb);
    eng::Routine ReportHighscore(std::vector<int> leaderboards, std::int64_t score,
                                 std::string extras, CodeCallback cb);
    eng::Routine GetLeaderboardsTop10(LeaderboardsCallback cb);
    eng::Routine GetLeaderboardsAroundMe(LeaderboardsCallback cb);

    const std::optional<online::AchievementsResult>& CachedAchievements() const {
        return cachedAchievements_;
    }
    bool AchievementQueryStarted() const { return *achievementQuery_; }
    const std::map<std::string, int, std::less<>>& AchievementsCurrentlyUpdated() const {
        return achievementsInFlight_;
    }

    // --- players, ratings and push tokens (nothing in the game calls them yet) ---------------
    eng::Routine SearchPlayer(std::string name, PlayerSearchResultCallback cb);
    eng::Routine GetELOAroundMe(ELOListCallback cb);
    /// The reply becomes opponentHistory(), also with a negative result.
    eng::Routine LoadOpponentHistory(OpponentHistoryCallback cb);
    /// Sends only a token that is not empty and not the stored preference "TOKEN"; any reply
    /// stores it there.
    eng::Routine RegisterToken(std::string token);
    /// Sends only the token stored in "TOKEN"; any reply empties the preference.
    eng::Routine UnregisterToken(std::string token);
    /// Starts an opponent history with this participant when none is held.
    void AddOpponent(const online::Participant* participant);
    /// Called with every match reply; the ratings of known players are not cached here.
    void UpdateCachedEloValues(const online::MatchResult&) {}
    const std::optional<online::OpponentHistoryResult>& opponentHistory() const {
        return opponentHistory_;
    }

    // --- matches (nothing in the game calls them yet) ---------------------------------------
    /// One query at a time: a second call waits for the running one and ends without a
    /// request when it finishes, or sends its own once the running one is 120 s old.
    eng::Routine QueryGamesAndInvitations(MatchQueryCallback cb, bool UseLastReceivedTime,
                                          bool Force);
    eng::Routine LoadMatch(int matchid, MatchLoadedCallback cb);
    eng::Routine JoinMatch(int id, MatchLoadedCallback cb);
    eng::Routine AcceptInvite(int matchid, MatchLoadedCallback cb);
    eng::Routine DeclineInvite(int matchid, InviteDeclinedCallback cb);
    eng::Routine DismissInviteOrMatchmaking(int matchid, DismissedInviteCallback cb);
    eng::Routine TakeTurn(int match, int state, std::vector<int> turnstates,
                          std::vector<std::int8_t> data, MatchTakeTurnCallback cb);
    eng::Routine FinishMatch(int match, std::vector<std::int8_t> data, std::vector<int> results,
                             std::vector<int> placements, MatchFinishedCallback cb);
    eng::Routine FinishMatch(int match, MatchFinishedCallback cb);
    eng::Routine OfferDraw(int match, OfferDrawCallback cb);
    eng::Routine WithdrawDrawOffer(int match, OfferDrawCallback cb);
    eng::Routine Surrender(int id, std::vector<int> results, std::vector<int> placements,
                           std::vector<std::int8_t> data, MatchSurrendered cb);
    eng::Routine AcceptDraw(int id, std::vector<int> results, std::vector<int> placements,
                            std::vector<std::int8_t> data, DrawAcceptedCallback cb);
    eng::Routine LoadOpenMatches(OpenMatchesCallback cb);

    const std::optional<online::ActiveGamesResult>& myActiveGames() const { return myActiveGames_; }
    const std::optional<online::OpenMatchesResult>& CachedOpenMatches() const {
        return cachedOpenMatches_;
    }
    std::int64_t LastReceivedGamesUpdate() const { return lastReceivedGamesUpdate_; }
    bool CurrentlyQuerying() const { return *gamesQuery_ != 0; }
    std::int64_t QueryStarted() const { return queryStarted_; }
    /// The Unix time in whole seconds (the games query's stall rule reads it).
    std::function<std::int64_t()> unixClock;

    // --- share codes, challenges, annotations, watched matches (not called yet) -------------
    eng::Routine RequestShareMatchCode(int matchid, ShareMatchCodeCallback cb);
    eng::Routine QuerySharedMatch(std::string code, SharedMatchResult cb);
    eng::Routine QueryChallenge(std::string code, ChallengeQueryReceived cb);
    eng::Routine PostAnnotation(int matchid, int turn, std::string message,
                                PostAnnotationCallback cb);
    eng::Routine PostAnnotationSymbol(int matchid, int turn, int symbol,
                                      PostAnnotationSymbolCallback cb);
    eng::Routine LoadAnnotationOfMatch(int matchid, std::int64_t sinceComment,
                                       AnnotationCallback cb);
    eng::Routine SetWatchedMatchNotification(int matchid, int state,
                                             WatchedMatchNotificationSet cb);
    eng::Routine RemoveWatchedMatch(int matchid, RemoveWatchedMatchCallback cb);

    // --- match chats (not called yet) --------------------------------------------------------
    /// An up-to-date chat answers from the store; a transport failure signs the player out
    /// and calls nothing.
    eng::Routine GetAllMessages(int matchid, std::int64_t sinceMessageID, ReceivedChatMessages cb);
    eng::Routine PostMessage(int matchid, std::string message, ReceivedChatMessages cb);
    online::Chats& chats() { return chats_; }

    /// Hooks on a finished form and on a request before it is sent; they change nothing.
    void AddDebugFields(eng::HttpForm&) {}
    void ModifyRequest(eng::HttpOptions&) {}

  private:
    /// The one request frame: the row's form from the call's values, posted; then the row's
    /// record read from the reply (every failure is logged with its reason) and handed to
    /// `onReply`.
    template <class Record, class OnReply>
    eng::Routine Call(const online::Action<Record>& action, online::RequestArgs args,
                      OnReply onReply);
    /// The requests that end a match with results, placements and a last state.
    eng::Routine Conclude(const online::Action<online::MatchResult>& action, int match,
                          std::vector<int> results, std::vector<int> placements,
                          std::vector<std::int8_t> data, MatchLoadedCallback cb, bool rated);
    /// Links the signed-in account with another one of the service (`action` names which).
    eng::Routine LinkAccount(std::string action, std::string emailToLinkTo,
                             std::string passwordOfAccount, LinkSuccessfulCB cbSuccess,
                             LinkFailedCB cbFailed);
    struct Exchange;
    template <class Record>
    std::shared_ptr<Exchange> Post(const online::Action<Record>& action, online::RequestArgs args);
    std::shared_ptr<Exchange> PostForm(std::string_view fields, std::string_view action, bool hooks,
                                       online::RequestArgs args);
    template <class Record>
    online::Reply<Record> ReadReply(const online::Action<Record>& action,
                                    const eng::HttpResponse& response) const;
    std::shared_ptr<Exchange> Send(const eng::HttpForm& form, bool hooks);
    /// Why a request was not sent: no HTTP client, no address, or a refused one.
    std::string RefusalText(bool haveClient) const;
    std::shared_ptr<Exchange> Fetch(std::string url, std::size_t maxBytes);
    eng::HttpOptions RequestOptions(std::size_t maxBytes) const;
    std::string Language() const;
    void DropUser();
    online::MatchViewer Viewer() const { return {myself_ ? myself_->id : 0}; }
    std::int64_t UnixNow() const;
    /// A match reply's state decoded and its seats marked; false when there was no state.
    bool DecodeAndMark(online::MatchResult& match) const;
    void MarkSeats(online::MatchResult& match) const;

    eng::World& world_;
    online::ServiceSettings settings_;
    bool addressAccepted_ = false;
    std::optional<User> myself_;
    int loginAttempts_ = 0;
    std::map<int, std::function<void(const User&)>> signInListeners_;
    int nextListener_ = 1;
    std::optional<online::AchievementsResult> cachedAchievements_;
    std::map<std::string, int, std::less<>> achievementsInFlight_;
    // Shared with the routines, so the flag is cleared on every way out of a query, also
    // when the routine dies with its component.
    std::shared_ptr<bool> achievementQuery_ = std::make_shared<bool>(false);
    std::optional<online::OpponentHistoryResult> opponentHistory_;
    std::optional<online::ActiveGamesResult> myActiveGames_;
    std::optional<online::OpenMatchesResult> cachedOpenMatches_;
    std::int64_t lastReceivedGamesUpdate_ = 0;
    std::int64_t queryStarted_ = 0;
    // The number of the games query in flight (0: none), shared with the routines so only the
    // query that set it clears it, on every way out.
    std::shared_ptr<int> gamesQuery_ = std::make_shared<int>(0);
    int nextGamesQuery_ = 1;
    online::Chats chats_;
};

/// Overwrites the text's bytes before emptying it (for passwords).
void WipeSecret(std::string& secret);

}  // namespace grusk
