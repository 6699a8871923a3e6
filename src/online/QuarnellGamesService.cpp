/*
 * Carries the game's account, avatar, cloud save, achievement and score requests to one web
 * service and hands the outcome to callbacks. PostForm turns a list of field names and the
 * caller's values into a form, Send posts it and returns an Exchange, and the routine waits until
 * that Exchange holds a response, which is then read into a record. The signed-in user in myself_
 * is shared state: LogIn fills it, PostForm takes email and password from it, and LogOut and some
 * failures drop it. Without an HTTP client or an accepted address a request ends at once with an
 * error text, so callers need no separate offline path.
 */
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
#include "online/ServiceCall.h"

#ifndef GRUSK_SERVICE_ADDRESS
// Applies only when the build has not defined the address itself. FromPrefs starts from this
// value, and the SERVICE_ADDRESS preference can replace it.
#define GRUSK_SERVICE_ADDRESS ""
#endif
#ifndef GRUSK_SERVICE_KEY
// The build's own definition wins here too, but FromPrefs reads no preference for the key, so it
// can only be set at build time or in settings passed to the constructor.
#define GRUSK_SERVICE_KEY ""
#endif

namespace grusk {

using online::ServiceSettings;

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char holds for bytes above 127 on platforms where it is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Width and height from a PNG's header, read before anything is decoded, so a small file
// that claims a huge picture is refused without allocating it.
bool PngSize(std::string_view bytes, std::uint32_t& width, std::uint32_t& height) {
    // The eight bytes with which every PNG stream begins.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes is the least that holds both sizes: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then 4 each for width and height. The reads below rely on this test.
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return false;
    // The PNG standard puts the IHDR chunk first, so its type stands at offset 12, after the
    // signature and the chunk length. Anything else there means the offsets 16 and 20 can't be
    // trusted to hold sizes.
    if (bytes.substr(12, 4) != "IHDR") return false;
    auto be32 = [&](size_t at) {
        std::uint32_t v = 0;
        // PNG numbers are big-endian: each step moves the earlier bytes up by eight bits. The
        // bytes 0, 0, 1, 0 give 256. The cast keeps a byte above 127 from being sign-extended into
        // the upper bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// Clears a flag when the routine that set it ends, however it ends.
struct FlagGuard {
    // Shared ownership keeps the flag alive for the destructor even when the object that first
    // held it is gone before the routine ends.
    std::shared_ptr<bool> flag;
    explicit FlagGuard(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
    ~FlagGuard() { *flag = false; }
    // A copy would clear the flag when the first of the two ended, while the routine was still
    // running.
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
};

}  // namespace

// Overwrites the characters before letting go of them. The order matters: clear() sets the size to
// zero, so the loop has to run first. An empty string passes through unharmed.
void WipeSecret(std::string& secret) {
    // Writes through a volatile pointer must be carried out; ordinary writes to memory that is
    // about to be released could be dropped by the optimizer.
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
    // The view is made from the local string before cutting. a.substr(7) would return a temporary
    // string, and the view would point into freed memory.
    std::string_view rest = std::string_view(a).substr(7);
    for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"})
        if (rest.starts_with(host)) {
            char next = rest.size() > host.size() ? rest[host.size()] : '/';
            if (next == '/' || next == ':') return true;
        }
    return false;
}

// Layers the settings: first the values built in, then the preferences over them. The built-in
// address is handed to GetString as the default, so it stays in force when no preference is set. A
// null prefs leaves the built-in values alone.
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

namespace online {

// True when no connection was made or the status lies outside 200 to 299. A redirect such as 302
// counts as a failure too, in keeping with RequestOptions, which turns redirects off.
bool TransportFailed(const eng::HttpResponse& r) {
    return !r.connected() || r.status < 200 || r.status >= 300;
}

std::string ErrorText(const eng::HttpResponse& r) {
    // The transport's own text comes first, because without a connection the status says nothing
    // useful.
    if (!r.error.empty()) return r.error;
    return "HTTP status " + std::to_string(r.status);
}

void LogBody(const char* prefix, std::string_view body) {
    if (body.empty()) return;
    // The cap counts the body only, not the prefix: a body of 2500 bytes is logged as its first
    // 2000 and the mark that shows it was cut.
    static constexpr size_t kLongest = 2000;  // a reply may be a megabyte; the log stays readable
    std::string line(prefix);
    line.append(body.substr(0, kLongest));
    if (body.size() > kLongest) line += " [...]";
    eng::Log::Info(line);
}

// Writes at most one warning, for the first thing that went wrong in the order transport, empty
// body, unreadable body, refusal. The order keeps the cause apart from its effects: a 500 reply
// with an empty body is reported as HTTP status 500, not as empty. A result of zero or above, or
// none at all, logs nothing.
void LogOutcome(std::string_view action, const eng::HttpResponse& r, bool readable,
                std::optional<int> result, std::optional<std::string_view> message) {
    const std::string what = "Game service: " + std::string(action);
    if (TransportFailed(r)) {
        eng::Log::Warn(what + " failed: " + ErrorText(r));
    } else if (r.body.empty()) {
        eng::Log::Warn(what + " failed: the reply is empty");
    } else if (!readable) {
        eng::Log::Warn(what + " failed: the reply cannot be read");
    } else if (result && *result < 0) {
        std::string line = what + " was refused with code " + std::to_string(*result);
        if (message && !message->empty()) line += ": " + std::string(*message);
        eng::Log::Warn(line);
    }
}

}  // namespace online

// Settles once whether requests may go out; Send and Fetch only look at addressAccepted_
// afterwards. With no address or a refused one the object still exists and answers each request
// with an error.
QuarnellGamesService::QuarnellGamesService(eng::World& world, ServiceSettings settings)
    : world_(world), settings_(std::move(settings)) {
    // The closing slash is added before the address is judged and kept in the settings. An empty
    // address stays empty, so that the test below can tell "not configured" from "refused".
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
    // Wipes the password from memory; destroying the string alone would leave its characters in
    // the released block.
    DropUser();
}

// Keeps one service per world, made at the first call. The preferences are read at that moment, so
// they have to be in the world before anyone asks for the service.
QuarnellGamesService& QuarnellGamesService::GetInstance(eng::World& world) {
    if (auto* s = world.TryGet<QuarnellGamesService>()) return *s;
    return world.Emplace<QuarnellGamesService>(
        world, ServiceSettings::FromPrefs(world.TryGet<eng::Prefs>()));
}

// The size cap is the caller's choice because replies and pictures have different limits: Send
// passes maxReplyBytes, while the avatar downloads pass maxPictureBytes through Fetch.
eng::HttpOptions QuarnellGamesService::RequestOptions(std::size_t maxBytes) const {
    eng::HttpOptions o;
    o.connectTimeoutSeconds = settings_.connectTimeoutSeconds;
    o.timeoutSeconds = settings_.timeoutSeconds;
    o.maxBodyBytes = maxBytes;
    o.caFile = settings_.caFile;
    // The service is never asked twice: a request dropped on a reused connection would be
    // sent again by the transport, and a redirect could carry the password elsewhere.
    o.freshConnection = true;
    o.followRedirects = false;
    return o;
}

// Builds the form in the order of the names in `fields`, which are separated by spaces. A name
// starting with '@' is a file, one ending in "[]" is a list, and the others are plain text. With
// `hooks` set, the debug fields and ModifyRequest also get their turn.
std::shared_ptr<QuarnellGamesService::Exchange> QuarnellGamesService::PostForm(
    std::string_view fields, std::string_view action, bool hooks, online::RequestArgs args) {
    std::vector<std::string_view> names;
    for (size_t at = 0; at < fields.size();) {
        size_t end = fields.find(' ', at);
        if (end == std::string_view::npos) end = fields.size();
        // Skips the empty piece between two spaces in a row, so extra blanks in the list do no
        // harm.
        if (end > at) names.push_back(fields.substr(at, end - at));
        at = end + 1;
    }
    auto plain = [](std::string_view n) { return !n.starts_with('@') && !n.ends_with("[]"); };
    // Finds the place for the debug fields: right after the last plain field, ahead of any lists
    // or files that close the form. For "key score leaderboard[]" that is index 1. Without a plain
    // field it stays at names.size(), which the loop never reaches, and no debug fields are added.
    size_t lastPlain = names.size();
    for (size_t i = 0; i < names.size(); ++i)
        if (plain(names[i])) lastPlain = i;
    auto given = [&args](std::string_view name) -> const std::string* {
        for (const auto& [n, v] : args.text)
            if (n == name) return &v;
        return nullptr;
    };
    eng::HttpForm form;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i];
        const std::string field(name);
        if (name.starts_with('@')) {
            // The '@' is only a mark in the list and is cut off: "@data" is sent as the field
            // "data".
            form.AddFile(field.substr(1), "data.bin", args.file, "multipart/form-data");
        } else if (name.ends_with("[]")) {
            // A list is sent as one field per number under the same name, so {3, 7} becomes two
            // fields. An empty list, or one the caller did not give, adds nothing.
            for (const auto& [n, values] : args.lists)
                if (n == name)
                    for (int v : values) form.Add(field, v);
        } else if (const std::string* value = given(name)) {
            // The caller's value is tried before the built-in ones below. LogIn depends on this:
            // it sends the email and password just typed, while myself_ may be empty or belong to
            // another account.
            form.Add(field, *value);
        } else if (name == "key") {
            form.Add(field, settings_.clientKey);
        } else if (name == "version") {
            form.Add(field, VERSION);
        } else if (name == "project") {
            form.Add(field, PROJECT);
        } else if (name == "action") {
            form.Add(field, std::string(action));
        } else if (name == "language") {
            form.Add(field, Language());
        } else if (name == "email") {
            // With nobody signed in, email and password go out empty; the request is still made
            // and the service decides.
            form.Add(field, myself_ ? myself_->email : std::string());
        } else if (name == "pass") {
            form.Add(field, myself_ ? myself_->password : std::string());
        } else {
            // A name without a value is an error in the calling code. The field is sent empty all
            // the same, so the form keeps its fields and their order.
            eng::Log::Error("Game service: " + std::string(action) + " has no value for " + field);
            form.Add(field, std::string());
        }
        if (hooks && i == lastPlain) AddDebugFields(form);
    }
    // The form has its own copies by now, so the arguments are no longer needed. Matching the
    // ending covers "pass", "new_pass" and "account_pass" alike.
    for (auto& [n, v] : args.text)
        if (n.ends_with("pass")) WipeSecret(v);
    return Send(form, hooks);
}

// Names the first obstacle found. The last text is right only because callers come here when the
// client is missing or the address was not accepted.
std::string QuarnellGamesService::RefusalText(bool haveClient) const {
    if (!haveClient) return "no HTTP client";
    if (settings_.baseAddress.empty()) return "no service address: the game plays offline";
    return "the service address was refused";
}

std::shared_ptr<QuarnellGamesService::Exchange> QuarnellGamesService::Send(
    const eng::HttpForm& form, bool hooks) {
    auto ex = std::make_shared<Exchange>();
    auto* client = world_.TryGet<eng::HttpClient>();
    if (!client || !addressAccepted_) {
        // Filling in the response here makes the Exchange finished from the start. Left unset, the
        // waiting routine would never see an answer.
        ex->response = eng::HttpResponse{};
        ex->response->error = RefusalText(client != nullptr);
        return ex;
    }
    // The callback must not keep the Exchange alive. If the waiting routine is gone, the lock
    // fails and the late response is dropped.
    std::weak_ptr<Exchange> weak = ex;
    auto done = [weak](const eng::HttpResponse& r) {
        if (auto e = weak.lock()) e->response = r;
    };
    eng::HttpOptions options = RequestOptions(settings_.maxReplyBytes);
    if (hooks) ModifyRequest(options);
    ex->client = client;
    ex->id = client->Post(serverAddress(), form, done, std::move(options));
    return ex;
}

// The GET counterpart of Send, used for pictures. It carries no form fields and no hooks, but it
// is held to the same test of client and address.
std::shared_ptr<QuarnellGamesService::Exchange> QuarnellGamesService::Fetch(std::string url,
                                                                            std::size_t maxBytes) {
    auto ex = std::make_shared<Exchange>();
    auto* client = world_.TryGet<eng::HttpClient>();
    if (!client || !addressAccepted_) {
        ex->response = eng::HttpResponse{};
        ex->response->error = RefusalText(client != nullptr);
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

std::string QuarnellGamesService::Language() const {
    auto* prefs = world_.TryGet<eng::Prefs>();
    return prefs ? prefs->GetString("LANGUAGE", "en") : std::string("en");
}

void QuarnellGamesService::DropUser() {
    if (!myself_) return;
    // Has to come before the reset, which would free the string with the password still readable
    // in it.
    WipeSecret(myself_->password);
    myself_.reset();
}

// Returns a number that RemoveSignInListener takes. Numbers count upwards and are not given out
// again here, so an old one can't remove a newer listener. An unknown number is ignored on
// removal.
int QuarnellGamesService::AddSignInListener(std::function<void(const User&)> listener) {
    const int id = nextListener_++;
    signInListeners_.emplace(id, std::move(listener));
    return id;
}

void QuarnellGamesService::RemoveSignInListener(int id) {
    signInListeners_.erase(id);
}

// --- account --------------------------------------------------------------------------------

using online::RequestArgs;
namespace actions = online::actions;

// Signs in and replaces the current user only on success. A reply that failed() drops whoever was
// signed in and calls both callbacks, cb with null. An unreadable reply or a refusal keeps the
// former user and calls only errorCallback. Each way out wipes the local password.
eng::Routine QuarnellGamesService::LogIn(std::string email, std::string password,
                                         UserAuthenticated cb, LoginError errorCallback) {
    ++loginAttempts_;
    RequestArgs args;
    args.Set("email", email).Set("pass", password);
    auto ex = Post(actions::kSignIn, std::move(args));
    GRUSK_AWAIT_REPLY(ex);
    const auto reply = ReadReply(actions::kSignIn, *ex->response);
    if (reply.failed()) {
        DropUser();
        if (cb) cb(nullptr);
        if (errorCallback)
            errorCallback(
                ex->response->connected() ? reply.status() : std::int64_t{online::kNoConnection},
                reply.error());
        WipeSecret(password);
        co_return;
    }
    if (!reply.record) {
        if (errorCallback)
            errorCallback(online::kNoConnection,
                          translate ? translate("network_error") : std::string("network_error"));
        WipeSecret(password);
        co_return;
    }
    const online::UserResult& got = *reply.record;
    if (got.result < 0) {
        if (errorCallback) errorCallback(got.result, got.message);
        WipeSecret(password);
        co_return;
    }
    // The old user goes only now, after the service has accepted the new one.
    DropUser();
    User user;
    user.email = email;
    // The password is kept in memory because PostForm sends it along with later requests that list
    // a "pass" field.
    user.password = password;
    user.id = got.id;
    user.elo = got.elo;
    user.name = got.name;
    user.avatar = got.avatar;
    myself_ = std::move(user);
    WipeSecret(password);
    // Everything cached from here on belongs to the previous account and would otherwise be shown
    // to the new one.
    cachedAchievements_.reset();
    achievementsInFlight_.clear();
    cachedOpenMatches_.reset();
    myActiveGames_.reset();
    chats_ = online::Chats{};
    lastReceivedGamesUpdate_ = 0;
    SteamAccountLinked = got.linked > 0;
    eng::Log::Info("Signed in to the game service");
    if (cb) cb(&*myself_);
    // Listeners may sign out or start requests; walk a copy.
    auto listeners = signInListeners_;
    // The test before each call is needed because cb or an earlier listener may have signed the
    // user out, and the reference would then point at nothing. As the walk uses a copy, a listener
    // removed on the way is still called this time.
    for (auto& entry : listeners)
        if (myself_) {
            auto& listener = entry.second;
            eng::World::SafeCall("sign-in listener", [&] { listener(*myself_); });
        }
}

eng::Routine QuarnellGamesService::RegisterPlayer(std::string name, std::string email,
                                                  std::string password, std::string profileImage,
                                                  RegistrationCallback cb) {
    RequestArgs args;
    args.Set("email", std::move(email))
        .Set("user", std::move(name))
        .Set("pass", std::move(password))
        .Set("avatar", std::move(profileImage));
    return Call(actions::kRegisterPlayer, std::move(args),
                [cb](const online::Reply<online::RegistrationResult>& reply) {
                    // Null means no usable reply. A refusal arrives as a record, so the caller
                    // must look at its result. The pointer leads into the reply and should be
                    // copied from, not kept, as RegisterAndRemember does.
                    if (cb) cb(reply.failed() || !reply.record ? nullptr : &*reply.record);
                });
}

eng::Routine QuarnellGamesService::RegisterAndRemember(std::string name, std::string email,
                                                       std::string password,
                                                       std::string profileImage,
                                                       std::shared_ptr<eng::CredentialStore> store,
                                                       RegistrationCallback cb) {
    std::optional<online::RegistrationResult> got;
    bool answered = false;
    // Capturing locals by reference works here because they live in this routine's frame, which
    // lasts through the wait below.
    RegistrationCallback keep = [&got, &answered](const online::RegistrationResult* r) {
        answered = true;
        if (r) got = *r;
    };
    // Email and password are passed as copies, since both are needed again for the store once the
    // reply is in.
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
    RequestArgs args;
    args.Set("user", std::move(name))
        .Set("avatar", std::move(selectedFilename))
        .Set("avatar_project", selectedProject);
    return Call(actions::kUpdatePlayer, std::move(args),
                [cb](const online::Reply<online::Result>& reply) {
                    if (cb) cb(reply.answer() ? reply.answer()->result : online::kFailed);
                });
}

eng::Routine QuarnellGamesService::ChangePassword(std::string newPassword, CodeCallback cb) {
    RequestArgs args;
    args.Set("new_pass", newPassword);
    // The new password is kept here as well, because it can only be put into myself_ after the
    // service has agreed. Replacing it earlier would leave a wrong password in memory after a
    // refusal.
    auto ex = Post(actions::kChangePassword, std::move(args));
    GRUSK_AWAIT_REPLY(ex);
    const auto reply = ReadReply(actions::kChangePassword, *ex->response);
    if (reply.failed()) {
        DropUser();
        WipeSecret(newPassword);
        if (cb) cb(online::kFailed);
        co_return;
    }
    if (!reply.record || reply.record->result < 0) {
        WipeSecret(newPassword);
        if (cb) cb(reply.record ? reply.record->result : online::kFailed);
        co_return;
    }
    // The user may have signed out during the wait, and then there is nothing to update.
    if (myself_) {
        WipeSecret(myself_->password);
        myself_->password = newPassword;
    }
    WipeSecret(newPassword);
    // Any result of zero or above is reported as kSuccess, not as the number received.
    if (cb) cb(online::kSuccess);
}

eng::Routine QuarnellGamesService::RequestNewConfirmationMail(std::string email,
                                                              std::string password,
                                                              CodeCallback cb) {
    RequestArgs args;
    args.Set("email", std::move(email)).Set("pass", std::move(password));
    WipeSecret(password);
    // No transport test: whatever body came is read.
    return Call(actions::kResendConfirmation, std::move(args),
                [cb](const online::Reply<online::Result>& reply) {
                    if (cb) cb(reply.record ? reply.record->result : online::kFailed);
                });
}

eng::Routine QuarnellGamesService::SendPasswordResetMail(std::string email) {
    RequestArgs args;
    args.Set("email", std::move(email));
    // The empty callback means that the caller never learns the outcome from this routine.
    return Call(actions::kResetPassword, std::move(args),
                [](const online::Reply<online::Result>&) {});
}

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
    RequestArgs args;
    args.Set("account_email", std::move(emailToLinkTo))
        .Set("account_pass", std::move(passwordOfAccount));
    WipeSecret(passwordOfAccount);
    // Only "switch_link" picks the other row; every other action text falls to kSteamLink.
    const auto& row = action == "switch_link" ? actions::kSwitchLink : actions::kSteamLink;
    return Call(row, std::move(args),
                [this, cbSuccess, cbFailed](const online::Reply<online::UserResult>& reply) {
                    if (reply.failed()) {
                        if (cbFailed) cbFailed(online::kFailed);
                        return;
                    }
                    const online::UserResult* got = reply.answer();
                    // Here only 0 is success; a positive result counts as a failure, unlike in
                    // ChangePassword. A reply that did not fail but gives no record is reported as
                    // kWrongCredentials.
                    if (!got || got->result != 0) {
                        if (cbFailed) cbFailed(got ? got->result : online::kWrongCredentials);
                        return;
                    }
                    if (myself_) {
                        myself_->id = got->id;
                        myself_->name = got->name;
                        myself_->avatar = got->avatar;
                        myself_->elo = got->elo;
                    }
                    if (cbSuccess) cbSuccess(got->id);
                });
}

eng::Routine QuarnellGamesService::SendDiscordID(std::int64_t id, CodeCallback cb) {
    return Call(
        actions::kSetDiscordId, RequestArgs{}.Set("discord", id),
        [this, cb](const online::Reply<online::Result>& reply) {
            // A failed reply also signs the user out, as in LogIn and ChangePassword, while a
            // refusal with a negative code leaves the user signed in.
            if (reply.failed()) {
                DropUser();
                if (cb) cb(online::kFailed);
                return;
            }
            const online::Result* got = reply.answer();
            if (cb) cb(!got ? online::kFailed : got->result < 0 ? got->result : online::kSuccess);
        });
}

// Works without a request: the service is not told. The wait of one frame means cb runs later than
// the call that asked for it, after the user is already gone.
eng::Routine QuarnellGamesService::LogOut(UserLoggedOut cb) {
    DropUser();
    myActiveGames_.reset();
    opponentHistory_.reset();
    co_await eng::NextFrame{};
    if (cb) cb();
}

eng::Routine QuarnellGamesService::LoadAvatar(int project, std::string filename, LoadedAvatar cb) {
    // The name becomes part of the address, so it has to be a plain file name before anything is
    // built from it.
    if (!online::IsValidAvatarName(filename)) {
        eng::Log::Warn("Avatar refused: its name is not a plain file name");
        if (cb) cb(nullptr);
        co_return;
    }
    auto ex = Fetch(avatarBaseAddress() + std::to_string(project) + "/" + filename + ".png",
                    settings_.maxPictureBytes);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (online::TransportFailed(r)) {
        eng::Log::Warn("Avatar download failed: " + online::ErrorText(r));
        if (cb) cb(nullptr);
        co_return;
    }
    auto picture = DecodeAvatarPicture(r.body, settings_.maxPictureSide);
    if (!picture) eng::Log::Warn("Avatar refused: not a PNG picture within the size caps");
    if (cb) cb(std::move(picture));
}

// Turns bytes into a picture or null. The size in the header is tested first: with maxSide 512, a
// header of 600 by 100 is turned down without decoding, while exactly 512 passes.
std::shared_ptr<eng::Image> QuarnellGamesService::DecodeAvatarPicture(std::string_view bytes,
                                                                      int maxSide) {
    std::uint32_t w = 0, h = 0;
    // A negative cap would become a huge number when made unsigned. As zero it refuses every
    // picture instead.
    const auto side = static_cast<std::uint32_t>(std::max(maxSide, 0));
    if (!PngSize(bytes, w, h) || w == 0 || h == 0 || w > side || h > side) return nullptr;
    auto picture = std::make_shared<eng::Image>(
        eng::Image::DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    // The caps were applied to the header's claim, so the decoded picture must have those very
    // dimensions for them to hold.
    if (picture->empty() || picture->width() != static_cast<int>(w) ||
        picture->height() != static_cast<int>(h))
        return nullptr;
    return picture;
}

// Looks on disk first and downloads only when no usable copy is there. Without a file system it
// works like LoadAvatar. In every case cb gets a picture or null, once.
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
        // A file on disk is held to the same caps as a download, since it may have been cut short
        // or changed since it was written.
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
        // The bad copy is removed before the download, so it is not read again next time if the
        // download fails. Control then goes on to the fetch below.
        eng::FileSystem::Delete(*cached);
    }
    auto ex = Fetch(avatarBaseAddress() + std::to_string(project) + "/" + filename + ".png",
                    settings_.maxPictureBytes);
    GRUSK_AWAIT_REPLY(ex);
    const eng::HttpResponse& r = *ex->response;
    if (online::TransportFailed(r)) {
        eng::Log::Warn("Avatar download failed: " + online::ErrorText(r));
        if (cb) cb(nullptr);
        co_return;
    }
    auto picture = DecodeAvatarPicture(r.body, settings_.maxPictureSide);
    if (!picture) {
        eng::Log::Warn("Avatar refused: not a PNG picture within the size caps");
    } else if (files) {
        // Only bytes that decoded are stored, just as they were received. A failed write costs no
        // more than another download later; the picture is still handed over.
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
    // The cap limits the inflated size, because a few kilobytes of gzip can grow to a thousand
    // times as much.
    return eng::Gzip::Decompress(data, online::kMaxCloudPayloadBytes);
}

eng::Routine QuarnellGamesService::LoadCloudsave(CloudsaveLoadedCallback cb) {
    // An HTTP error is a failed download, whatever its body claims.
    return Call(actions::kLoadCloudsave, RequestArgs{},
                [cb](const online::Reply<online::CloudsaveResult>& reply) {
                    std::optional<std::string> payload;
                    const online::CloudsaveResult* got = reply.answer();
                    // Only result 0 counts as a download. Callers see three outcomes: true with
                    // text, true with an empty text for an account without a copy, and false with
                    // none. Taking the last for an empty save could lead to overwriting the cloud
                    // copy.
                    if (got && got->result == 0) {
                        // An account without a cloud copy yet gets result 0 and no or empty
                        // data: a download of nothing, after which uploads may start.
                        payload =
                            got->data ? online::DecodeCloudPayload(*got->data) : std::string();
                        if (!payload)
                            eng::Log::Warn(
                                "Game service: load_cloudsave failed: the cloud copy is not "
                                "Base64 gzip data");
                    }
                    // The order in which the two arguments are evaluated doesn't matter: an
                    // optional that has been moved from still reports that it has a value.
                    if (cb) cb(payload.has_value(), std::move(payload));
                });
}

eng::Routine QuarnellGamesService::SaveCloudsave(std::string data, CodeCallback cb) {
    auto zipped = ZipData(data);
    // Nothing is sent when compression fails, so the copy held by the service stays as it was.
    if (!zipped) {
        eng::Log::Warn("Game service: save_cloudsave failed: the payload cannot be compressed");
        if (cb) cb(online::kFailed);
        co_return;
    }
    eng::Routine call = Call(actions::kSaveCloudsave, RequestArgs{}.File(std::move(*zipped)),
                             [cb](const online::Reply<online::Result>& reply) {
                                 if (cb)
                                     cb(reply.answer() ? reply.answer()->result : online::kFailed);
                             });
    co_await std::move(call);
}

// `done` means finished, not succeeded: it runs after a failure too, and at once when nobody is
// signed in.
eng::Routine QuarnellGamesService::ClearCloudsave(std::function<void()> done) {
    if (!myself_) {
        if (done) done();
        co_return;
    }
    eng::Routine call =
        Call(actions::kClearCloudsave, RequestArgs{}, [done](const online::Reply<online::Result>&) {
            if (done) done();
        });
    co_await std::move(call);
}

// --- achievements and scores ----------------------------------------------------------------

eng::Routine QuarnellGamesService::QueryAchievements(AchievementsLoaded cb) {
    // A query is already under way, so this call waits for its result instead of sending a second
    // one. If that query left no cache, control falls through and this call asks for itself. With
    // no query running a new request is always sent, even when a cache exists.
    if (*achievementQuery_) {
        bool* running = achievementQuery_.get();
        eng::WaitUntil queryEnded{[running] { return !*running; }};
        co_await queryEnded;
        if (cachedAchievements_) {
            if (cb) cb(&*cachedAchievements_);
            co_return;
        }
    }
    auto ex = Post(actions::kGetAchievements, RequestArgs{});
    FlagGuard running(achievementQuery_);
    GRUSK_AWAIT_REPLY(ex);
    const auto reply = ReadReply(actions::kGetAchievements, *ex->response);
    const online::AchievementsResult* got = reply.answer();
    // The old cache is left untouched on a failure; only the caller hears of it, through null.
    if (!got || got->result < 0) {
        if (cb) cb(nullptr);
        co_return;
    }
    cachedAchievements_ = *got;
    if (cb) cb(&*cachedAchievements_);
}

// Sends an achievement's progress when it is higher than the cached one. cb is called only once a
// request has been made and answered or failed; the early ways out, such as nobody signed in or
// nothing new to report, end without it.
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
        // Tested again because the user may have signed out while the query was running.
        if (!myself_) co_return;
    }
    if (auto it = achievementsInFlight_.find(identifier);
        it != achievementsInFlight_.end() && steps >= it->second) {
        eng::Log::Info("Ignoring update of achievement " + identifier + " with progress " +
                       std::to_string(steps) + " as we are currently updating it");
        co_return;
    }
    // With a cached progress of 5, a report of 5 or 3 stops here and only 6 or more goes on. If
    // the query failed there is no cache to compare with, and the report is sent anyway.
    if (cachedAchievements_)
        for (const auto& a : cachedAchievements_->achievements)
            if (a.identifier == identifier && a.progress >= steps) {
                eng::Log::Info("The achievement didn't change, so no need to update");
                co_return;
            }
    // Entered before the request goes out, so that a report of the same achievement made during
    // the wait can find it.
    achievementsInFlight_[identifier] = steps;
    RequestArgs args;
    args.Set("achievement", identifier).Set("progress", steps);
    auto ex = Post(actions::kProgressAchievement, std::move(args));
    // The book entry goes on every way out, also when this routine dies.
    struct BookEntry {
        std::map<std::string, int, std::less<>>* book;
        std::string id;
        ~BookEntry() { book->erase(id); }
    } entry{&achievementsInFlight_, identifier};
    GRUSK_AWAIT_REPLY(ex);
    const auto reply = ReadReply(actions::kProgressAchievement, *ex->response);
    if (!reply.answer() || reply.answer()->result < 0) {
        if (cb) cb(identifier, false);
        co_return;
    }
    // The cache can still be missing, after a failed query or a new sign-in during the wait, and
    // the next line needs one to write to.
    if (!cachedAchievements_) cachedAchievements_ = online::AchievementsResult{};
    cachedAchievements_->Update(identifier, steps);
    if (cb) cb(identifier, true);
}

