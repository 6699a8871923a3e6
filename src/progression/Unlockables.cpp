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
    if (enemies_.insert(et).second) newlyUnlocked.push_back(et);
}

std::vector<EnemyType> Unlockables::GetUnlockedSpecialEnemies() const {
    return {enemies_.begin(), enemies_.end()};
}

namespace {
constexpr auto kThisRunFields = [](auto& u, auto&& field) {
    field("UnlockedTypes", u.UnlockedTypes, [](const std::vector<EnemyType>& kinds) {
        return std::all_of(kinds.begin(), kinds.end(), [](EnemyType e) {
            auto known = EnemyTypeFromInt(static_cast<int>(e));
            return known && HasKind(*known);
        });
    });
    field("UnlockedFeatures", u.UnlockedFeatures);
    field("UnlockedAchievements", u.UnlockedAchievements);
    field("UnlockedClasses", u.UnlockedClasses);
    field("UnlockedBlueprints", u.UnlockedBlueprints);
};
}  // namespace

std::string Unlockables::GetSaveString() const {
    return eng::json::Dump(saved::WriteFields(unlockedThisRun, kThisRunFields));
}

bool Unlockables::RestoreSaveString(const std::string& text) {
    auto j = eng::json::Parse<eng::json::OrderedJson>(text);
    if (!j || !j->is_object()) return false;
    UnlockedThisRun copy = unlockedThisRun;
    const auto skipped = eng::json::SkippedValueCount();
    saved::ReadFields(*j, copy, kThisRunFields);
    if (eng::json::SkippedValueCount() != skipped) return false;
    unlockedThisRun = std::move(copy);
    return true;
}

}  // namespace grusk
