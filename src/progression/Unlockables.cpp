/*
 * Holds the player's lasting unlocks (enemy kinds, features, classes and blueprints) and the
 * lifetime statistics. loadAllUnlockables fills the lists from the preference store once, and the
 * queries then work on memory. A new unlock changes the list, goes to the store at once and is
 * noted in unlockedThisRun, which travels with the run's save. Statistics are different: they
 * gather in memory until Save writes them. The integrate methods merge a remote copy and only ever
 * add, so a merge never locks or lowers anything.
 */
#include "progression/Unlockables.h"

#include <algorithm>
#include <array>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "progression/Achievements.h"
#include "progression/Quest.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

// The identifier is both the lookup name and the end of the store key, so changing one loses the
// unlock players have stored. The field only picks texts and may differ, as with SPEARS and
// "polearms".
struct FeatureRow {
    const char* identifier;
    const char* field;  // the middle of unlockable_<field>_title and _description
    const char* sprite;
};
constexpr FeatureRow kFeatures[] = {
    {"AMBIDEXTERITY", "ambidextrous", "Ambidexterous"},
    {"SWORDS", "swords", "Swords"},
    {"AXES", "axes", "Axes"},
    {"SPEARS", "polearms", "Spears"},
    {"DAGGERS", "daggers", "Daggers"},
    {"STAFFS", "staffs", "Staffs"},
    {"WANDS", "wands", "Wands"},
    {"MAGICAL_CLOTHES", "mage_clothes", "MagicalClothes"},
    {"HERBALISM", "herbalism", "Herbalism"},
    {"SILK_ROAD", "silk_road", "SilkRoad"},
    {"RAT_PACK", "rat_pack", "RatPack"},
};

// An empty achievement means that the class grants none.
struct ClassRow {
    const char* identifier;
    const char* achievement;
};
// NEWBIE must stay first: readUnlockables takes the front of the list as the class to unlock for
// everyone.
constexpr ClassRow kClasses[] = {
    {"NEWBIE", ""},         {"ADVENTURER", "CLASS_ADVENTURER"}, {"WARRIOR", "CLASS_WARRIOR"},
    {"MAGE", "CLASS_MAGE"}, {"THIEF", "CLASS_THIEF"},           {"GUARDIAN", "CLASS_GUARDIAN"},
};

constexpr std::string_view kEquipmentFeatures[] = {
    "AMBIDEXTERITY", "SWORDS", "AXES", "SPEARS", "DAGGERS", "STAFFS", "MAGICAL_CLOTHES"};
// NEWBIE is left out because loading unlocks it for everyone, which would make HasUnlockedClasses
// true from the start.
constexpr std::string_view kChoosableClasses[] = {"ADVENTURER", "MAGE", "WARRIOR", "THIEF",
                                                  "GUARDIAN"};

// The parts are views into the text, so it must outlive them. The loop runs one step past the end
// to push the last part: "a#" gives "a" and an empty part, and an empty text gives one empty part.
std::vector<std::string_view> SplitOn(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == sep) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// Any letter case is taken; a text that is neither word gives none, so the caller can tell it from
// false.
std::optional<bool> ParseFlag(std::string_view s) {
    std::string lower(s);
    // std::tolower is undefined for negative values, which a plain char can hold; hence the
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// A name's index in the table is its enum value. The match is case-sensitive, and unnamed slots
// are passed over so that an empty name finds no kind.
std::optional<EnemyType> ExactKind(std::string_view name) {
    for (size_t i = 0; i < kEnemyTypeNames.size(); ++i)
        if (!kEnemyTypeNames[i].empty() && kEnemyTypeNames[i] == name) {
            auto k = static_cast<EnemyType>(i);
            if (HasKind(k)) return k;
        }
    return std::nullopt;
}

}  // namespace

// --- the stored texts -----------------------------------------------------------------------

std::vector<std::pair<EnemyType, bool>> ParseKindMap(std::string_view text,
                                                     std::vector<std::string>* unknown) {
    std::vector<std::pair<EnemyType, bool>> map;
    for (std::string_view piece : SplitOn(text, '#')) {
        auto parts = SplitOn(piece, '/');
        // Drops the empty piece after the final '#' as well as malformed entries, without giving
        // up the rest of the text.
        if (parts.size() != 2) continue;
        auto kind = ExactKind(parts[0]);
        // Tested before the flag, so an unknown name is reported even when its flag is unreadable.
        if (!kind) {
            if (unknown) unknown->emplace_back(parts[0]);
            continue;
        }
        auto flag = ParseFlag(parts[1]);
        if (!flag) continue;
        // A kind named twice keeps one entry; unlocked wins.
        auto it =
            std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == *kind; });
        if (it == map.end())
            map.emplace_back(*kind, *flag);
        else
            it->second = it->second || *flag;
    }
    return map;
}

