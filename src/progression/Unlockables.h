// The lasting unlock state: which enemy kinds, features, classes and cave blueprints are
// unlocked, four lifetime statistics, and what the current Vigrun has unlocked. It also
// chooses the kind of each wave's boss and what a chest unlocks.
//
// Each scene that needs it holds its own instance; every instance loads the same state from
// the preference store on first use (`loadAllUnlockables`) and writes each unlock back and
// flushes at once. The statistics live in memory and are written by `Save` (with every run
// save and when the scene's holder goes). Without a store (tests) everything stays in memory.
//
// The two stored texts are read by plain functions over the text (`ParseKindMap`,
// `ParseStatsCounter`), so a fuzz target can call them. A statistics text that does not read
// is kept aside under its own key and logged, never silently replaced by zeros.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EnemyType.h"
#include "core/SavedFields.h"
#include "progression/CaveUpgrades.h"

namespace eng {
class Prefs;
class Random;
}  // namespace eng

namespace grusk {

class Achievements;
namespace Quests {
class Quest;
}

class Unlockables final {
  public:
    static constexpr const char* kEnemiesKey = "Unlockables/Enemies";
    static constexpr const char* kFeaturePrefix = "UNLOCKABLES/";
    static constexpr const char* kClassPrefix = "UNLOCKABLES_CLASS/";
    static constexpr const char* kStatsKey = "STATS_COUNTER";

    struct StatsCounter {
        int TotalKills = 0;
        int TotalBossKills = 0;
        int MaximumWave = 0;
        int HighestArmorValue = 0;

        template <class Self, class Visit>
        static void Fields(Self& self, Visit&& field) {
            field("TotalKills", self.TotalKills);
            field("TotalBossKills", self.TotalBossKills);
            field("MaximumWave", self.MaximumWave);
            field("HighestArmorValue", self.HighestArmorValue);
        }
        void AddKills(int normal, int bosses) {
            TotalKills += normal;
            TotalBossKills += bosses;
        }
        void RegisterMaxArmor(int value) {
            if (value > HighestArmorValue) HighestArmorValue = value;
        }
        /// Raises the maximum wave; true when `wave` is a new maximum.
        bool NewWaveReached(int wave) {
            if (wave <= MaximumWave) return false;
            MaximumWave = wave;
            return true;
        }
        /// Each counter becomes the larger of the two.
        void merge(const StatsCounter& other);
        std::string ToJson() const;
    };

    /// A feature: a weapon family, the magical clothes, herbalism and the like.
    struct Unlockable {
        std::string identifier;
        std::string titleField, descriptionField;
        std::string sprite;  ///< the picture's name among the unlockables' pictures
        bool unlocked = false;
        std::string name() const;
        std::string description() const;
    };

    struct UnlockableClass {
        std::string identifier;
        bool unlocked = false;
        /// The achievement granted when it unlocks; empty for the Newbie.
        std::string achievement;
    };

    /// What this Vigrun unlocked; line 40 of the run save.
    struct UnlockedThisRun {
        std::vector<EnemyType> UnlockedTypes;
        std::vector<std::string> UnlockedFeatures;
        std::vector<std::string> UnlockedAchievements;
        std::vector<std::string> UnlockedClasses;
        std::vector<std::string> UnlockedBlueprints;

        template <class Self, class Visit>
        static void Fields(Self& self, Visit&& field) {
            field("UnlockedTypes", self.UnlockedTypes, KnownKinds{});
            field("UnlockedFeatures", self.UnlockedFeatures);
            field("UnlockedAchievements", self.UnlockedAchievements);
            field("UnlockedClasses", self.UnlockedClasses);
            field("UnlockedBlueprints", self.UnlockedBlueprints);
        }
        bool SomethingUnlocked() const {
            return !UnlockedTypes.empty() || !UnlockedFeatures.empty() ||
                   !UnlockedAchievements.empty() || !UnlockedClasses.empty() ||
                   !UnlockedBlueprints.empty();
        }

        /// The kinds as their numbers; a number that names no kind is left out on reading.
        struct KnownKinds {
            eng::json::OrderedJson Write(const std::vector<EnemyType>& kinds) const {
                auto a = eng::json::OrderedJson::array();
                for (EnemyType k : kinds) a.push_back(static_cast<int>(k));
                return a;
            }
            template <class J>
            void Read(const J& j, std::string_view key, std::vector<EnemyType>& kinds) const {
                auto it = j.find(std::string(key));
                if (it == j.end() || !it->is_array()) return;
                kinds.clear();
                for (const auto& v : *it)
                    if (v.is_number_integer())
                        if (auto k = EnemyTypeFromInt(v.template get<long long>());
                            k && HasKind(*k))
                            kinds.push_back(*k);
            }
        };
    };

    /// What a chest gave: exactly one of the two is set.
    struct UnlockedData {
        const Unlockable* unlockable = nullptr;
        const CaveUpgrades::Upgrade* blueprint = nullptr;
    };

    /// The 57 kinds that can be unlocked, in their fixed order.
    static const std::vector<EnemyType>& possibleTypes();

    explicit Unlockables(eng::Prefs* prefs = nullptr) : prefs(prefs) {}

    // Set by the scene before first use; either may be null.
    eng::Prefs* prefs = nullptr;
    Achievements* achievements = nullptr;

    StatsCounter statsCounter;
    /// One entry per kind with an unlock record, in the order they were recorded.
    std::vector<std::pair<EnemyType, bool>> unlockedTypes;
    std::vector<UnlockableClass> unlockableClasses;
    std::vector<Unlockable> unlockables;
    std::vector<CaveUpgrades::Upgrade> unlockableBlueprints;
    bool doneLoading = false;
    UnlockedThisRun unlockedThisRun;
    /// Kinds and classes unlocked and not yet shown to the player.
    std::vector<EnemyType> newlyUnlocked;
    std::vector<std::string> newlyUnlockedClasses;

