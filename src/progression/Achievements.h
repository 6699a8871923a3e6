// The player's achievements. `UnlockAchievement` is the one way the game grants one: the
// first time a code is earned on this device it is marked in the preferences, announced
// (a toast on the game screen, a combat-log line) and recorded among this Vigrun's unlocks,
// and it goes on to the game service: to the online reports (`reportOnline`), which keep it
// while nobody is signed in, or through `AchievementService`, where it waits in this
// queue until `LoggedIn` drains it; a failed report stays queued. One per world (a service
// of the world, made by the scene on first use), so the queues survive scene changes (not
// the end of the program: the preference marks make the next query report what the service
// still lacks). Plain rules: the screen, the log and the service are reached through the
// hooks the scene sets.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemEnums.h"
#include "engine/core/Routine.h"
#include "progression/AchievementService.h"

namespace eng {
class Prefs;
struct Sprite;
}  // namespace eng

namespace grusk {

class AchievementToastHost;
class Unlockables;

class Achievements final {
  public:
    static constexpr std::string_view COMBO_MASTER = "COMBO_MASTER";
    static constexpr std::string_view DRUNKARD = "DRUNKARD";
    static constexpr std::string_view HEDGEHOG = "HEDGEHOG";
    static constexpr std::string_view SWAGGER = "SWAGGER";
    static constexpr std::string_view WEAKLING = "WEAKLING";
    static constexpr std::string_view BULWARK = "BULWARK";
    static constexpr std::string_view GRILLED = "GRILLED";
    static constexpr std::string_view FOEHAMMER = "FOEHAMMER";
    static constexpr std::string_view WHAT_ARE_YOU_DOING = "WHAT_ARE_YOU_DOING";
    static constexpr std::string_view THAT_TICKLES = "THAT_TICKLES";
    static constexpr std::string_view NEAR_DEATH_EXPERIENCE = "NEAR_DEATH_EXPERIENCE";
    static constexpr std::string_view OVERKILL = "OVERKILL";
    static constexpr std::string_view TIS_BUT_A_SCRATCH = "TIS_BUT_A_SCRATCH";
    /// An earth elemental killed by the bomb.
    static constexpr std::string_view EFFICIENT_MINING = "EFFICIENT_MINING";
    static constexpr std::string_view GRUSKS_BEST_FRIEND = "GRUSKS_BEST_FRIEND";
    /// A diamond blasted.
    static constexpr std::string_view ANTI_CAPITALISM = "ANTI_CAPITALISM";
    static constexpr std::string_view MASTER_OF_CHAINS = "MASTER_OF_CHAINS";
    /// A chest blasted.
    static constexpr std::string_view ARE_YOU_INSANE = "ARE_YOU_INSANE";
    static constexpr std::string_view TREASURE_HUNTER = "TREASURE_HUNTER";
    static constexpr std::string_view ARCHENEMY = "ARCHENEMY";
    static constexpr std::string_view ASPIRING_COLLECTOR = "ASPIRING_COLLECTOR";
    static constexpr std::string_view CATCH_THEM_ALL = "CATCH_THEM_ALL";
    static constexpr std::string_view SERIOUS_COLLECTOR = "SERIOUS_COLLECTOR";
    static constexpr std::string_view ENOUGH_OF_THIS = "ENOUGH_OF_THIS";
    /// An enemy stays on the board for more than 40 turns.
    static constexpr std::string_view NEMESIS = "NEMESIS";
    static constexpr std::string_view ICE_BREAKER = "ICE_BREAKER";
    static constexpr std::string_view ALEA_IACTA_EST = "ALEA_IACTA_EST";
    /// A tutorial finished.
    static constexpr std::string_view WELL_EDUCATED = "WELL_EDUCATED";
    /// More than two throwing axes.
    static constexpr std::string_view HOW_DID_YOU_DO_THAT = "HOW_DID_YOU_DO_THAT";
    static constexpr std::string_view LIKE_A_HEDGEHOG = "LIKE_A_HEDGEHOG";
    static constexpr std::string_view CLASS_ADVENTURER = "CLASS_ADVENTURER";
    static constexpr std::string_view CLASS_WARRIOR = "CLASS_WARRIOR";
    static constexpr std::string_view CLASS_MAGE = "CLASS_MAGE";
    static constexpr std::string_view CLASS_THIEF = "CLASS_THIEF";
    /// Nine enemies killed by one bomb.
    static constexpr std::string_view BOMB_MASTER = "BOMB_MASTER";
    static constexpr std::string_view LONG_VIGRUN = "LONG_VIGRUN";
    static constexpr std::string_view PACIFIST = "PACIFIST";
    static constexpr std::string_view CLEANER = "CLEANER";
    static constexpr std::string_view UNTOUCHABLE = "UNTOUCHABLE";
    static constexpr std::string_view RETIREMENT = "RETIREMENT";
    static constexpr std::string_view DIY_EXPERT = "DIY_EXPERT";
    static constexpr std::string_view BAD_LUCK = "BAD_LUCK";
    static constexpr std::string_view FIRST_STEPS = "FIRST_STEPS";
    static constexpr std::string_view GOOD_BOY = "GOOD_BOY";
    static constexpr std::string_view STYLE_ICON = "STYLE_ICON";
    static constexpr std::string_view SWISS_MAGE = "SWISS_MAGE";
    static constexpr std::string_view SAVED_GNOME = "SAVED_GNOME";
    static constexpr std::string_view CLASS_GUARDIAN = "CLASS_GUARDIAN";

