#include "online/QuarnellGamesService.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/CredentialStore.h"
#include "engine/net/Gzip.h"
#include "engine/net/HttpForm.h"
#include "engine/render/Image.h"

#ifndef GRUSK_SERVICE_ADDRESS
#define GRUSK_SERVICE_ADDRESS ""
#endif
#ifndef GRUSK_SERVICE_KEY
#define GRUSK_SERVICE_KEY ""
#endif

namespace grusk {

using online::ServiceSettings;

namespace {

bool TransportFailed(const eng::HttpResponse& r) {
    return !r.connected() || r.status < 200 || r.status >= 300;
}

std::string ErrorText(const eng::HttpResponse& r) {
    if (!r.error.empty()) return r.error;
    return "HTTP status " + std::to_string(r.status);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Width and height from a PNG's header, read before anything is decoded, so a small file
// that claims a huge picture is refused without allocating it.
bool PngSize(std::string_view bytes, std::uint32_t& width, std::uint32_t& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return false;
    if (bytes.substr(12, 4) != "IHDR") return false;
    auto be32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// Clears a flag when the routine that set it ends, however it ends.
struct FlagGuard {
    std::shared_ptr<bool> flag;
    explicit FlagGuard(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
    ~FlagGuard() { *flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
};

}  // namespace

void WipeSecret(std::string& secret) {
    volatile char* p = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
    secret.shrink_to_fit();
}

// --- settings -------------------------------------------------------------------------------

bool ServiceSettings::IsAcceptableAddress(std::string_view address) {
    const std::string a = Lower(address);
    if (a.starts_with("https://")) return a.size() > 8;
    if (!a.starts_with("http://")) return false;
    std::string_view rest = std::string_view(a).substr(7);
    for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"})
        if (rest.starts_with(host)) {
            char next = rest.size() > host.size() ? rest[host.size()] : '/';
            if (next == '/' || next == ':') return true;
        }
    return false;
}

ServiceSettings ServiceSettings::FromPrefs(const eng::Prefs* prefs) {
    ServiceSettings s;
    s.baseAddress = GRUSK_SERVICE_ADDRESS;
    s.clientKey = GRUSK_SERVICE_KEY;
    if (prefs) {
        s.baseAddress = prefs->GetString("SERVICE_ADDRESS", s.baseAddress);
        s.caFile = prefs->GetString("SERVICE_CA_FILE", "");
    }
    return s;
}

// --- the request frame ----------------------------------------------------------------------

// One request in flight. The routine that waits holds it; when the routine dies first, the
// request is cancelled and its callback never runs.
struct QuarnellGamesService::Exchange {
    eng::HttpClient* client = nullptr;
    eng::HttpClient::RequestId id = 0;
    std::optional<eng::HttpResponse> response;
    ~Exchange() {
        if (client && !response) client->Cancel(id);
    }
};

QuarnellGamesService::QuarnellGamesService(eng::World& world, ServiceSettings settings)
    : world_(world), settings_(std::move(settings)) {
    if (!settings_.baseAddress.empty() && settings_.baseAddress.back() != '/')
        settings_.baseAddress += '/';
    addressAccepted_ = ServiceSettings::IsAcceptableAddress(settings_.baseAddress);
    if (settings_.baseAddress.empty()) {
        eng::Log::Info("Game service: no address is configured; online features stay off");
        return;
    }
    if (!addressAccepted_)
        eng::Log::Error("Game service: the address " + settings_.baseAddress +
                        " is neither https nor this machine; online features stay off");
    if (settings_.clientKey.empty())
        eng::Log::Warn("Game service: no client key was configured; the service will refuse us");
}

QuarnellGamesService::~QuarnellGamesService() {
    DropUser();
}

QuarnellGamesService& QuarnellGamesService::GetInstance(eng::World& world) {
    if (auto* s = world.TryGet<QuarnellGamesService>()) return *s;
    return world.Emplace<QuarnellGamesService>(
        world, ServiceSettings::FromPrefs(world.TryGet<eng::Prefs>()));
}

eng::HttpOptions QuarnellGamesService::RequestOptions(std::size_t maxBytes) const {
    eng::HttpOptions o;
    o.connectTimeoutSeconds = settings_.connectTimeoutSeconds;
    o.timeoutSeconds = settings_.timeoutSeconds;
    o.maxBodyBytes = maxBytes;
    o.caFile = settings_.caFile;
    return o;
}

std::shared_ptr<QuarnellGamesService::Exchange> QuarnellGamesService::Send(
    const eng::HttpForm& form, bool multipart) {
    auto ex = std::make_shared<Exchange>();
    auto* client = world_.TryGet<eng::HttpClient>();
    if (!client || !addressAccepted_) {
        ex->response = eng::HttpResponse{};
        ex->response->error = client ? "the service address was refused" : "no HTTP client";
        return ex;
    }
    std::weak_ptr<Exchange> weak = ex;
    auto done = [weak](const eng::HttpResponse& r) {
        if (auto e = weak.lock()) e->response = r;
    };
    eng::HttpOptions options = RequestOptions(settings_.maxReplyBytes);
    ex->client = client;
    ex->id = multipart ? client->PostMultipart(serverAddress(), form, done, std::move(options))
                       : client->Post(serverAddress(), form, done, std::move(options));
    return ex;
}

std::shared_ptr<QuarnellGamesService::Exchange> QuarnellGamesService::Fetch(std::string url,
                                                                            std::size_t maxBytes) {
    auto ex = std::make_shared<Exchange>();
    auto* client = world_.TryGet<eng::HttpClient>();
    if (!client || !addressAccepted_) {
        ex->response = eng::HttpResponse{};
        ex->response->error = client ? "the service address was refused" : "no HTTP client";
        return ex;
    }
    std::weak_ptr<Exchange> weak = ex;
    ex->client = client;
    ex->id = client->Get(
        std::move(url),
        [weak](const eng::HttpResponse& r) {
            if (auto e = weak.lock()) e->response = r;
        },
        RequestOptions(maxBytes));
    return ex;
}

// The condition holds a plain pointer: the routine's own `ex` keeps the exchange alive for
// as long as the condition can be asked.
#define GRUSK_AWAIT_REPLY(ex)                                                            \
    do {                                                                                 \
        Exchange* waitingFor = ex.get();                                                 \
        eng::WaitUntil reply{[waitingFor] { return waitingFor->response.has_value(); }}; \
        co_await reply;                                                                  \
    } while (false)

std::string QuarnellGamesService::Language() const {
    auto* prefs = world_.TryGet<eng::Prefs>();
    return prefs ? prefs->GetString("LANGUAGE", "en") : std::string("en");
}

// The opening of most signed-in requests: email, key, version, pass.
eng::HttpForm QuarnellGamesService::Signed() const {
    eng::HttpForm f;
    f.Add("email", myself_ ? myself_->email : std::string());
    f.Add("key", settings_.clientKey);
    f.Add("version", VERSION);
    f.Add("pass", myself_ ? myself_->password : std::string());
    return f;
}

void QuarnellGamesService::DropUser() {
    if (!myself_) return;
    WipeSecret(myself_->password);
    myself_.reset();
}

int QuarnellGamesService::AddSignInListener(std::function<void(const User&)> listener) {
    const int id = nextListener_++;
    signInListeners_.emplace(id, std::move(listener));
    return id;
}

void QuarnellGamesService::RemoveSignInListener(int id) {
    signInListeners_.erase(id);
}

// --- account --------------------------------------------------------------------------------

eng::Routine QuarnellGamesService::LogIn(std::string email, std::string password,
                                         UserAuthenticated cb, LoginError errorCallback) {
    ++loginAttempts_;
    eng::HttpForm form;
    form.Add("email", email)
        .Add("key", settings_.clientKey)
        .Add("version", VERSION)
        .Add("pass", password)
        .Add("action", "sign_in")
        .Add("project", PROJECT)
        .Add("language", Language());
    AddDebugFields(form);
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Sign-in failed: " + ErrorText(r));
        DropUser();
        if (cb) cb(nullptr);
        if (errorCallback)
            errorCallback(r.connected() ? r.status : std::int64_t{online::kNoConnection},
                          ErrorText(r));
        WipeSecret(password);
        co_return;
    }
    auto reply = online::ReadUserResult(r.body);
    if (!reply) {
        if (errorCallback)
            errorCallback(online::kNoConnection,
                          translate ? translate("network_error") : std::string("network_error"));
        WipeSecret(password);
        co_return;
    }
    if (reply->result < 0) {
        if (errorCallback) errorCallback(reply->result, reply->message);
        WipeSecret(password);
        co_return;
    }
    DropUser();
    User user;
    user.email = email;
    user.password = password;
    user.id = reply->id;
    user.elo = reply->elo;
    user.name = reply->name;
    user.avatar = reply->avatar;
    myself_ = std::move(user);
    WipeSecret(password);
    cachedAchievements_.reset();
    achievementsInFlight_.clear();
    SteamAccountLinked = reply->linked > 0;
    eng::Log::Info("Signed in to the game service");
    if (cb) cb(&*myself_);
    // Listeners may sign out or start requests; walk a copy.
    auto listeners = signInListeners_;
    for (auto& entry : listeners)
        if (myself_) {
            auto& listener = entry.second;
            eng::World::SafeCall("sign-in listener", [&] { listener(*myself_); });
        }
}

eng::Routine QuarnellGamesService::RegisterPlayer(std::string name, std::string email,
                                                  std::string password, std::string profileImage,
                                                  RegistrationCallback cb) {
    eng::HttpForm form;
    form.Add("email", email)
        .Add("key", settings_.clientKey)
        .Add("version", VERSION)
        .Add("user", name)
        .Add("pass", password)
        .Add("project", PROJECT)
        .Add("action", "register_player")
        .Add("avatar", profileImage)
        .Add("language", Language());
    WipeSecret(password);
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Registration failed: " + ErrorText(r));
        if (cb) cb(nullptr);
        co_return;
    }
    auto reply = online::ReadRegistrationResult(r.body);
    if (cb) cb(reply ? &*reply : nullptr);
}

eng::Routine QuarnellGamesService::RegisterAndRemember(std::string name, std::string email,
                                                       std::string password,
                                                       std::string profileImage,
                                                       std::shared_ptr<eng::CredentialStore> store,
                                                       RegistrationCallback cb) {
    std::optional<online::RegistrationResult> got;
    bool answered = false;
    RegistrationCallback keep = [&got, &answered](const online::RegistrationResult* r) {
        answered = true;
        if (r) got = *r;
    };
    eng::Routine registering = RegisterPlayer(name, email, password, profileImage, keep);
    co_await std::move(registering);
    // Only an account the service made is remembered; a refused one leaves the store alone.
    if (answered && got && got->result == online::kSuccess && store) {
        if (!store->Write("USERNAME", email) || !store->Write("PASSWORD", password))
            eng::Log::Warn("The account could not be remembered: no protected store");
    }
    WipeSecret(password);
    if (cb) cb(got ? &*got : nullptr);
}

eng::Routine QuarnellGamesService::UpdateProfile(std::string name, int selectedProject,
                                                 std::string selectedFilename, CodeCallback cb) {
    eng::HttpForm form;
    form.Add("email", myself_ ? myself_->email : "")
        .Add("key", settings_.clientKey)
        .Add("version", VERSION)
        .Add("user", name)
        .Add("pass", myself_ ? myself_->password : "")
        .Add("project", PROJECT)
        .Add("action", "update_player")
        .Add("avatar", selectedFilename)
        .Add("avatar_project", selectedProject)
        .Add("language", Language());
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Profile update failed: " + ErrorText(r));
        if (cb) cb(online::kFailed);
        co_return;
    }
    eng::Log::Info(r.body);
    auto reply = online::ReadResult(r.body);
    if (cb) cb(reply ? reply->result : online::kFailed);
}

eng::Routine QuarnellGamesService::ChangePassword(std::string newPassword, CodeCallback cb) {
    eng::HttpForm form = Signed();
    form.Add("new_pass", newPassword).Add("action", "change_password").Add("project", PROJECT);
    AddDebugFields(form);
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Password change failed: " + ErrorText(r));
        DropUser();
        WipeSecret(newPassword);
        if (cb) cb(online::kFailed);
        co_return;
    }
    eng::Log::Info("Password Change: " + r.body);
    auto reply = online::ReadResult(r.body);
    if (!reply || reply->result < 0) {
        WipeSecret(newPassword);
        if (cb) cb(reply ? reply->result : online::kFailed);
        co_return;
    }
    if (myself_) {
        WipeSecret(myself_->password);
        myself_->password = newPassword;
    }
    WipeSecret(newPassword);
    if (cb) cb(online::kSuccess);
}

eng::Routine QuarnellGamesService::RequestNewConfirmationMail(std::string email,
                                                              std::string password,
                                                              CodeCallback cb) {
    eng::HttpForm form;
    form.Add("email", email)
        .Add("key", settings_.clientKey)
        .Add("version", VERSION)
        .Add("pass", password)
        .Add("action", "resend_confirmation")
        .Add("project", PROJECT)
        .Add("language", Language());
    WipeSecret(password);
    AddDebugFields(form);
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    auto reply = online::ReadResult(ex->response->body);
    if (cb) cb(reply ? reply->result : online::kFailed);
}

eng::Routine QuarnellGamesService::SendPasswordResetMail(std::string email) {
    eng::HttpForm form;
    form.Add("project", PROJECT)
        .Add("key", settings_.clientKey)
        .Add("version", VERSION)
        .Add("action", "reset_password")
        .Add("email", email);
    AddDebugFields(form);
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    if (!TransportFailed(*ex->response)) eng::Log::Info("Result: " + ex->response->body);
}

namespace {

eng::HttpForm LinkForm(const QuarnellGamesService::User* me, const std::string& key,
                       std::string_view action, const std::string& email,
                       const std::string& password) {
    eng::HttpForm form;
    form.Add("email", me ? me->email : "")
        .Add("key", key)
        .Add("version", QuarnellGamesService::VERSION)
        .Add("pass", me ? me->password : "")
        .Add("project", QuarnellGamesService::PROJECT)
        .Add("account_email", email)
        .Add("account_pass", password)
        .Add("action", std::string(action));
    return form;
}

}  // namespace

eng::Routine QuarnellGamesService::LinkSteamAccount(std::string emailToLinkTo,
                                                    std::string passwordOfAccount,
                                                    LinkSuccessfulCB cbSuccess,
                                                    LinkFailedCB cbFailed) {
    co_await LinkAccount("steam_link", std::move(emailToLinkTo), std::move(passwordOfAccount),
                         std::move(cbSuccess), std::move(cbFailed));
}

eng::Routine QuarnellGamesService::LinkSwitchAccount(std::string emailToLinkTo,
                                                     std::string passwordOfAccount,
                                                     LinkSuccessfulCB cbSuccess,
                                                     LinkFailedCB cbFailed) {
    co_await LinkAccount("switch_link", std::move(emailToLinkTo), std::move(passwordOfAccount),
                         std::move(cbSuccess), std::move(cbFailed));
}

eng::Routine QuarnellGamesService::LinkAccount(std::string action, std::string emailToLinkTo,
                                               std::string passwordOfAccount,
                                               LinkSuccessfulCB cbSuccess, LinkFailedCB cbFailed) {
    auto ex = Send(
        LinkForm(myself(), settings_.clientKey, action, emailToLinkTo, passwordOfAccount), false);
    WipeSecret(passwordOfAccount);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Linking failed: " + ErrorText(r));
        if (cbFailed) cbFailed(online::kFailed);
        co_return;
    }
    auto reply = online::ReadUserResult(r.body);
    if (!reply || reply->result != 0) {
        if (cbFailed) cbFailed(reply ? reply->result : online::kWrongCredentials);
        co_return;
    }
    if (myself_) {
        myself_->id = reply->id;
        myself_->name = reply->name;
        myself_->avatar = reply->avatar;
        myself_->elo = reply->elo;
    }
    if (cbSuccess) cbSuccess(reply->id);
}