// Writes what ParseKindMap reads; each entry ends in '#', the last one too.
std::string KindMapText(const std::vector<std::pair<EnemyType, bool>>& map) {
    std::string s;
    for (const auto& [kind, flag] : map)
        s += std::string(EnemyTypeName(kind)) + "/" + (flag ? "True" : "False") + "#";
    return s;
}

std::optional<Unlockables::StatsCounter> ParseStatsCounter(std::string_view text) {
    Unlockables::StatsCounter c;
    // An empty text is a fresh record and gives a default counter; none is kept for text that is
    // damaged, so the caller can treat the two differently.
    if (text.empty()) return c;
    auto j = eng::json::Parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    saved::ReadFields(*j, c);
    return c;
}

// Takes the higher value of each field instead of a sum, so merging the same copy twice changes
// nothing: 800 kills here and 1000 there give 1000.
void Unlockables::StatsCounter::merge(const StatsCounter& o) {
    TotalKills = std::max(TotalKills, o.TotalKills);
    TotalBossKills = std::max(TotalBossKills, o.TotalBossKills);
    MaximumWave = std::max(MaximumWave, o.MaximumWave);
    HighestArmorValue = std::max(HighestArmorValue, o.HighestArmorValue);
}

std::string Unlockables::StatsCounter::ToJson() const {
    return eng::json::Dump(saved::WriteFields(*this));
}

std::string Unlockables::Unlockable::name() const {
    return i18n::GetByProperty(titleField);
}
std::string Unlockables::Unlockable::description() const {
    return i18n::GetByProperty(descriptionField);
}

const std::vector<EnemyType>& Unlockables::possibleTypes() {
    using E = EnemyType;
    // These are the kinds that can be collected: they feed the boss candidates, the special
    // enemies, the percentage and the last collector achievement. Peasant is not among them, as it
    // is the fallback when no other kind is available.
    static const std::vector<EnemyType> kTypes = {
        E::Soldier,      E::Cleric,      E::Dwarf,         E::DwarvenMage,   E::DwarfBlade,
        E::HobbitRanger, E::Bandit,      E::Hunter,        E::Knight,        E::Mage,
        E::Pirate,       E::Bard,        E::Shaman,        E::Assassin,      E::Monk,
        E::Necromancer,  E::Thief,       E::Viking,        E::Summoner,      E::Paladin,
        E::Druid,        E::Berserker,   E::CityWatch,     E::WarriorFemale, E::Veteran,
        E::Priest,       E::DarkKnight,  E::Witch,         E::NavalCaptain,  E::Sailor,
        E::Dragonborn,   E::Mercenary,   E::PlagueDoctor,  E::OldNoble,      E::Jester,
        E::Gladiator,    E::Amazone,     E::MonsterHunter, E::Barbarian,     E::GnomeHunter,
        E::HalfOrc,      E::Butcher,     E::Woodcutter,    E::Shepherd,      E::Executioner,
        E::Tinkerer,     E::Bailiff,     E::Blacksmith,    E::Fisherman,     E::Miner,
        E::Samurai,      E::Ninja,       E::AsianGeneral,  E::AsianSoldier,  E::ChineseArcher,
        E::LizardGuard,  E::SuicideGnome};
    return kTypes;
}

// --- loading and saving ---------------------------------------------------------------------

void Unlockables::Store(const std::string& key, int value) {
    // Without a store the unlocks live in memory only. With one, each value is flushed at once, so
    // an unlock does not wait for Save.
    if (!prefs) return;
    prefs->SetInt(key, value);
    prefs->Save();
}

void Unlockables::loadAllUnlockables() {
    if (doneLoading) return;
    if (prefs) {
        std::vector<std::string> unknown;
        // Goes through SetKind and not UnlockType, so loading announces nothing as new and grants
        // no achievement.
        for (const auto& [kind, flag] : ParseKindMap(prefs->GetString(kEnemiesKey), &unknown))
            SetKind(kind, flag);
    }
    readUnlockables();
    // Set last, because Save refuses to write until then and so cannot replace stored statistics
    // with counters that were not read yet.
    doneLoading = true;
}

