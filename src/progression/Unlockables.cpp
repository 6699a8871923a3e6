#include "progression/Unlockables.h"

#include <algorithm>
#include <array>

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
    if (enemies_.insert(et).second) newlyUnlocked.push_back(et);
}

std::vector<EnemyType> Unlockables::GetUnlockedSpecialEnemies() const {
    return {enemies_.begin(), enemies_.end()};
}

}  // namespace grusk
