// A small game service on this machine for the online tests and for trying the game by
// hand: it speaks the service's protocol (form posts to "game.php", JSON replies, avatar
// pictures under "avatar/") over plain HTTP, or over TLS with a given certificate. Accounts,
// cloud copies, achievements, scores, matches with their annotations and chats, and share
// codes live in memory; every action of the client has an answer. Tests can script the next replies
// of an action (an HTTP status, a body, a stall) and read what arrived.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Base64.h"

namespace loopback {

// Start hooks up the routes and listens on a thread of its own, so handlers and the test's calls
// run side by side and share state under mutex_. A form post goes through ReadForm to Handle,
// which records it and then sends either a scripted reply or the result of Answer. Answer checks
// client and login, deals with account, cloud, achievement and score actions, and hands the rest
// to Matches. These private helpers count on Handle holding the lock. Start must come before
// BaseAddress, which needs the port, and the destructor calls Stop.
class GameService {
  public:
    struct Account {
        std::string password;
        std::string name;
        int id = 0;
        bool confirmed = true;
        std::string avatar = "grusk_01";
        std::string cloud;  // Base64 of the gzip payload, as the client gets it back
        // Achievement code to the last progress reported. A code that is absent counts as 0, and 1
        // or more counts as completed.
        std::map<std::string, int> progress;
    };
    // One reported score. A report can name several boards, and Boards then lists the same score
    // on each of them that has an id from 1 to 7.
    struct Score {
        std::string email;
        std::vector<int> boards;
        long long score = 0;
        std::string extras;
    };
    /// A scripted reply for the next request of an action.
    struct Scripted {
        int status = 200;
        std::string body;
        // When set, status and body are not sent: Handle drops the entry after the wait and lets
        // the service answer.
        bool stall = false;  // hold the request until Release() or the server stops
    };

    explicit GameService(std::string clientKey = "test-client-key")
        : key_(std::move(clientKey)), server_(std::make_unique<httplib::Server>()) {}
    // Serves over TLS. The server is kept through the base class pointer, so the rest of the class
    // works the same for both kinds, and BaseAddress finds out which one it is.
    GameService(std::string clientKey, X509* cert, EVP_PKEY* key)
        : key_(std::move(clientKey)), server_(std::make_unique<httplib::SSLServer>(cert, key)) {}
    // The handlers capture this and the listener thread must be joined before its std::thread is
    // destroyed, so the server has to end before the members go.
    ~GameService() { Stop(); }

