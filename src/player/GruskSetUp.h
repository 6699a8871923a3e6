// The Grusk of a new Vigrun, built from the choices the equipment screen stored: the class
// ("CLASS"), the weapon family ("WEAPON"), the off-hand ("OFFHAND"), the armour family
// ("ARMOR"), the slot machine's start bonuses ("BONUS/<kind>"), the bought cave upgrades and
// the class's start values and skills. A continued Vigrun then reads its save line over it.
#pragma once

#include <vector>

#include "progression/CaveUpgradeType.h"

namespace eng {
class Prefs;
class Random;
}  // namespace eng

namespace grusk {

class Monster;
class Unlockables;

struct GruskSetUpInput final {
    const eng::Prefs* prefs = nullptr;  ///< none: every choice at its default
    Unlockables* unlockables = nullptr;
    /// The bought cave upgrades, in the blueprints' order (a type may come more than once).
    std::vector<CaveUpgrades::BonusType> boughtUpgrades;
};

/// Builds `grusk` for a new Vigrun (class, resistances, equipment, skills, start bonuses,
/// cave upgrades, class start values, slots).
void SetUpNewGrusk(Monster& grusk, const GruskSetUpInput& input, eng::Random& random);

namespace GruskSetUp {
/// The starting equipment's possible items and the three (a Guardian: four) equipped ones.
void InitItems(Monster& grusk, const GruskSetUpInput& input, eng::Random& random);
void InitBonus(Monster& grusk, const GruskSetUpInput& input);
void InitClassBonus(Monster& grusk);
}  // namespace GruskSetUp

}  // namespace grusk