    /// Every code above, in that order (what the screen lists while the service's list is
    /// not there).
    static const std::vector<std::string_view>& AllCodes();

    // --- what the rest of the game sets ------------------------------------------------------
    /// Where the device's marks ("Achievement/" + code, 1 once earned) are kept; none keeps
    /// them in memory only.
    eng::Prefs* prefs = nullptr;
    /// Hands each grant to the game's online reports, which report it at once or keep it
    /// for the next sign-in (the scene sets it to the social object's reports). When set,
    /// the reports own the waiting; `service` and the queue below are not used.
    std::function<void(std::string_view code)> reportOnline;
    /// A game service reached through the interface instead; none counts as nobody signed
    /// in, and grants then wait in the queue below.
    AchievementService* service = nullptr;
    /// This Vigrun's unlock record, while a game scene runs.
    Unlockables* unlockables = nullptr;
    /// Writes the combat-log line of a newly earned code (the game scene sets it).
    std::function<void(std::string_view code)> announce;

    // --- granting ---------------------------------------------------------------------------
    /// Grants the code. Once per program run (also when two events earn it in one frame):
    /// a code the device has not marked yet is marked, announced, toasted and recorded in
    /// this Vigrun; then it is reported, or queued while nobody is signed in.
    void UnlockAchievement(std::string_view code);
    /// Granted in this program run or marked on this device.
    bool IsUnlocked(std::string_view code) const;
    /// Marked on this device.
    bool IsMarked(std::string_view code) const;
    /// The grants a player earned before they existed or on another device: the class
    /// achievement of every unlocked class that the list does not show completed, the first
    /// steps once a quest was chosen (a stored current quest above 0), the collections.
    void CheckOldAchievements(Unlockables& unlockables);
    /// The Grusk wears one whole set: the rat set is worth `STYLE_ICON`, no other set anything.
    void UnlockItemSetAchievement(ItemSets newSet);
    /// The current quest's preference, as the old-achievement check reads it.
    static constexpr const char* CURRENT_QUEST_ID_KEY = "CURRENT_QUEST_ID";