void Unlockables::readUnlockables() {
    // Without a store there is nothing to read: the counters in memory stand.
    const std::string stats = prefs ? prefs->GetString(kStatsKey) : std::string();
    if (!prefs) {
    } else if (auto parsed = ParseStatsCounter(stats)) {
        statsCounter = *parsed;
    } else {
        // Kept aside, as a damaged preference store is: the player's record is never lost
        // to a silent zero, and whoever looks into it later finds it under its own key.
        std::string aside;
        // Looks for the first free number, so an earlier damaged record is never overwritten: with
        // ".damaged-1" taken, this one becomes ".damaged-2".
        for (int n = 1;; ++n) {
            aside = std::string(kStatsKey) + ".damaged-" + std::to_string(n);
            if (!prefs->HasKey(aside)) break;
        }
        prefs->SetString(aside, stats);
        // Emptied only after the copy is set, and both go out in one flush. The next load finds an
        // empty text and starts from a default counter instead of setting the record aside again.
        prefs->SetString(kStatsKey, "");
        prefs->Save();
        eng::Log::Warn(std::string("The lifetime statistics could not be read; kept as ") + aside +
                       ", counting from zero");
        statsCounter = {};
    }
    // The lists are rebuilt from the tables, so a second read does not double them; pointers
    // handed out earlier become invalid.
    unlockables.clear();
    for (const FeatureRow& r : kFeatures) {
        Unlockable u;
        u.identifier = r.identifier;
        u.titleField = std::string("unlockable_") + r.field + "_title";
        u.descriptionField = std::string("unlockable_") + r.field + "_description";
        u.sprite = r.sprite;
        // Only a stored 1 counts as unlocked; a missing key reads as 0.
        u.unlocked = prefs && prefs->GetInt(kFeaturePrefix + u.identifier, 0) == 1;
        unlockables.push_back(std::move(u));
    }
    unlockableClasses.clear();
    for (const ClassRow& r : kClasses) {
        UnlockableClass c{r.identifier, false, r.achievement};
        c.unlocked = prefs && prefs->GetInt(kClassPrefix + c.identifier, 0) == 1;
        unlockableClasses.push_back(std::move(c));
    }
    unlockableBlueprints = CaveUpgrades::InitUpgradesShallow(prefs);
    // The starting class is open to everyone. The flag is stored the first time, so later loads
    // find it and write nothing.
    UnlockableClass& newbie = unlockableClasses.front();
    if (!newbie.unlocked) {
        newbie.unlocked = true;
        Store(kClassPrefix + newbie.identifier, 1);
    }
}

void Unlockables::Save() {
    // Before loading, the counters in memory are not the player's and would overwrite the stored
    // ones.
    if (!doneLoading || !prefs) return;
    prefs->SetString(kStatsKey, statsCounter.ToJson());
    prefs->Save();
}

std::string Unlockables::GetSaveString() const {
    return eng::json::Dump(saved::WriteFields(unlockedThisRun));
}

bool Unlockables::RestoreSaveString(std::string_view text) {
    auto j = eng::json::Parse(text);
    if (!j || !j->is_object()) return false;
    // Read into a copy: a line that names a kind the game has none of is refused whole.
    UnlockedThisRun read = unlockedThisRun;
    // The count is compared before and after reading: if it moved, some value was skipped and the
    // whole text is refused.
    const auto skipped = eng::json::SkippedValueCount();
    saved::ReadFields(*j, read);
    if (eng::json::SkippedValueCount() != skipped) return false;
    // The kinds' reader drops a number that names no kind; here such a line is refused.
    if (auto it = j->find("UnlockedTypes");
        it != j->end() && it->is_array() && it->size() != read.UnlockedTypes.size())
        return false;
    // Reached only when every check has passed, so a refused text leaves the run's record as it
    // was.
    unlockedThisRun = std::move(read);
    return true;
}

// --- queries --------------------------------------------------------------------------------

std::vector<CaveUpgrades::BonusType> Unlockables::BoughtBlueprints() {
    EnsureLoaded();
    std::vector<CaveUpgrades::BonusType> out;
    for (const CaveUpgrades::Upgrade& u : unlockableBlueprints)
        if (u.Bought) out.push_back(u.Type);
    return out;
}

