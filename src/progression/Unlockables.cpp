#include "progression/Unlockables.h"

#include <algorithm>
#include <array>

#include "core/SavedFields.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace grusk {

namespace {
// The features the game asks about; the unlock rules add the rest of the list.
constexpr std::array<std::string_view, 9> kKnownFeatures = {
    "HERBALISM",     "AXES",   "WANDS",  "MAGICAL_CLOTHES", "DAGGERS",
    "AMBIDEXTERITY", "SWORDS", "SPEARS", "STAFFS"};
constexpr std::array<std::string_view, 7> kKnownClasses = {
    "NEWBIE", "ADVENTURER", "WARRIOR", "MAGE", "BERSERKER", "THIEF", "GUARDIAN"};
}  // namespace

bool Unlockables::IsKnownFeature(std::string_view id) {
    return std::find(kKnownFeatures.begin(), kKnownFeatures.end(), id) != kKnownFeatures.end();
}

bool Unlockables::IsKnownClass(std::string_view id) {
    return std::find(kKnownClasses.begin(), kKnownClasses.end(), id) != kKnownClasses.end();
}

bool Unlockables::hasUnlocked(std::string_view id) const {
    if (features_.count(std::string(id)) > 0) return true;
    if (std::find(kKnownFeatures.begin(), kKnownFeatures.end(), id) == kKnownFeatures.end())
        eng::Log::Once("unlockable:" + std::string(id), eng::LogLevel::Warning,
                       "Requested lock state of unknown unlockable with id: " + std::string(id));
    return false;
}

void Unlockables::UnlockType(EnemyType et) {
    if (!HasKind(et) || !EnemyTypeFromInt(static_cast<int>(et))) return;
    if (enemies_.insert(et).second) {
        newlyUnlocked.push_back(et);
        unlockedThisRun.UnlockedTypes.push_back(et);
    }
}

std::vector<EnemyType> Unlockables::GetUnlockedSpecialEnemies() const {
    return {enemies_.begin(), enemies_.end()};
}

}  // namespace grusk

namespace grusk {

bool Unlockables::UnlockedThisRun::SomethingUnlocked() const {
    return !UnlockedTypes.empty() || !UnlockedFeatures.empty() || !UnlockedAchievements.empty() ||
           !UnlockedClasses.empty() || !UnlockedBlueprints.empty();
}

std::string Unlockables::GetSaveString() const {
    return eng::json::Dump(saved::WriteFields(unlockedThisRun));
}

bool Unlockables::RestoreSaveString(const std::string& text) {
    auto j = eng::json::Parse<eng::json::OrderedJson>(text);
    if (!j || !j->is_object()) return false;
    UnlockedThisRun read = unlockedThisRun;
    saved::ReadFields(*j, read);
    for (EnemyType et : read.UnlockedTypes)
        if (!HasKind(et) || !EnemyTypeFromInt(static_cast<int>(et))) return false;
    unlockedThisRun = std::move(read);
    return true;
}

}  // namespace grusk
