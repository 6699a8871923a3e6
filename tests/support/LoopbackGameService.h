// A small game service on this machine for the online tests and for trying the game by
// hand: it speaks the service's protocol (form posts to "game.php", JSON replies, avatar
// pictures under "avatar/") over plain HTTP, or over TLS with a given certificate. Accounts,
// cloud copies, achievements and scores live in memory. Tests can script the next replies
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

class GameService {
  public:
    struct Account {
        std::string password;
        std::string name;
        int id = 0;
        bool confirmed = true;
        std::string avatar = "grusk_01";
        std::string cloud;  // Base64 of the gzip payload, as the client gets it back
        std::map<std::string, int> progress;
    };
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
        bool stall = false;  // hold the request until Release() or the server stops
    };

    explicit GameService(std::string clientKey = "test-client-key")
        : key_(std::move(clientKey)), server_(std::make_unique<httplib::Server>()) {}
    GameService(std::string clientKey, X509* cert, EVP_PKEY* key)
        : key_(std::move(clientKey)), server_(std::make_unique<httplib::SSLServer>(cert, key)) {}
    ~GameService() { Stop(); }

    /// Binds a free port on 127.0.0.1 (or `port`) and serves on a thread. Returns the port.
    int Start(int port = 0) {
        ::setenv("NO_PROXY", "*", 1);
        ::setenv("no_proxy", "*", 1);
        // One request per connection, so stopping never waits for an idle keep-alive.
        server_->set_keep_alive_max_count(1);
        server_->Post("/game.php",
                      [this](const httplib::Request& q, httplib::Response& r) { Handle(q, r); });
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
        port_ = port > 0 ? (server_->bind_to_port("127.0.0.1", port) ? port : -1)
                         : server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return port_;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 1000 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return port_;
    }

    void Stop() {
        Release();
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            released_.notify_all();
        }
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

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
        a.id = nextId_++;
        a.confirmed = confirmed;
        accounts_[email] = a;
    }
    void SetCloud(const std::string& email, const std::string& base64) {
        std::lock_guard lock(mutex_);
        accounts_[email].cloud = base64;
    }
    std::string Cloud(const std::string& email) {
        std::lock_guard lock(mutex_);
        return accounts_[email].cloud;
    }
    std::optional<Account> AccountOf(const std::string& email) {
        std::lock_guard lock(mutex_);
        auto it = accounts_.find(email);
        if (it == accounts_.end()) return std::nullopt;
        return it->second;
    }
    void SetAvatar(const std::string& name, std::string bytes) {
        std::lock_guard lock(mutex_);
        avatars_[name] = std::move(bytes);
    }
    /// The next request of `action` gets this reply instead of the service's.
    void Script(const std::string& action, Scripted reply) {
        std::lock_guard lock(mutex_);
        scripted_[action].push_back(std::move(reply));
    }
    /// Lets every stalled request go on (with the service's own reply).
    void Release() {
        std::lock_guard lock(mutex_);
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
        return lastFields_[action];
    }

    static constexpr const char* kAchievements[] = {"CLEANER", "NEMESIS", "BULWARK", "GRILLED"};

  private:
    using J = nlohmann::json;

    static std::string Field(const httplib::Request& q, const std::string& name) {
        if (q.has_param(name)) return q.get_param_value(name);
        if (q.has_file(name)) return q.get_file_value(name).content;
        return {};
    }

    void Handle(const httplib::Request& q, httplib::Response& r) {
        const std::string action = Field(q, "action");
        std::optional<Scripted> scripted;
        {
            std::unique_lock lock(mutex_);
            actions_.push_back(action);
            auto& fields = lastFields_[action];
            fields.clear();
            if (q.is_multipart_form_data()) {
                for (const auto& [n, v] : q.params) fields.emplace_back(n, v);
            } else {
                // The body in the order the client wrote it (params are sorted by name).
                std::string_view body = q.body;
                while (!body.empty()) {
                    auto amp = body.find('&');
                    std::string_view pair = body.substr(0, amp);
                    auto eq = pair.find('=');
                    fields.emplace_back(
                        httplib::detail::decode_url(std::string(pair.substr(0, eq)), true),
                        eq == std::string_view::npos
                            ? std::string()
                            : httplib::detail::decode_url(std::string(pair.substr(eq + 1)), true));
                    body =
                        amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
                }
            }
            for (const auto& [n, f] : q.files) fields.emplace_back(n, f.content);
            auto it = scripted_.find(action);
            if (it != scripted_.end() && !it->second.empty()) {
                scripted = it->second.front();
                it->second.pop_front();
            }
            if (scripted && scripted->stall) {
                const int seen = releases_;
                released_.wait_for(lock, std::chrono::seconds(30),
                                   [&] { return stopping_ || releases_ != seen; });
                scripted.reset();
            }
        }
        if (scripted) {
            r.status = scripted->status;
            r.set_content(scripted->body, "application/json");
            return;
        }
        std::lock_guard lock(mutex_);
        r.set_content(Answer(action, q).dump(), "application/json");
    }

    J Fail(int code, const char* message) { return J{{"result", code}, {"message", message}}; }

    J Answer(const std::string& action, const httplib::Request& q) {
        if (Field(q, "key") != key_) return Fail(-1, "unknown client");
        if (Field(q, "version") != "2") return Fail(-999, "outdated client");
        const std::string email = Field(q, "email");
        const auto now = static_cast<long long>(std::time(nullptr));
        if (action == "reset_password") return J{{"result", 0}};
        if (action == "leaderboards_top") return Boards(now);
        if (action == "register_player") {
            if (accounts_.count(email)) return Fail(-2, "already registered");
            Account a;
            a.password = Field(q, "pass");
            a.name = Field(q, "user");
            a.id = nextId_++;
            a.avatar = Field(q, "avatar");
            accounts_[email] = a;
            return J{{"result", 0}, {"userid", a.id}};
        }
        auto it = accounts_.find(email);
        if (it == accounts_.end() || it->second.password != Field(q, "pass"))
            return Fail(-7, "wrong e-mail address or password");
        Account& a = it->second;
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
            a.name = Field(q, "user");
            a.avatar = Field(q, "avatar");
            return J{{"result", 0}};
        }
        if (action == "change_password") {
            a.password = Field(q, "new_pass");
            return J{{"result", 0}};
        }
        if (action == "set_discord_id") return J{{"result", 0}};
        if (action == "steam_link" || action == "switch_link") return user();
        if (action == "load_cloudsave") return J{{"result", 0}, {"data", a.cloud}};
        if (action == "save_cloudsave") {
            a.cloud = eng::Base64::Encode(Field(q, "data"));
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
            a.progress[Field(q, "achievement")] = std::atoi(Field(q, "progress").c_str());
            return user();
        }
        if (action == "report_score") {
            Score s;
            s.email = email;
            const size_t n = q.get_param_value_count("leaderboard[]");
            for (size_t i = 0; i < n; ++i)
                s.boards.push_back(std::atoi(q.get_param_value("leaderboard[]", i).c_str()));
            s.score = std::atoll(Field(q, "score").c_str());
            s.extras = Field(q, "extras");
            scores_.push_back(s);
            return J{{"result", 0}};
        }
        if (action == "leaderboards_around_me") return Boards(now);
        return Fail(-1, "unknown action");
    }

    J Boards(long long now) {
        J boards = J::array();
        for (int id = 1; id <= 7; ++id) {
            std::vector<const Score*> on;
            for (const auto& s : scores_)
                for (int b : s.boards)
                    if (b == id) on.push_back(&s);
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
    int port_ = 0;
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
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> lastFields_;
};

}  // namespace loopback