eng::Routine QuarnellGamesService::SendDiscordID(std::int64_t id, CodeCallback cb) {
    eng::HttpForm form = Signed();
    form.Add("action", "set_discord_id")
        .Add("discord", id)
        .Add("project", PROJECT)
        .Add("language", Language());
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Sending the Discord id failed: " + ErrorText(r));
        DropUser();
        if (cb) cb(online::kFailed);
        co_return;
    }
    auto reply = online::ReadResult(r.body);
    if (cb) cb(!reply ? online::kFailed : reply->result < 0 ? reply->result : online::kSuccess);
}

eng::Routine QuarnellGamesService::LogOut(UserLoggedOut cb) {
    DropUser();
    co_await eng::NextFrame{};
    if (cb) cb();
}

eng::Routine QuarnellGamesService::LoadAvatar(int project, std::string filename, LoadedAvatar cb) {
    if (!online::IsValidAvatarName(filename)) {
        eng::Log::Warn("Avatar refused: its name is not a plain file name");
        if (cb) cb(nullptr);
        co_return;
    }
    auto ex = Fetch(avatarBaseAddress() + std::to_string(project) + "/" + filename + ".png",
                    settings_.maxPictureBytes);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Avatar download failed: " + ErrorText(r));
        if (cb) cb(nullptr);
        co_return;
    }
    auto picture = DecodeAvatarPicture(r.body, settings_.maxPictureSide);
    if (!picture) eng::Log::Warn("Avatar refused: not a PNG picture within the size caps");
    if (cb) cb(std::move(picture));
}