bool Unlockables::hasUnlocked(std::string_view identifier) {
    EnsureLoaded();
    // An unknown identifier is logged and answered as locked, so a misspelt name shows up in the
    // log and not as a crash.
    if (const Unlockable* u = GetUnlockableFeature(identifier)) return u->unlocked;
    eng::Log::Error("Requested lock state of unknown unlockable with id: " +
                    std::string(identifier));
    return false;
}

bool Unlockables::hasUnlockedClass(std::string_view identifier) {
    EnsureLoaded();
    if (const UnlockableClass* c = GetUnlockableClass(identifier)) return c->unlocked;
    eng::Log::Error("Requested lock state of unknown unlockable with id: " +
                    std::string(identifier));
    return false;
}

bool Unlockables::HasUnlockedClasses() {
    for (std::string_view id : kChoosableClasses)
        if (hasUnlockedClass(id)) return true;
    return false;
}

bool Unlockables::HasUnlockedEquipment() {
    for (std::string_view id : kEquipmentFeatures)
        if (hasUnlocked(id)) return true;
    return false;
}

// Looks only at memory and loads nothing: before loading, a kind has no entry and counts as
// locked.
bool Unlockables::hasUnlocked(EnemyType kind) const {
    for (const auto& [k, flag] : unlockedTypes)
        if (k == kind) return flag;
    return false;
}

// Entries can hold false, from the store or a remote copy, so the size of the list is not the
// number unlocked.
int Unlockables::NumberOfUnlockedEnemies() const {
    return static_cast<int>(std::count_if(unlockedTypes.begin(), unlockedTypes.end(),
                                          [](const auto& e) { return e.second; }));
}

bool Unlockables::hasUnlockedAnyEnemy() const {
    // Peasant does not count, being the fallback kind that GetSpecialEnemyType gives when nothing
    // is unlocked.
    for (const auto& [k, flag] : unlockedTypes)
        if (flag && k != EnemyType::Peasant) return true;
    return false;
}

// Finding a blueprint is not enough for its effect; it must be bought too.
bool Unlockables::hasUnlocked(CaveUpgrades::BonusType type) const {
    for (const auto& b : unlockableBlueprints)
        if (b.Type == type && b.Unlocked && b.Bought) return true;
    return false;
}

// The pointer leads into the list and holds until readUnlockables rebuilds it.
Unlockables::Unlockable* Unlockables::GetUnlockableFeature(std::string_view identifier) {
    EnsureLists();
    for (auto& u : unlockables)
        if (u.identifier == identifier) return &u;
    return nullptr;
}

CaveUpgrades::Upgrade* Unlockables::GetUnlockableBlueprint(std::string_view key) {
    EnsureLists();
    for (auto& b : unlockableBlueprints)
        if (b.Key == key) return &b;
    return nullptr;
}

// Searches what is in memory without loading; the callers here run EnsureLoaded first.
Unlockables::UnlockableClass* Unlockables::GetUnlockableClass(std::string_view identifier) {
    for (auto& c : unlockableClasses)
        if (c.identifier == identifier) return &c;
    return nullptr;
}

std::vector<EnemyType> Unlockables::GetUnlockedSpecialEnemies() const {
    std::vector<EnemyType> kinds;
    // Walks the fixed list, so the order does not depend on when each kind was unlocked and the
    // same random draw picks the same kind.
    for (EnemyType k : possibleTypes())
        if (hasUnlocked(k)) kinds.push_back(k);
    return kinds;
}

EnemyType Unlockables::GetSpecialEnemyType(eng::Random& random) const {
    auto kinds = GetUnlockedSpecialEnemies();
    return kinds.empty() ? EnemyType::Peasant : random.Pick(kinds);
}

// Blueprints count once found, bought or not. The total comes partly from the fixed tables, so it
// is never zero even with empty lists.
float Unlockables::GetPercentageUnlocked() const {
    int have = 0;
    for (const auto& c : unlockableClasses) have += c.unlocked ? 1 : 0;
    for (const auto& u : unlockables) have += u.unlocked ? 1 : 0;
    for (const auto& b : unlockableBlueprints) have += b.Unlocked ? 1 : 0;
    for (EnemyType k : possibleTypes()) have += hasUnlocked(k) ? 1 : 0;
    const size_t all = std::size(kClasses) + std::size(kFeatures) + unlockableBlueprints.size() +
                       possibleTypes().size();
    return static_cast<float>(have) / static_cast<float>(all);
}

