// The Grusk: the one player character of a Vigrun. Holds the current, maximum and base
// stats, gold, loot, experience and level, the six equipment slots, the summed skill
// effects, the status effects, the resistances and the class, and answers every value the
// turn flow asks of it (damage per sword tile, armour per shield, health per potion, ...).
// Damage taken and the thresholds of the levels belong to `GameManager`.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemEnums.h"
#include "core/MonsterClass.h"
#include "core/Resistance.h"
#include "core/StatusEffectType.h"
#include "items/Item.h"
#include "items/LootManager.h"
#include "player/GruskStartingStats.h"
#include "player/Skill.h"
#include "player/SkillEffect.h"
#include "player/StatusEffect.h"
#include "player/iMonsterClass.h"

namespace eng {
class Prefs;
class Random;
}  // namespace eng

namespace grusk {

struct WaveBonus;
class EventSink;

struct ResistanceValue {
    Resistance type;
    float percentage = 0;
};

class Monster final {
  public:
    static constexpr int kSlotCount = 6;
    static constexpr int kSlotHelmet = 0, kSlotArmor = 1, kSlotWeapon = 2, kSlotShield = 3,
                         kSlotShoes = 4, kSlotPet = 5;

    /// The cached sums over the equipped items.
    struct ItemEffects {
        int SpeedBonus = 0, HackingBonus = 0, SlashingBonus = 0, BlockProjectilesChance = 0,
            DisruptChance = 0, ArmorPiercing = 0;
        void Recalculate(const Monster& monster);
    };

    Monster();
    ~Monster();
    Monster(const Monster&) = delete;
    Monster& operator=(const Monster&) = delete;

    // --- stats (see GruskStartingStats for the starting values) ----------------------------
    int Health_ACT = GruskStartingStats::Health;
    int Health_BASE_MAX = GruskStartingStats::Health;
    int Health_MAX = GruskStartingStats::Health;
    int XP = 0;
    int Damage_BASE = GruskStartingStats::Damage;
    int Damage_ACT = GruskStartingStats::Damage;
    int Armor_BASE = GruskStartingStats::Armor;
    int Armor_MAX = GruskStartingStats::Armor;
    int Armor_ACT = GruskStartingStats::Armor;
    int Level = 1;
    int Gold = 0;
    int NumberOfConsumableHealthPotions = 0;
    int NumberOfConsumableExplosives = 0;
    float ArmorDurability = GruskStartingStats::ArmorDurability;
    float ArmorEfficiency = 1;
    float PotionEfficiency = GruskStartingStats::PotionEfficiency;
    float PotionBonusChance = 0.1f;
    float GoldBonusChance = 0.1f;
    float ArmorBonusChance = 0.1f;
    int CaveWeaponDamageBonus = 0;
    int EventWeaponDamageBonus = 0;
    int TotalGold = 0;
    int TotalLoot = 0;
    int Kills = 0;
    int LootValue = 0;
    float ExtraGoldPercentage = 0;
    float ExtraXPPercentage = 0;
    float ExtraLootPercentage = 0;
    int ExtraEmergencyPotionPotency = 0;
    float ExtraCaveSpellDamagePercent = 0;
    int AdditionalMagicMissiles = 0;
    bool ArrowsArePoisonous = false;
    int GoldMultiplier = 1;
    int LootMultiplier = 1;
    MonsterClass MonsterClassID = MonsterClass::Newbie;
    int DeathWalkerActivatedInTurn = -1;
    int Respeccing = 0;
    int MinimumNumberOfPotionsCollectedForEmergencyPotion = 8;

    /// The six slots, indexed Helmet 0, Armor 1, Weapon 2, Shield 3, Shoes 4, Pet 5.
    std::array<std::unique_ptr<Item>, kSlotCount> items;

    // --- collaborators, set by the scene (may stay null in tests) ---------------------------
    /// The run's wave modifiers (max health, potion potency, cursed, blessed, surprised).
    const WaveBonus* waveBonus = nullptr;
    /// Where the choices made before the Vigrun are kept (the armour family); may be null.
    const eng::Prefs* prefs = nullptr;
    /// Where the Grusk reports what the player should hear and read (a drunk emergency
    /// potion, an achievement).
    EventSink* events = nullptr;
    /// The run, for what the status effects do to the Grusk (damage, cause of death, the
    /// wave); may be null.
    StatusEffectHost* run = nullptr;