std::shared_ptr<eng::Image> QuarnellGamesService::DecodeAvatarPicture(std::string_view bytes,
                                                                      int maxSide) {
    std::uint32_t w = 0, h = 0;
    const auto side = static_cast<std::uint32_t>(std::max(maxSide, 0));
    if (!PngSize(bytes, w, h) || w == 0 || h == 0 || w > side || h > side) return nullptr;
    auto picture = std::make_shared<eng::Image>(
        eng::Image::DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    if (picture->empty() || picture->width() != static_cast<int>(w) ||
        picture->height() != static_cast<int>(h))
        return nullptr;
    return picture;
}

eng::Routine QuarnellGamesService::LoadAvatarCached(int project, std::string filename,
                                                    LoadedAvatar cb) {
    if (!online::IsValidAvatarName(filename)) {
        eng::Log::Warn("Avatar refused: its name is not a plain file name");
        if (cb) cb(nullptr);
        co_return;
    }
    auto* files = world_.TryGet<eng::FileSystem>();
    const std::string relative = "Avatars/" + std::to_string(project) + "/" + filename + ".png";
    std::optional<std::filesystem::path> cached;
    if (files) cached = files->InWriteRoot(relative);
    if (cached && eng::FileSystem::IsFile(*cached)) {
        auto bytes = eng::FileSystem::ReadBinary(*cached);
        if (bytes && bytes->size() <= settings_.maxPictureBytes) {
            auto picture = DecodeAvatarPicture(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                settings_.maxPictureSide);
            if (picture) {
                if (cb) cb(std::move(picture));
                co_return;
            }
        }
        eng::Log::Warn("A cached avatar picture is damaged; fetching it again");
        eng::FileSystem::Delete(*cached);
    }
    auto ex = Fetch(avatarBaseAddress() + std::to_string(project) + "/" + filename + ".png",
                    settings_.maxPictureBytes);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Avatar download failed: " + ErrorText(r));
        if (cb) cb(nullptr);
        co_return;
    }
    auto picture = DecodeAvatarPicture(r.body, settings_.maxPictureSide);
    if (!picture) {
        eng::Log::Warn("Avatar refused: not a PNG picture within the size caps");
    } else if (files) {
        if (auto written = files->Write(relative, r.body); !written.ok)
            eng::Log::Warn("Avatar not cached: " + written.error);
    }
    if (cb) cb(std::move(picture));
}

