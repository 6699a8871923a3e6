/*
 * Runs the player's online results from one tagged object: it uploads scores, fetches leaderboards
 * and reports achievements. While the player is signed out, scores and achievement codes wait in
 * the components' own lists, and the sign-in listeners added in Awake send them later. Requests
 * run as routines, and an entry leaves its waiting list for good only after the service has
 * answered for it. Board fetches share one running flag, so a second request during a fetch is
 * dropped; the last good reply is kept for GetLeaderboard.
 */
#include "online/Social.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "online/AvatarStorage.h"
#include "online/QuarnellGamesService.h"

namespace grusk {

namespace {

// The parts are views into the caller's text and are valid only as long as it is. Empty parts are
// kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part, which is why
// ParseExtras may read index 0 unchecked.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A decimal int, or `fallback` for anything else (the writer only writes decimals).
int Number(std::string_view text, int fallback = -1) {
    // The end check refuses trailing text: "12" gives 12, while "12x", "+12", "" and a number too
    // large for int give the fallback. With the default, an unreadable field looks the same as a
    // written -1.
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

}  // namespace

// --- the social object ----------------------------------------------------------------------

void SocialControls::Awake() {
    // Scores and codes waiting for a sign-in live in this object's components and would be lost
    // with it on a scene change.
    world().DontDestroyOnLoad(gameObject());
}

// The lookup by tag comes first, so repeated calls share one set of queues and sign-in listeners
// instead of building another.
SocialControls& SocialControls::Ensure(eng::World& world) {
    if (eng::GameObject* existing = world.FindWithTag(kTag))
        if (auto* controls = existing->GetComponent<SocialControls>()) return *controls;
    eng::GameObject& social = world.CreateObject("Social");
    social.SetTag(std::string(kTag));
    auto& controls = social.AddComponent<SocialControls>();
    social.AddComponent<Leaderboards>();
    social.AddComponent<AchievementReports>();
    social.AddComponent<AvatarStorage>();
    return controls;
}

namespace {
/// A component of the social object; none, with a log line, when it or the object is missing.
template <class T>
T* SocialComponent(eng::World& world, const char* what) {
    eng::GameObject* social = world.FindWithTag(SocialControls::kTag);
    if (!social) {
        eng::Log::Warn("Couldn't find objects with SOCIAL Tag");
        return nullptr;
    }
    auto* c = social->GetComponent<T>();
    if (!c) eng::Log::Warn(std::string("Social tagged object has no ") + what + " Component");
    return c;
}
}  // namespace

// Unlike Ensure, the three getters create nothing, so callers must be ready for null until the
// object has been built.
Leaderboards* SocialControls::GetLeaderboardsObject(eng::World& world) {
    return SocialComponent<Leaderboards>(world, "Leaderboards");
}

AchievementReports* SocialControls::GetAchievementsObject(eng::World& world) {
    return SocialComponent<AchievementReports>(world, "Achievements");
}

AvatarStorage* SocialControls::GetAvatarStorageObject(eng::World& world) {
    return SocialComponent<AvatarStorage>(world, "AvatarStorage");
}

// --- run summary ----------------------------------------------------------------------------

std::string Leaderboards::GenerateExtras(const RunSummary& run) {
    return SummaryText(run);
}

// Groups are separated by '|': names, class, skills, items, cause of death, run numbers. A shorter
// text fills just the groups it reaches, and the first two are read together. "3;7|2|5:1" gives
// name1 3, name2 7, monsterClass 2 and a first skill of type 5, level 1, while `items` stays
// unset.
Extras Leaderboards::ParseExtras(std::string_view text) {
    Extras e;
    const auto parts = Split(text, '|');
    if (parts.size() >= 2) {
        auto name = Split(parts[0], ';');
        e.name1 = Number(name[0]);
        e.name2 = name.size() > 1 ? Number(name[1]) : -1;
        e.monsterClass = Number(parts[1]);
    }
    if (parts.size() >= 3) {
        e.skills.emplace();
        auto entries = Split(parts[2], ';');
        for (size_t i = 0; i < entries.size() && i < 4; ++i) {
            // A "-" leaves its slot untouched but still uses up the index, so position is kept: in
            // "-;5:2" the skill lands in slot 1.
            if (entries[i] == "-") continue;
            auto bits = Split(entries[i], ':');
            Extras::Skill k;
            k.type = Number(bits[0]);
            k.level = bits.size() > 1 ? Number(bits[1]) : -1;
            (*e.skills)[i] = k;
        }
    }
    if (parts.size() >= 4) {
        e.items.emplace();
        auto entries = Split(parts[3], ';');
        for (size_t i = 0; i < entries.size() && i < 6; ++i) {
            if (entries[i] == "-") continue;
            // The order is identifier, level, textIndex: "12#3" gives 12, 3 and a textIndex of -1.
            auto bits = Split(entries[i], '#');
            Extras::Item it;
            it.identifier = Number(bits[0]);
            it.level = bits.size() > 1 ? Number(bits[1]) : -1;
            it.textIndex = bits.size() > 2 ? Number(bits[2]) : -1;
            (*e.items)[i] = it;
        }
    }
    if (parts.size() >= 5) e.causeOfDeath = std::string(parts[4]);
    if (parts.size() >= 6) {
        auto n = Split(parts[5], ';');
        // This order is the text format, so it must stay in step with what SummaryText writes.
        // "4;2" sets wave to 4 and turn to 2 and leaves the rest at their start values; an
        // unreadable number sets -1.
        int* fields[] = {&e.wave,  &e.turn, &e.kills, &e.gold,  &e.loot,
                         &e.level, &e.xp,   &e.armor, &e.health};
        for (size_t i = 0; i < n.size() && i < std::size(fields); ++i) *fields[i] = Number(n[i]);
    }
    return e;
}

// Not a fixed offset: classes 0 to 3 add two, but 5 and 6 add one because class 4 is left out.
int Leaderboards::GetLeaderboardID(int monsterClass) {
    switch (monsterClass) {
        case 0:
            return 2;  // Newbie
        case 1:
            return 3;  // Adventurer
        case 2:
            return 4;  // Warrior
        case 3:
            return 5;  // Mage
        case 5:
            return 6;  // Thief
        case 6:
            return 7;  // Guardian
        default:
            return -1;  // Berserker has no board of its own
    }
}

// --- the score queue ------------------------------------------------------------------------

void Leaderboards::Awake() {
    auto& service = QuarnellGamesService::GetInstance(world());
    // The lambda holds a bare `this`, so the handle is kept for OnDestroy; a listener left behind
    // would be called on a destroyed component.
    listener_ =
        service.AddSignInListener([this](const QuarnellGamesService::User&) { LoggedIn(); });
}

void Leaderboards::OnDestroy() {
    // The service may already be gone when the world is torn down, hence the lookup that can give
    // null.
    if (auto* service = world().TryGet<QuarnellGamesService>())
        service->RemoveSignInListener(listener_);
}

void Leaderboards::Queue(std::int64_t score, int monsterClass, std::string extras) {
    scoresToUpload_.push_back({score, std::move(extras), monsterClass, false, nextTicket_++});
}

// Returns at once; the upload runs as a routine of this component. A signed-out player or a
// negative code sends the score to the queue, and `uploaded` is not stored with it: it runs only
// if this very attempt succeeds, not after a later upload from LoggedIn.
void Leaderboards::StoreScore(std::int64_t score, int monsterClass, std::string extras,
                              std::function<void()> uploaded) {
    auto& service = QuarnellGamesService::GetInstance(world());
    if (!service.Authenticated()) {
        Queue(score, monsterClass, std::move(extras));
        return;
    }
    StartRoutine(service.ReportHighscore(
        std::vector<int>{leaderboard_id, GetLeaderboardID(monsterClass)}, score, extras,
        [this, score, monsterClass, extras, uploaded](int code) {
            if (code < 0) {
                Queue(score, monsterClass, extras);
                return;
            }
            if (code != 1) QueryScores();
            if (uploaded) uploaded();
        }));
}

// The awaitable form of StoreScore: the routine ends after the upload has finished or the score
// has been queued. As there, `uploaded` is skipped for a queued score.
eng::Routine Leaderboards::StoreScoreSync(std::int64_t score, int monsterClass, std::string extras,
                                          std::function<void()> uploaded) {
    auto& service = QuarnellGamesService::GetInstance(world());
    if (!service.Authenticated()) {
        Queue(score, monsterClass, std::move(extras));
        co_return;
    }
    // The callback writes here by reference, which holds because this frame stays suspended at the
    // co_await while the upload runs.
    std::optional<int> answer;
    std::vector<int> boards(2);
    boards[0] = leaderboard_id;
    boards[1] = GetLeaderboardID(monsterClass);
    eng::Routine upload = service.ReportHighscore(std::move(boards), score, extras,
                                                  [&answer](int code) { answer = code; });
    co_await std::move(upload);
    // An upload that ends without calling back leaves `answer` empty, and kFailed stands in for
    // its code.
    const int code = answer.value_or(online::kFailed);
    if (code == 0 || code == 2) QueryScores();
    if (code < 0) {
        Queue(score, monsterClass, std::move(extras));
        co_return;
    }
    if (uploaded) uploaded();
}

// Entries stay in the queue while their upload runs, so a failure just clears `inFlight` and the
// next sign-in tries again. The flag also keeps a second sign-in from sending the same entry
// twice.
void Leaderboards::LoggedIn() {
    auto& service = QuarnellGamesService::GetInstance(world());
    if (!service.Authenticated()) return;
    for (StoredScore& entry : scoresToUpload_) {
        if (entry.inFlight) continue;
        entry.inFlight = true;
        const std::uint64_t ticket = entry.ticket;
        StartRoutine(service.ReportHighscore(
            std::vector<int>{leaderboard_id, GetLeaderboardID(entry.monster)}, entry.score,
            entry.extras, [this, ticket](int code) {
                // Searched by ticket because other answers may have erased entries and new scores
                // may have been added meanwhile, which would make a saved pointer or index wrong.
                auto it =
                    std::find_if(scoresToUpload_.begin(), scoresToUpload_.end(),
                                 [ticket](const StoredScore& s) { return s.ticket == ticket; });
                if (it == scoresToUpload_.end()) return;
                const std::string what = "Queued score " + std::to_string(it->score) + " upload: ";
                if (code >= 0) {
                    scoresToUpload_.erase(it);  // only this entry: the others are not sent yet
                    eng::Log::Info(what + "OK");
                } else {
                    it->inFlight = false;
                    eng::Log::Info(what + "Failed");
                }
            }));
    }
}

void Leaderboards::QueryScores() {
    if (*queryRunning_) return;
    StartRoutine(FetchBoards());
}

// The fetch belongs to `host` here, but the running flag is the one QueryScores tests, so the two
// never overlap.
void Leaderboards::QueryScoresOn(eng::Component& host) {
    if (*queryRunning_) return;
    host.StartRoutine(FetchBoards());
}

namespace {
// Marks a fetch as running for as long as this object lives in the routine's frame. It holds its
// own share of the bool, so the destructor can still write to it after Leaderboards has let go of
// its share.
struct Running {
    std::shared_ptr<bool> flag;
    explicit Running(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
    ~Running() { *flag = false; }
};
}  // namespace

eng::Routine Leaderboards::FetchBoards() {
    // Cleared on every way out, also when this component and its routine go first.
    Running running(queryRunning_);
    auto& service = QuarnellGamesService::GetInstance(world());
    std::optional<online::LeaderboardsResult> got;
    bool answered = false;
    // Copies the record, so it can be used after the callback has returned; a null reply leaves
    // `got` empty and reaches ReceivedLeaderboard as a failure.
    auto cb = [&got, &answered](const online::LeaderboardsResult* r) {
        answered = true;
        if (r) got = *r;
    };
    eng::Routine fetch = service.Authenticated() ? service.GetLeaderboardsAroundMe(cb)
                                                 : service.GetLeaderboardsTop10(cb);
    co_await std::move(fetch);
    *queryRunning_ = false;
    ReceivedLeaderboard(got ? &*got : nullptr);
}

void Leaderboards::ReceivedLeaderboard(const online::LeaderboardsResult* result) {
    *queryRunning_ = false;
    // A failure leaves the earlier boards and times in place, so GetLeaderboard goes on serving
    // the last good reply.
    if (!result || result->result != 0) {
        eng::Log::Warn("Loading of the scores failed.");
        loadingOfLeaderboardsFailed = true;
        return;
    }
    leaderboards = result->leaderboards;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Local clock minus the reply's time, in seconds: 1000 here against 990 in the reply gives 10,
    // positive when the local clock is ahead.
    TimeOffset = std::chrono::duration_cast<std::chrono::seconds>(now).count() - result->timestamp;
    // Counted in steps of 100 nanoseconds, so one second is 10,000,000.
    LastUpdate = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    loadingOfLeaderboardsFailed = false;
}

// The pointer leads into `leaderboards`, which the next good reply replaces, so do not keep it
// across a fetch. Null means either nothing loaded yet or no such board.
const online::Leaderboard* Leaderboards::GetLeaderboard(int id) const {
    if (!leaderboards) return nullptr;
    for (const auto& board : *leaderboards)
        if (board.id == id) return &board;
    return nullptr;
}

// --- achievement reports --------------------------------------------------------------------

void AchievementReports::Awake() {
    auto& service = QuarnellGamesService::GetInstance(world());
    listener_ =
        service.AddSignInListener([this](const QuarnellGamesService::User&) { LoggedIn(); });
}

void AchievementReports::OnDestroy() {
    if (auto* service = world().TryGet<QuarnellGamesService>())
        service->RemoveSignInListener(listener_);
}

void AchievementReports::UnlockAchievement(std::string_view code) {
    auto known = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), code) != list.end();
    };
    // A code in either list already has its report coming, so repeated unlocks do not send it
    // twice.
    if (known(waiting_) || known(inFlight_)) return;
    if (!QuarnellGamesService::GetInstance(world()).Authenticated()) {
        waiting_.emplace_back(code);
        return;
    }
    Report(std::string(code));
}

void AchievementReports::LoggedIn() {
    // The list is emptied before the loop because a report started here can put its code back into
    // `waiting_`, which would disturb a loop over the member itself.
    auto codes = std::move(waiting_);
    waiting_.clear();
    for (auto& code : codes) Report(std::move(code));
}

void AchievementReports::Report(std::string code) {
    // Listed before the routine starts, so that Reporting finds the code to remove when it ends.
    inFlight_.push_back(code);
    StartRoutine(Reporting(std::move(code)));
}

eng::Routine AchievementReports::Reporting(std::string code) {
    auto& service = QuarnellGamesService::GetInstance(world());
    // Stays empty if the report ends without a callback, which the last check treats differently
    // from a plain false.
    std::optional<bool> success;
    eng::Routine report =
        service.ReportProgress(code, 1, [&success](const std::string&, bool ok) { success = ok; });
    co_await std::move(report);
    inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), code), inFlight_.end());
    // A report that did not reach the service (or was cut off by a sign-out) waits for the
    // next sign-in; one the service skipped as known needs nothing more.
    if ((success && !*success) || (!success && !service.Authenticated()))
        waiting_.push_back(std::move(code));
}

}  // namespace grusk