// --- spawning and bosses --------------------------------------------------------------------

bool Unlockables::CanSpawn(EnemyType kind) {
    using E = EnemyType;
    // The two switches are separate conditions, and a Samurai must pass both: SILK_ROAD unlocked
    // and enough kinds recorded.
    switch (kind) {
        case E::Ninja:
        case E::Samurai:
        case E::AsianGeneral:
        case E::AsianSoldier:
        case E::ChineseArcher:
            if (!hasUnlocked("SILK_ROAD")) return false;
            break;
        default:
            break;
    }
    switch (kind) {
        case E::Paladin:
        case E::Samurai:
        case E::Amazone:
        case E::Necromancer:
        case E::Gladiator:
        case E::Fisherman:
        case E::PlagueDoctor:
            // At least eight recorded kinds are needed before these appear.
            return unlockedTypes.size() > 7;
        default:
            return true;
    }
}

// The base chance falls as the number of kinds n grows, and late waves halve it, twice from wave
// 26 on. Nine kinds in wave 12 give 0.5 * 0.5 = 0.25; 35 kinds in wave 30 give 0.22 * 0.25 =
// 0.055. Below five kinds it is 1 in any wave.
float Unlockables::GetChanceForNewBossType(size_t n, int v) {
    if (n < 5) return 1.0f;
    float p = n <= 9 ? 0.5f : n <= 30 ? 0.25f : n <= 40 ? 0.22f : 0.2f;
    if (v > 10) p *= 0.5f;
    if (v >= 26) p *= 0.5f;
    return p;
}

EnemyType Unlockables::GetBossEnemyType(const std::vector<EnemyType>& waveKinds, int currentWave,
                                        const Quests::Quest* quest,
                                        const std::function<bool(EnemyType)>& canBeBoss,
                                        eng::Random& random) {
    // A quest that restricts spawning overrides all the rest, even the boss test and the unlock
    // state. Values that name no kind are skipped; if none is left, the normal draw follows.
    if (quest) {
        std::vector<EnemyType> only;
        for (const Quests::Effect* e : quest->GetEffects(Quests::Effect::EffectType::ONLY_SPAWN))
            if (auto k = ParseEnemyTypeIgnoreCase(e->Value); k && HasKind(*k)) only.push_back(*k);
        if (!only.empty()) return random.Pick(only);
    }
    std::vector<EnemyType> candidates;
    // Only kinds still locked are candidates, so this branch brings the player something new. An
    // empty canBeBoss lets every kind through.
    for (EnemyType k : possibleTypes())
        if ((!canBeBoss || canBeBoss(k)) && !hasUnlocked(k) && CanSpawn(k)) candidates.push_back(k);
    std::vector<EnemyType> wave = waveKinds;
    // Gives the last Pick something to choose from. The size is then 1, so the chance is 1 and a
    // candidate is taken whenever there is one.
    if (wave.empty()) wave.push_back(EnemyType::Peasant);
    const float p = GetChanceForNewBossType(wave.size(), currentWave);
    const float r = random.Range(0.0f, 1.0f);
    if (r <= p && !candidates.empty()) return random.Pick(candidates);
    return random.Pick(wave);
}

// --- unlocking ------------------------------------------------------------------------------

void Unlockables::SetKind(EnemyType kind, bool unlocked) {
    // Keeps one entry per kind, in memory only; storing is left to the caller, which lets a merge
    // change many kinds and write once.
    for (auto& [k, flag] : unlockedTypes)
        if (k == kind) {
            flag = unlocked;
            return;
        }
    unlockedTypes.emplace_back(kind, unlocked);
}

void Unlockables::SaveUnlockedEnemiesToFilesystem() {
    if (!prefs) return;
    prefs->SetString(kEnemiesKey, KindMapText(unlockedTypes));
    prefs->Save();
}

void Unlockables::UnlockType(EnemyType kind) {
    if (!HasKind(kind) || !EnemyTypeFromInt(static_cast<int>(kind))) return;
    EnsureLoaded();
    // A kind already unlocked ends here, so it is neither announced nor recorded twice.
    if (hasUnlocked(kind)) return;
    // Must come before the save and the achievement check, as both read this list.
    SetKind(kind, true);
    newlyUnlocked.push_back(kind);
    SaveUnlockedEnemiesToFilesystem();
    unlockedThisRun.UnlockedTypes.push_back(kind);
    CheckEnemyUnlockAchievements();
}