// --- cloud save -----------------------------------------------------------------------------

std::optional<std::string> QuarnellGamesService::ZipData(std::string_view data) {
    return eng::Gzip::Compress(data);
}

std::optional<std::string> QuarnellGamesService::UnzipData(std::string_view data) {
    return eng::Gzip::Decompress(data, online::kMaxCloudPayloadBytes);
}

eng::Routine QuarnellGamesService::LoadCloudsave(CloudsaveLoadedCallback cb) {
    eng::HttpForm form = Signed();
    form.Add("project", PROJECT).Add("action", "load_cloudsave");
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    // No transport test: an error page is no record, and so a failed download.
    auto reply = online::ReadCloudsaveResult(ex->response->body);
    std::optional<std::string> payload;
    if (reply && reply->result == 0) {
        // An account without a cloud copy yet gets result 0 and no or empty data: a
        // download of nothing, after which uploads may start.
        payload = reply->data ? online::DecodeCloudPayload(*reply->data) : std::string();
        if (!payload) eng::Log::Warn("The cloud copy is not Base64 gzip data; ignored");
    }
    if (cb) cb(payload.has_value(), std::move(payload));
}

eng::Routine QuarnellGamesService::SaveCloudsave(std::string data, CodeCallback cb) {
    auto zipped = ZipData(data);
    if (!zipped) {
        if (cb) cb(online::kFailed);
        co_return;
    }
    eng::HttpForm form = Signed();
    form.Add("project", PROJECT).Add("action", "save_cloudsave");
    form.AddFile("data", "data.bin", std::move(*zipped), "multipart/form-data");
    auto ex = Send(form, true);
    GRUSK_AWAIT_REPLY(ex);
    auto reply = online::ReadResult(ex->response->body);
    if (cb) cb(reply ? reply->result : online::kFailed);
}

