// The achievements of the player. This keeps the codes the game scene unlocks and the
// unlocks waiting to be reported; reporting them to the game service comes with the
// online achievements. It also shows the toasts of newly unlocked achievements on the game
// screen, one every 4 seconds.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {
class Canvas;
class Component;
struct Sprite;
}  // namespace eng

namespace grusk {

class Achievements final {
  public:
    static constexpr std::string_view CLEANER = "CLEANER";
    static constexpr std::string_view GRUSKS_BEST_FRIEND = "GRUSKS_BEST_FRIEND";
    static constexpr std::string_view MASTER_OF_CHAINS = "MASTER_OF_CHAINS";
    static constexpr std::string_view DRUNKARD = "DRUNKARD";
    static constexpr std::string_view ICE_BREAKER = "ICE_BREAKER";
    static constexpr std::string_view WEAKLING = "WEAKLING";
    static constexpr std::string_view FOEHAMMER = "FOEHAMMER";
    static constexpr std::string_view COMBO_MASTER = "COMBO_MASTER";
    static constexpr std::string_view OVERKILL = "OVERKILL";
    static constexpr std::string_view SWAGGER = "SWAGGER";
    static constexpr std::string_view TREASURE_HUNTER = "TREASURE_HUNTER";
    static constexpr std::string_view ENOUGH_OF_THIS = "ENOUGH_OF_THIS";
    static constexpr std::string_view RETIREMENT = "RETIREMENT";
    /// An enemy stays on the board for more than 40 turns.
    static constexpr std::string_view NEMESIS = "NEMESIS";
    static constexpr std::string_view NEAR_DEATH_EXPERIENCE = "NEAR_DEATH_EXPERIENCE";
    static constexpr std::string_view GRILLED = "GRILLED";
    static constexpr std::string_view UNTOUCHABLE = "UNTOUCHABLE";
    static constexpr std::string_view LONG_VIGRUN = "LONG_VIGRUN";
    static constexpr std::string_view PACIFIST = "PACIFIST";
    /// More than two throwing axes.
    static constexpr std::string_view HOW_DID_YOU_DO_THAT = "HOW_DID_YOU_DO_THAT";
    /// An earth elemental killed by the bomb.
    static constexpr std::string_view EFFICIENT_MINING = "EFFICIENT_MINING";
    /// A diamond blasted.
    static constexpr std::string_view ANTI_CAPITALISM = "ANTI_CAPITALISM";
    /// A chest blasted.
    static constexpr std::string_view ARE_YOU_INSANE = "ARE_YOU_INSANE";
    /// Nine enemies killed by one bomb.
    static constexpr std::string_view BOMB_MASTER = "BOMB_MASTER";
    static constexpr std::string_view WHAT_ARE_YOU_DOING = "WHAT_ARE_YOU_DOING";
    /// A tutorial finished.
    static constexpr std::string_view WELL_EDUCATED = "WELL_EDUCATED";
    static constexpr std::string_view BULWARK = "BULWARK";
    static constexpr std::string_view ALEA_IACTA_EST = "ALEA_IACTA_EST";
    static constexpr std::string_view CLASS_ADVENTURER = "CLASS_ADVENTURER";
    static constexpr std::string_view CLASS_WARRIOR = "CLASS_WARRIOR";
    static constexpr std::string_view CLASS_MAGE = "CLASS_MAGE";
    static constexpr std::string_view CLASS_THIEF = "CLASS_THIEF";
    static constexpr std::string_view CLASS_GUARDIAN = "CLASS_GUARDIAN";
    /// Unlocks the code unless it is unlocked or waiting already; repeated calls are fine.
    /// A new unlock also goes to `reportOnline`.
    void UnlockAchievement(std::string_view code);
    /// Hands a new unlock to the game service's achievement reports (the scene sets it to
    /// AchievementReports::UnlockAchievement, which reports at once or after the next
    /// sign-in); empty: nothing is reported.
    std::function<void(std::string_view code)> reportOnline;
    /// Whether the code has been unlocked (reported or waiting).
    bool IsUnlocked(std::string_view code) const;
    /// The number of achievement entries loaded from the game service (0 when none).
    int Count() const { return 0; }
    /// Unlocks not yet reported, oldest first.
    const std::vector<std::string>& pending() const { return pending_; }

    /// A toast waiting to be shown. Title, description and image are empty for a code that
    /// the game service's list does not know.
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

    // Where the toasts appear. The game screen sets these; without a canvas the entries are
    // taken off the queue at the same pace without being shown.
    /// The game screen's canvas; each toast is made under it.
    eng::Ref<eng::Canvas> gameCanvas;
    /// The toast template (its object or a child carries a `Notification`).
    std::string toastTemplate = "AchievementToast";
    /// The component the toast routine runs on; it must not outlive these achievements.
    /// Without one nothing is shown and the queue waits.
    eng::Component* routineHost = nullptr;

    /// Queues a toast and starts the toast routine unless it is running.
    void PlayAchievementUnlocked(std::string code, std::string title, std::string description,
                                 std::shared_ptr<eng::Sprite> image);
    /// Shows the queued toasts one by one: each is made under the game screen's canvas, filled
    /// and destroyed 4 s later; the next follows 4 s after it. Runs until the queue is empty.
    eng::Routine PlayQueuedAchievements();

  private:
    std::vector<std::string> pending_;
};

}  // namespace grusk
