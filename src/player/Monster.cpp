/*
 * Turns the player's equipment, summed skill effects, class, wave modifiers and status effects
 * into the numbers the turn flow asks for. The sums over the equipped items are worked out anew on
 * request, except the fields of `ItemEffects`, which `AddItem` and `RemoveItemWithIdentifier`
 * refresh. `Health_MAX`, `Armor_MAX`, `Damage_ACT` and the resistances are stored results: they
 * follow a change of items, skills or wave only once `CalculateMaxmiumArmorAndDamage` and
 * `CalculateResistances` have run, and the equipment methods don't call these. Items and status
 * effects are owned through `unique_ptr`; an item moves between its slot and `possibleItems_` and
 * is never in both.
 */
#include "player/Monster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Constants.h"
#include "core/WaveBonus.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "items/ItemBonus.h"
#include "player/GameEvents.h"
#include "player/MonsterClassFactory.h"
#include "progression/Achievements.h"

namespace grusk {

namespace {
// Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2. Callers sum first and cut once, so the
// fractions of several items can still add up to a whole point.
int StatTrunc(float v) {
    return static_cast<int>(v);
}
}  // namespace

// Both steps set up what later calls rely on. `monsterClass_` is dereferenced without a null check
// from here on, and `SetResistance` only overwrites rows that exist, so each resistance needs its
// row now.
Monster::Monster() {
    SetClass(MonsterClass::Newbie);
    for (int r = 0; r < kResistanceCount; ++r)
        resistances_.push_back({static_cast<Resistance>(r), 0.0f});
}

Monster::~Monster() = default;

void Monster::SetClass(MonsterClass id) {
    monsterClass_ = Classes::MonsterClassFactory::CreateClass(id);
    if (!monsterClass_)
        monsterClass_ = Classes::MonsterClassFactory::CreateClass(MonsterClass::Newbie);
    // Read back from the object and not from the argument, so that after the fallback the field
    // names the class really in use.
    MonsterClassID = monsterClass_->GetId();
}

void Monster::SetClass(std::unique_ptr<Classes::iMonsterClass> cls) {
    // Keeps the rule that `monsterClass_` is never null once the constructor has run.
    if (!cls) return;
    monsterClass_ = std::move(cls);
    MonsterClassID = monsterClass_->GetId();
}

// --- status effects -----------------------------------------------------------------------

void Monster::AddStatusEffect(std::unique_ptr<StatusEffect> effect) {
    if (!effect) return;
    // Read before the move, because `effect` is null afterwards.
    const std::string_view title = effect->TitleField();
    statusEffects_.push_back(std::move(effect));
    // An effect without a title joins the list silently.
    if (!title.empty())
        Emit(events, ev::LogText{CombatLog::TextType::EnemySkill, "combat_log_gained_status_effect",
                                 title, CombatLog::Color::Red});
}

void Monster::AddStatusEffect(StatusEffectType type) {
    AddStatusEffect(MakeStatusEffect(type, *this));
}

// The test for life matters: a stopped effect stays in the list until `CycleStatusEffects` sweeps
// it out, and must not count until then.
bool Monster::HasStatusEffect(StatusEffectType type) const {
    for (const auto& e : statusEffects_)
        if (e && e->GetStatusEffectType() == type && e->IsAlive()) return true;
    return false;
}

// Stops the effects but leaves them in place. The list therefore keeps its length and order, even
// when this is called while a loop is walking over it.
void Monster::RemoveStatusEffects(StatusEffectType type) {
    for (const auto& e : statusEffects_)
        if (e && e->GetStatusEffectType() == type && e->IsAlive()) e->Stop();
}

void Monster::CycleStatusEffects() {
    // By index and up to the count at the start: an effect may add another (or the damage
    // it deals may), which then waits for the next turn.
    const size_t n = statusEffects_.size();
    // The second bound covers a list that gets shorter during a step. Indexing afresh each time is
    // needed because an added effect can make the vector reallocate, which would invalidate
    // iterators; the effect objects themselves don't move.
    for (size_t i = 0; i < n && i < statusEffects_.size(); ++i)
        if (StatusEffect* e = statusEffects_[i].get()) e->Cycle();
    // Backwards, so that an erase shifts only entries already checked. With entry 1 of 0 to 2
    // dead, entry 2 is tested first, then 1 is erased, then 0 is tested. `i-- > 0` ends the loop
    // without wrapping the unsigned index.
    for (size_t i = statusEffects_.size(); i-- > 0;)
        if (!statusEffects_[i] || !statusEffects_[i]->IsAlive())
            statusEffects_.erase(statusEffects_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Monster::AttackedEnemies() {
    // The count is fixed at the start as in `CycleStatusEffects`, so an effect added by a reaction
    // doesn't react to the same attack. Nothing is swept out here.
    const size_t n = statusEffects_.size();
    for (size_t i = 0; i < n && i < statusEffects_.size(); ++i)
        if (StatusEffect* e = statusEffects_[i].get()) e->Attacked();
}

int Monster::DrankPotions(int healedBy) {
    // Each effect receives what the one before it left, so the list order can change the result.
    for (const auto& e : statusEffects_)
        if (e) healedBy = e->DrankPotions(healedBy);
    return healedBy;
}

std::string Monster::StatusEffectsToSaveText() const {
    std::string out;
    for (const auto& e : statusEffects_) {
        if (!e || !e->IsAlive()) continue;
        out += e->TypeKey();
        out += '~';
        out += e->ToSaveString();
        out += '*';
    }
    return out;
}

// Reads into a local list and replaces the member only at the end, so a throw halfway leaves the
// current effects untouched.
void Monster::StatusEffectsFromSaveText(const std::string& section) {
    std::vector<std::unique_ptr<StatusEffect>> read;
    size_t start = 0;
    // `<=` lets a last entry without a closing `*` be read too. For "a~{}*" (length 5) the first
    // pass takes "a~{}" and sets `start` to 5; the second pass gets an empty entry, which is
    // skipped, and `start` becomes 6.
    while (start <= section.size()) {
        size_t end = section.find('*', start);
        if (end == std::string::npos) end = section.size();
        const std::string entry = section.substr(start, end - start);
        start = end + 1;
        const size_t tilde = entry.find('~');
        if (entry.empty() || tilde == std::string::npos ||
            entry.find('~', tilde + 1) != std::string::npos)
            continue;
        const std::string key = entry.substr(0, tilde);
        std::unique_ptr<StatusEffect> effect = MakeStatusEffect(key);
        if (!effect) throw std::runtime_error("Unknown status effect type key: " + key);
        // The factory call by key takes no owner, so the Grusk is handed over here together with
        // the saved data.
        if (!effect->FromSaveString(entry.substr(tilde + 1), this))
            throw std::runtime_error("Unreadable status effect: " + key);
        read.push_back(std::move(effect));
    }
    statusEffects_ = std::move(read);
}

// --- equipment ----------------------------------------------------------------------------

int Monster::SlotOf(ItemType type) {
    switch (type) {
        case ItemType::Helmet:
            return kSlotHelmet;
        case ItemType::Armor:
            return kSlotArmor;
        case ItemType::Weapon:
            return kSlotWeapon;
        case ItemType::Shield:
            return kSlotShield;
        case ItemType::Shoes:
            return kSlotShoes;
        case ItemType::Pet:
            return kSlotPet;
    }
    // Reached only by a value outside the six types. Callers must test for a negative slot before
    // they index `items`.
    return -1;
}

Item* Monster::GetItem(ItemType itemType) const {
    int slot = SlotOf(itemType);
    return slot < 0 ? nullptr : items[static_cast<size_t>(slot)].get();
}

void Monster::AddItem(std::unique_ptr<Item> item) {
    if (!item) return;
    int slot = SlotOf(item->itemType);
    // The item was passed by value, so one without a slot is destroyed on return.
    if (slot < 0) return;
    // The assignment destroys the item that was in the slot. To keep it among the possible items,
    // take it off with `RemoveItemWithIdentifier` first.
    items[static_cast<size_t>(slot)] = std::move(item);
    RecalculateItemEffects();
}

// The pointer is used only for an address comparison, so one that isn't in the list changes
// nothing.
void Monster::AddItem(Item* possibleItem) {
    auto it = std::find_if(possibleItems_.begin(), possibleItems_.end(),
                           [possibleItem](const auto& p) { return p.get() == possibleItem; });
    if (it == possibleItems_.end()) return;
    // Ownership has to leave the list before the erase, which would otherwise destroy the item.
    std::unique_ptr<Item> item = std::move(*it);
    possibleItems_.erase(it);
    AddItem(std::move(item));
}

Item* Monster::RemoveItemWithIdentifier(const std::string& identifier) {
    for (auto& slot : items) {
        if (slot && ItemIdentifierName(slot->identifier) == identifier) {
            slot->Reset();
            // The move leaves the slot empty, so the recalculation after it no longer counts this
            // item. The returned pointer stays owned by `possibleItems_`.
            possibleItems_.push_back(std::move(slot));
            RecalculateItemEffects();
            return possibleItems_.back().get();
        }
    }
    return nullptr;
}

ItemSets Monster::HasFullyEquippedSet() const {
    const Item* helmet = items[kSlotHelmet].get();
    // The helmet sets the standard for the other slots. Leaving early when it has no set keeps six
    // items without a set from passing as a matching one.
    if (!helmet || helmet->GetSet() == ItemSets::None) return ItemSets::None;
    for (int s = 1; s < kSlotCount; ++s) {
        const Item* it = items[static_cast<size_t>(s)].get();
        if (!it || it->GetSet() != helmet->GetSet()) return ItemSets::None;
    }
    return helmet->GetSet();
}

void Monster::ItemEffects::Recalculate(const Monster& m) {
    // Pairs each cached field with its stat. A new cached bonus needs a field and a row here, or
    // it stays at 0.
    static constexpr std::pair<int ItemEffects::*, ItemStat> kCached[] = {
        {&ItemEffects::SpeedBonus, ItemStat::SpeedBonus},
        {&ItemEffects::HackingBonus, ItemStat::HackingBonus},
        {&ItemEffects::SlashingBonus, ItemStat::SlashingBonus},
        {&ItemEffects::BlockProjectilesChance, ItemStat::BlockProjectilesChance},
        {&ItemEffects::DisruptChance, ItemStat::DistruptChance},
        {&ItemEffects::ArmorPiercing, ItemStat::ArmorPiercing},
    };
    for (const auto& [field, stat] : kCached) this->*field = StatTrunc(m.SumOfItems(stat));
}

// Asks for one single bonus above 0, which differs from the sum in `GetItemBonusLevel`: values of
// 3 and -3 give true here and a level of 0 there.
bool Monster::HasItemBonus(ItemBonusType bonusType) const {
    for (const auto& it : items)
        if (it)
            for (const auto& b : it->bonus)
                if (b.BonusType == bonusType && b.Value > 0) return true;
    return false;
}

int Monster::GetItemBonusLevel(ItemBonusType bonusType) const {
    int sum = 0;
    for (const auto& it : items)
        if (it)
            for (const auto& b : it->bonus)
                if (b.BonusType == bonusType) sum += b.Value;
    return sum;
}

// The values are copied at the time of the call, so later changes to the Grusk need a new context.
ShopRuleContext Monster::ShopRules(int wave) const {
    ShopRuleContext c;
    c.wave = wave;
    c.goldTileEfficiency = GetGoldTileEfficiency();
    c.armorTileEfficiency = GetArmorTileEfficiency();
    c.armorDurability = GetArmorDurability();
    c.maximumArmorDurability = GetMaximumArmorDurability();
    c.fearResistance = GetResistance(Resistance::Fear);
    c.bleedResistance = GetResistance(Resistance::Bleed);
    c.criticalHitChance = GetCriticalHitChance();
    c.maximumCritChance = GetMaximumCritChance();
    return c;
}

LootRuleContext Monster::LootRules(int wave) const {
    LootRuleContext c;
    // Captures `this`, so the context must not outlive the Grusk. The class is looked up when the
    // function is called, whereas the other fields are fixed now.
    c.classAccepts = [this](LootBonusType t) { return GetClass().CanUseLootBonus(t); };
    c.wave = wave;
    c.level = Level;
    c.goldTileEfficiency = GetGoldTileEfficiency();
    c.stunChance = SumOfItems(ItemStat::StunChance);
    c.deflectChance = SumOfItems(ItemStat::DeflectChance);
    c.poisonResistance = GetResistance(Resistance::Poison);
    c.bleedResistance = GetResistance(Resistance::Bleed);
    c.cooldownReduction = static_cast<int>(SumOfItems(ItemStat::CooldownReduction));
    c.protectedFromThorns = IsProtectedFromThorns();
    c.maximumNumberOfConsumables = GetMaximumNumberOfConsumables();
    c.blockProjectilesChance = GetBlockProjectilesChance();
    c.disruptChance = GetDisruptChance();
    return c;
}

Item* Monster::GetPossibleItem(const std::string& firstSpriteName) const {
    for (const auto& it : possibleItems_)
        if (it && !it->spriteNames.empty() && it->spriteNames.front() == firstSpriteName)
            return it.get();
    return nullptr;
}

// Gathers the matching indices first, so that one draw is enough. The returned item still belongs
// to the list.
Item* Monster::GetRandomItemFromPossibleItemList(ItemType itemType, eng::Random& random) const {
    std::vector<size_t> indices;
    for (size_t i = 0; i < possibleItems_.size(); ++i)
        if (possibleItems_[i] && possibleItems_[i]->itemType == itemType) indices.push_back(i);
    // Leaves before the draw, so a type without items uses up no random number.
    if (indices.empty()) return nullptr;
    return possibleItems_[random.Pick(indices)].get();
}

bool Monster::IsProtectedFromThorns() const {
    for (const auto& it : items)
        if (it && it->HasLootBonus(LootBonusType::IgnoreThorns)) return true;
    return false;
}

// --- sums ---------------------------------------------------------------------------------

float Monster::SumOfItems(ItemStat stat, float start) const {
    float sum = start;
    for (const auto& it : items)
        if (it) sum += it->Stat(stat);
    return sum;
}

int Monster::GetMaximumNumberOfConsumables() const {
    return 1 + StatTrunc(SumOfItems(ItemStat::NumberOfConsumablesThatItCanHold));
}
int Monster::GetGoldTileEfficiency() const {
    return 20 + StatTrunc(SumOfItems(ItemStat::GoldBonus));
}
int Monster::GetPoisonDamage() const {
    return StatTrunc(SumOfItems(ItemStat::PoisonDamage)) + skillEffect_.PoisonDamage;
}
int Monster::GetExtraSpellDamage() const {
    // Both parts are added before the cut: a cave bonus of 0.125 gives 12.5, and with 0.5 from
    // items the result is 13, not 12.
    return StatTrunc(ExtraCaveSpellDamagePercent * 100.0f + SumOfItems(ItemStat::ExtraSpellDamage));
}
int Monster::GetArmorTileEfficiency() const {
    // The two parts are cut separately here: 2 from items and an `ArmorEfficiency` of 1.5 without
    // skills give 2 + 1 = 3.
    return StatTrunc(SumOfItems(ItemStat::AdditionalArmorGain)) +
           StatTrunc(ArmorEfficiency + skillEffect_.ArmorTileEfficiencyIncrease);
}
float Monster::GetCriticalHitChance() const {
    return SumOfItems(ItemStat::AdditionalCriticalHitChance, 0.05f);
}
float Monster::GetCriticalHitDamageFactor() const {
    return SumOfItems(ItemStat::AdditionalCriticalHitDamage, 0.5f);
}
int Monster::GetSneakAttackDamageBonus() const {
    if (waveBonus && waveBonus->surprised) return 0;
    return StatTrunc(SumOfItems(ItemStat::SneakAttackBonus)) + skillEffect_.SneakAttackBonus;
}
float Monster::GetArmorDurability() const {
    return SumOfItems(ItemStat::ArmorDurabilityBonus) +
           (ArmorDurability + skillEffect_.ArmorDurabilityIncrease);
}

// --- values with their own rule -----------------------------------------------------------

int Monster::GetWeaponTileDamage() const {
    int d = 3 + monsterClass_->GetAdditionalSwordTileDamage() + CaveWeaponDamageBonus +
            EventWeaponDamageBonus;
    d += StatTrunc(SumOfItems(ItemStat::WeaponBonus));
    // Halving comes before doubling, so an odd value loses a point when both apply: 7 becomes 3,
    // then 6.
    if (HasStatusEffect(StatusEffectType::Disarmed)) d /= 2;
    if (BerserkIsActive()) d *= 2;
    return d;
}

float Monster::GetMaximumCritChance() const {
    // The weapon kinds raise the cap and don't add up: 0.6 for a pointy weapon, 0.55 for a ranged
    // or long one, otherwise 0.5.
    float cap = 0.5f;
    for (const auto& it : items) {
        if (!it || it->category != ItemCategory::Weapon) continue;
        if (it->subcategory == ItemSubCategory::Pointy) cap = std::max(cap, 0.6f);
        if (it->subcategory == ItemSubCategory::Ranged || it->subcategory == ItemSubCategory::Long)
            cap = std::max(cap, 0.55f);
    }
    return cap;
}

int Monster::GetPotionTileEfficiency() const {
    int potency = waveBonus ? waveBonus->potion_potency : 0;
    return StatTrunc(PotionEfficiency + skillEffect_.PotionTileEfficiencyIncrease +
                     static_cast<float>(potency));
}

int Monster::GetConsumablePotionHealthValue() const {
    int e = GetPotionTileEfficiency();
    // Ten potion tiles' worth plus the flat extra, then raised by the items' percentage. With an
    // efficiency of 5, an extra of 3 and 20 per cent: 3 + 50 = 53, times 1.2 is 63.6, cut to 63.
    int b = ExtraEmergencyPotionPotency + StatTrunc(static_cast<float>(e) * 10.0f);
    return StatTrunc((SumOfItems(ItemStat::ConsumableExtraPotency) / 100.0f + 1.0f) *
                     static_cast<float>(b));
}

float Monster::GetMaximumArmorDurability() const {
    // The armour family chosen before the Vigrun: metal wears slower than a magician's robe.
    return (prefs ? prefs->GetString("ARMOR", "METAL") : std::string("METAL")) == "METAL" ? 0.5f
                                                                                          : 0.25f;
}

namespace {
// The chance is the square of the collected share of the board, so twice the tiles give four times
// the chance. On a board of 36 tiles, 9 collected ones would give 0.25 * 0.25 = 0.0625, halved to
// 0.03125 when cursed. The casts to float keep the share from becoming an integer division.
float ConsumableChance(int n, int minimum, const WaveBonus* wb) {
    if (n < minimum) return 0;
    float c = static_cast<float>(Constants::Rows * Constants::Columns);
    float x = (static_cast<float>(n) / c) * (static_cast<float>(n) / c);
    if (wb && wb->cursed) x *= 0.5f;
    if (wb && wb->blessed) x *= 1.2f;
    return x;
}
}  // namespace

float Monster::GetChanceForConsumableExplosive(int n) const {
    if (NumberOfConsumableExplosives >= GetMaximumNumberOfConsumables()) return 0;
    // Explosives share the minimum named after the potions, so changing that field shifts both
    // chances.
    return ConsumableChance(n, MinimumNumberOfPotionsCollectedForEmergencyPotion, waveBonus);
}

float Monster::GetChanceForConsumableHealthPotion(int n) const {
    if (NumberOfConsumableHealthPotions >= GetMaximumNumberOfConsumables()) return 0;
    // A spare potion can be won only at full health; while the Grusk is wounded the chance is 0.
    if (Health_ACT < Health_MAX) return 0;
    float x = ConsumableChance(n, MinimumNumberOfPotionsCollectedForEmergencyPotion, waveBonus);
    if (HasItemBonus(ItemBonusType::IncreaseConsumableChance)) x *= 2.0f;
    return x;
}

float Monster::GetResistance(Resistance type) const {
    for (const auto& r : resistances_)
        if (r.type == type) return r.percentage;
    return 0;
}

// Overwrites an existing row and never adds one; an unknown type is logged and otherwise ignored.
void Monster::SetResistance(Resistance type, float value) {
    for (auto& r : resistances_)
        if (r.type == type) {
            r.percentage = value;
            return;
        }
    // Indexed by the enum's number, so the order of the names has to follow the enum. A number
    // beyond the list is printed as it is.
    static constexpr const char* kNames[] = {"Fear", "Bleed", "Poison"};
    auto i = static_cast<size_t>(type);
    std::string name = i < std::size(kNames) ? kNames[i] : std::to_string(static_cast<int>(type));
    eng::Log::Error("SetResistance(" + name + ", " + std::to_string(value) +
                    "): couldn't find resistance!");
}

// --- changes ------------------------------------------------------------------------------

int Monster::AddGold(int amount) {
    if (amount > 0) {
        // The extra is cut to whole gold: 15 at 0.1 gives 1.5, so 16 are added.
        amount += StatTrunc(ExtraGoldPercentage * static_cast<float>(amount));
        Gold += amount;
        // Tested again because a negative percentage can bring the amount down to 0 or below.
        // `TotalGold` counts income only, so spending leaves it alone.
        if (amount > 0) TotalGold += amount;
    } else {
        Gold += amount;
    }
    return amount;
}

int Monster::AddLootValue(int amount) {
    int before = LootValue;
    LootValue += amount;
    if (amount > 0) TotalLoot += amount;
    if (LootValue < 0) {
        LootValue = 0;
        // Reports what could really be taken: with 5 in the bag and -8 asked, the value is set to
        // 0 and -5 is returned.
        return -before;
    }
    return amount;
}

int Monster::AddXP(int amount) {
    // The extra applies to gains only; a loss passes through unchanged.
    if (amount > 0) amount += StatTrunc(ExtraXPPercentage * static_cast<float>(amount));
    XP += amount;
    return amount;
}

void Monster::HealBy(int value) {
    Health_ACT += value;
    // The limit depends on the skill. With a maximum of 20, healing 10 at 35 gives 40 when
    // supercharged; without the skill anything above 20 falls back to 20.
    if (Health_ACT > Health_MAX) {
        if (HasSuperchargedHealth())
            Health_ACT = std::min(Health_ACT, 2 * Health_MAX);
        else
            Health_ACT = Health_MAX;
    }
}

int Monster::Regenerate() {
    // Also needed for supercharged health: at 25 of 20 the difference below would be -5, and
    // regenerating would lower the health.
    if (Health_ACT >= Health_MAX) return 0;
    int r = skillEffect_.Regeneration;
    Health_ACT += std::min(r, Health_MAX - Health_ACT);
    // The whole regeneration value, even when less was missing.
    return r;
}

namespace {
// Takes off a fifth of the excess, rounded to the nearest whole number and at least 1. An excess
// of 10 loses 2; an excess of 1 or 2 rounds to 0 and would stay for good without the minimum.
// Since the excess is at least 1 here, the value never drops below `max`.
void DecayExcess(int& act, int max) {
    if (act <= max) return;
    int a = static_cast<int>(static_cast<float>(act - max) * 0.2f + 0.5f);
    act -= std::max(1, a);
}
}  // namespace

void Monster::ReduceSuperchargedHealth() {
    DecayExcess(Health_ACT, Health_MAX);
}
void Monster::ReduceSuperchargedArmor() {
    DecayExcess(Armor_ACT, Armor_MAX);
}

void Monster::DrinkConsumablePotion(float randomValue01) {
    (void)randomValue01;  // the considerate-consumer skill draws against it
    if (NumberOfConsumableHealthPotions <= 0 || Health_ACT >= Health_MAX) return;
    // This full value goes into the log line, even when `HealBy` stops at the maximum and less
    // health is gained.
    const int h = GetConsumablePotionHealthValue();
    HealBy(h);
    --NumberOfConsumableHealthPotions;
    Emit(events, ev::LogLine{CombatLog::TextType::Normal, "combat_log_emergency_potion_used", h,
                             CombatLog::Color::Gray});
    Emit(events, ev::Sound{SoundEffects::PotionHeals, ev::SoundChannel::PlayerAction});
}

// Starts from the base fields each time, so repeated calls don't pile up the bonuses. The current
// armour and health are left as they are, even when a maximum drops below them.
void Monster::CalculateMaxmiumArmorAndDamage() {
    Armor_MAX = Armor_BASE + monsterClass_->GetAdditionalBaseArmor() +
                StatTrunc(SumOfItems(ItemStat::ArmorBonus));
    const int itemDamage = StatTrunc(SumOfItems(ItemStat::AdditionalBaseDamage));
    // Sent on every call while the maximum is 10 or more, not just the first time.
    if (Armor_MAX >= 10) Emit(events, ev::AchievementEarned{Achievements::BULWARK});
    Damage_ACT = Damage_BASE + itemDamage + skillEffect_.BaseDamageIncrease;
    Health_MAX = Health_BASE_MAX + (waveBonus ? waveBonus->max_hp : 0) +
                 skillEffect_.HealthIncrease + StatTrunc(SumOfItems(ItemStat::HealthBonus));
}

void Monster::CalculateResistances() {
    for (int r = 0; r < kResistanceCount; ++r) {
        auto type = static_cast<Resistance>(r);
        float s = SumOfItems(ResistanceBonusStat(type));
        // The skill value is in per cent while resistances are fractions, so 25 adds 0.25.
        if (type == Resistance::Poison) s += skillEffect_.PoisonResistance / 100.0f;
        // Replaces the stored value, so anything set by hand through `SetResistance` is lost at
        // the next call.
        SetResistance(type, s);
    }
}

// Static, and works on the store passed in, because the member `prefs` is a pointer to const and
// can't be written through.
void Monster::ClearBuffMachineBonus(eng::Prefs& prefs) {
    for (const char* kind : {"LOOT", "HEALTH", "ARMOR", "GOLD", "DAMAGE", "XP"})
        prefs.DeleteKey(std::string("BONUS/") + kind);
    // The next visit to the slot machine starts with a full set of spins.
    prefs.SetInt("SPINS_LEFT", 10);
    prefs.Save();
}

}  // namespace grusk