eng::Routine QuarnellGamesService::ClearCloudsave(std::function<void()> done) {
    if (!myself_) {
        if (done) done();
        co_return;
    }
    eng::HttpForm form = Signed();
    form.Add("project", PROJECT).Add("action", "clear_cloudsave");
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    if (done) done();
}

// --- achievements and scores ----------------------------------------------------------------

eng::Routine QuarnellGamesService::QueryAchievements(AchievementsLoaded cb) {
    if (*achievementQuery_) {
        bool* running = achievementQuery_.get();
        eng::WaitUntil queryEnded{[running] { return !*running; }};
        co_await queryEnded;
        if (cachedAchievements_) {
            if (cb) cb(&*cachedAchievements_);
            co_return;
        }
    }
    eng::HttpForm form = Signed();
    form.Add("action", "get_achievements").Add("project", PROJECT);
    auto ex = Send(form, false);
    FlagGuard running(achievementQuery_);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Achievement query failed: " + ErrorText(r));
        if (cb) cb(nullptr);
        co_return;
    }
    auto reply = online::ReadAchievementsResult(r.body);
    if (!reply || reply->result < 0) {
        if (cb) cb(nullptr);
        co_return;
    }
    cachedAchievements_ = std::move(*reply);
    if (cb) cb(&*cachedAchievements_);
}