eng::Routine QuarnellGamesService::ReportHighscore(std::vector<int> leaderboards,
                                                   std::int64_t score, std::string extras,
                                                   CodeCallback cb) {
    RequestArgs args;
    // One request covers all the leaderboards: PostForm repeats the field for each number in the
    // list.
    args.List("leaderboard[]", std::move(leaderboards))
        .Set("score", score)
        .Set("extras", std::move(extras));
    return Call(actions::kReportScore, std::move(args),
                [cb](const online::Reply<online::Result>& reply) {
                    if (cb) cb(reply.answer() ? reply.answer()->result : online::kFailed);
                });
}

eng::Routine QuarnellGamesService::GetLeaderboardsTop10(LeaderboardsCallback cb) {
    return Call(actions::kLeaderboardsTop, RequestArgs{}.Set("number", 10),
                [cb](const online::Reply<online::LeaderboardsResult>& reply) {
                    // Null stands for no answer. A refusal still comes as a record with a negative
                    // result, and the pointer is good only during the callback.
                    if (cb) cb(reply.answer());
                });
}

eng::Routine QuarnellGamesService::GetLeaderboardsAroundMe(LeaderboardsCallback cb) {
    return Call(actions::kLeaderboardsAroundMe, RequestArgs{},
                [cb](const online::Reply<online::LeaderboardsResult>& reply) {
                    if (cb) cb(reply.answer());
                });
}

}  // namespace grusk