    // --- class ------------------------------------------------------------------------------
    /// Makes the class object of `id` (Newbie for an id without a class).
    void SetClass(MonsterClass id);
    /// Uses that class object (a class with rules of its own); null keeps the current one.
    void SetClass(std::unique_ptr<Classes::iMonsterClass> cls);
    const Classes::iMonsterClass& GetClass() const { return *monsterClass_; }

    // --- skills -----------------------------------------------------------------------------
    static constexpr int kActiveSlots = 4;
    /// Every skill object, learned or not, in the fixed order of `Skill::InitSkills`.
    std::vector<std::unique_ptr<Skill::iSkill>> skills;
    /// The active skill in each HUD slot 0 to 3, or null.
    std::array<Skill::ActiveSkill*, kActiveSlots> cachedActiveSkills{};

    const Skill::SkillEffect& GetSkillEffect() const { return skillEffect_; }
    /// Replaces the summed skill effects (the skill framework rebuilds them).
    void SetSkillEffect(const Skill::SkillEffect& e) { skillEffect_ = e; }
    bool HasDeathWalker() const { return skillEffect_.HasDeathWalker; }
    bool HasSuperchargedHealth() const { return skillEffect_.HasSuperchargedHealth; }
    /// Berserk learned and health below a tenth of the maximum (or forced by the effects).
    bool BerserkIsActive() const;
    /// A fresh list of every skill at level 0, then the summed effects.
    void InitSkillList();
    /// Raises the first skill of that class name (ignoring case); null when none matched.
    /// Effects and slots are rebuilt either way.
    Skill::iSkill* IncreaseSkill(std::string_view className);
    void RecalculateSkillEffects();
    /// Rebuilds the four HUD slots: a learned active skill keeps its slot when it is free,
    /// the others fill the first free ones; a fifth waits without a slot.
    void UpdateCachedSkills();
    /// Every level back to 0 and every slot free (cooldowns stay).
    void ResetSkills();
    /// The per-turn step: every cooldown drops by one, and the items' reduction is copied.
    void ReduceCooldowns();
    Skill::ActiveSkill* GetNthActiveSkill(int idx) const;
    int NumberOfActiveSkills() const;
    /// The Grusk's level-up: class gains (not while respeccing), hooks, effects, slots, maxima.
    /// True when Rejuvenation healed the Grusk (the owner plays the healing sound).
    bool LevelUp();
    /// The skills a level-up may offer, in list order.
    std::vector<Skill::iSkill*> GetSkillsReadyForLevelup(const Skill::SkillContext& context) const;
    bool HasSkill(Skill::SkillType type) const;
    /// A learned skill of that class name (ignoring case).
    bool HasSkill(std::string_view className) const;
    Skill::iSkill* FindSkill(Skill::SkillType type) const;
    /// The context the skill rules need that the Grusk itself can give.
    Skill::SkillContext MakeSkillContext() const;

    // --- save line (line 38 of the run save) -------------------------------------------------
    /// `<record>#<skills>#<equipped items>#<possible items>#<status effects>`.
    std::string ToSaveString() const;
    /// Restores the Grusk from a save line. Everything is checked before anything changes:
    /// on false (with `error` set) the Grusk is as it was.
    bool ReadSaveString(std::string_view line, std::string& error);

    // --- status effects ---------------------------------------------------------------------
    /// Appends the effect (a second one of a kind acts beside the first) and reports the
    /// gained-effect line.
    void AddStatusEffect(std::unique_ptr<StatusEffect> effect);
    /// A new effect of that type, bound to this Grusk (nothing for WaveStatusEffect).
    void AddStatusEffect(StatusEffectType type);
    /// A living effect of that kind is on the Grusk.
    bool HasStatusEffect(StatusEffectType type) const;
    /// Stops every living effect of that kind; they leave the list at the next cycle.
    void RemoveStatusEffects(StatusEffectType type);
    /// The once-per-turn step: the effects that were there when it began cycle in order
    /// (one added meanwhile waits for the next turn), then the dead ones leave.
    void CycleStatusEffects();
    /// The chain attacked enemies.
    void AttackedEnemies();
    /// Passes a potion heal through every effect in order; returns what is left of it.
    int DrankPotions(int healedBy);
    const std::vector<std::unique_ptr<StatusEffect>>& statusEffects() const {
        return statusEffects_;
    }
    const std::vector<std::unique_ptr<StatusEffect>>& GetStatusEffects() const {
        return statusEffects_;
    }
    /// The status-effect section of the Grusk's save line: "<type key>~<JSON>*" for every
    /// living effect, in list order.
    std::string StatusEffectsToSaveText() const;
    /// Replaces the effects by those of such a section. Entries without exactly two parts
    /// are skipped; a key that names no effect, or JSON that is no object, throws
    /// std::runtime_error (the reader of the run save then starts a new Vigrun).
    void StatusEffectsFromSaveText(const std::string& section);

