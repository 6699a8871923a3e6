// The client of the maker's game service: the signed-in player, the account, cloud-save,
// achievement and score requests, and the achievement cache. One per world, made on first
// use (GetInstance). Every request is a routine that the caller starts on one of its own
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

class QuarnellGamesService final {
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

    /// Hooks on a finished form and on a request before it is sent; they change nothing.
    void AddDebugFields(eng::HttpForm&) {}
    void ModifyRequest(eng::HttpOptions&) {}

  private:
    /// Links the signed-in account with another one of the service (`action` names which).
    eng::Routine LinkAccount(std::string action, std::string emailToLinkTo,
                             std::string passwordOfAccount, LinkSuccessfulCB cbSuccess,
                             LinkFailedCB cbFailed);
    struct Exchange;
    std::shared_ptr<Exchange> Send(const eng::HttpForm& form, bool multipart);
    std::shared_ptr<Exchange> Fetch(std::string url, std::size_t maxBytes);
    eng::HttpOptions RequestOptions(std::size_t maxBytes) const;
    /// The opening of most signed-in forms: email, key, version, pass.
    eng::HttpForm Signed() const;
    std::string Language() const;
    void DropUser();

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
};

/// Overwrites the text's bytes before emptying it (for passwords).
void WipeSecret(std::string& secret);

}  // namespace grusk
