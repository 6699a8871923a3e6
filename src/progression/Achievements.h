// The achievements of the player. This keeps the codes the game scene unlocks and the
// unlocks waiting to be reported; reporting them to the game service comes with the
// online achievements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grusk {

class Achievements final {
  public:
    static constexpr std::string_view NEMESIS = "NEMESIS";
    static constexpr std::string_view NEAR_DEATH_EXPERIENCE = "NEAR_DEATH_EXPERIENCE";
    static constexpr std::string_view GRILLED = "GRILLED";
    static constexpr std::string_view UNTOUCHABLE = "UNTOUCHABLE";
    static constexpr std::string_view LONG_VIGRUN = "LONG_VIGRUN";
    static constexpr std::string_view BULWARK = "BULWARK";
    static constexpr std::string_view PACIFIST = "PACIFIST";

    /// Unlocks the code unless it is unlocked or waiting already; repeated calls are fine.
    void UnlockAchievement(std::string_view code);
    /// Whether the code has been unlocked (reported or waiting).
    bool IsUnlocked(std::string_view code) const;
    /// The number of achievement entries loaded from the game service (0 when none).
    int Count() const { return 0; }
    /// Unlocks not yet reported, oldest first.
    const std::vector<std::string>& pending() const { return pending_; }

  private:
    std::vector<std::string> pending_;
};

}  // namespace grusk