    // --- equipment --------------------------------------------------------------------------
    /// The slot index of an item type; -1 outside the six types.
    static int SlotOf(ItemType type);
    /// The item in the slot of that type; null for an empty slot.
    Item* GetItem(ItemType itemType) const;
    /// Puts the item into its slot (replacing what was there), then recomputes the cache.
    void AddItem(std::unique_ptr<Item> item);
    /// Puts one of the possible items into its slot; it leaves the possible items.
    void AddItem(Item* possibleItem);
    /// Takes the first item with that identifier name off into the possible items and
    /// returns it (reset to level 1); null when no equipped item has it.
    Item* RemoveItemWithIdentifier(const std::string& identifier);
    ItemSets HasFullyEquippedSet() const;
    void RecalculateItemEffects() { itemEffects_.Recalculate(*this); }
    bool HasItemBonus(ItemBonusType bonusType) const;
    /// The sum of that kind's `Value` over the equipped items.
    int GetItemBonusLevel(ItemBonusType bonusType) const;
    /// The Grusk's numbers that the shop's caps compare against, in that wave.
    ShopRuleContext ShopRules(int wave) const;
    /// The Grusk's numbers that the loot bag's rows compare against, in that wave.
    LootRuleContext LootRules(int wave) const;
    bool IsProtectedFromThorns() const;
    const std::vector<std::unique_ptr<Item>>& possibleItems() const { return possibleItems_; }
    /// The first possible item whose first sprite name is that text (a stored shop offer).
    Item* GetPossibleItem(const std::string& firstSpriteName) const;
    /// A possible item of that type, each with equal weight; it stays in the list.
    Item* GetRandomItemFromPossibleItemList(ItemType itemType, eng::Random& random) const;

    // --- sums over the equipped items -------------------------------------------------------
    /// `start` plus the stat of each equipped item, slot 0 to 5, added in that order in
    /// float; a whole number unless `IsFloatStat(stat)`.
    float SumOfItems(ItemStat stat, float start = 0) const;
    /// 1 + the items' `NumberOfConsumablesThatItCanHold`: the carrying limit of each kind.
    int GetMaximumNumberOfConsumables() const;
    /// Gold per coin tile: 20 + the items' `GoldBonus`.
    int GetGoldTileEfficiency() const;
    /// The items' `PoisonDamage` + the skills'.
    int GetPoisonDamage() const;
    /// trunc(cave spell damage in per cent + the items' `ExtraSpellDamage`).
    int GetExtraSpellDamage() const;
    /// Armour per shield tile: the items' `AdditionalArmorGain` + trunc(base + skills).
    int GetArmorTileEfficiency() const;
    /// 0.05 + the items' `AdditionalCriticalHitChance`.
    float GetCriticalHitChance() const;
    /// 0.5 + the items' `AdditionalCriticalHitDamage`.
    float GetCriticalHitDamageFactor() const;
    /// The items' `SneakAttackBonus` + the skills'; 0 while the wave is a surprise.
    int GetSneakAttackDamageBonus() const;
    /// The chance that a point of armour survives a hit: base + skills + items.
    float GetArmorDurability() const;
    /// The cached sums of `ItemEffects`, recomputed when the equipment changes.
    int GetSpeedBonus() const { return itemEffects_.SpeedBonus; }
    int GetHackingBonus() const { return itemEffects_.HackingBonus; }
    int GetSlashingBonus() const { return itemEffects_.SlashingBonus; }
    int GetBlockProjectilesChance() const { return itemEffects_.BlockProjectilesChance; }
    int GetDisruptChance() const { return itemEffects_.DisruptChance; }
    int GetArmorPiercing() const { return itemEffects_.ArmorPiercing; }

