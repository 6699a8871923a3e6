/*
 * Holds the constant table of skill kinds and the rules that run on it: building skill objects,
 * deciding when one may be offered, raised or triggered, and turning it into save text and back. A
 * skill object keeps a pointer to its shared row and copies of the numbers that change during a
 * run. An offer is tested with CanBeIncreased and taken with IncreaseLevel, which does not repeat
 * that test. Triggering goes through ActivateSkill, which checks, starts the effect through the
 * context's callback and then sets the cooldown. Passive kinds add their level to a SkillEffect
 * through the function in their row.
 */
#include "player/Skill.h"

#include <algorithm>

#include "core/EnemyType.h"
#include "core/SavedFields.h"
#include "engine/core/Json.h"
#include "player/MonsterClassFactory.h"
#include "player/SkillAmounts.h"
#include "player/TypeKeys.h"
#include "progression/Unlockables.h"

namespace grusk::Skill {

// Bits 0 to 6 of the mask stand for the class ids. An id outside that range has no bit, so it is
// answered from `outside` before the shift, which would be undefined for a negative id.
bool ClassRule::Accepts(MonsterClass mc) const {
    int id = static_cast<int>(mc);
    if (id < 0 || id > 6) return outside;
    return (mask >> id) & 1u;
}

namespace {

using T = SkillType;

// Sets one bit per id, so {1, 3, 4} gives 2 + 8 + 16 = 0x1a. Ids must be 0 to 7: a higher bit is
// lost in the cast to eight bits, and a negative shift does not compile in a constant expression.
constexpr std::uint8_t MaskOf(std::initializer_list<int> ids) {
    std::uint8_t m = 0;
    for (int id : ids) m = static_cast<std::uint8_t>(m | (1u << id));
    return m;
}
// "all": every id. "all but": every id but those (ids outside 0..6 pass). "among": exactly
// those within 0..6, and every id outside. "only": exactly those.
constexpr ClassRule All() {
    return {0x7f, true};
}
// The ids named here are the ones refused. AllBut({0, 2}) clears bits 0 and 2 from 0x7f and leaves
// 0x7a, so id 2 fails and id 3 passes.
constexpr ClassRule AllBut(std::initializer_list<int> ids) {
    return {static_cast<std::uint8_t>(0x7f & ~MaskOf(ids)), true};
}
// Differs from Only just in the second value: Among({1, 3, 4}) and Only({1, 3, 4}) share the mask
// 0x1a, but an id of 7 passes the first and fails the second.
constexpr ClassRule Among(std::initializer_list<int> ids) {
    return {MaskOf(ids), true};
}
constexpr ClassRule Only(std::initializer_list<int> ids) {
    return {MaskOf(ids), false};
}
// Keeps the table's lambdas short where an integer level is multiplied into a float field, making
// the conversion explicit.
constexpr float F(int level) {
    return static_cast<float>(level);
}

// kind, class name, active, sprite, cooldown, level required, maximum level (-1 none), once
// per wave, classes, unlock kind, unlock key, offer needs the unlock, offer condition, wand,
// in the character sheet, in the available power-ups, cooldown reducible by mana potions,
// passive contribution
// clang-format off
const std::vector<SkillRow> kSkillRows = {
    {T::Alchemy, "Alchemy", true, "levelup_bonus_alchemy", 10, 0, -1, false, AllBut({0, 2}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::ArmorBoost, "ArmorBoost", true, "skill_armor_boost", 8, 0, -1, false, AllBut({0}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::Banish, "Banish", true, "banish", 10, 4, -1, false, Only({0, 3}), UnlockKind::MageWithRaisers, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::BatCall, "BatCall", true, "item_skill_bat_call", 10, 0, -1, false, AllBut({0}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::BerserkerRage, "BerserkerRage", true, "levelup_bonus_berserk_rage", 10, 0, -1, false, Among({1, 2, 4}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::Bomb, "Bomb", true, "item_skill_bomb", 10, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::CreateManaPotions, "CreateManaPotions", true, "skill_create_mana_potions", 10, 0, -1, false, Among({1, 3, 4}), UnlockKind::Feature, "HERBALISM", true, OfferCondition::None, false, true, true, false, nullptr},
    {T::Drunkard, "Drunkard", true, "skill_drunkard", 0, 3, 1, true, All(), UnlockKind::Always, "", false, OfferCondition::NoConsiderateConsumerLearned, false, true, true, true, nullptr},
    {T::EnchantSword, "EnchantSword", true, "enchant_sword", 10, 0, -1, false, AllBut({2, 6}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::Flight, "Flight", true, "levelup_bonus_flight", 0, 0, 1, true, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::Forge, "Forge", true, "levelup_bonus_forge", 0, 3, 1, true, AllBut({3, 5}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::Nitpicking, "Nitpicking", true, "nitpicking", 10, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::AttackTwoEnemies, "AttackTwoEnemies", false, "target_two_enemies", 0, 1, 1, false, Only({2}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::Berserk, "Berserk", false, "skill_berserk", 0, 4, 1, false, AllBut({3, 5}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, [](SkillEffect& e, int l) { e.BerserkLearned = e.BerserkLearned || l > 0; }},
    {T::CollectTwoCoins, "CollectTwoCoins", false, "target_two_coins", 0, 1, 1, false, Only({5}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::ConsiderateConsumer, "ConsiderateConsumer", false, "skill_considerate_consumer", 0, 4, 1, false, AllBut({0, 2}), UnlockKind::Always, "", false, OfferCondition::NoDrunkardLearned, false, true, true, true, nullptr},
    {T::DeathWalker, "DeathWalker", false, "skill_death_walker", 0, 3, 1, false, AllBut({0}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, [](SkillEffect& e, int l) { e.HasDeathWalker = e.HasDeathWalker || l > 0; }},
    {T::Gambler, "Gambler", false, "levelup_bonus_gambler", 0, 4, 4, false, Among({1, 3, 4, 5}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, [](SkillEffect& e, int l) { e.ExtraDiamondChance += 5.0f * F(l); }},
    {T::GoodShot, "GoodShot", false, "better_aim", 0, 4, 4, false, AllBut({0, 3}), UnlockKind::Always, "", false, OfferCondition::VolleyOfArrowsLearned, false, true, true, true, [](SkillEffect& e, int l) { e.BetterAim += 0.1f * F(l); }},
    {T::Pickpocketing, "Pickpocketing", false, "pickpocket", 0, 1, 1, false, AllBut({0}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::PoisonedWeapon, "PoisonedWeapon", false, "poison_weapon", 0, 1, 1, false, AllBut({0, 3}), UnlockKind::Feature, "HERBALISM", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.PoisonDamage += l; }},
    {T::SuperchargeHealth, "SuperchargeHealth", false, "skill_supercharge_health", 0, 1, 1, false, AllBut({0}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, [](SkillEffect& e, int l) { e.HasSuperchargedHealth = e.HasSuperchargedHealth || l > 0; }},
    {T::Carnivore, "Carnivore", false, "levelup_bonus_carnivore", 0, 0, -1, false, AllBut({0}), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.Carnivore += 4 * l; }},
    {T::Wisdom, "Wisdom", false, "levelup_bonus_wisdom", 0, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.XPBonus += 10 * l; }},
    {T::IncreaseHealth, "IncreaseHealth", false, "levelup_bonus_health", 0, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.HealthIncrease += 5 * l; }},
    {T::Scavenger, "Scavenger", false, "levelup_bonus_scavenger", 0, 0, -1, false, AllBut({0}), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.Scavenger += l; }},
    {T::IncreaseBaseDamage, "IncreaseBaseDamage", false, "levelup_bonus_strength", 0, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.BaseDamageIncrease += l; }},
    {T::ArmorDurability, "ArmorDurability", false, "levelup_bonus_armor_durability", 0, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::ArmorDurabilityBelowCap, false, false, true, true, [](SkillEffect& e, int l) { e.ArmorDurabilityIncrease += 0.05f * F(l); }},
    {T::ArmorTileEfficiency, "ArmorTileEfficiency", false, "levelup_bonus_armor_efficiency", 0, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.ArmorTileEfficiencyIncrease += F(l); }},
    {T::PotionTileEfficiency, "PotionTileEfficiency", false, "levelup_bonus_potion_efficiency", 0, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.PotionTileEfficiencyIncrease += F(l); }},
    {T::Regeneration, "Regeneration", false, "levelup_bonus_regeneration", 0, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.Regeneration += l; }},
    {T::Antidote, "Antidote", false, "levelup_bonus_antidote", 0, 0, -1, false, AllBut({0}), UnlockKind::Feature, "HERBALISM", true, OfferCondition::PoisonResistanceBelowCap, false, false, true, true, [](SkillEffect& e, int l) { e.PoisonResistance += 5.0f * F(l); }},
    {T::SneakAttack, "SneakAttack", false, "levelup_bonus_sneakattack", 0, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.SneakAttackBonus += 2 * l; }},
    {T::Rage, "Rage", false, "levelup_bonus_rage", 0, 5, -1, false, AllBut({0}), UnlockKind::Always, "", false, OfferCondition::None, false, false, true, true, [](SkillEffect& e, int l) { e.RageBonus += l; }},
    {T::Rejuvenation, "Rejuvenation", false, "levelup_bonus_rejuveneration", 0, 1, 1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::GetSomeFez, "GetSomeFez", false, "levelup_bonus_fez_add_5", 0, 1, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, false, false, true, nullptr},
    {T::PotionOfStrength, "PotionOfStrength", true, "item_skill_elixir_of_strength", 8, 0, -1, false, AllBut({0}), UnlockKind::Feature, "HERBALISM", true, OfferCondition::None, false, true, true, true, nullptr},
    {T::Shrink, "Shrink", true, "skill_shrink", 10, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::Smash, "Smash", true, "skill_smash", 10, 3, 4, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::SpawnAChain, "SpawnAChain", true, "item_skill_chain", 10, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::SpikeTrap, "SpikeTrap", true, "item_skill_spike_trap", 10, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::Steal, "Steal", true, "levelup_bonus_steal", 0, 0, 1, true, Only({5}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::ThrowingAxes, "ThrowingAxes", true, "skill_throwing_axe", 10, 0, -1, false, AllBut({0}), UnlockKind::Feature, "AXES", true, OfferCondition::None, false, true, true, true, nullptr},
    {T::Tinker, "Tinker", true, "levelup_bonus_tinker", 10, 0, -1, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::TreasureHunter, "TreasureHunter", true, "skill_treasure_hunt", 10, 3, 5, false, All(), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::VolleyOfArrows, "VolleyOfArrows", true, "volley_of_arrows", 10, 0, -1, false, AllBut({0}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, nullptr},
    {T::WandOfHealing, "WandOfHealing", true, "item_skill_healing_wand", 8, 0, -1, false, Among({1, 3, 4}), UnlockKind::Feature, "WANDS", true, OfferCondition::None, true, true, true, true, nullptr},
    {T::WandOfIce, "WandOfIce", true, "item_skill_ice_wand", 8, 0, -1, false, Among({1, 3, 4}), UnlockKind::Feature, "WANDS", true, OfferCondition::None, true, true, true, true, nullptr},
    {T::WandOfLightning, "WandOfLightning", true, "item_skill_lightning_wand", 8, 0, -1, false, Among({1, 3, 4}), UnlockKind::Feature, "WANDS", true, OfferCondition::None, true, true, true, true, nullptr},
    {T::WandOfMagicMissile, "WandOfMagicMissile", true, "item_skill_magic_wand", 8, 0, -1, false, Among({1, 3, 4}), UnlockKind::Feature, "WANDS", true, OfferCondition::None, true, true, true, true, nullptr},
    {T::WandOfMindControl, "WandOfMindControl", true, "skill_wand_mind_control", 8, 5, 1, false, Among({1, 3, 4}), UnlockKind::Feature, "WANDS", true, OfferCondition::None, true, true, true, true, nullptr},
    {T::WisdomPotions, "WisdomPotions", true, "wisdom_potion", 8, 0, 4, false, AllBut({0, 2, 6}), UnlockKind::Feature, "HERBALISM", true, OfferCondition::None, false, true, true, true, nullptr},
    {T::MasterThief, "MasterThief", false, "master_thief", 0, 10, 1, false, Only({5}), UnlockKind::Class, "THIEF", true, OfferCondition::None, false, true, true, true, [](SkillEffect& e, int l) { e.CanCollectGoldAfterAttack = e.CanCollectGoldAfterAttack || l > 0; }},
    {T::StrongArmor, "StrongArmor", false, "strong_armor", 0, 0, 1, false, Only({6}), UnlockKind::Class, "GUARDIAN", true, OfferCondition::None, false, true, true, true, [](SkillEffect& e, int l) { e.IgnoreIncomingArmorPiercing = e.IgnoreIncomingArmorPiercing || l > 0; }},
    {T::MartialArts, "MartialArts", false, "martial_arts", 0, 5, -1, false, Among({1, 2, 4}), UnlockKind::Always, "", false, OfferCondition::None, false, true, true, true, [](SkillEffect& e, int l) { e.MartialArts += 0.5f * F(l); }},
};
// clang-format on

// The Grusk's list, in the order of the offer pool, of the summing and of the slot filling.
constexpr SkillType kGruskOrder[] = {T::Bomb,
                                     T::Flight,
                                     T::Steal,
                                     T::Forge,
                                     T::WandOfMagicMissile,
                                     T::WandOfLightning,
                                     T::WandOfIce,
                                     T::WandOfHealing,
                                     T::WandOfMindControl,
                                     T::SpawnAChain,
                                     T::Alchemy,
                                     T::ArmorBoost,
                                     T::SuperchargeHealth,
                                     T::Berserk,
                                     T::AttackTwoEnemies,
                                     T::CollectTwoCoins,
                                     T::DeathWalker,
                                     T::BerserkerRage,
                                     T::BatCall,
                                     T::SpikeTrap,
                                     T::Tinker,
                                     T::ThrowingAxes,
                                     T::Drunkard,
                                     T::TreasureHunter,
                                     T::Smash,
                                     T::Pickpocketing,
                                     T::EnchantSword,
                                     T::PoisonedWeapon,
                                     T::Banish,
                                     T::VolleyOfArrows,
                                     T::WisdomPotions,
                                     T::Nitpicking,
                                     T::ArmorDurability,
                                     T::ArmorTileEfficiency,
                                     T::IncreaseBaseDamage,
                                     T::IncreaseHealth,
                                     T::PotionTileEfficiency,
                                     T::Regeneration,
                                     T::SneakAttack,
                                     T::Scavenger,
                                     T::Wisdom,
                                     T::Rage,
                                     T::Rejuvenation,
                                     T::GetSomeFez,
                                     T::Carnivore,
                                     T::Gambler,
                                     T::ConsiderateConsumer,
                                     T::Antidote,
                                     T::CreateManaPotions,
                                     T::GoodShot,
                                     T::MasterThief,
                                     T::StrongArmor};

// Relies on the kinds being numbered from 1 to kSkillKinds without gaps. A new kind needs the next
// number, a raised kSkillKinds and a row at the matching place in the table.
bool IsSkillType(SkillType t) {
    return t > SkillType::None && static_cast<int>(t) <= kSkillKinds;
}

}  // namespace

// The table is a vector filled during static initialization, so code that runs in another file's
// static initializer may find it still empty. It is const afterwards, which keeps references and
// pointers to its rows valid for the rest of the program.
const std::vector<SkillRow>& AllRows() {
    return kSkillRows;
}

// Finds the row by position instead of searching: Alchemy, numbered 1, is at index 0 and
// MartialArts, numbered 55, at index 54. A row inserted out of SkillType order would hand the
// wrong constants to the kinds after it. The range test comes first because None would otherwise
// turn into index -1, wrapped to a huge unsigned number.
const SkillRow* RowOf(SkillType type) {
    if (!IsSkillType(type)) return nullptr;
    return &kSkillRows[static_cast<size_t>(type) - 1];
}

// --- iSkill -------------------------------------------------------------------------------

iSkill::iSkill(const SkillRow& row) : row_(&row) {
    // These four values are copied because they belong to the object from here on: raises lower
    // the cooldown, and loading a save may overwrite all of them. The remaining constants are read
    // through row_, so the row must outlive the skill. Rows of the static table do.
    skillType = row.type;
    cooldown = row.cooldown;
    LevelRequired = row.levelRequired;
    MaximumLevel = row.maximumLevel;
}

// Builds the key on the first call and keeps it in a mutable member, so this const method writes
// to the object once. The returned reference points at that member and is valid no longer than the
// skill itself.
const std::string& iSkill::GetNameForSavefile() const {
    if (savefilename_.empty()) savefilename_ = TypeKeys::Of("Skill." + std::string(row_->name));
    return savefilename_;
}

// With a null `u`, kinds of UnlockKind::Always still count as unlocked and the others as locked.
// The answer alone does not keep a skill off the offer: CanBeIncreased asks for it when the row
// sets offerNeedsUnlock, which the rows of PoisonedWeapon and Banish leave false.
bool iSkill::HasBeenUnlocked(Unlockables* u) const {
    switch (row_->unlockKind) {
        case UnlockKind::Always:
            return true;
        case UnlockKind::Feature:
            return u && u->hasUnlocked(row_->unlock);
        case UnlockKind::Class:
            return u && u->hasUnlockedClass(row_->unlock);
        case UnlockKind::MageWithRaisers:
            // Both parts are required: the Mage class, and at least one of the two enemy kinds.
            // Owning just the class, or just the enemies, is not enough.
            return u && u->hasUnlockedClass(Classes::MonsterClassFactory::CLASS_MAGE) &&
                   (u->hasUnlocked(EnemyType::Necromancer) || u->hasUnlocked(EnemyType::Summoner));
    }
    // Reached when unlockKind holds a value outside the enumeration; such a row counts as locked.
    return false;
}

// Empty on purpose of the design that callers can pass over a mixed list: an active skill inherits
// this and contributes nothing, while PassiveSkill overrides it.
void iSkill::ApplyEffect(SkillEffect&) const {}

// Tests run from the outside in: the lasting unlock, then the row's special condition, then the
// room left for another level. Neither LevelRequired nor the supported classes are looked at here,
// so a caller that cares about them has to test them separately.
bool iSkill::CanBeIncreased(const SkillContext& c) const {
    if (row_->offerNeedsUnlock && !HasBeenUnlocked(c.unlockables)) return false;
    // A context without the hasLearned callback behaves as if nothing were learned. GoodShot is
    // then refused, because it needs VolleyOfArrows, while Drunkard and ConsiderateConsumer pass
    // their conditions, because each is barred by the other being learned.
    auto learned = [&c](SkillType t) { return c.hasLearned && c.hasLearned(t); };
    switch (row_->condition) {
        case OfferCondition::None:
            break;
        case OfferCondition::NoDrunkardLearned:
            if (learned(SkillType::Drunkard)) return false;
            break;
        case OfferCondition::NoConsiderateConsumerLearned:
            if (learned(SkillType::ConsiderateConsumer)) return false;
            break;
        case OfferCondition::VolleyOfArrowsLearned:
            if (!learned(SkillType::VolleyOfArrows)) return false;
            break;
        case OfferCondition::ArmorDurabilityBelowCap:
            // The 0.05 is the same step that the ArmorDurability row adds per level, so the two
            // must change together. A raise that would overshoot is refused whole: with 0.97 of a
            // maximum of 1, the sum 1.02 is too high and the last 0.03 is not offered.
            if (c.armorDurability + 0.05f > c.maximumArmorDurability) return false;
            break;
        case OfferCondition::PoisonResistanceBelowCap:
            if (c.poisonResistance + 0.05f > 1.0f) return false;
            break;
    }
    // A maximum of 1 or more settles the matter without looking at the cooldown, so it has to come
    // before the next test. Flight has maximum 1 and cooldown 0; the test for 4 would refuse it
    // even at level 0.
    if (MaximumLevel >= 1) return level < MaximumLevel;
    // Here the falling cooldown is what ends the raises. A skill starting at 10 with no reduction
    // loses 1 per raise and is refused once it reaches 3, after seven levels; with a reduction of
    // 2 it stops after five. Passive kinds without a maximum skip this and can be raised without
    // limit.
    if (IsActive()) return cooldown - cooldownReduction >= 4;
    return true;
}

void iSkill::IncreaseLevel() {
    // Picking the Fez only pays out: the skill stays unlearned and stays on offer.
    if (FezPerRaise() > 0) return;
    // `effective` is the cooldown after the reduction, and it is lowered along with `cooldown` so
    // the comparison below sees the new value. With cooldown 10 and reduction 2 it goes from 8 to
    // 7 while the stored cooldown becomes 9. Below 4 the level still rises but the cooldown stays,
    // which is also how passive kinds with cooldown 0 pass through.
    int effective = cooldown - cooldownReduction;
    if (effective >= 4) {
        --cooldown;
        --effective;
    }
    // A wait already running is cut to the new length, so a raise helps at once. If 8 turns
    // remained and the effective cooldown is now 7, the wait becomes 7; a shorter wait is left as
    // it is.
    if (effective < cooldownRemaining) cooldownRemaining = effective;
    ++level;
}

// IncreaseLevel uses a positive result as its signal to leave the level alone, so giving another
// kind a payout here would also stop that kind from gaining levels.
int iSkill::FezPerRaise() const {
    return skillType == SkillType::GetSomeFez ? kFezPerPick : 0;
}

// With 3 remaining and an amount of 5 the result is 0, not -2. A skill that is already ready is
// left untouched.
void iSkill::ReduceCooldown(int amount) {
    if (cooldownRemaining > 0) cooldownRemaining = std::max(0, cooldownRemaining - amount);
}

// The second parameter has no name because the base records nothing; ActiveSkill's override does
// the recording. The level is not tested here either, so a skill at level 0 can pass.
bool iSkill::CanBeActivated(bool wantToTrigger, bool, const SkillContext& c) {
    if (cooldownRemaining > 0) return false;
    if (!c.stateIsNone) return false;
    if (c.waveCompletedShowing) return false;
    // A mere query ends here with true, before the frozen test. Frozen skills therefore still
    // answer as ready, and the icon shakes just for a real attempt that passed the earlier checks.
    if (!wantToTrigger) return true;
    if (c.skillsFrozen) {
        if (c.shakeSkillsFrozen) c.shakeSkillsFrozen();
        return false;
    }
    return true;
}

namespace {
bool IsKnownSkillType(SkillType t) {
    return IsSkillType(t);
}
// One list serves both writing and reading, which keeps the two in step; `auto& s` lets it take a
// const skill when saving and a mutable one when loading. The strings are the keys of the save
// text, so renaming one loses that value from existing saves. Level and cooldown carry a range
// test of 0 to 1000, and the kind must be a known number.
constexpr auto kBaseFields = [](auto& s, auto&& field) {
    field("LevelRequired", s.LevelRequired);
    field("MaximumLevel", s.MaximumLevel);
    field("cooldownReduction", s.cooldownReduction);
    field("skillType", s.skillType, IsKnownSkillType);
    field("level", s.level, [](int l) { return l >= 0 && l <= 1000; });
    field("cooldownRemaining", s.cooldownRemaining);
    field("cooldown", s.cooldown, [](int c) { return c >= 0 && c <= 1000; });
};
// Starts with the base list so that the shared fields come first in the text, followed by those
// that exist in ActiveSkill alone.
constexpr auto kActiveFields = [](auto& s, auto&& field) {
    kBaseFields(s, field);
    field("LastWaveActivated", s.LastWaveActivated);
    field("CanOnlyBeActivatedOncePerWave", s.CanOnlyBeActivatedOncePerWave);
    field("TurnActivated", s.TurnActivated);
    field("LastItemSlotID", s.LastItemSlotID);
};

// Shared by both FromSaveString versions; Self is the static type whose members the list names.
// Text that does not parse, or parses to something other than an object, returns false before any
// field is touched. Values that are read replace those copied from the row, so a later change to a
// table cooldown does not reach a skill whose saved text carries its own.
template <class Self, class List>
bool ReadSkill(Self& self, const std::string& text, List list) {
    auto j = eng::json::Parse<eng::json::OrderedJson>(text);
    if (!j || !j->is_object()) return false;
    saved::ReadFields(*j, self, list);
    // The kind is the class's own: a text naming another kind does not turn this object.
    self.skillType = self.row().type;
    return true;
}
}  // namespace

// Passive skills use this version unchanged, since they have no fields beyond the base.
std::string iSkill::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(*this, kBaseFields));
}

bool iSkill::FromSaveString(const std::string& text) {
    return ReadSkill(*this, text, kBaseFields);
}

// --- ActiveSkill --------------------------------------------------------------------------

bool ActiveSkill::CanBeActivated(bool wantToTrigger, bool setActivationTime,
                                 const SkillContext& c) {
    // The shared checks go first, and passing false here makes no difference because the base
    // ignores that argument. LastWaveActivated starts at -1, so a fresh skill is not taken for one
    // already used in wave 1.
    if (!iSkill::CanBeActivated(wantToTrigger, false, c)) return false;
    if (CanOnlyBeActivatedOncePerWave && LastWaveActivated == c.currentWave) return false;
    // Checked before the wave is recorded: a barred flight does not use up the wave's one.
    if (skillType == SkillType::Flight && c.flightBarred && c.flightBarred(wantToTrigger))
        return false;
    // Recording needs both flags: a query must leave the wave unused, and so must a trial run such
    // as the first check in ActivateSkill.
    if (wantToTrigger && setActivationTime) {
        LastWaveActivated = c.currentWave;
        TurnActivated = c.turn;
    }
    return true;
}

// An unlearned skill or a context without an `activate` callback is turned away first.
// CanBeActivated does not cover either case, so going through this method matters.
bool ActiveSkill::ActivateSkill(const SkillContext& c) {
    if (level <= 0 || !c.activate) return false;
    // Check first without recording, so a failed precondition costs nothing.
    if (!CanBeActivated(true, false, c)) return false;
    // The effect runs while the skill is still unrecorded. If the callback answers false, neither
    // the wave nor the cooldown has been changed and the player can try again.
    if (!c.activate(*this)) return false;
    // Runs the checks a second time, now with recording on. It has to come before the cooldown is
    // set, since a positive cooldownRemaining would make the check fail and the wave would go
    // unrecorded. For Flight this also calls flightBarred again, after the effect has started.
    if (CanOnlyBeActivatedOncePerWave) CanBeActivated(true, true, c);
    // The clamp covers a reduction larger than the cooldown. With cooldown 7 and reduction 2 the
    // wait is 5; with cooldown 0 the skill is ready again at once unless the rule of one use per
    // wave holds it back.
    cooldownRemaining = std::max(0, cooldown - cooldownReduction);
    return true;
}

std::string ActiveSkill::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(*this, kActiveFields));
}

bool ActiveSkill::FromSaveString(const std::string& text) {
    return ReadSkill(*this, text, kActiveFields);
}

// --- PassiveSkill -------------------------------------------------------------------------

void PassiveSkill::ApplyEffect(SkillEffect& effect) const {
    // The row's function gets the whole level in one call: Gambler at level 3 adds 5 * 3 = 15 to
    // ExtraDiamondChance. Numbers are added and flags are or-ed, so several skills can share one
    // SkillEffect, but applying the same skill twice counts its numbers twice. Rows with a null
    // function, such as Pickpocketing, add nothing here.
    if (level > 0 && row_->apply) row_->apply(effect, level);
}

// --- factory ------------------------------------------------------------------------------

namespace {
// The flag for one use per wave is set here because the inherited constructor fills in just the
// base fields. An ActiveSkill built directly from a row would keep the default false and could be
// used repeatedly in one wave.
std::unique_ptr<iSkill> Make(const SkillRow& row) {
    if (!row.active) return std::make_unique<PassiveSkill>(row);
    auto skill = std::make_unique<ActiveSkill>(row);
    skill->CanOnlyBeActivatedOncePerWave = row.oncePerWave;
    return skill;
}
}  // namespace

// Returns a separate object per call, owned by the caller; objects of the same kind share nothing
// but the constant row.
std::unique_ptr<iSkill> GetSkill(SkillType type) {
    const SkillRow* row = RowOf(type);
    return row ? Make(*row) : nullptr;
}

// Searches the table from the start and compares case as well, so "bomb" does not find "Bomb".
std::unique_ptr<iSkill> GetSkill(std::string_view className) {
    for (const auto& row : kSkillRows)
        if (row.name == className) return Make(row);
    return nullptr;
}

// Appends without clearing, so a second call on the same vector would add the list again. The
// order is that of kGruskOrder, not of SkillType: Bomb comes first although its number is 6.
// PotionOfStrength and Shrink have rows but are in neither step, so they are obtained through
// GetSkill instead.
void InitSkills(std::vector<std::unique_ptr<iSkill>>& skills, bool includeEvenLocked) {
    for (SkillType t : kGruskOrder) skills.push_back(GetSkill(t));
    if (includeEvenLocked) skills.push_back(GetSkill(SkillType::MartialArts));
}

}  // namespace grusk::Skill