void Unlockables::CheckEnemyUnlockAchievements() {
    if (!achievements) return;
    const int n = NumberOfUnlockedEnemies();
    const int possible = static_cast<int>(possibleTypes().size());
    eng::Log::Info("Checking enemy unlocks, number of unlocked enemies: " + std::to_string(n) +
                   ", possible: " + std::to_string(possible));
    // The steps build on each other: at 20 kinds the first three are all requested, which also
    // catches up one missed earlier.
    if (n >= 1) achievements->UnlockAchievement("ARCHENEMY");
    if (n >= 5) achievements->UnlockAchievement("ASPIRING_COLLECTOR");
    if (n >= 20) achievements->UnlockAchievement("SERIOUS_COLLECTOR");
    if (n >= possible) achievements->UnlockAchievement("CATCH_THEM_ALL");
}

bool Unlockables::UnlockAFeature(std::string_view identifier) {
    EnsureLoaded();
    Unlockable* u = GetUnlockableFeature(identifier);
    // False for an unknown identifier as well as for a feature already unlocked; nothing is
    // written in either case.
    if (!u || u->unlocked) return false;
    Store(kFeaturePrefix + u->identifier, 1);
    u->unlocked = true;
    unlockedThisRun.UnlockedFeatures.push_back(u->identifier);
    return true;
}

bool Unlockables::HasStillChestsToUnlock() {
    EnsureLoaded();
    // Chests hold features and blueprints only, so locked classes and enemy kinds play no part.
    for (const auto& u : unlockables)
        if (!u.unlocked) return true;
    for (const auto& b : unlockableBlueprints)
        if (!b.Unlocked) return true;
    return false;
}

Unlockables::UnlockedData Unlockables::UnlockAChest(eng::Random& random) {
    EnsureLoaded();
    std::vector<Unlockable*> features;
    std::vector<CaveUpgrades::Upgrade*> blueprints;
    for (auto& u : unlockables)
        if (!u.unlocked) features.push_back(&u);
    for (auto& b : unlockableBlueprints)
        if (!b.Unlocked) blueprints.push_back(&b);
    const int total = static_cast<int>(features.size() + blueprints.size());
    // With nothing left to find, the result is empty and no random number is drawn.
    if (total == 0) return {};
    // One index runs over both lists, features first, so each locked item has the same chance.
    // With 3 features and 5 blueprints, 4 means the second blueprint (4 - 3 = 1).
    const auto i = static_cast<size_t>(random.Range(0, total));
    if (i < features.size()) {
        Unlockable& u = *features[i];
        Store(kFeaturePrefix + u.identifier, 1);
        u.unlocked = true;
        unlockedThisRun.UnlockedFeatures.push_back(u.identifier);
        return {&u, nullptr};
    }
    CaveUpgrades::Upgrade& b = *blueprints[i - features.size()];
    b.Unlock();
    unlockedThisRun.UnlockedBlueprints.push_back(b.Key);
    return {nullptr, &b};
}

bool Unlockables::ClassRuleHolds(const std::string& id) {
    const StatsCounter& s = statsCounter;
    if (id == "NEWBIE") return true;
    // Wave 5 is the first that counts.
    if (id == "ADVENTURER") return s.MaximumWave > 4;
    if (id == "WARRIOR") return s.TotalKills >= 1000 && s.TotalBossKills >= 20;
    // This rule and the next depend on features and not statistics, so a chest can make them true.
    if (id == "MAGE") return hasUnlocked("WANDS") && hasUnlocked("MAGICAL_CLOTHES");
    if (id == "THIEF") return hasUnlocked("DAGGERS") && hasUnlocked("AMBIDEXTERITY");
    if (id == "GUARDIAN") return s.HighestArmorValue >= 20;
    return false;
}

void Unlockables::CheckClassUnlocks() {
    EnsureLoaded();
    for (auto& c : unlockableClasses) {
        // Skipping unlocked classes lets this be called as often as needed: each class is stored,
        // granted and announced once.
        if (c.unlocked || !ClassRuleHolds(c.identifier)) continue;
        Store(kClassPrefix + c.identifier, 1);
        c.unlocked = true;
        if (achievements && !c.achievement.empty()) achievements->UnlockAchievement(c.achievement);
        unlockedThisRun.UnlockedClasses.push_back(c.identifier);
        newlyUnlockedClasses.push_back(c.identifier);
    }
}