    // --- the report queue -------------------------------------------------------------------
    /// Codes waiting for a report, oldest first (each once).
    const std::vector<std::string>& pending() const { return toReport_; }
    /// After a sign-in: reports every waiting code; a failed report stays queued.
    void LoggedIn();
    /// Codes the service has accepted in this program run.
    const std::set<std::string>& reported() const { return reported_; }

    // --- the service's list -----------------------------------------------------------------
    struct Achievement {
        std::string id;
        std::string title;
        bool completed = false;
        /// The translated title ("Achievement_" + code + "_title"), the service's name when
        /// the translation has none.
        std::string GetTranslatedTitle() const;
        /// The translated description, or the "not found" text.
        std::string GetTranslatedDescription() const;
    };
    /// Loads the list from the service (nothing while nobody is signed in; without `force`
    /// nothing while a query runs or a list is loaded). After a successful load every code
    /// marked on this device that the service shows incomplete is reported again.
    void QueryAchievements(bool force);
    const Achievement* getAchievement(std::string_view code) const;
    int Count() const { return list_ ? static_cast<int>(list_->size()) : 0; }
    /// The service's list as last loaded; none before a load.
    const std::vector<Achievement>* List() const { return list_ ? &*list_ : nullptr; }
    /// Somebody is signed in to the service the list comes from.
    bool CanQuery() const { return service && service->Authenticated(); }
    /// Completed entries over all, 0 without a list.
    float getPercentUnlocked() const;
    bool QueryRunning() const { return queryRunning_; }
    /// The last query failed.
    bool failed = false;

    // --- toasts -----------------------------------------------------------------------------
    /// A toast waiting to be shown.
    struct AchievementToUnlock {
        std::string code;
        std::string title;
        std::string description;
        std::shared_ptr<eng::Sprite> image;
    };
    /// The toasts waiting to be shown, oldest first.
    std::deque<AchievementToUnlock> achievementsToUnlock;
    /// The toast routine is running.
    bool runningAchievementDisplay = false;
    /// The picture of a code (the sprite store's); none shows no picture.
    std::function<std::shared_ptr<eng::Sprite>(std::string_view code)> imageOf;

    /// How long a toast stays, and the pause before the next one.
    static constexpr float kToastSeconds = 4.0f;
    /// Where the toasts appear and the toast routine runs (the game screen, set with
    /// `AttachToastHost`); without one the queue waits.
    AchievementToastHost* toastHost = nullptr;

    /// Queues a toast and starts the toast routine unless it is running.
    void PlayAchievementUnlocked(std::string code, std::string title, std::string description,
                                 std::shared_ptr<eng::Sprite> image);
    /// Shows the queued toasts one by one through the host, `kToastSeconds` apart. Runs until
    /// the queue is empty.
    eng::Routine PlayQueuedAchievements();
    /// A scene's host for the toasts: starts the waiting ones.
    void AttachToastHost(AchievementToastHost& host);
    /// The host goes (its routine with it): the queue waits for the next one.
    void DetachToastHost(const AchievementToastHost& host);

  private:
    void Report(const std::string& code);
    void OnReported(const std::string& code, bool success);
    void Queue(const std::string& code);

    std::set<std::string> granted_;
    std::vector<std::string> toReport_;
    std::set<std::string> inFlight_;
    std::set<std::string> reported_;
    std::set<std::string> memoryMarks_;
    std::optional<std::vector<Achievement>> list_;
    bool queryRunning_ = false;
};

/// What shows the toasts: the game screen implements it. The toast routine runs on the host,
/// so a host that goes stops it cleanly.
class AchievementToastHost {
  public:
    virtual ~AchievementToastHost() = default;
    /// Runs the toast routine for as long as the host lives.
    virtual void RunToastRoutine(eng::Routine routine) = 0;
    /// Shows one toast for `Achievements::kToastSeconds`; a host without a screen shows
    /// nothing, so the entries still leave the queue at the same pace.
    virtual void ShowToast(const Achievements::AchievementToUnlock& toast) = 0;
};

}  // namespace grusk
