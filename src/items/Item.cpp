/*
 * Implements items that level up, change their look, collect bonuses and are written to the save.
 * A look is one index into parallel lists (text index, name, description, sprite path, loaded
 * sprite), picked from the level by wrapping around, so those lists must stay in step. Item
 * bonuses and loot bonuses are kept apart, and Stat sums one kind or both by the table in
 * SourceOf. Loading takes two calls: FromSaveString reads the fields and leaves placeholder names,
 * then RestoreLooks fills in the texts.
 */
#include "items/Item.h"

#include <algorithm>
#include <map>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/i18n/i18n.h"

namespace grusk {

// --- bonuses --------------------------------------------------------------------------------

std::string ItemBonusTypeName(ItemBonusType type) {
    // A value outside the name table comes back as its number, so identifiers built from unknown
    // kinds still differ from each other.
    auto i = static_cast<size_t>(type);
    return i < kItemBonusTypeNames.size() ? std::string(kItemBonusTypeNames[i])
                                          : std::to_string(static_cast<int>(type));
}

namespace {

// How one kind of bonus is worded: its translation key and the way its number gets into the text.
struct BonusText {
    const char* field;
    int shownFactor;  // the number shown is Value times this
    // Lets GetPlurals choose the wording by Value; shownFactor and withNumber then play no part.
    bool plural;
    // False for a text that is shown as it stands, without a number put in.
    bool withNumber;
};

// A kind the switch does not list gives nullopt, which GetDescription turns into a readable
// fallback line.
std::optional<BonusText> TextOf(ItemBonusType t) {
    using T = ItemBonusType;
    switch (t) {
        case T::IncreaseWeaponTileDamage:
            return BonusText{"item_bonus_increase_weapon_tile_damage", 1, false, true};
        case T::IncreaseMaxArmor:
            return BonusText{"item_bonus_increase_max_armor", 1, false, true};
        case T::IncreaseCoinGain:
            return BonusText{"item_bonus_increase_coin_gain", 1, false, true};
        case T::IncreaseArmorDurability:
            return BonusText{"item_bonus_increase_armor_durability", 1, false, true};
        case T::ArmorPiercing:
            return BonusText{"item_bonus_increase_armor_piercing", 1, false, true};
        case T::IncreaseBleedResistance:
            // The bonus counts tenths: a Value of 3 is shown as 30, and Stat turns the same 3 into
            // 0.3.
            return BonusText{"item_bonus_increase_bleed_resistance", 10, false, true};
        case T::IncreaseFearResistance:
            return BonusText{"item_bonus_increase_fear_resistance", 10, false, true};
        case T::IncreaseArmorGain:
            return BonusText{"item_bonus_increase_armor_gain", 1, false, true};
        case T::IncreaseCriticalHitChance:
            return BonusText{"item_bonus_increase_critical_hit_chance", 1, false, true};
        case T::IncreaseCriticalHitDamage:
            return BonusText{"item_bonus_increase_critical_hit_damage", 1, false, true};
        case T::IncreaseBaseDamage:
            return BonusText{"item_bonus_increase_base_damage", 1, false, true};
        case T::IncreaseSneakAttackBonus:
            return BonusText{"item_bonus_increase_sneak_attack", 1, false, true};
        case T::DamageArmor:
            return BonusText{"item_bonus_increase_armor_damage", 1, false, true};
        case T::IncreaseSpellDamage:
            return BonusText{"item_bonus_increase_spell_damage", 1, false, true};
        case T::IncreaseConsumablePotency:
            return BonusText{"item_bonus_increase_consumable_potency", 1, false, true};
        case T::IncreaseConsumableChance:
            return BonusText{"item_bonus_increase_consumable_chance", 1, false, false};
        case T::ImprovedSlashing:
            return BonusText{"item_bonus_improved_slashing", 1, true, true};
        case T::ImprovedHacking:
            return BonusText{"item_bonus_improved_hacking", 1, true, true};
    }
    return std::nullopt;
}

}  // namespace

std::string ItemBonus::GetDescription() const {
    auto text = TextOf(BonusType);
    if (!text)
        return "Unknown bonus " + ItemBonusTypeName(BonusType) + " with value " +
               std::to_string(Value);
    if (text->plural) return i18n::GetPlurals(text->field).Get(Value);
    std::string s = i18n::GetByProperty(text->field);
    return text->withNumber ? i18n::Replace(s, Value * text->shownFactor) : s;
}

// Contains the current Value, so the identifier changes once LevelUp has added to the bonus.
std::string ItemBonus::GetIdentifier() const {
    return ItemBonusTypeName(BonusType) + "-" + std::to_string(Value);
}

// Tells whether the shop may offer this bonus. The kinds listed are judged by the running totals
// in g and ignore currentLevel. The rest are held by MaxValue, where a negative one means no
// limit: with MaxValue 5 and Value 2, a level of 3 passes and a level of 4 does not.
bool ItemBonus::CanBeIncreased(int currentLevel, const ShopRuleContext& g) const {
    const float v = static_cast<float>(Value);
    switch (BonusType) {
        case ItemBonusType::IncreaseCoinGain:
            // The total is compared as it stands, without v, against a limit that depends on the
            // wave. The durability, resistance and critical chance cases add v first.
            return g.goldTileEfficiency < GetMaxGainValueForWave(g.wave);
        case ItemBonusType::IncreaseArmorDurability:
            return g.maximumArmorDurability >= g.armorDurability + v / 100.0f;
        case ItemBonusType::IncreaseBleedResistance:
            // Resistance may reach 0.9 at most. With Value 1 the step is 0.1, so a total of 0.7
            // allows it and 0.85 does not.
            return g.bleedResistance + v / 10.0f <= 0.9f;
        case ItemBonusType::IncreaseFearResistance:
            return g.fearResistance + v / 10.0f <= 0.9f;
        case ItemBonusType::IncreaseArmorGain:
            return g.armorTileEfficiency < GetMaxGainValueForWave(g.wave) / 10;
        case ItemBonusType::IncreaseCriticalHitChance:
            // Besides the cap, some critical hit chance must exist already; at 0 the bonus is not
            // offered.
            return g.maximumCritChance >= g.criticalHitChance + v / 100.0f &&
                   g.criticalHitChance > 0;
        default:
            return MaxValue < 0 || currentLevel + Value <= MaxValue;
    }
}

std::string_view LootBonusTypeName(LootBonusType type) {
    // The order must match the values of LootBonusType, because names are looked up by number and
    // GetIdentifier builds on them.
    static constexpr std::array<std::string_view, 22> kNames = {"Luck",
                                                                "LifeLeech",
                                                                "Spikes",
                                                                "SplashDamage",
                                                                "StunChance",
                                                                "Cripple",
                                                                "HealthIncrease",
                                                                "DeflectChance",
                                                                "SpeedBonus",
                                                                "PoisonResistance",
                                                                "IncreasedBaseDamage",
                                                                "BleedResistance",
                                                                "BleedingWound",
                                                                "IncreaseSpellDamage",
                                                                "ReduceCooldowns",
                                                                "PoisonDamage",
                                                                "IgnoreThorns",
                                                                "PommelBlade",
                                                                "IncreaseConsumableCapacity",
                                                                "Impale",
                                                                "BlockProjectiles",
                                                                "DisruptSpells"};
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}

namespace {
std::string ReplaceV(std::string text, int value) {
    const std::string v = std::to_string(value);
    // The search goes on behind the inserted digits, which may be longer or shorter than the two
    // characters they replace, so each marker is found once and inserted text is not scanned
    // again.
    for (size_t at = text.find("%v"); at != std::string::npos; at = text.find("%v", at + v.size()))
        text.replace(at, 2, v);
    return text;
}
}  // namespace

std::string LootBonus::GetName() const {
    return ReplaceV(name, value);
}
std::string LootBonus::GetDescription() const {
    return ReplaceV(description, value);
}
std::string LootBonus::GetIdentifier() const {
    return std::string(LootBonusTypeName(type)) + "-" + std::to_string(value);
}
// Stores the raw texts; GetName and GetDescription put the number in on each read, so a later
// change of value needs no new translation. A bonus without a transId keeps the texts it has.
void LootBonus::Retranslate() {
    if (transId.empty()) return;
    description = i18n::GetByProperty(transId + "_description");
    name = i18n::GetByProperty(transId + "_title");
}

std::string ItemCategoryToString(ItemCategory category) {
    switch (category) {
        case ItemCategory::Weapon:
            return i18n::GetByProperty("item_category_weapon");
        case ItemCategory::Armor:
            return i18n::GetByProperty("item_category_armor");
        case ItemCategory::Shield:
            return i18n::GetByProperty("item_category_shield");
        case ItemCategory::Helmet:
            return i18n::GetByProperty("item_category_helmet");
        case ItemCategory::Jewelry:
            return i18n::GetByProperty("item_category_jewelry");
        case ItemCategory::Shoes:
            return i18n::GetByProperty("item_category_shoes");
    }
    return "???";
}

// --- looks ----------------------------------------------------------------------------------

Item& Item::AddLevel(int textIndex, const std::string& name, const std::string& description,
                     const std::string& spriteName) {
    // Only the first look sets the item's shown name and description; later ones wait until the
    // level reaches them. The five lists below grow together, which keeps one index valid for them
    // all.
    if (spriteNames.empty()) {
        itemName = name;
        itemDescription = description;
    }
    textIndices.push_back(textIndex);
    levelNames.push_back(name);
    descriptionNames.push_back(description);
    spriteNames.push_back(spriteName);
    levelSprites.emplace_back();
    return *this;
}

Item& Item::SetStartBonus(const ItemBonus& b) {
    bonus.push_back(b);
    return *this;
}

Item& Item::AddShopBonus(const ItemBonus& b) {
    possibleShopBonus.push_back(b);
    return *this;
}

namespace {
// Look index of level L among n looks: (L - 1) mod n, look 0 at level 0 (and below).
size_t LookOf(int level, size_t n) {
    if (n == 0 || level <= 0) return 0;
    return static_cast<size_t>(level - 1) % n;
}
std::string Plus(std::string name, long long k) {
    return k > 0 ? name + " +" + std::to_string(k) : name;
}
template <class V>
std::string At(const V& list, size_t i) {
    // The lists are public to loading code and can differ in length, so an index past the end
    // gives an empty text.
    return i < list.size() ? list[i] : std::string();
}
}  // namespace

std::string Item::GetCurrentName() const {
    const size_t n = levelNames.size();
    if (n == 0) return itemName;
    // Counts the completed rounds through the looks. With 3 looks, level 3 is look 2 with k = 0,
    // and level 4 is look 0 again with k = 1, so the first name returns with " +1" behind it.
    const long long k = level <= 0 ? 0 : (level - 1) / static_cast<long long>(n);
    return Plus(levelNames[LookOf(level, n)], k);
}

std::string Item::GetCurrentDescription() const {
    if (descriptionNames.empty()) return itemDescription;
    return descriptionNames[LookOf(level, descriptionNames.size())];
}

std::string Item::GetLevelUpName() const {
    const size_t n = levelNames.size();
    if (n == 0) return itemName;
    // The look of level + 1 is (level + 1 - 1) mod n, so the present level serves as the index.
    // With 3 looks, level 3 gives look 0 and " +1", the same name GetCurrentName returns after the
    // level has gone up.
    const int l = std::max(0, level);
    return Plus(levelNames[static_cast<size_t>(l) % n], l / static_cast<long long>(n));
}

std::string Item::GetLevelUpDescription() const {
    const size_t n = descriptionNames.size();
    if (n == 0) return itemDescription;
    return descriptionNames[static_cast<size_t>(std::max(0, level)) % n];
}

// Copies the texts of the present level into the plain fields, so it has to run after a change of
// level or of the name lists. An item without looks keeps the name it has.
void Item::UpdateSpriteAndName() {
    itemName = GetCurrentName();
    itemDescription = GetCurrentDescription();
}

std::string Item::GetSpriteName() const {
    // At level 0 there is no picture, although GetCurrentName already gives the first look's name.
    if (level <= 0 || spriteNames.empty()) return {};
    return spriteNames[LookOf(level, spriteNames.size())];
}

std::string Item::GetSpriteNameOfNextLevel() const {
    if (spriteNames.empty()) return {};
    return spriteNames[static_cast<size_t>(std::max(0, level)) % spriteNames.size()];
}

int Item::GetTextIndex() const {
    // -1 stands for no index, the same value FromSaveString gives to looks whose index is missing.
    if (textIndices.empty()) return -1;
    return textIndices[LookOf(level, textIndices.size())];
}

std::string Item::GetSpriteNameByTextIndex(int idx) const {
    // The first look with this index wins if several share it; an unknown index gives an empty
    // path.
    for (size_t i = 0; i < textIndices.size(); ++i)
        if (textIndices[i] == idx) return At(spriteNames, i);
    return {};
}

// Membership follows the present look, so a level-up can bring an item into a set or take it out.
ItemSets Item::GetSet() const {
    if (spriteNames.empty()) return ItemSets::None;
    return GetSetOfLook(spriteNames[LookOf(level, spriteNames.size())]);
}

// Looks are compared as whole strings, so an entry must equal the path passed to AddLevel exactly,
// folder and case included.
const std::vector<std::string>& RatSetLooks() {
    static const std::vector<std::string> kRats = {"Items/Specials/item_armor_rat_shoes",
                                                   "Items/Armor/item_armor_rat_cape",
                                                   "Items/Head/item_head_rat",
                                                   "Items/Weapons/item_weapon_rat_whip",
                                                   "Items/Pets/item_ring_rat",
                                                   "Items/Offhand/item_offhand_rat_shield",
                                                   "Items/Weapons/item_weapon_staff_rat_stick"};
    return kRats;
}

ItemSets GetSetOfLook(std::string_view spriteName) {
    for (const std::string& rat : RatSetLooks())
        if (rat == spriteName) return ItemSets::Rat;
    return ItemSets::None;
}

namespace {
// Loads a look's sprite on first use and keeps it in levelSprites. A null result is not
// remembered, so the next call asks load again; with no loader, only a sprite kept earlier can be
// returned.
std::shared_ptr<eng::Sprite> LoadKept(Item& item, size_t i, const Item::SpriteLoader& load) {
    if (i >= item.spriteNames.size()) return nullptr;
    // Paths may have been filled in without their sprite slots, and indexing levelSprites[i] would
    // then run past its end.
    if (item.levelSprites.size() < item.spriteNames.size())
        item.levelSprites.resize(item.spriteNames.size());
    if (!item.levelSprites[i] && load) item.levelSprites[i] = load(item.spriteNames[i]);
    return item.levelSprites[i];
}
}  // namespace

std::shared_ptr<eng::Sprite> Item::GetSprite(const SpriteLoader& load) {
    if (level <= 0 || spriteNames.empty()) return nullptr;
    return LoadKept(*this, LookOf(level, spriteNames.size()), load);
}

std::shared_ptr<eng::Sprite> Item::GetSpriteOfNextLevel(const SpriteLoader& load) {
    if (spriteNames.empty()) return nullptr;
    return LoadKept(*this, static_cast<size_t>(std::max(0, level)) % spriteNames.size(), load);
}

void Item::RestoreLooks(const LookTextSource& texts) {
    // Both lists are sized by textIndices and filled with placeholders first, so a look for which
    // texts has no answer keeps the default name and an empty description.
    levelNames.assign(textIndices.size(), std::string(kDefaultName));
    descriptionNames.assign(textIndices.size(), std::string());
    if (texts)
        for (size_t i = 0; i < textIndices.size(); ++i)
            if (auto t = texts(identifier, textIndices[i])) {
                levelNames[i] = t->name;
                descriptionNames[i] = t->description;
            }
    for (auto& b : lootBonus) b.Retranslate();
    if (!textIndices.empty()) UpdateSpriteAndName();
}

// --- shop and loot bag ----------------------------------------------------------------------

void Item::LevelUp(const ItemBonus& itemBonus) {
    // The level rises before the texts are refreshed, because the look is picked from it.
    level += 1;
    UpdateSpriteAndName();
    for (auto& b : bonus)
        if (b.BonusType == itemBonus.BonusType) {
            // A kind the item already has grows in place: 2 and then 3 leave one entry of 5, which
            // keeps its own MaxValue. A new kind becomes an entry of its own.
            b.Value += itemBonus.Value;
            return;
        }
    bonus.push_back(itemBonus.CopyOf());
}

void Item::AddLootBonus(const LootBonus& b) {
    // Only positive amounts are merged. A bonus of 0 or the unset -1 always gets its own entry, so
    // repeats of it still show in the count of GetDescription and in stats that count entries.
    if (b.value > 0) {
        for (auto& own : lootBonus)
            // The rows of one kind share a title; the title's key is what is compared.
            if (own.type == b.type && own.transId == b.transId && own.name == b.name &&
                own.value > 0) {
                own.value += b.value;
                return;
            }
    }
    lootBonus.push_back(b);
}

const ItemBonus* Item::GetRandomShopBonus(const ShopRuleContext& grusk,
                                          const std::function<int(ItemBonusType)>& levelOfKind,
                                          eng::Random& random) const {
    std::vector<const ItemBonus*> eligible;
    for (const auto& b : possibleShopBonus) {
        // A bonus with a positive MaxValue is judged by levelOfKind, or by 0 when no function is
        // given; the others use the item's own level.
        const int current = b.MaxValue > 0 ? (levelOfKind ? levelOfKind(b.BonusType) : 0) : level;
        if (b.CanBeIncreased(current, grusk)) eligible.push_back(&b);
    }
    // Null tells the caller that this item has nothing to offer now. Otherwise the result points
    // into possibleShopBonus and is valid only until that list changes.
    if (eligible.empty()) return nullptr;
    // The size is passed as an exclusive upper end; if Range could return it, the index would be
    // one past the last entry.
    return eligible[static_cast<size_t>(random.Range(0, static_cast<int>(eligible.size())))];
}

std::string Item::GetDescription() const {
    std::string s;
    for (const auto& b : bonus) s += b.GetDescription() + "\n";
    // Remembers the kinds by first appearance, as the map alone would sort them by enum value and
    // lose the order of lootBonus.
    std::vector<LootBonusType> order;
    std::map<LootBonusType, int> count;
    for (const auto& b : lootBonus)
        if (count[b.type]++ == 0) order.push_back(b.type);
    for (LootBonusType t : order) {
        const auto first = std::find_if(lootBonus.begin(), lootBonus.end(),
                                        [t](const auto& b) { return b.type == t; });
        // Entries of one kind share a line with the first entry's text and number. The suffix
        // counts entries and does not add up amounts: values 5 and 7 show the 5 and " x2".
        s += first->GetDescription();
        if (count[t] > 1) s += " x" + std::to_string(count[t]);
        s += "\n";
    }
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    // Needs no check of its own: once the search from the front has found a visible character, the
    // one from the back must find one too.
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

void Item::Reset() {
    level = 1;
    // Keeps the first entry as it stands and drops the ones added after it; an empty list stays
    // empty.
    if (bonus.size() > 1) bonus.resize(1);
    lootBonus.clear();
    // The names follow the level back to the first look at once, so the shop never shows
    // the former level's name on a new-item card.
    if (!levelNames.empty()) UpdateSpriteAndName();
}

bool Item::HasLootBonus(LootBonusType t) const {
    for (const auto& b : lootBonus)
        if (b.type == t) return true;
    return false;
}

// --- sums -----------------------------------------------------------------------------------

namespace {

// When a divisor is applied: not at all, to each entry before adding, or once to the finished sum.
// None leaves bonusDivisor unused.
enum class Divide { None, Each, Total };

/// Where a stat comes from: the item bonuses of one kind and the loot bonuses of one kind,
/// each summed as it is or divided; `lootCountsOne` counts each loot entry as 1.
struct StatSource {
    // Either optional may be unset, and Stat then skips that list.
    std::optional<ItemBonusType> bonus;
    float bonusDivisor = 1;
    Divide bonusDivide = Divide::None;
    std::optional<LootBonusType> loot;
    float lootDivisor = 1;
    bool lootCountsOne = false;
};

StatSource FromItems(ItemBonusType b, float divisor = 1, Divide divide = Divide::None) {
    StatSource s;
    s.bonus = b;
    s.bonusDivisor = divisor;
    s.bonusDivide = divide;
    return s;
}
StatSource FromLoot(LootBonusType l, float divisor = 1) {
    StatSource s;
    s.loot = l;
    s.lootDivisor = divisor;
    return s;
}
StatSource FromBoth(ItemBonusType b, LootBonusType l, float bonusDivisor = 1,
                    Divide divide = Divide::None, float lootDivisor = 1) {
    StatSource s = FromItems(b, bonusDivisor, divide);
    s.loot = l;
    s.lootDivisor = lootDivisor;
    return s;
}

// Each IgnoreThorns entry counts as 1 towards armour, whatever its value. Item bonuses of 3
// together with two such entries give 5.
StatSource ArmorWithThorns() {
    StatSource s = FromBoth(ItemBonusType::IncreaseMaxArmor, LootBonusType::IgnoreThorns);
    s.lootCountsOne = true;
    return s;
}

// The table of which bonuses feed a stat and in which unit they are stored. CanBeIncreased divides
// by 10 and by 100 on its own for the capped kinds, so a divisor changed here must be changed
// there too, or the shop's limits would no longer fit the stats.
StatSource SourceOf(ItemStat stat) {
    using S = ItemStat;
    using B = ItemBonusType;
    using L = LootBonusType;
    switch (stat) {
        case S::WeaponBonus:
            return FromItems(B::IncreaseWeaponTileDamage);
        case S::ArmorBonus:
            return ArmorWithThorns();
        case S::GoldBonus:
            return FromBoth(B::IncreaseCoinGain, L::Luck, 1, Divide::None, 1);
        case S::ArmorDurabilityBonus:
            return FromItems(B::IncreaseArmorDurability, 100, Divide::Total);
        case S::ArmorPiercing:
            return FromItems(B::ArmorPiercing);
        case S::FearResistanceBonus:
            return FromItems(B::IncreaseFearResistance, 10, Divide::Each);
        case S::BleedResistanceBonus:
            // The two lists use different units here: item bonuses count tenths and loot counts
            // hundredths, so an item bonus of 2 with a loot bonus of 5 gives 0.2 + 0.05 = 0.25.
            return FromBoth(B::IncreaseBleedResistance, L::BleedResistance, 10, Divide::Each, 100);
        case S::PoisonResistanceBonus:
            return FromLoot(L::PoisonResistance, 100);
        case S::AdditionalArmorGain:
            return FromItems(B::IncreaseArmorGain);
        case S::AdditionalCriticalHitChance:
            return FromItems(B::IncreaseCriticalHitChance, 100, Divide::Each);
        case S::AdditionalCriticalHitDamage:
            return FromItems(B::IncreaseCriticalHitDamage, 100, Divide::Each);
        case S::AdditionalBaseDamage:
            return FromBoth(B::IncreaseBaseDamage, L::IncreasedBaseDamage, 1, Divide::None, 1);
        case S::SneakAttackBonus:
            return FromItems(B::IncreaseSneakAttackBonus);
        case S::DamageArmorValue:
            return FromItems(B::DamageArmor);
        case S::ExtraSpellDamage:
            return FromBoth(B::IncreaseSpellDamage, L::IncreaseSpellDamage, 1, Divide::None, 1);
        case S::ConsumableExtraPotency:
            return FromItems(B::IncreaseConsumablePotency);
        case S::SlashingBonus:
            return FromItems(B::ImprovedSlashing);
        case S::HackingBonus:
            return FromItems(B::ImprovedHacking);
        case S::LifeLeech:
            return FromLoot(L::LifeLeech);
        case S::SpikeDamage:
            return FromLoot(L::Spikes);
        case S::SplashDamage:
            return FromLoot(L::SplashDamage);
        case S::StunChance:
            return FromLoot(L::StunChance);
        case S::CrippleAmount:
            return FromLoot(L::Cripple);
        case S::HealthBonus:
            return FromLoot(L::HealthIncrease);
        case S::DeflectChance:
            return FromLoot(L::DeflectChance, 100);
        case S::SpeedBonus:
            return FromLoot(L::SpeedBonus);
        case S::BleedingWoundAmount:
            return FromLoot(L::BleedingWound);
        case S::CooldownReduction:
            return FromLoot(L::ReduceCooldowns);
        case S::PoisonDamage:
            return FromLoot(L::PoisonDamage);
        case S::AdditionalBottomRowDamage:
            return FromLoot(L::PommelBlade);
        case S::NumberOfConsumablesThatItCanHold:
            return FromLoot(L::IncreaseConsumableCapacity);
        case S::ImpalingBonus:
            return FromLoot(L::Impale);
        case S::BlockProjectilesChance:
            return FromLoot(L::BlockProjectiles);
        case S::DistruptChance:
            return FromLoot(L::DisruptSpells);
    }
    // A stat without an entry has neither source set and so sums to 0.
    return StatSource();
}

}  // namespace

// Looks up the stat's sources, then adds item bonuses and loot bonuses into one float. An item
// without matching entries gives 0.
float Item::Stat(ItemStat stat) const {
    const StatSource src = SourceOf(stat);
    float sum = 0;
    if (src.bonus) {
        long long total = 0;  // wide, so that no bonus read from a save can overflow it
        for (const auto& b : bonus) {
            if (b.BonusType != *src.bonus) continue;
            // Each divides before adding. For the other two modes the whole numbers are added
            // first and converted once: 25, 25 and 25 with Total and a divisor of 100 become 75 /
            // 100 = 0.75.
            if (src.bonusDivide == Divide::Each)
                sum += static_cast<float>(b.Value) / src.bonusDivisor;
            else
                total += b.Value;
        }
        // Each has no branch here, as its result is already in sum and total is still 0.
        if (src.bonusDivide == Divide::Total)
            sum += static_cast<float>(total) / src.bonusDivisor;
        else if (src.bonusDivide == Divide::None)
            sum += static_cast<float>(total);
    }
    if (src.loot) {
        for (const auto& b : lootBonus) {
            if (b.type != *src.loot) continue;
            if (src.lootCountsOne)
                sum += 1;
            else if (b.value > 0)  // -1: a bonus whose amount was never set adds nothing
                sum += static_cast<float>(b.value) / src.lootDivisor;
        }
    }
    return sum;
}

// --- saved form -----------------------------------------------------------------------------

namespace {
// The characters that separate the parts of the Grusk's line and of the board's lines.
// Inside a text of the item they are written as JSON escapes, so the line's reader can
// never split an item apart; a JSON reader turns them back into the characters.
std::string EscapeSeparators(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    bool inString = false, escaped = false;
    for (char c : json) {
        if (inString && !escaped) {
            // The replaced characters skip the state update below, which is sound because none of
            // them is a quote or a backslash. A character that follows a backslash does not get
            // here, as it already belongs to an escape.
            switch (c) {
                case '#':
                    out += "\\u0023";
                    continue;
                case '*':
                    out += "\\u002a";
                    continue;
                case '~':
                    out += "\\u007e";
                    continue;
                case '|':
                    out += "\\u007c";
                    continue;
                case ':':
                    out += "\\u003a";
                    continue;
                default:
                    break;
            }
        }
        // An escaped quote must not end the string: the backslash sets escaped, and the next
        // character only clears it. After an escaped backslash the flag is clear again, so a quote
        // that follows does close the text.
        if (escaped)
            escaped = false;
        else if (c == '\\')
            escaped = true;
        else if (c == '"')
            inString = !inString;
        out += c;
    }
    return out;
}
}  // namespace

std::string Item::ToSaveString() const {
    // The separators are escaped after the dump, since a JSON writer would double the backslashes
    // of sequences put in before it.
    return EscapeSeparators(eng::json::Dump(saved::WriteFields(*this)));
}

bool Item::FromSaveString(std::string_view text) {
    auto j = eng::json::Parse(text);
    // Text that is no JSON, or JSON that is no object, ends here before any field of the item has
    // been touched.
    if (!j || !j->is_object()) {
        eng::Log::Warn("An item of the save could not be read; it is left out");
        return false;
    }
    saved::ReadFields(*j, *this);
    // Keep the look lists in step with the paths that were read.
    levelSprites.assign(spriteNames.size(), nullptr);
    levelNames.assign(spriteNames.size(), std::string(kDefaultName));
    descriptionNames.assign(spriteNames.size(), std::string());
    // RestoreLooks sizes the names by textIndices, so the indices must match the paths in number.
    // With 3 paths and one saved index the other two become -1.
    if (textIndices.size() != spriteNames.size()) textIndices.resize(spriteNames.size(), -1);
    // A placeholder until RestoreLooks has run, which replaces it as long as the item has at least
    // one look.
    itemName = kDefaultName;
    itemDescription.clear();
    return true;
}

}  // namespace grusk
