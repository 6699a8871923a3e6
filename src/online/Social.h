// The social object: one persistent scene object tagged "Social" that carries the online
// components which must outlive every scene: the score queue and fetched boards
// (`Leaderboards`), the achievement reports waiting for a sign-in (`AchievementReports`) and
// the avatars (`AvatarStorage`).
// The first `SocialCreator` of the process makes it; later ones find it. The cloud-save
// holder and the achievement reports run their routines on it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "online/ServiceReplies.h"
#include "turn/RunSummary.h"

namespace eng {
class World;
}

namespace grusk {

class Leaderboards;
class AchievementReports;
class AvatarStorage;

class SocialControls final : public eng::Component {
  public:
    static constexpr std::string_view kTag = "Social";

    void Awake() override;
    void Start() override {}
    void LogOut() {}
    void CloudDidChange(const std::string&) {}

    /// The social object's controls, making the object when there is none yet.
    static SocialControls& Ensure(eng::World& world);
    /// Lookups on the social object; none (with a log line) when it or the component is
    /// missing.
    static Leaderboards* GetLeaderboardsObject(eng::World& world);
    static AchievementReports* GetAchievementsObject(eng::World& world);
    static AvatarStorage* GetAvatarStorageObject(eng::World& world);
};

/// Placed in a scene: makes the social object when none exists.
class SocialCreator final : public eng::Component {
  public:
    void Awake() override { SocialControls::Ensure(world()); }
};

/// A run summary as read back from a leaderboard row; every piece that is missing or not a
/// number keeps its default. Names and causes are data to show as plain text.
struct Extras {
    struct Skill {
        int type = -1, level = -1;
    };
    struct Item {
        int identifier = -1, level = -1, textIndex = -1;
    };
    /// The two indices of the Grusk's name; -1 when the summary has none (a random name).
    int name1 = -1, name2 = -1;
    int monsterClass = -1;
    std::optional<std::array<std::optional<Skill>, 4>> skills;
    std::optional<std::array<std::optional<Item>, 6>> items;
    std::optional<std::string> causeOfDeath;
    int wave = -1, turn = -1, kills = -1, gold = -1, loot = -1, level = -1, xp = -1, armor = -1,
        health = -1;
};

class Leaderboards final : public eng::Component {
  public:
    static constexpr int leaderboard_id = 1;

    struct StoredScore {
        std::int64_t score = 0;
        std::string extras;
        int monster = 0;
        bool inFlight = false;
        std::uint64_t ticket = 0;
    };

    /// The summary text: six "|"-parts (name, class, skills, items, cause, counters).
    static std::string GenerateExtras(const RunSummary& run);
    /// Reads a summary text; takes any bytes (fuzzable).
    static Extras ParseExtras(std::string_view extras);
    /// The class board of a MonsterClass value; -1 for Berserker and unknown values.
    static int GetLeaderboardID(int monsterClass);

    void Awake() override;
    void OnDestroy() override;

    /// Uploads the score to the global and the class board when signed in, else queues it.
    /// A refused or failed upload is queued. `uploaded` (may be empty) runs on success.
    void StoreScore(std::int64_t score, int monsterClass, std::string extras,
                    std::function<void()> uploaded = {});
    /// The same as a routine that ends once the upload was answered or the score queued.
    eng::Routine StoreScoreSync(std::int64_t score, int monsterClass, std::string extras,
                                std::function<void()> uploaded = {});
    /// Sends every queued score that is not in flight. Each entry leaves the queue only when
    /// its own upload succeeded. Runs by itself after every sign-in.
    void LoggedIn();
    /// Fetches the boards unless a fetch is in flight.
    void QueryScores();
    /// The same fetch run on `host`, so it is cancelled when the host goes or stops its
    /// routines (a screen that closes); nothing when a fetch is in flight.
    void QueryScoresOn(eng::Component& host);
    void ReceivedLeaderboard(const online::LeaderboardsResult* result);
    const online::Leaderboard* GetLeaderboard(int id) const;

    const std::deque<StoredScore>& scoresToUpload() const { return scoresToUpload_; }
    bool QueryRunning() const { return *queryRunning_; }
    bool loadingOfLeaderboardsFailed = false;
    std::int64_t TimeOffset = 0;
    std::int64_t LastUpdate = -1;
    std::optional<std::vector<online::Leaderboard>> leaderboards;

  private:
    void Queue(std::int64_t score, int monsterClass, std::string extras);
    eng::Routine FetchBoards();

    std::deque<StoredScore> scoresToUpload_;
    std::uint64_t nextTicket_ = 1;
    std::shared_ptr<bool> queryRunning_ = std::make_shared<bool>(false);
    int listener_ = 0;
};

/// The achievement reports of the game: while signed in each unlock is reported at once;
/// otherwise, or when a report fails, it waits and is reported after the next sign-in.
class AchievementReports final : public eng::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    /// Reports the achievement with one step, or keeps it for the next sign-in.
    void UnlockAchievement(std::string_view code);
    /// Reports every waiting achievement (runs by itself after every sign-in).
    void LoggedIn();
    const std::vector<std::string>& waiting() const { return waiting_; }

  private:
    void Report(std::string code);
    eng::Routine Reporting(std::string code);

    std::vector<std::string> waiting_;
    std::vector<std::string> inFlight_;
    int listener_ = 0;
};

}  // namespace grusk