    /// Binds a free port on 127.0.0.1 (or `port`) and serves on a thread. Returns the port.
    int Start(int port = 0) {
        ::setenv("NO_PROXY", "*", 1);
        ::setenv("no_proxy", "*", 1);
        // One request per connection, so stopping never waits for an idle keep-alive.
        server_->set_keep_alive_max_count(1);
        // With a content reader, httplib leaves the body unparsed, so ReadForm has to read it.
        // That happens before Handle takes the lock, so a slow upload does not hold up other
        // requests.
        server_->Post("/game.php",
                      [this](const httplib::Request& q, httplib::Response& r,
                             const httplib::ContentReader& read) { Handle(ReadForm(q, read), r); });
        // The digits of the path must be there but are not looked at. The second group is the key,
        // so a request for "/avatar/3/grusk_01.png" looks up "grusk_01".
        server_->Get(R"(/avatar/(\d+)/(.+)\.png)",
                     [this](const httplib::Request& q, httplib::Response& r) {
                         std::lock_guard lock(mutex_);
                         avatarRequests_.push_back(q.path);
                         auto it = avatars_.find(q.matches[2]);
                         if (it == avatars_.end()) {
                             r.status = 404;
                             return;
                         }
                         r.set_content(it->second, "image/png");
                     });
        // Translation updates: the files a test put there, 404 for the others.
        server_->Get(R"(/translations/game/(\d+)/release/(.+))",
                     [this](const httplib::Request& q, httplib::Response& r) {
                         std::lock_guard lock(mutex_);
                         translationRequests_.push_back(q.path);
                         // The whole path is the key, so the same file name under another number
                         // or release is a different entry.
                         auto it = translationFiles_.find(q.path);
                         if (it == translationFiles_.end()) {
                             r.status = 404;
                             return;
                         }
                         // The stored status goes out together with the body, which lets a test
                         // serve a failure that still has content.
                         r.status = it->second.status;
                         r.set_content(it->second.body, "application/json");
                     });
        // bind_to_port only tells whether it worked, so its result is turned into the port or -1.
        // bind_to_any_port already returns the port it picked, or a negative value.
        port_ = port > 0 ? (server_->bind_to_port("127.0.0.1", port) ? port : -1)
                         : server_->bind_to_any_port("127.0.0.1");
        // After a failed bind no thread is started, and the caller sees a value that is not
        // positive.
        if (port_ <= 0) return port_;
        // listen_after_bind blocks until the server is stopped, hence the separate thread.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits for the listener to come up, in 1000 steps of 2 ms, so about two seconds at most.
        // Without it the caller could send a request or call Stop before the server runs.
        for (int i = 0; i < 1000 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return port_;
    }

    // Stalled handlers are woken first, because joining the listener also waits for handlers still
    // at work, and a stalled one could keep it waiting for its full 30 seconds.
    void Stop() {
        Release();
        {
            // The lock has its own block and is given up before the join: handlers that are
            // finishing need the mutex, and holding it here would block both sides.
            std::lock_guard lock(mutex_);
            // The flag stays set, so a stalled request that reaches its wait after this point goes
            // on at once.
            stopping_ = true;
            released_.notify_all();
        }
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    // The scheme follows from the server's real type. The port is known only after Start, and the
    // closing slash lets a client append a relative path such as "game.php".
    std::string BaseAddress(const std::string& host = "127.0.0.1") const {
        return std::string(dynamic_cast<httplib::SSLServer*>(server_.get()) ? "https" : "http") +
               "://" + host + ":" + std::to_string(port_) + "/";
    }

    void AddAccount(const std::string& email, const std::string& password,
                    const std::string& name = "Grusk", bool confirmed = true) {
        std::lock_guard lock(mutex_);
        Account a;
        a.password = password;
        a.name = name;
        // Ids count up from 100 and are shared with register_player. Adding an email a second time
        // replaces the account and gives it a new id.
        a.id = nextId_++;
        a.confirmed = confirmed;
        accounts_[email] = a;
    }
    void SetCloud(const std::string& email, const std::string& base64) {
        std::lock_guard lock(mutex_);
        // The text is stored as given and load_cloudsave returns it unchanged, so it must already
        // be Base64. An email without an account gets a blank one here, with an empty password and
        // id 0; Cloud does the same.
        accounts_[email].cloud = base64;
    }
    std::string Cloud(const std::string& email) {
        std::lock_guard lock(mutex_);
        return accounts_[email].cloud;
    }
    // Returns a copy, so the caller can read it without the lock while requests go on changing the
    // account. Looking up an unknown email adds nothing.
    std::optional<Account> AccountOf(const std::string& email) {
        std::lock_guard lock(mutex_);
        auto it = accounts_.find(email);
        if (it == accounts_.end()) return std::nullopt;
        return it->second;
    }
    /// Serves `body` with `status` at `path` ("/translations/game/3/release/0.1.0/updates.json").
    void SetTranslationFile(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        translationFiles_[path] = {status, std::move(body), false};
    }
    std::vector<std::string> TranslationRequests() {
        std::lock_guard lock(mutex_);
        return translationRequests_;
    }
    void SetAvatar(const std::string& name, std::string bytes) {
        std::lock_guard lock(mutex_);
        avatars_[name] = std::move(bytes);
    }
    /// The next request of `action` gets this reply instead of the service's.
    void Script(const std::string& action, Scripted reply) {
        std::lock_guard lock(mutex_);
        // Replies queue up per action and each is used once: after two calls for "sign_in", the
        // first two sign-ins get them in that order and the third gets the service's own answer.
        scripted_[action].push_back(std::move(reply));
    }
    /// Lets every stalled request go on (with the service's own reply).
    void Release() {
        std::lock_guard lock(mutex_);
        // A counter rather than a flag, so that a release frees the requests waiting now and not
        // later ones. A request that began to wait at 0 goes on when this becomes 1, while one
        // that stalls afterwards remembers 1 and waits for 2.
        ++releases_;
        released_.notify_all();
    }

    std::vector<Score> scores() {
        std::lock_guard lock(mutex_);
        return scores_;
    }
    /// The actions received, in order of arrival.
    std::vector<std::string> actions() {
        std::lock_guard lock(mutex_);
        return actions_;
    }
    // Handle notes an action before it does anything else, so requests that were scripted, stalled
    // or refused are counted too.
    int Count(const std::string& action) {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& a : actions_) n += a == action;
        return n;
    }
    std::vector<std::string> avatarRequests() {
        std::lock_guard lock(mutex_);
        return avatarRequests_;
    }
    /// The fields of the last request of an action, in order ("name=value").
    std::vector<std::pair<std::string, std::string>> LastFields(const std::string& action) {
        std::lock_guard lock(mutex_);
        // An action that never arrived gives an empty list.
        return lastFields_[action];
    }

    // The order matters: get_achievements numbers the codes from 1 as they stand here, so BULWARK
    // has id 3.
    static constexpr const char* kAchievements[] = {"CLEANER", "NEMESIS", "BULWARK", "GRILLED"};

  private:
    using J = nlohmann::json;

    /// A request's fields in the order the client wrote them; file parts carry their bytes.
    struct Form {
        std::vector<std::pair<std::string, std::string>> fields;
        // Gives the first value of that name. A missing field and an empty one look the same to
        // the caller.
        std::string Field(const std::string& name) const {
            for (const auto& [n, v] : fields)
                if (n == name) return v;
            return {};
        }
        // For names that a form repeats, such as "leaderboard[]" and "turnstates[]", with the
        // values in the order sent.
        std::vector<std::string> All(const std::string& name) const {
            std::vector<std::string> out;
            for (const auto& [n, v] : fields)
                if (n == name) out.push_back(v);
            return out;
        }
    };

    // Turns either kind of body, multipart or URL-encoded, into the same ordered list. A map would
    // lose the order and the repeated names.
    static Form ReadForm(const httplib::Request& q, const httplib::ContentReader& read) {
        Form form;
        if (q.is_multipart_form_data()) {
            read(
                [&](const httplib::MultipartFormData& part) {
                    // This callback runs once at the head of a part and opens an empty field. The
                    // second one may run several times for the same part, so it appends to the
                    // field opened last.
                    form.fields.emplace_back(part.name, std::string());
                    return true;
                },
                [&](const char* data, size_t n) {
                    form.fields.back().second.append(data, n);
                    return true;
                });
            return form;
        }
        // Chunks can end in the middle of a pair, so the whole body is gathered before it is
        // split. The views below point into this string.
        std::string body;
        read([&](const char* data, size_t n) {
            body.append(data, n);
            return true;
        });
        std::string_view rest = body;
        // Takes one pair per round. For "a=1&b" the first round gives a with value 1 and leaves
        // "b"; the second finds neither '&' nor '=', gives b with an empty value and ends the
        // loop.
        while (!rest.empty()) {
            auto amp = rest.find('&');
            std::string_view pair = rest.substr(0, amp);
            auto eq = pair.find('=');
            form.fields.emplace_back(
                httplib::detail::decode_url(std::string(pair.substr(0, eq)), true),
                eq == std::string_view::npos
                    ? std::string()
                    : httplib::detail::decode_url(std::string(pair.substr(eq + 1)), true));
            // The check for npos is needed: npos + 1 wraps to 0, so substr would return the same
            // rest again and the loop would not end.
            rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        }
        return form;
    }

    void Handle(const Form& q, httplib::Response& r) {
        const std::string action = q.Field("action");
        std::optional<Scripted> scripted;
        {
            std::unique_lock lock(mutex_);
            // Recorded before any wait or reply, so a test can see that a request has arrived
            // while it is still stalled.
            actions_.push_back(action);
            lastFields_[action] = q.fields;
            auto it = scripted_.find(action);
            if (it != scripted_.end() && !it->second.empty()) {
                scripted = it->second.front();
                it->second.pop_front();
            }
            if (scripted && scripted->stall) {
                // The count is taken under the lock, so no Release can slip in between reading it
                // and starting to wait.
                const int seen = releases_;
                // Waiting gives up the mutex, so other requests and the test's own calls carry on.
                // The limit of 30 seconds keeps a forgotten Release from hanging the run.
                released_.wait_for(lock, std::chrono::seconds(30),
                                   [&] { return stopping_ || releases_ != seen; });
                // Dropping the entry sends the request on to Answer, whether it was released,
                // stopped or timed out.
                scripted.reset();
            }
        }
        // A scripted reply skips Answer, so nothing in memory changes: a scripted 500 for
        // save_cloudsave leaves the stored copy as it was.
        if (scripted) {
            r.status = scripted->status;
            r.set_content(scripted->body, "application/json");
            return;
        }
        // Held through the whole answer. The mutex is not recursive, so Answer and what it calls
        // must not use the public methods, which lock it themselves.
        std::lock_guard lock(mutex_);
        r.set_content(Answer(action, q).dump(), "application/json");
    }

    // The error travels in the JSON; the HTTP status is left alone. Tests that need an HTTP error
    // use Script.
    J Fail(int code, const char* message) { return J{{"result", code}, {"message", message}}; }

    // The order of checks decides which error a client sees: client key, version, then login, then
    // confirmation. Actions that must work without a login stand before the account lookup.
    J Answer(const std::string& action, const Form& q) {
        if (q.Field("key") != key_) return Fail(-1, "unknown client");
        if (q.Field("version") != "2") return Fail(-999, "outdated client");
        const std::string email = q.Field("email");
        const auto now = static_cast<long long>(std::time(nullptr));
        if (action == "reset_password") return J{{"result", 0}};
        if (action == "leaderboards_top") return Boards(now);
        if (action == "register_player") {
            if (accounts_.count(email)) return Fail(-2, "already registered");
            Account a;
            a.password = q.Field("pass");
            a.name = q.Field("user");
            // Registering leaves confirmed at its default of true, so the player can sign in at
            // once. A test that needs an unconfirmed account uses AddAccount.
            a.id = nextId_++;
            a.avatar = q.Field("avatar");
            accounts_[email] = a;
            return J{{"result", 0}, {"userid", a.id}};
        }
        auto it = accounts_.find(email);
        // An unknown address and a wrong password give the same code, so a client cannot tell them
        // apart.
        if (it == accounts_.end() || it->second.password != q.Field("pass"))
            return Fail(-7, "wrong e-mail address or password");
        // A reference, so changes below go straight into the stored account. Adding accounts does
        // not move it, as std::map keeps its elements in place.
        Account& a = it->second;
        // Stands before the confirmation check because an unconfirmed player is the one who needs
        // it.
        if (action == "resend_confirmation") return J{{"result", 0}};
        if (!a.confirmed) return Fail(-20, "not confirmed");
        auto user = [&] {
            return J{{"result", 0},
                     {"name", a.name},
                     {"id", a.id},
                     {"elo", 1000},
                     {"linked", 0},
                     {"timestamp", now},
                     {"avatar", {{"project", 3}, {"filename", a.avatar}}}};
        };
        if (action == "sign_in") return user();
        if (action == "update_player") {
            a.name = q.Field("user");
            a.avatar = q.Field("avatar");
            return J{{"result", 0}};
        }
        if (action == "change_password") {
            a.password = q.Field("new_pass");
            return J{{"result", 0}};
        }
        if (action == "set_discord_id") return J{{"result", 0}};
        if (action == "steam_link" || action == "switch_link") return user();
        if (action == "load_cloudsave") return J{{"result", 0}, {"data", a.cloud}};
        if (action == "save_cloudsave") {
            // The field holds the raw bytes of the payload. They are encoded on the way in, so
            // load_cloudsave can put the text into JSON as it is.
            a.cloud = eng::Base64::Encode(q.Field("data"));
            return J{{"result", 0}};
        }
        if (action == "clear_cloudsave") {
            a.cloud.clear();
            return J{{"result", 0}};
        }
        if (action == "get_achievements") {
            J list = J::array();
            int id = 1;
            for (const char* code : kAchievements) {
                // Asks count first so that listing the achievements does not add empty entries to
                // the account.
                const int p = a.progress.count(code) ? a.progress[code] : 0;
                list.push_back({{"id", id++},
                                {"identifier", code},
                                {"name", code},
                                {"image", ""},
                                {"steps", 1},
                                {"hidden", 0},
                                {"points", 10},
                                {"progress", p},
                                {"completed", p >= 1 ? 1 : 0}});
            }
            return J{{"result", 0}, {"achievements", list}};
        }
        if (action == "progress_achievement") {
            // The new value replaces the old one rather than adding to it, and text that is not a
            // number becomes 0.
            a.progress[q.Field("achievement")] = std::atoi(q.Field("progress").c_str());
            return user();
        }
        if (action == "report_score") {
            Score s;
            s.email = email;
            for (const std::string& board : q.All("leaderboard[]"))
                s.boards.push_back(std::atoi(board.c_str()));
            s.score = std::atoll(q.Field("score").c_str());
            s.extras = q.Field("extras");
            scores_.push_back(s);
            return J{{"result", 0}};
        }
        if (action == "leaderboards_around_me") return Boards(now);
        // Whatever is not handled above goes on to Matches, which also has the final answer for
        // unknown actions.
        return Matches(action, q, email, a, now);
    }

    // --- players, matches, annotations and chats ------------------------------------------

    struct Seat {
        std::string email;  // empty: a free automatch slot
        int state = 1;      // joined
        int turnstate = 0;
        int result = 0;
        int placing = 0;
    };
    // The index of a seat is the player's position, and seat 0 belongs to the player who opened
    // the match. The maps are sorted by key, so turns, comments and messages come out in ascending
    // order.
    struct Match {
        int id = 0;
        int state = 1;  // active
        std::vector<Seat> seats;
        std::string data;  // the file part as it arrived (gzip of the state)
        std::map<int, std::map<int, J>> comments;   // turn -> id -> entry
        std::map<int, std::map<int, int>> symbols;  // turn -> symbol -> count
        std::map<int, J> messages;                  // id -> message
        bool draw = false;
    };

    J Avatar(const Account& a) const { return {{"project", 3}, {"filename", a.avatar}}; }

    J Seats(const Match& m) {
        J seats = J::array();
        for (size_t i = 0; i < m.seats.size(); ++i) {
            const Seat& seat = m.seats[i];
            J p = {{"position", static_cast<int>(i)}, {"state", seat.state},
                   {"turnstate", seat.turnstate},     {"result", seat.result},
                   {"placing", seat.placing},         {"user", 0}};
            // A free slot keeps user 0 and has no name, elo or avatar in the reply.
            if (!seat.email.empty()) {
                const Account& acc = accounts_[seat.email];
                p["user"] = acc.id;
                p["name"] = acc.name;
                p["elo"] = 1000;
                p["avatar"] = Avatar(acc);
            }
            seats.push_back(p);
        }
        return seats;
    }

    // Carries its own "result", so it can serve as a whole reply or as an entry in a list. The
    // state is binary and JSON strings must be UTF-8, hence the Base64.
    J MatchJson(const Match& m) {
        return {{"result", 0},
                {"id", m.id},
                {"state", m.state},
                {"participants", Seats(m)},
                {"numberofplayers", static_cast<int>(m.seats.size())},
                {"matchtype", 1},
                {"data_encoded", eng::Base64::Encode(m.data)}};
    }

    // A missing or non-numeric field reads as 0, which finds nothing because match ids start at
    // 500. The pointer stays valid when matches are added, as std::map does not move its elements.
    Match* FindMatch(const Form& q, const char* field) {
        auto it = matches_.find(std::atoi(q.Field(field).c_str()));
        return it == matches_.end() ? nullptr : &it->second;
    }

    // Text that cannot be decoded becomes an empty string instead of an error.
    static std::string Decoded(const std::string& base64) {
        auto text = eng::Base64::Decode(base64);
        return text ? *text : std::string();
    }

    // Actions that need no existing match come first. Then the match is looked up once, and the
    // actions after that can rely on it being there.
    J Matches(const std::string& action, const Form& q, const std::string& email, Account& a,
              long long now) {
        if (action == "search_players") {
            J users = J::array();
            // Matches part of a name, with case counting. An empty term matches every account, and
            // the player who searches can be among the results.
            for (const auto& [mail, acc] : accounts_)
                if (acc.name.find(q.Field("term")) != std::string::npos)
                    users.push_back({{"name", acc.name},
                                     {"id", acc.id},
                                     {"elo", 1000},
                                     {"avatar", Avatar(acc)}});
            return J{{"users", users}};
        }
        if (action == "elo_around_me") {
            J scores = J::array();
            int place = 1;
            // Everyone has the same elo, so the places simply follow the order of the accounts by
            // email.
            for (const auto& [mail, acc] : accounts_)
                scores.push_back({{"name", acc.name},
                                  {"elo", 1000},
                                  {"id", acc.id},
                                  {"placing", place++},
                                  {"avatar", Avatar(acc)}});
            return J{{"result", 0}, {"scores", scores}, {"leader", J::array()}};
        }
        if (action == "get_opponents") {
            // Email of each opponent to the number of matches shared with the caller: two matches
            // against the same player give one entry with "matches" 2.
            std::map<std::string, int> met;
            for (const auto& [id, m] : matches_) {
                bool mine = false;
                for (const Seat& seat : m.seats) mine |= seat.email == email;
                if (mine)
                    for (const Seat& seat : m.seats)
                        if (!seat.email.empty() && seat.email != email) ++met[seat.email];
            }
            J users = J::array();
            for (const auto& [mail, n] : met) {
                const Account& acc = accounts_[mail];
                users.push_back({{"name", acc.name},
                                 {"id", acc.id},
                                 {"elo", 1000},
                                 {"avatar", Avatar(acc)},
                                 {"matches", n}});
            }
            return J{{"result", 0}, {"users", users}};
        }
        if (action == "register_token" || action == "unregister_token") return J{{"result", 0}};
        if (action == "join_game") {
            // An open match with a free slot, or a new one waiting for an opponent.
            for (auto& [id, m] : matches_)
                for (Seat& seat : m.seats)
                    if (seat.email.empty() && m.seats[0].email != email) {
                        seat.email = email;
                        m.seats[0].turnstate = 1;
                        return MatchJson(m);
                    }
            Match m;
            m.id = nextMatch_++;
            m.state = 0;  // auto-matching
            // The second seat has no email, and that is what marks it as free for the next
            // join_game and for query_open_matches.
            m.seats = {Seat{email}, Seat{}};
            m.seats[1].state = 0;
            return MatchJson(matches_[m.id] = m);
        }
        if (action == "query_my_active_games_and_invitations") {
            J list = J::array();
            J chats = J::array();
            for (const auto& [id, m] : matches_)
                for (const Seat& seat : m.seats)
                    if (seat.email == email) {
                        list.push_back(MatchJson(m));
                        // Lists each of the caller's matches that has messages. What the caller
                        // has already read is not tracked.
                        if (!m.messages.empty()) chats.push_back(id);
                        break;
                    }
            return J{{"result", 0},
                     {"timestamp", now},
                     {"matches", {{"result", 0}, {"matches", list}}},
                     {"newmessages", chats}};
        }
        if (action == "query_open_matches") {
            J list = J::array();
            for (const auto& [id, m] : matches_)
                for (const Seat& seat : m.seats)
                    if (seat.email.empty()) {
                        list.push_back(MatchJson(m));
                        break;
                    }
            return J{{"result", 0}, {"matches", list}};
        }
        if (action == "query_share_code") {
            auto it = shareCodes_.find(q.Field("code"));
            if (it == shareCodes_.end()) return Fail(-1, "unknown code");
            // Shows the match but does not seat the caller.
            return MatchJson(matches_[it->second]);
        }
        if (action == "query_challenge") {
            auto it = shareCodes_.find(q.Field("code"));
            if (it == shareCodes_.end()) return Fail(-1, "unknown code");
            const Account& host = accounts_[matches_[it->second].seats[0].email];
            return J{{"result", 0},
                     {"user", {{"name", host.name}, {"id", host.id}, {"avatar", Avatar(host)}}},
                     {"variant", 0},
                     {"rules", ""},
                     {"position", 1},
                     {"matchtype", 1}};
        }
        // These actions name the match in "matchid", the others in "match". Looking in the wrong
        // field would find no match.
        const bool byMatch = action == "load_match" || action == "accept_invitation" ||
                             action == "decline_invitation" || action == "dismiss_match" ||
                             action == "query_messages" || action == "post_message";
        Match* m = FindMatch(q, byMatch ? "matchid" : "match");
        if (!m) return Fail(-1, "unknown match or action");
        // Null when the caller has no seat in the match. Accepting or declining then changes
        // nothing but is still answered.
        auto seatOf = [&]() -> Seat* {
            for (Seat& seat : m->seats)
                if (seat.email == email) return &seat;
            return nullptr;
        };
        // Ends the match for both seats. The outcome is the caller's and the other side gets 6
        // minus it: finish gives 4 and 2, surrender 2 and 4, a draw 3 and 3.
        auto finish = [&](int outcome) {
            m->state = 3;
            for (Seat& seat : m->seats) {
                seat.state = 3;
                seat.turnstate = 0;
                seat.result = seat.email == email ? outcome : 6 - outcome;
            }
            // Without a data field the last state of the match is kept.
            if (!q.Field("data").empty()) m->data = q.Field("data");
            return MatchJson(*m);
        };
        if (action == "load_match") return MatchJson(*m);
        if (action == "accept_invitation") {
            if (Seat* seat = seatOf()) seat->state = 1;
            return MatchJson(*m);
        }
        if (action == "decline_invitation" || action == "dismiss_match") {
            if (Seat* seat = seatOf()) seat->state = 5;
            return J{{"result", 0}};
        }
        if (action == "take_turn") {
            m->data = q.Field("data");
            m->state = std::atoi(q.Field("state").c_str());
            // Values go to the seats in order. Extra values are ignored, and seats without a value
            // keep theirs.
            const auto turns = q.All("turnstates[]");
            for (size_t i = 0; i < turns.size() && i < m->seats.size(); ++i)
                m->seats[i].turnstate = std::atoi(turns[i].c_str());
            return MatchJson(*m);
        }
        if (action == "finish") return finish(4);
        if (action == "surrender") return finish(2);
        if (action == "accept_draw") return finish(3);
        if (action == "offer_draw" || action == "withdraw_draw") {
            m->draw = action == "offer_draw";
            return J{{"result", 0}};
        }
        if (action == "request_share_code") {
            // The code follows from the id, "M500" for match 500, so asking again gives the same
            // code.
            const std::string code = "M" + std::to_string(m->id);
            shareCodes_[code] = m->id;
            return J{{"result", 0}, {"code", code}};
        }
        const int turn = std::atoi(q.Field("turn").c_str());
        if (action == "post_annotation") {
            const int id = nextComment_++;
            J entry = {{"id", id},
                       {"username", a.name},
                       {"userid", a.id},
                       {"comment", Decoded(q.Field("message"))},
                       {"timestamp", now}};
            // Comment ids come from one counter for all matches, so a higher id is always a later
            // comment. load_annotations relies on that for "since_comment".
            m->comments[turn][id] = entry;
            return J{{"result", 0}, {"turn", turn}, {"entry", entry}};
        }
        auto symbolsOf = [&](int t) {
            J list = J::array();
            for (const auto& [symbol, count] : m->symbols[t])
                list.push_back({{"symbol", symbol}, {"count", count}});
            return list;
        };
        if (action == "post_annotation_symbol") {
            const int symbol = std::atoi(q.Field("symbol").c_str());
            ++m->symbols[turn][symbol];
            return J{
                {"result", 0}, {"turn", turn}, {"mysymbol", symbol}, {"symbols", symbolsOf(turn)}};
        }
        if (action == "load_annotations") {
            const long long since = std::atoll(q.Field("since_comment").c_str());
            J turns = J::array();
            for (const auto& [t, entries] : m->comments) {
                J list = J::array();
                for (const auto& [id, entry] : entries)
                    if (id > since) list.push_back(entry);
                // A turn is listed even when none of its comments are new, with empty entries and
                // its current symbol counts.
                turns.push_back({{"number", t}, {"entries", list}, {"symbols", symbolsOf(t)}});
            }
            return J{{"result", 0}, {"turns", turns}};
        }
        if (action == "set_watched_notification" || action == "remove_watched_match")
            return J{{"result", 0}};
        // There is no return here on purpose of the flow: the next block builds the reply for
        // posting as well. With "sinceid" 2 and a new message 3, the sender gets just message 3
        // back; without the field, the whole chat.
        if (action == "post_message") {
            const int id = nextMessage_++;
            m->messages[id] = {{"id", id},
                               {"userid", a.id},
                               {"creationtime", std::to_string(now)},
                               {"message", Decoded(q.Field("message"))}};
        }
        if (action == "query_messages" || action == "post_message") {
            const long long since = std::atoll(q.Field("sinceid").c_str());
            J list = J::array();
            for (const auto& [id, message] : m->messages)
                if (id > since) list.push_back(message);
            return J{{"result", 0}, {"chatid", m->id}, {"matchid", m->id}, {"messages", list}};
        }
        return Fail(-1, "unknown action");
    }

    J Boards(long long now) {
        J boards = J::array();
        for (int id = 1; id <= 7; ++id) {
            // Pointers into scores_ hold because the lock is kept, so no report can grow the
            // vector meanwhile.
            std::vector<const Score*> on;
            for (const auto& s : scores_)
                for (int b : s.boards)
                    if (b == id) on.push_back(&s);
            // Highest first, so scores of 300 and 500 get places 2 and 1. Equal scores still get
            // different places, in no fixed order.
            std::sort(on.begin(), on.end(), [](auto* x, auto* y) { return x->score > y->score; });
            J entries = J::array();
            int place = 1;
            for (const Score* s : on) {
                const Account& a = accounts_[s->email];
                entries.push_back({{"name", a.name},
                                   {"score", s->score},
                                   {"id", a.id},
                                   {"placing", place++},
                                   {"avatar", {{"project", 3}, {"filename", a.avatar}}},
                                   {"timestamp", now},
                                   {"extra", s->extras}});
            }
            boards.push_back({{"id", id},
                              {"higherisbetter", 1},
                              {"name", "board " + std::to_string(id)},
                              {"entries", entries},
                              {"leader", J::array()}});
        }
        return J{{"result", 0}, {"timestamp", now}, {"leaderboards", boards}};
    }

    std::string key_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    // 0 before Start and -1 when a given port could not be bound.
    int port_ = 0;
    // Guards the data shared between the handlers and the test. key_, server_, thread_ and port_
    // are used without it.
    std::mutex mutex_;
    std::condition_variable released_;
    int releases_ = 0;
    bool stopping_ = false;
    int nextId_ = 100;
    std::map<std::string, Account> accounts_;
    std::map<std::string, std::string> avatars_;
    std::map<std::string, std::deque<Scripted>> scripted_;
    std::vector<Score> scores_;
    std::vector<std::string> actions_;
    std::vector<std::string> avatarRequests_;
    std::map<std::string, Scripted> translationFiles_;
    std::vector<std::string> translationRequests_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> lastFields_;
    std::map<int, Match> matches_;
    std::map<std::string, int> shareCodes_;
    int nextMatch_ = 500;
    int nextComment_ = 1;
    int nextMessage_ = 1;
};

}  // namespace loopback