void Unlockables::CheckClassUnlocksForOldAchievements(Achievements& a) {
    EnsureLoaded();
    for (const auto& c : unlockableClasses) {
        // Covers classes unlocked without their achievement, such as those merged from a remote
        // copy, which are stored without granting one.
        if (!c.unlocked || c.achievement.empty()) continue;
        const Achievements::Achievement* known = a.getAchievement(c.achievement);
        if (!known || !known->completed) a.UnlockAchievement(c.achievement);
    }
}

// --- merging a remote copy ------------------------------------------------------------------

void Unlockables::integrateUnlockedEnemies(std::string_view enemies) {
    // The local kinds must be in memory first: the merge asks for their state, and the whole list
    // is written back at the end.
    EnsureLoaded();
    std::vector<std::string> unknown;
    for (const auto& [kind, flag] : ParseKindMap(enemies, &unknown))
        // A remote "False" never locks a kind that is unlocked here.
        SetKind(kind, flag || hasUnlocked(kind));
    for (const auto& u : unknown) eng::Log::Warn("Couldn't parse enemy: " + u);
    SaveUnlockedEnemiesToFilesystem();
}

void Unlockables::integrateUnlockedClasses(std::string_view classes) {
    EnsureLoaded();
    // An empty or unknown piece finds no class and is passed over. Merged classes are not noted as
    // won in this run.
    for (std::string_view piece : SplitOn(classes, '|'))
        if (UnlockableClass* c = GetUnlockableClass(piece); c && !c->unlocked) {
            Store(kClassPrefix + c->identifier, 1);
            c->unlocked = true;
        }
}

void Unlockables::integrateUnlockedOther(std::string_view features) {
    EnsureLoaded();
    for (std::string_view piece : SplitOn(features, '|'))
        if (Unlockable* u = GetUnlockableFeature(piece); u && !u->unlocked) {
            Store(kFeaturePrefix + u->identifier, 1);
            u->unlocked = true;
        }
}

void Unlockables::integrateUnlockedBlueprints(std::string_view found, std::string_view bought) {
    // Does not load by itself: without a blueprint list there is nothing to merge into.
    if (unlockableBlueprints.empty()) return;
    // Found ones go first, so a blueprint new in both lists is unlocked before it is marked as
    // purchased.
    for (std::string_view key : SplitOn(found, '|'))
        if (auto* b = GetUnlockableBlueprint(key); b && !b->Unlocked) b->Unlock();
    for (std::string_view key : SplitOn(bought, '|'))
        if (auto* b = GetUnlockableBlueprint(key); b && !b->Bought) b->Purchased();
}

void Unlockables::integrateStatsCounter(std::string_view stats) {
    auto j = eng::json::Parse(stats);
    // A remote text that cannot be read is ignored and the local counters stand. A merge changes
    // memory only; Save stores it.
    if (!j || !j->is_object()) return;
    StatsCounter remote;
    saved::ReadFields(*j, remote);
    statsCounter.merge(remote);
}

void Unlockables::resetUnlockables() {
    // Deleted before EnsureLoaded, so that a first load at this point does not bring the old kinds
    // back.
    if (prefs) prefs->DeleteKey(kEnemiesKey);
    unlockedTypes.clear();
    EnsureLoaded();
    for (auto& u : unlockables) {
        Store(kFeaturePrefix + u.identifier, 0);
        u.unlocked = false;
    }
    for (auto& c : unlockableClasses) {
        Store(kClassPrefix + c.identifier, 0);
        c.unlocked = false;
    }
    for (auto& b : unlockableBlueprints) b.Reset();
    if (prefs) {
        // An empty text reads as a fresh record, not a damaged one.
        prefs->SetString(kStatsKey, "");
        // The chosen equipment and class go back to the starting set, since the old choice may be
        // locked now.
        prefs->SetString("WEAPON", "CLUBS");
        prefs->SetString("ARMOR", "METAL");
        prefs->SetString("OFFHAND", "SHIELD");
        prefs->SetString("CLASS", "NEWBIE");
        prefs->Save();
    }
    // Cleared in memory too, or the next Save would write the old totals back.
    statsCounter = {};
}

}  // namespace grusk
