/*
 * Holds the constant data of the item families and hands it out as one read-only span. Each family
 * has a list of looks and a pool of shop bonuses, and a row in the final table ties both to its
 * identifier, categories, translation lists and resource folder. The creators find a row by using
 * the identifier as index, then walk the looks in listed order. Position therefore sets the level
 * order of a look, while the number in front of it only selects its text.
 */
#include "player/ItemFamilyRows.h"

namespace grusk::ItemManager {

namespace {

using B = ItemBonusType;
// Short form for the look tables. A look without a third field is not held back by the rat or
// witch check when items are made.
constexpr Gate R = Gate::Rat;
// Condition values for pool rows, kept as int because that field also uses negative numbers for
// "no condition". The entry is offered only to classes that take this bonus kind.
constexpr int kSpell = static_cast<int>(B::IncreaseSpellDamage);
// Used by the ring alone. A class that takes neither this nor spell damage is left with four of
// the ring's six pool entries.
constexpr int kConsumable = static_cast<int>(B::IncreaseConsumableChance);

// The rat ring comes first, so with its gate open it is the level 1 look. With it closed the
// wooden ring takes that place and the family has eight looks instead of nine.
constexpr LookRow kRingLooks[] = {
    {7, "item_ring_rat", R}, {6, "item_ring_wooden"}, {0, "item_ring_1"},
    {1, "item_ring_2"},      {2, "item_ring_3"},      {3, "item_ring_4"},
    {4, "item_ring_5"},      {5, "item_ring_6"},      {8, "item_ring_diamond"}};
// Text 12 stands second and text 11 stands eleventh. To move a look to another level, move the
// whole entry and leave its number alone, or it would show another look's name and description.
constexpr LookRow kShieldLooks[] = {{0, "item_offhand_wooden_log"},
                                    {12, "item_offhand_rat_shield", R},
                                    {1, "item_offhand_wooden_planks"},
                                    {2, "item_offhand_wooden_buckler"},
                                    {3, "item_offhand_wooden_buckler_reinforced"},
                                    {4, "item_offhand_iron_buckler"},
                                    {5, "item_offhand_wooden_shield"},
                                    {6, "item_offhand_reinforced_wooden_shield"},
                                    {7, "item_offhand_crude_wooden_tower_shield"},
                                    {8, "item_offhand_wooden_targe"},
                                    {11, "item_offhand_turtle_shield"},
                                    {9, "item_offhand_asturian_shield"},
                                    {10, "item_offhand_insect_shield"}};
// With the rat gate closed, "item_head_sturdy_cap" moves from fourth to third place after the
// leather helmet, that is from level 5 to level 4, and the family ends one level sooner.
constexpr LookRow kHelmetLooks[] = {{0, "item_head_headband"},
                                    {1, "item_head_scarf"},
                                    {2, "item_head_leather_helmet"},
                                    {10, "item_head_rat", R},
                                    {3, "item_head_sturdy_cap"},
                                    {4, "item_head_cooking_pot"},
                                    {5, "item_head_steel_cap"},
                                    {6, "item_head_kettle_helmet"},
                                    {7, "item_head_helmet_with_byrnie"},
                                    {9, "item_head_helmet_with_scales"},
                                    {11, "item_head_morion"},
                                    {8, "item_head_helmet_closed"}};
// The only list with two kinds of gate: sixteen looks with both open, fourteen with both closed.
// The rat look shares its sprite with the metal helmets but has text 11 here and 10 there, because
// the two families use different translation lists.
constexpr LookRow kMageHelmetLooks[] = {{0, "item_head_mage_headband"},
                                        {1, "item_head_mage_headwrap"},
                                        {11, "item_head_rat", R},
                                        {2, "item_head_mage_skull"},
                                        {3, "item_head_mage_full_skull"},
                                        {4, "item_head_mage_full_skull_horns"},
                                        {12, "item_armor_tribal_mask"},
                                        {8, "item_head_snake_mask"},
                                        {14, "item_head_shark"},
                                        {15, "item_head_cactus"},
                                        {13, "item_head_witch_hat", Gate::Witch},
                                        {5, "item_head_mage_elegant_wrap"},
                                        {6, "item_head_mage_crowned_wrap"},
                                        {7, "item_head_mage_final_wrap"},
                                        {10, "item_head_turban"},
                                        {9, "item_head_bird_helmet"}};
// No look is gated here, so the seventeen levels are the same whatever is unlocked. The numbers
// run from 0 to 16 without gaps, though the last look uses text 9.
constexpr LookRow kArmorLooks[] = {{0, "item_armor_loincloth"},
                                   {1, "item_armor_leather_wrap"},
                                   {2, "item_armor_leather_vest"},
                                   {3, "item_armor_leather_shirt"},
                                   {15, "item_armor_skirt_and_pad"},
                                   {4, "item_armor_leather_shirt_with_pad"},
                                   {14, "item_armor_leather_lamellae"},
                                   {10, "item_armor_hide_and_leather"},
                                   {12, "item_armor_turtle_armor"},
                                   {11, "item_armor_studded_leather"},
                                   {5, "item_armor_leather_shirt_with_chain"},
                                   {6, "item_armor_chain_shirt_with_pad"},
                                   {7, "item_armor_chain_shirt_with_strong_pad"},
                                   {8, "item_armor_chain_shirt_with_two_pads"},
                                   {13, "item_armor_hexward_armor"},
                                   {16, "item_armor_paladin"},
                                   {9, "item_armor_metal_cuirass"}};
// The rat cape is the fourth look. When it is left out, "item_armor_mage_rags" follows the mummy
// look directly.
constexpr LookRow kMageArmorLooks[] = {
    {0, "item_armor_mage_leaves"},   {1, "item_armor_mage_leaves_with_bones"},
    {8, "item_armor_mage_mummy"},    {7, "item_armor_rat_cape", R},
    {2, "item_armor_mage_rags"},     {3, "item_armor_mage_skulls"},
    {4, "item_armor_mage_skulls_2"}, {5, "item_armor_mage_cape"},
    {6, "item_armor_mage_temple"}};
// Opens with a gated look, as the ring does: level 1 is the rat shoes with text 7, or the bandages
// with text 8 when the gate is closed. Sprite names start in two ways, but both kinds lie in the
// folder given by the family's row.
constexpr LookRow kShoesLooks[] = {{7, "item_armor_rat_shoes", R},
                                   {8, "item_shoes_bandages"},
                                   {9, "item_shoes_socks"},
                                   {0, "item_armor_sandals"},
                                   {1, "item_armor_improved_sandals"},
                                   {2, "item_armor_leather_slipper"},
                                   {10, "item_shoes_fine"},
                                   {3, "item_armor_leather_boot"},
                                   {4, "item_armor_leather_boot_with_cap"},
                                   {5, "item_armor_leather_boot_with_scales"},
                                   {6, "item_armor_shin_guards"}};
// Ungated, which suits the one weapon family that needs no unlock. The highest text, 10, belongs
// to the fifth look, so the length of a list cannot be read from its last entry.
constexpr LookRow kClubLooks[] = {
    {0, "item_weapon_bone"},        {1, "item_weapon_club"},          {2, "item_weapon_club_nails"},
    {9, "item_weapon_pan"},         {10, "item_weapon_crowbar"},      {3, "item_weapon_mace"},
    {4, "item_weapon_mace_spikes"}, {5, "item_weapon_mace_nose"},     {7, "item_weapon_flail"},
    {8, "item_weapon_maul"},        {6, "item_weapon_dwarven_hammer"}};
// The longest list, with twenty looks and texts 0 to 19. A further look needs an entry in both
// sword translation lists at the number it uses, otherwise its name or description comes out
// empty.
constexpr LookRow kSwordLooks[] = {{0, "item_weapon_wooden_sword"},
                                   {1, "item_weapon_sharp_bone"},
                                   {2, "item_weapon_broken_sword"},
                                   {3, "item_weapon_gladius"},
                                   {4, "item_weapon_falcata"},
                                   {14, "item_weapon_bone_sword"},
                                   {5, "item_weapon_longsword"},
                                   {8, "item_weapon_orc_sword"},
                                   {6, "item_weapon_decorated_longsword"},
                                   {7, "item_weapon_double_bladed_sword"},
                                   {16, "item_weapon_silver_sword"},
                                   {19, "item_weapon_sword_fish_sword"},
                                   {13, "item_weapon_vormel_sword"},
                                   {12, "item_weapon_claymore"},
                                   {9, "item_weapon_orcish_shield_breaker"},
                                   {15, "item_weapon_curved_blade"},
                                   {10, "item_weapon_blood_stone_sword"},
                                   {17, "item_weapon_jewel_sword"},
                                   {18, "item_weapon_thorn_sword"},
                                   {11, "item_weapon_temple_sword"}};
// Eleven ungated looks. The fifth and sixth use texts 9 and 7, and the war axe after them returns
// to text 4.
constexpr LookRow kAxeLooks[] = {
    {0, "item_weapon_sharp_stone"},    {1, "item_weapon_stone_axe"},
    {2, "item_weapon_cleaver"},        {3, "item_weapon_hand_axe"},
    {9, "item_weapon_pickaxe"},        {7, "item_weapon_alate_axe"},
    {4, "item_weapon_war_axe"},        {8, "item_weapon_crude_heavy_axe"},
    {10, "item_weapon_barbarian_axe"}, {5, "item_weapon_battle_axe"},
    {6, "item_weapon_royal_axe"}};
// These looks belong to the family whose translation lists and weapon choice are called spear,
// while the identifier is Polearm. All eleven are ungated.
constexpr LookRow kPolearmLooks[] = {
    {0, "item_weapon_sharp_stick"},  {1, "item_weapon_stone_spear"},
    {2, "item_weapon_simple_spear"}, {10, "item_weapon_two_handed_flail"},
    {9, "item_weapon_ahlspiess"},    {3, "item_weapon_halberd"},
    {4, "item_weapon_guisarme"},     {5, "item_weapon_barbed_spear"},
    {7, "item_weapon_fork_spear"},   {6, "item_weapon_moon_spear"},
    {8, "item_weapon_trident"}};
// The rat whip is tenth of thirteen, so closing its gate changes nothing for the first nine levels
// and shifts only the last three looks forward.
constexpr LookRow kDaggerLooks[] = {{0, "item_weapon_cutlery"},
                                    {1, "item_weapon_hunting_knife"},
                                    {2, "item_weapon_small_dagger"},
                                    {9, "item_weapon_jagged_knife"},
                                    {3, "item_weapon_sacrificial_dagger"},
                                    {11, "item_weapon_trident_dagger"},
                                    {4, "item_weapon_scramasax"},
                                    {5, "item_weapon_hawk_dagger"},
                                    {6, "item_weapon_cutlass"},
                                    {12, "item_weapon_rat_whip", R},
                                    {10, "item_weapon_dragon_tooth"},
                                    {7, "item_weapon_sawing_knife"},
                                    {8, "item_weapon_triple_knife"}};
// Nine looks with the rat stick fourth. Without it the wand with text 7 becomes the fourth, and
// eight looks remain.
constexpr LookRow kStaffLooks[] = {{0, "item_weapon_staff_twig"},
                                   {1, "item_weapon_staff_crystal"},
                                   {2, "item_weapon_staff_crystal_and_bone"},
                                   {8, "item_weapon_staff_rat_stick", R},
                                   {7, "item_weapon_staff_wand"},
                                   {3, "item_weapon_staff_bound_stick"},
                                   {4, "item_weapon_staff_horn_stick"},
                                   {5, "item_weapon_staff_crested_crystal"},
                                   {6, "item_weapon_horned_staff"}};

// Entries listed twice are separate records: they double that bonus's chance in the shop.
constexpr PoolRow kRingPool[] = {{B::IncreaseCoinGain, 10},
                                 {B::IncreaseFearResistance, 2, 9},
                                 {B::IncreaseBleedResistance, 2, 9},
                                 {B::IncreaseBaseDamage, 2},
                                 {B::IncreaseSpellDamage, 5, -1, kSpell},
                                 {B::IncreaseConsumableChance, 1, 1, kConsumable}};
// Two entries, neither tied to a class, so the shop pool is the same for everyone. The first
// repeats the shield's start bonus of 1 maximum armour.
constexpr PoolRow kShieldPool[] = {{B::IncreaseMaxArmor, 1}, {B::IncreaseArmorDurability, 5}};
// The third number, where given, is the cap that ends up in the bonus as MaxValue. Here only bleed
// resistance has one: value 2, cap 9.
constexpr PoolRow kHelmetPool[] = {{B::IncreaseMaxArmor, 1},
                                   {B::IncreaseArmorGain, 1},
                                   {B::IncreaseArmorDurability, 5},
                                   {B::IncreaseBleedResistance, 2, 9}};
// The metal helmet's four entries plus spell damage and consumable potency. Spell damage has no
// class condition here, unlike in the ring and mage armour pools, so it is offered to classes that
// do not take that kind as well.
constexpr PoolRow kMageHelmetPool[] = {
    {B::IncreaseMaxArmor, 1},        {B::IncreaseArmorGain, 1},
    {B::IncreaseArmorDurability, 5}, {B::IncreaseBleedResistance, 2, 9},
    {B::IncreaseSpellDamage, 5},     {B::IncreaseConsumablePotency, 20}};
// Maximum armour and bleed resistance each appear with two values, which makes them two of the six
// entries each. Both bleed entries share the cap of 9, so the larger value does not come with a
// higher limit.
constexpr PoolRow kArmorPool[] = {
    {B::IncreaseMaxArmor, 1},           {B::IncreaseMaxArmor, 2},
    {B::IncreaseArmorGain, 1},          {B::IncreaseArmorDurability, 5},
    {B::IncreaseBleedResistance, 2, 9}, {B::IncreaseBleedResistance, 3, 9}};
// The spell damage row spells out -1 as its cap only to reach the fourth field, the class
// condition. A class that does not take spell damage keeps the first two entries.
constexpr PoolRow kMageArmorPool[] = {{B::IncreaseMaxArmor, 1},
                                      {B::IncreaseBleedResistance, 2, 9},
                                      {B::IncreaseSpellDamage, 15, -1, kSpell}};
// The same two bonuses and values as the shield pool, but a separate table, so either family can
// be changed without touching the other.
constexpr PoolRow kShoesPool[] = {{B::IncreaseMaxArmor, 1}, {B::IncreaseArmorDurability, 5}};
// Weapon tile damage fills three of the nine entries: the value 1 twice and the value 2 once.
// Armour is met in two ways, by piercing and by damaging it.
constexpr PoolRow kClubPool[] = {{B::IncreaseBaseDamage, 2},
                                 {B::IncreaseWeaponTileDamage, 1},
                                 {B::IncreaseWeaponTileDamage, 1},
                                 {B::IncreaseWeaponTileDamage, 2},
                                 {B::ArmorPiercing, 2},
                                 {B::DamageArmor, 1},
                                 {B::DamageArmor, 2},
                                 {B::IncreaseCriticalHitChance, 5},
                                 {B::IncreaseCriticalHitDamage, 10}};
// Four of the eleven entries raise weapon tile damage, by 1, 2, 2 and 3, so the value 2 is listed
// as often as the other two together. The repeated piercing entry of 2 weights that value in the
// same way.
constexpr PoolRow kSwordPool[] = {{B::IncreaseWeaponTileDamage, 1},
                                  {B::IncreaseWeaponTileDamage, 2},
                                  {B::IncreaseWeaponTileDamage, 2},
                                  {B::IncreaseWeaponTileDamage, 3},
                                  {B::ArmorPiercing, 2},
                                  {B::ArmorPiercing, 4},
                                  {B::ArmorPiercing, 2},
                                  {B::ImprovedSlashing, 3},
                                  {B::ImprovedSlashing, 4},
                                  {B::IncreaseCriticalHitChance, 5},
                                  {B::IncreaseCriticalHitDamage, 10}};
// Twelve entries, the largest pool. Its critical hit damage of 20 is the highest among the
// weapons, and the hacking bonuses of 6 and 8 appear in no other pool.
constexpr PoolRow kAxePool[] = {{B::IncreaseWeaponTileDamage, 1},
                                {B::IncreaseWeaponTileDamage, 2},
                                {B::IncreaseWeaponTileDamage, 2},
                                {B::ArmorPiercing, 2},
                                {B::ArmorPiercing, 4},
                                {B::ArmorPiercing, 2},
                                {B::DamageArmor, 2},
                                {B::DamageArmor, 1},
                                {B::ImprovedHacking, 6},
                                {B::ImprovedHacking, 8},
                                {B::IncreaseCriticalHitChance, 5},
                                {B::IncreaseCriticalHitDamage, 20}};
// Half of the six entries are armour piercing, with 2, 4 and 6; no other weapon pool reaches 6.
// Only one entry raises weapon tile damage.
constexpr PoolRow kPolearmPool[] = {{B::IncreaseWeaponTileDamage, 1},
                                    {B::ArmorPiercing, 2},
                                    {B::ArmorPiercing, 4},
                                    {B::ArmorPiercing, 6},
                                    {B::IncreaseCriticalHitChance, 5},
                                    {B::IncreaseCriticalHitDamage, 10}};
// The one pool with a sneak attack bonus. Critical hit chance is listed with 5 and with 10, two
// separate entries, so this kind has twice the share it has in the other weapon pools' lists.
constexpr PoolRow kDaggerPool[] = {{B::IncreaseWeaponTileDamage, 1},
                                   {B::ArmorPiercing, 2},
                                   {B::ArmorPiercing, 4},
                                   {B::ArmorPiercing, 2},
                                   {B::IncreaseSneakAttackBonus, 2},
                                   {B::IncreaseCriticalHitChance, 5},
                                   {B::IncreaseCriticalHitChance, 10},
                                   {B::IncreaseCriticalHitDamage, 15}};
// Two of the four entries are spell damage, in line with the staff's start bonus. They carry no
// class condition, which lets the weapon creators pass no real class.
constexpr PoolRow kStaffPool[] = {{B::IncreaseWeaponTileDamage, 1},
                                  {B::IncreaseSpellDamage, 5},
                                  {B::IncreaseSpellDamage, 10},
                                  {B::IncreaseFearResistance, 2, 9}};

using I = ItemIdentifier;
using T = ItemType;
using C = ItemCategory;
using S = ItemSubCategory;

// Row order is a contract: the identifier's number is the index, so a row inserted or moved
// without the same change in the enum would give a family another one's looks and texts. The slot
// kind stated here is the family's usual one; an item gets the slot its creator passes, so an
// off-hand sword is made as Shield although its row says Weapon. The Weapon category is what
// CreateWeapon tests before it accepts a family.
constexpr FamilyRow kFamilies[] = {
    {I::Ring, T::Pet, C::Jewelry, S::Ring, "item_names_ring", "item_descriptions_ring",
     "Items/Pets/", kRingLooks, kRingPool},
    {I::Shield, T::Shield, C::Shield, S::None, "item_names_shield", "item_descriptions_shield",
     "Items/Offhand/", kShieldLooks, kShieldPool},
    {I::Helmet, T::Helmet, C::Helmet, S::Helmets, "item_names_helmet", "item_descriptions_helmet",
     "Items/Head/", kHelmetLooks, kHelmetPool},
    {I::MageHelmet, T::Helmet, C::Helmet, S::Helmets, "item_names_mage_headwear",
     "item_descriptions_mage_headwear", "Items/Head/", kMageHelmetLooks, kMageHelmetPool},
    {I::Armor, T::Armor, C::Armor, S::Plate, "item_names_armor", "item_descriptions_armor",
     "Items/Armor/", kArmorLooks, kArmorPool},
    {I::MageArmor, T::Armor, C::Armor, S::Robes, "item_names_mage_armor",
     "item_descriptions_mage_armor", "Items/Armor/", kMageArmorLooks, kMageArmorPool},
    {I::Shoes, T::Shoes, C::Shoes, S::None, "item_names_shoes", "item_descriptions_shoes",
     "Items/Specials/", kShoesLooks, kShoesPool},
    {I::Club, T::Weapon, C::Weapon, S::Blunt, "item_names_weapon_club",
     "item_descriptions_weapon_club", "Items/Weapons/", kClubLooks, kClubPool},
    {I::Sword, T::Weapon, C::Weapon, S::Sharp, "item_names_weapon_sword",
     "item_descriptions_weapon_sword", "Items/Weapons/", kSwordLooks, kSwordPool},
    {I::Axe, T::Weapon, C::Weapon, S::Sharp, "item_names_weapon_axe",
     "item_descriptions_weapon_axe", "Items/Weapons/", kAxeLooks, kAxePool},
    {I::Polearm, T::Weapon, C::Weapon, S::Long, "item_names_weapon_spear",
     "item_descriptions_weapon_spear", "Items/Weapons/", kPolearmLooks, kPolearmPool},
    {I::Dagger, T::Weapon, C::Weapon, S::Pointy, "item_names_weapon_dagger",
     "item_descriptions_weapon_dagger", "Items/Weapons/", kDaggerLooks, kDaggerPool},
    {I::Staffs, T::Weapon, C::Weapon, S::Blunt, "item_names_weapon_staff",
     "item_descriptions_weapon_staff", "Items/Weapons/", kStaffLooks, kStaffPool},
};

}  // namespace

// The span points into a constant table with static lifetime, so callers may keep it and the row
// pointers taken from it. Its size, thirteen, is also the bound the identifier checks rely on.
std::span<const FamilyRow> FamilyRows() {
    return kFamilies;
}

}  // namespace grusk::ItemManager