eng::Routine QuarnellGamesService::ReportProgress(std::string identifier, int steps,
                                                  AchievementUnlocked cb) {
    eng::Log::Info("Report Progress called with identifier: " + identifier);
    if (!myself_) co_return;
    if (!cachedAchievements_) {
        eng::Log::Info(
            "Trying to report an achievement while achievements have not been queried. "
            "Querying them now.");
        eng::Routine query = QueryAchievements(nullptr);
        co_await std::move(query);
        if (!myself_) co_return;
    }
    if (auto it = achievementsInFlight_.find(identifier);
        it != achievementsInFlight_.end() && steps >= it->second) {
        eng::Log::Info("Ignoring update of achievement " + identifier + " with progress " +
                       std::to_string(steps) + " as we are currently updating it");
        co_return;
    }
    if (cachedAchievements_)
        for (const auto& a : cachedAchievements_->achievements)
            if (a.identifier == identifier && a.progress >= steps) {
                eng::Log::Info("The achievement didn't change, so no need to update");
                co_return;
            }
    achievementsInFlight_[identifier] = steps;
    eng::HttpForm form = Signed();
    form.Add("action", "progress_achievement")
        .Add("project", PROJECT)
        .Add("achievement", identifier)
        .Add("progress", steps);
    auto ex = Send(form, false);
    // The book entry goes on every way out, also when this routine dies.
    struct BookEntry {
        std::map<std::string, int, std::less<>>* book;
        std::string id;
        ~BookEntry() { book->erase(id); }
    } entry{&achievementsInFlight_, identifier};
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Achievement report failed: " + ErrorText(r));
        if (cb) cb(identifier, false);
        co_return;
    }
    eng::Log::Info(r.body);
    auto reply = online::ReadUserResult(r.body);
    if (!reply || reply->result < 0) {
        if (cb) cb(identifier, false);
        co_return;
    }
    if (!cachedAchievements_) cachedAchievements_ = online::AchievementsResult{};
    cachedAchievements_->Update(identifier, steps);
    if (cb) cb(identifier, true);
}