    // --- values of the summed skill effects -------------------------------------------------
    bool CanMatchAfterEnemiesWithGold(int) const { return skillEffect_.CanCollectGoldAfterAttack; }
    bool CanArmorBePierced() const { return !skillEffect_.IgnoreIncomingArmorPiercing; }
    int GetRegenerationValue() const { return skillEffect_.Regeneration; }
    float GetMartialArtsFactor() const { return skillEffect_.MartialArts; }
    float GetBetterAimBonusChance() const { return skillEffect_.BetterAim; }
    int GetAdditionalBaseDamageThroughSkills() const { return skillEffect_.BaseDamageIncrease; }
    int GetAdditionalHealthThroughSkills() const { return skillEffect_.HealthIncrease; }
    int GetXPBonus() const { return skillEffect_.XPBonus; }
    int GetCarnivoreLevel() const { return skillEffect_.Carnivore; }
    int GetRageBonus() const { return skillEffect_.RageBonus; }
    float GetExtraDiamondChance() const { return skillEffect_.ExtraDiamondChance; }
    int GetScavengerLevel() const { return skillEffect_.Scavenger; }

    // --- values with their own rule ---------------------------------------------------------
    /// Damage per sword tile: 3 + class, cave, event and item bonuses; halved while
    /// disarmed, doubled while berserk.
    int GetWeaponTileDamage() const;
    float GetMaximumCritChance() const;
    /// Health per potion tile.
    int GetPotionTileEfficiency() const;
    int GetConsumablePotionHealthValue() const;
    /// 0.5 for the metal armour family (preference "ARMOR", the default), 0.25 for any other.
    float GetMaximumArmorDurability() const;
    float GetChanceForConsumableExplosive(int numberOfCollectedShields) const;
    float GetChanceForConsumableHealthPotion(int numberOfCollectedFlasks) const;
    float GetResistance(Resistance type) const;
    void SetResistance(Resistance type, float value);

    // --- state queries ----------------------------------------------------------------------
    int GetGold() const { return Gold; }
    int GetLootValue() const { return LootValue; }
    bool HasEmergencyPotion() const { return NumberOfConsumableHealthPotions > 0; }
    bool HasFullHealth() const { return Health_ACT >= Health_MAX; }
    bool HasFullArmor() const { return Armor_ACT >= Armor_MAX; }
    bool HasCriticalHealth() const {
        return static_cast<float>(Health_MAX) * 0.1f > static_cast<float>(Health_ACT);
    }
    int GetMissingArmor() const { return Armor_MAX > Armor_ACT ? Armor_MAX - Armor_ACT : 0; }

    // --- changes ----------------------------------------------------------------------------
    /// Returns the gold really added (extra percentage on positive amounts).
    int AddGold(int amount);
    /// Returns what was really added or taken (loot never goes below 0).
    int AddLootValue(int amount);
    int AddXP(int amount);
    /// Heals up to the maximum (twice the maximum with supercharged health).
    void HealBy(int value);
    /// Heals the regeneration value; returns the whole value.
    int Regenerate();
    void ReduceSuperchargedHealth();
    void ReduceSuperchargedArmor();
    void ResetArmor() { Armor_ACT = Armor_MAX; }
    /// Drinks one emergency potion when one is carried and health is not full.
    void DrinkConsumablePotion(float randomValue01);
    void CalculateMaxmiumArmorAndDamage();
    void CalculateResistances();
    /// Ends the slot machine's start bonuses once the first turn is over: their preferences
    /// ("BONUS/LOOT" ... "BONUS/XP") are deleted, the spins are reset to ten and the store is
    /// saved.
    static void ClearBuffMachineBonus(eng::Prefs& prefs);
    /// Makes the list of possible items the given one (set-up).
    void SetPossibleItems(std::vector<std::unique_ptr<Item>> list) {
        possibleItems_ = std::move(list);
    }
    /// Takes an item of that type out of the possible items, each with equal weight; null
    /// when there is none.
    std::unique_ptr<Item> TakeRandomPossibleItem(ItemType type, eng::Random& random);
    /// Gives every equipped and possible item the names of its family's looks in the language
    /// shown (after set-up and after reading a save): an item never goes by its stand-in name.
    void RetranslateItems();

  private:
    std::unique_ptr<Classes::iMonsterClass> monsterClass_;
    Skill::SkillEffect skillEffect_;
    ItemEffects itemEffects_;
    std::vector<std::unique_ptr<Item>> possibleItems_;
    std::vector<std::unique_ptr<StatusEffect>> statusEffects_;
    std::vector<ResistanceValue> resistances_;
};

}  // namespace grusk