    // --- loading and saving -----------------------------------------------------------------
    /// Reads the whole state once per instance.
    void loadAllUnlockables();
    /// Rebuilds the statistics, features, classes and blueprints from the store.
    void readUnlockables();
    /// Stores the statistics and flushes (once loaded).
    void Save();
    /// Line 40 of the run save: the JSON of this Vigrun's unlocks.
    std::string GetSaveString() const;
    /// Overwrites this Vigrun's lists from that JSON; a missing list keeps its contents.
    bool RestoreSaveString(std::string_view text);
    void AddUnlockedAchievement(const std::string& code) {
        unlockedThisRun.UnlockedAchievements.push_back(code);
    }

    // --- queries ----------------------------------------------------------------------------
    /// A feature's state; an id that names no feature is logged and answers false.
    bool hasUnlocked(std::string_view identifier);
    bool hasUnlockedClass(std::string_view identifier);
    bool HasUnlockedClasses();
    bool HasUnlockedEquipment();
    bool hasUnlocked(EnemyType kind) const;
    int NumberOfUnlockedEnemies() const;
    bool hasUnlockedAnyEnemy() const;
    /// Some blueprint of that type is found and bought (false before the lists are built).
    bool hasUnlocked(CaveUpgrades::BonusType type) const;
    /// The types of the bought blueprints, in table order (what a new Grusk starts with).
    std::vector<CaveUpgrades::BonusType> BoughtBlueprints();
    Unlockable* GetUnlockableFeature(std::string_view identifier);
    CaveUpgrades::Upgrade* GetUnlockableBlueprint(std::string_view key);
    UnlockableClass* GetUnlockableClass(std::string_view identifier);
    /// The unlocked kinds of `possibleTypes`, in its order: what waves are built from.
    std::vector<EnemyType> GetUnlockedSpecialEnemies() const;
    /// One of those drawn uniformly; Peasant when none is unlocked.
    EnemyType GetSpecialEnemyType(eng::Random& random) const;
    /// Unlocked classes, features, found blueprints and kinds over all of them (103).
    float GetPercentageUnlocked() const;

    // --- spawning and bosses ----------------------------------------------------------------
    /// Whether the kind may appear yet (the silk-road kinds, the kinds that wait for a wider
    /// collection).
    bool CanSpawn(EnemyType kind);
    /// The chance that a boss is of a kind not yet unlocked, for the wave's kinds.
    static float GetChanceForNewBossType(size_t waveKinds, int currentWave);
    /// The kind of a new boss: a quest's ONLY_SPAWN kinds when it has any; else, with the
    /// chance above, one of the kinds not yet unlocked that can be a boss and may spawn;
    /// otherwise one of the wave's kinds (Peasant for an empty wave).
    EnemyType GetBossEnemyType(const std::vector<EnemyType>& waveKinds, int currentWave,
                               const Quests::Quest* quest,
                               const std::function<bool(EnemyType)>& canBeBoss,
                               eng::Random& random);

    // --- unlocking --------------------------------------------------------------------------
    /// A boss of a kind not yet unlocked died: the kind is unlocked for good.
    void UnlockType(EnemyType kind);
    /// Unlocks one feature; false when it is unlocked already or names none.
    bool UnlockAFeature(std::string_view identifier);
    /// Something is left for a chest: a locked feature or a blueprint not found.
    bool HasStillChestsToUnlock();
    /// A chest's unlock: a locked feature or an unfound blueprint, each equally likely.
    /// Requires `HasStillChestsToUnlock()`.
    UnlockedData UnlockAChest(eng::Random& random);
    /// Unlocks every locked class whose rule now holds.
    void CheckClassUnlocks();
    void CheckEnemyUnlockAchievements();
    /// Grants the achievement of every unlocked class that `achievements`' list does not show
    /// completed (earned before the achievement existed, or on another device).
    void CheckClassUnlocksForOldAchievements(Achievements& achievements);

    // --- merging a remote copy --------------------------------------------------------------
    // A merge only ever adds: what is unlocked here stays unlocked whatever the copy says.
    void integrateUnlockedEnemies(std::string_view enemies);
    void integrateUnlockedClasses(std::string_view classes);
    void integrateUnlockedOther(std::string_view features);
    void integrateUnlockedBlueprints(std::string_view found, std::string_view bought);
    void integrateStatsCounter(std::string_view stats);

    /// Locks everything again (the reset dialog); currencies and this Vigrun's lists stay.
    void resetUnlockables();

  private:
    void EnsureLoaded() {
        if (!doneLoading) loadAllUnlockables();
    }
    void EnsureLists() {
        if (unlockables.empty()) readUnlockables();
    }
    void SetKind(EnemyType kind, bool unlocked);
    void SaveUnlockedEnemiesToFilesystem();
    void Store(const std::string& key, int value);
    bool ClassRuleHolds(const std::string& identifier);
};

/// The stored kind map ("Paladin/True#Ninja/True#"): each piece that names a kind exactly
/// and has a flag; other pieces are skipped. `unknown` (may be null) receives the first part
/// of each two-part piece that names no kind.
std::vector<std::pair<EnemyType, bool>> ParseKindMap(std::string_view text,
                                                     std::vector<std::string>* unknown = nullptr);
/// The text of a kind map.
std::string KindMapText(const std::vector<std::pair<EnemyType, bool>>& map);
/// The statistics of a stored text: zeros for an empty text, none for a text that is no
/// JSON object (a damaged record).
std::optional<Unlockables::StatsCounter> ParseStatsCounter(std::string_view text);

}  // namespace grusk
