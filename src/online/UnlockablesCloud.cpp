/*
 * Turns the local unlock state into the fields of a cloud save and folds a downloaded save back
 * into it. Collect reads the live unlock object and leaves it unchanged; Merge hands each
 * downloaded field to that object's own integration method. The object is held by reference, so it
 * must outlive this adapter.
 */
#include "online/UnlockablesCloud.h"

#include <string>
#include <vector>

#include "progression/Unlockables.h"

namespace grusk {

namespace {

// The separator goes in only once there is text, so "a" and "b" give "a|b" and an empty list gives
// empty text.
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += '|';
        out += item;
    }
    return out;
}

}  // namespace

online::SaveState UnlockablesCloud::Collect() const {
    online::SaveState s;
    s.enemies = KindMapText(unlockables_.unlockedTypes);
    std::vector<std::string> features, classes, found, bought;
    for (const auto& f : unlockables_.unlockables)
        if (f.unlocked) features.push_back(f.identifier);
    for (const auto& c : unlockables_.unlockableClasses)
        if (c.unlocked) classes.push_back(c.identifier);
    // Found and bought are tested separately, so one blueprint's key can stand in both lists.
    for (const auto& b : unlockables_.unlockableBlueprints) {
        if (b.Unlocked) found.push_back(b.Key);
        if (b.Bought) bought.push_back(b.Key);
    }
    s.unlocks = Join(features);
    s.classes = Join(classes);
    s.stats = unlockables_.statsCounter.ToJson();
    s.blueprints_found = Join(found);
    s.blueprints_bought = Join(bought);
    return s;
}

void UnlockablesCloud::Merge(const online::SaveState& remote) {
    // Each integration only ever adds: what is unlocked here stays unlocked.
    if (remote.enemies) unlockables_.integrateUnlockedEnemies(*remote.enemies);
    if (remote.classes) unlockables_.integrateUnlockedClasses(*remote.classes);
    if (remote.unlocks) unlockables_.integrateUnlockedOther(*remote.unlocks);
    unlockables_.loadAllUnlockables();
    // A missing blueprint list is passed on as empty text, while the other fields are skipped when
    // absent.
    unlockables_.integrateUnlockedBlueprints(remote.blueprints_found.value_or(""),
                                             remote.blueprints_bought.value_or(""));
    if (remote.stats) unlockables_.integrateStatsCounter(*remote.stats);
}

}  // namespace grusk
