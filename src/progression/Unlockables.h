// The lasting unlock state: enemy kinds, features, cave blueprints and the lifetime
// statistics. This holds the state in memory with what a new player owns (no special
// enemy kinds, the class NEWBIE); loading it from and saving it to the preference store
// comes with the unlock rules.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnemyType.h"
#include "progression/CaveUpgradeType.h"

namespace grusk {

class Unlockables final {
  public:
    struct StatsCounter {
        int TotalKills = 0;
        int TotalBossKills = 0;
        int MaximumWave = 0;
        int HighestArmorValue = 0;
        void AddKills(int normal, int bosses) {
            TotalKills += normal;
            TotalBossKills += bosses;
        }
        void RegisterMaxArmor(int max) { HighestArmorValue = std::max(HighestArmorValue, max); }
        void NewWaveReached(int wave) { MaximumWave = std::max(MaximumWave, wave); }
    };

    StatsCounter statsCounter;

    /// What this Vigrun unlocked, in the order of unlocking (the game-over panel shows it);
    /// the run save keeps it as its line 40.
    struct UnlockedThisRun {
        std::vector<EnemyType> UnlockedTypes;
        std::vector<std::string> UnlockedFeatures;
        std::vector<std::string> UnlockedAchievements;
        std::vector<std::string> UnlockedClasses;
        std::vector<std::string> UnlockedBlueprints;

        template <class Self, class Visit>
        static void Fields(Self& self, Visit&& field) {
            field("UnlockedTypes", self.UnlockedTypes);
            field("UnlockedFeatures", self.UnlockedFeatures);
            field("UnlockedAchievements", self.UnlockedAchievements);
            field("UnlockedClasses", self.UnlockedClasses);
            field("UnlockedBlueprints", self.UnlockedBlueprints);
        }
        /// Any of the five lists holds something.
        bool SomethingUnlocked() const;
    };
    UnlockedThisRun unlockedThisRun;
    /// The JSON of this Vigrun's record (run-save line 40).
    std::string GetSaveString() const;
    /// Overwrites the five lists from that JSON; a list missing from the text keeps its
    /// contents. False, with nothing changed, for text that is no JSON object or names an
    /// enemy kind that has none.
    bool RestoreSaveString(const std::string& text);
    /// Records an achievement earned in this Vigrun.
    void AddUnlockedAchievement(std::string_view code) {
        unlockedThisRun.UnlockedAchievements.emplace_back(code);
    }

    /// Whether the feature with that id is owned; an id that names no feature is logged and
    /// answers false.
    bool hasUnlocked(std::string_view id) const;
    bool hasUnlocked(EnemyType et) const { return enemies_.count(et) > 0; }
    bool hasUnlocked(CaveUpgrades::BonusType type) const { return blueprints_.count(type) > 0; }
    bool hasUnlockedClass(std::string_view id) const { return classes_.count(std::string(id)) > 0; }
    bool HasUnlockedEquipment() const { return !features_.empty(); }
    bool HasUnlockedClasses() const { return classes_.size() > 1; }

    /// Unlocks an enemy kind for good (a kind without an entry is ignored).
    void UnlockType(EnemyType et);
    void UnlockFeature(std::string_view id) { features_.insert(std::string(id)); }
    void UnlockClass(std::string_view id) { classes_.insert(std::string(id)); }
    /// Whether the id names a feature or a class the game knows.
    static bool IsKnownFeature(std::string_view id);
    static bool IsKnownClass(std::string_view id);
    const std::set<std::string>& features() const { return features_; }
    const std::set<std::string>& classes() const { return classes_; }
    const std::set<CaveUpgrades::BonusType>& blueprints() const { return blueprints_; }
    void UnlockBlueprint(CaveUpgrades::BonusType type) { blueprints_.insert(type); }
    /// Unlocks every class whose unlock rule now holds. The rules come with the classes'
    /// unlocks; until then no class is unlocked during a run.
    void CheckClassUnlocks() {}
    /// A new list of the unlocked enemy kinds, in enumeration order.
    std::vector<EnemyType> GetUnlockedSpecialEnemies() const;
    /// Enemy kinds unlocked since the pop-ups last showed them.
    std::vector<EnemyType> newlyUnlocked;

  private:
    std::set<EnemyType> enemies_;
    std::set<std::string> features_;
    std::set<std::string> classes_{"NEWBIE"};
    std::set<CaveUpgrades::BonusType> blueprints_;
};

}  // namespace grusk