eng::Routine QuarnellGamesService::ReportHighscore(std::vector<int> leaderboards,
                                                   std::int64_t score, std::string extras,
                                                   CodeCallback cb) {
    eng::HttpForm form;
    form.Add("project", PROJECT)
        .Add("key", settings_.clientKey)
        .Add("version", VERSION)
        .Add("email", myself_ ? myself_->email : "")
        .Add("pass", myself_ ? myself_->password : "")
        .Add("action", "report_score");
    for (int board : leaderboards) form.Add("leaderboard[]", board);
    form.Add("score", score).Add("extras", extras);
    AddDebugFields(form);
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Score upload failed: " + ErrorText(r));
        if (cb) cb(online::kFailed);
        co_return;
    }
    auto reply = online::ReadResult(r.body);
    if (cb) cb(reply ? reply->result : online::kFailed);
}

eng::Routine QuarnellGamesService::GetLeaderboardsTop10(LeaderboardsCallback cb) {
    eng::HttpForm form;
    form.Add("project", PROJECT)
        .Add("key", settings_.clientKey)
        .Add("version", VERSION)
        .Add("number", 10)
        .Add("action", "leaderboards_top");
    AddDebugFields(form);
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Leaderboard fetch failed: " + ErrorText(r));
        if (cb) cb(nullptr);
        co_return;
    }
    auto reply = online::ReadLeaderboardsResult(r.body);
    if (cb) cb(reply ? &*reply : nullptr);
}

eng::Routine QuarnellGamesService::GetLeaderboardsAroundMe(LeaderboardsCallback cb) {
    eng::HttpForm form;
    form.Add("project", PROJECT)
        .Add("key", settings_.clientKey)
        .Add("version", VERSION)
        .Add("email", myself_ ? myself_->email : "")
        .Add("pass", myself_ ? myself_->password : "")
        .Add("action", "leaderboards_around_me");
    AddDebugFields(form);
    auto ex = Send(form, false);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (TransportFailed(r)) {
        eng::Log::Warn("Leaderboard fetch failed: " + ErrorText(r));
        if (cb) cb(nullptr);
        co_return;
    }
    eng::Log::Info(r.body);
    auto reply = online::ReadLeaderboardsResult(r.body);
    if (cb) cb(reply ? &*reply : nullptr);
}

}  // namespace grusk
