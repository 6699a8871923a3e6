/*
 * Builds one fixed list of sprite placements from lists of keys plus small maps of exceptions,
 * then answers lookups on it by item key or by sprite name, always together with a place on the
 * body. Saved items take another path: a save line is split and parsed into slots and look keys,
 * and a slot becomes a place through an index table before the key is looked up. The list is built
 * on first use and is constant afterwards, so the row pointers handed out from it stay valid.
 * Order matters in it, because searches stop at the first match.
 */
#include "shell/menus/DollTable.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "engine/core/Json.h"

namespace grusk {

namespace {

using P = DollPosition;

// Where a piece of each family sits on the body when its row gives no placement of its
// own: every piece of a family is drawn in the same frame, so one offset fits them all.
struct Place {
    float x, y;
};
constexpr Place kHeadPlace{0.295663f, 3.265715f};
// Shared by the body pieces except the rat cape, the loincloth and the studded leather, which get
// their own offsets in BuildTable.
constexpr Place kArmourPlace{-0.09f, -0.55f};
constexpr Place kFeetPlace{-0.047f, -3.727f};
constexpr Place kRingPlace{2.129663f, -1.328285f};
constexpr Place kOffhandPlace{2.301663f, -0.8302848f};
constexpr Place kRightWeaponPlace{-0.59f, -2.11f};
constexpr Place kLeftWeaponPlace{3.13f, -0.51f};

// The order here is the order of the head rows in the table. Each key must begin with "item_",
// since DollNameOf cuts off those five characters without checking them.
constexpr const char* kHeadKeys[] = {"item_head_mage_elegant_wrap",
                                     "item_head_mage_crowned_wrap",
                                     "item_head_mage_final_wrap",
                                     "item_head_mage_headband",
                                     "item_head_mage_headwrap",
                                     "item_head_cooking_pot",
                                     "item_head_headband",
                                     "item_head_sturdy_cap",
                                     "item_head_steel_cap",
                                     "item_head_kettle_helmet",
                                     "item_head_leather_helmet",
                                     "item_head_scarf",
                                     "item_head_helmet_with_byrnie",
                                     "item_head_helmet_with_scales",
                                     "item_head_helmet_closed",
                                     "item_head_mage_skull",
                                     "item_head_mage_full_skull",
                                     "item_head_mage_full_skull_horns",
                                     "item_head_bird_helmet",
                                     "item_head_turban",
                                     "item_head_rat",
                                     "item_head_tribal_mask",
                                     "item_head_witch_hat",
                                     "item_head_shark",
                                     "item_head_cactus",
                                     "item_head_morion",
                                     "item_head_snake_mask"};

// The metal armour family's look of text index 13, by its base name in the item tables.
constexpr const char* kMetalArmourLook13 = "item_armor_hexward_armor";
// The sword family's look of text index 13.
constexpr const char* kSwordLook13 = "vormel_sword";

// "item_armor_leather_wrap" stands here twice and so gets two equal rows. A search by key stops at
// the first, while NonSeasonalDollItems returns both, which gives that look two entries in the
// list.
constexpr const char* kBodyKeys[] = {"item_armor_rat_cape",
                                     "item_armor_leather_lamellae",
                                     "item_armor_mage_rags",
                                     "item_armor_loincloth",
                                     "item_armor_leather_vest",
                                     "item_armor_leather_wrap",
                                     "item_armor_leather_shirt",
                                     "item_armor_leather_shirt_with_pad",
                                     "item_armor_leather_shirt_with_chain",
                                     "item_armor_leather_wrap",
                                     "item_armor_chain_shirt_with_pad",
                                     "item_armor_chain_shirt_with_strong_pad",
                                     "item_armor_chain_shirt_with_two_pads",
                                     "item_armor_metal_cuirass",
                                     "item_armor_hide_and_leather",
                                     "item_armor_studded_leather",
                                     "item_armor_turtle_armor",
                                     kMetalArmourLook13,
                                     "item_armor_skirt_and_pad",
                                     "item_armor_paladin",
                                     "item_armor_mage_leaves_with_bones",
                                     "item_armor_mage_leaves",
                                     "item_armor_mage_cape",
                                     "item_armor_mage_skulls_2",
                                     "item_armor_mage_skulls",
                                     "item_armor_mage_temple",
                                     "item_armor_mage_mummy"};

// The keys mix "item_armor_" and "item_shoes_", so the prefix cannot tell a shoe from body armour.
// Membership of this list is what places them on the feet.
constexpr const char* kFeetKeys[] = {"item_armor_sandals",
                                     "item_armor_improved_sandals",
                                     "item_armor_leather_boot",
                                     "item_armor_leather_boot_with_cap",
                                     "item_armor_leather_boot_with_scales",
                                     "item_armor_leather_slipper",
                                     "item_armor_shin_guards",
                                     "item_armor_rat_shoes",
                                     "item_shoes_bandages",
                                     "item_shoes_socks",
                                     "item_shoes_fine"};

constexpr const char* kRingKeys[] = {"item_ring_1",      "item_ring_2",   "item_ring_3",
                                     "item_ring_4",      "item_ring_5",   "item_ring_6",
                                     "item_ring_wooden", "item_ring_rat", "item_ring_diamond"};

constexpr const char* kOffhandKeys[] = {"item_offhand_wooden_log",
                                        "item_offhand_wooden_shield",
                                        "item_offhand_reinforced_wooden_shield",
                                        "item_offhand_crude_wooden_tower_shield",
                                        "item_offhand_iron_buckler",
                                        "item_offhand_wooden_buckler",
                                        "item_offhand_wooden_buckler_reinforced",
                                        "item_offhand_wooden_planks",
                                        "item_offhand_wooden_targe",
                                        "item_offhand_asturian_shield",
                                        "item_offhand_insect_shield",
                                        "item_offhand_turtle_shield",
                                        "item_offhand_rat_shield"};

// Bare names without "item_weapon_", because BuildTable makes three strings from each: the item
// key, the right-hand sprite and the left-hand sprite. WeaponPixelExceptions is keyed by the same
// bare names.
constexpr const char* kWeaponNames[] = {"sword_fish_sword",
                                        "rat_whip",
                                        "thorn_sword",
                                        "barbarian_axe",
                                        "jewel_sword",
                                        "trident_dagger",
                                        "dragon_tooth",
                                        "staff_wand",
                                        "staff_rat_stick",
                                        "silver_sword",
                                        "curved_blade",
                                        "jagged_knife",
                                        "crowbar",
                                        "two_handed_flail",
                                        "bone_sword",
                                        "pan",
                                        "claymore",
                                        "ahlspiess",
                                        "staff_crystal_and_bone",
                                        "staff_twig",
                                        "staff_crystal",
                                        "scramasax",
                                        "cutlery",
                                        "stone_axe",
                                        "sharp_stick",
                                        "small_dagger",
                                        "hunting_knife",
                                        "mace_spikes",
                                        "mace",
                                        "mace_nose",
                                        "halberd",
                                        "orcish_shield_breaker",
                                        "guisarme",
                                        "blood_stone_sword",
                                        "orc_sword",
                                        kSwordLook13,
                                        "pickaxe",
                                        "alate_axe",
                                        "barbed_spear",
                                        "battle_axe",
                                        "bone",
                                        "broken_sword",
                                        "cleaver",
                                        "club",
                                        "club_nails",
                                        "cutlass",
                                        "decorated_longsword",
                                        "double_bladed_sword",
                                        "dwarven_hammer",
                                        "falcata",
                                        "flail",
                                        "fork_spear",
                                        "gladius",
                                        "hand_axe",
                                        "hawk_dagger",
                                        "horned_staff",
                                        "longsword",
                                        "maul",
                                        "moon_spear",
                                        "royal_axe",
                                        "sacrificial_dagger",
                                        "sawing_knife",
                                        "sharp_bone",
                                        "sharp_stone",
                                        "simple_spear",
                                        "staff_bound_stick",
                                        "staff_crested_crystal",
                                        "staff_horn_stick",
                                        "stone_spear",
                                        "temple_sword",
                                        "trident",
                                        "triple_knife",
                                        "war_axe",
                                        "wooden_sword",
                                        "crude_heavy_axe"};

// Doll sprites whose name does not follow "item_" -> "doll_".
const std::map<std::string_view, std::string_view>& DollNameExceptions() {
    // Keys are full item keys and must match the key lists letter for letter; an entry that
    // matches none has no effect and raises no error, as DollNameOf then falls back to its rule.
    // The views point at string literals, so they stay valid for the whole run.
    static const std::map<std::string_view, std::string_view> names = {
        {"item_armor_leather_vest", "doll_armor_metal_leather_vest"},
        {"item_armor_leather_wrap", "doll_armor_metal_leather_wrap"},
        {"item_armor_leather_shirt", "doll_armor_metal_leather_shirt"},
        {"item_armor_leather_shirt_with_pad", "doll_armor_metal_leather_pad"},
        {"item_armor_leather_shirt_with_chain", "doll_armor_metal_chainmail"},
        {"item_armor_mage_mummy", "doll_armor_mummy"},
        {"item_armor_sandals", "doll_feet_sandals"},
        {"item_armor_improved_sandals", "doll_feet_improved_sandals"},
        {"item_armor_rat_shoes", "doll_feet_rat_shoes"},
        {"item_shoes_bandages", "doll_feet_bandages"},
        {"item_shoes_socks", "doll_feet_socks"},
        {"item_shoes_fine", "doll_feet_fine"}};
    return names;
}

// Pieces drawn more densely than 100 pixels per unit (so smaller in the interface).
const std::map<std::string_view, float>& PixelExceptions() {
    // Keyed by the full item key, unlike the weapon map below. Sub-sprites do not consult this
    // map: their density is passed to Add directly, as with the second studded leather sprite.
    static const std::map<std::string_view, float> pixels = {
        {"item_head_rat", 130.3835f},
        {"item_head_tribal_mask", 119.887f},
        {"item_head_shark", 98.44f},
        {"item_head_cactus", 92.f},
        {"item_head_morion", 144.0353f},
        {"item_armor_rat_cape", 100.5012f},
        {"item_armor_studded_leather", 135.11295f},
        {"item_armor_skirt_and_pad", 137.0094f},
        {"item_armor_paladin", 136.7506f},
        {"item_armor_mage_mummy", 124.3835f},
        {"item_offhand_turtle_shield", 171.2375f},
        {"item_offhand_rat_shield", 177.8824f},
        {"item_ring_rat", 107.55059f},
        {"item_ring_diamond", 200.f}};
    return pixels;
}

// A weapon has a separate sprite for each hand, and the two can differ in density, so one number
// per weapon would give one of them the wrong size.
struct WeaponPixels {
    float right, left;
};
const std::map<std::string_view, WeaponPixels>& WeaponPixelExceptions() {
    static const std::map<std::string_view, WeaponPixels> pixels = {
        {"sword_fish_sword", {122.67529f, 138.43765f}},
        {"rat_whip", {126.011765f, 170.82353f}},
        {"barbarian_axe", {141.4024f, 150.6894f}},
        {"orcish_shield_breaker", {154.7905f, 108.78117f}}};
    return pixels;
}

// Head pieces that sit behind the body's other pieces (masks and hats drawn around the
// face).
bool IsBackHead(std::string_view key) {
    for (std::string_view k :
         {"item_head_bird_helmet", "item_head_turban", "item_head_rat", "item_head_tribal_mask",
          "item_head_witch_hat", "item_head_snake_mask"})
        if (key == k) return true;
    return false;
}

// Turns an item key into its sprite name, with the exceptions tried first. "item_armor_paladin" is
// in no exception and becomes "doll_armor_paladin", while "item_shoes_socks" is found in the map
// and becomes "doll_feet_socks".
std::string DollNameOf(std::string_view key) {
    const auto& ex = DollNameExceptions();
    if (auto it = ex.find(key); it != ex.end()) return std::string(it->second);
    // A key shorter than five characters would make substr throw std::out_of_range, and one with
    // another prefix would lose its first five characters. Seasonal keys therefore go through add,
    // with their sprite path written out.
    return "doll_" + std::string(key.substr(5));  // "item_" + rest
}

// A key without an entry gets 100. The drawn size is the pixel size divided by this number: a
// sprite 200 pixels wide spans 2 units at 100 but 1 unit at 200, the value of the diamond ring.
float PixelsOf(std::string_view key) {
    const auto& ex = PixelExceptions();
    auto it = ex.find(key);
    return it == ex.end() ? 100.f : it->second;
}

// Picks the layer for rows made by addByRule; lower numbers lie further back. Most body armour is
// on 2, so a back head on 1 falls behind it and other heads on 3 come in front. Weapon and
// seasonal rows pass their layer themselves and are not affected by changes here.
int LayerOf(std::string_view key, P pos) {
    switch (pos) {
        case P::Head:
            return IsBackHead(key) ? 1 : 3;
        case P::RightHand:
            return 3;
        case P::Body:
            return key == "item_armor_rat_cape" ? 1 : 2;
        case P::Finger:
            return 2;
        case P::LeftHand:
        case P::Feet:
            return 1;
    }
    // Reached only by a value outside the enum's names, which a cast from int could produce.
    return 2;
}

// Appends the rows place by place: head, body, feet, finger, off-hand, then the roses and the
// weapons. Within a place, the order of the key lists is kept, and both the first-match searches
// and the non-seasonal lists depend on it.
std::vector<DollItem> BuildTable() {
    std::vector<DollItem> t;
    // The sum of the lists: 29 head, 27 body, 11 feet, 10 finger and 13 off-hand rows, the roses,
    // and 75 weapons with two rows each make 241. Reserving it avoids reallocation; a longer table
    // would still be built correctly.
    t.reserve(241);
    // The returned reference points into the vector and may dangle once a later row makes it grow.
    // Callers use it at once, to chain Add for a sub-sprite, and do not keep it.
    auto add = [&t](P pos, std::string key, std::string doll, float x, float y, int layer,
                    float pixels) -> DollItem& {
        t.push_back({std::move(key), std::move(doll), x, y, layer, pixels, pos, {}});
        return t.back();
    };
    // Derives sprite name, layer and density from the key, so the caller gives only place and
    // offset. Use add instead for a row that departs from any of those rules.
    auto addByRule = [&](P pos, std::string_view key, Place at) -> DollItem& {
        return add(pos, std::string(key), DollNameOf(key), at.x, at.y, LayerOf(key, pos),
                   PixelsOf(key));
    };

    // Head.
    for (std::string_view key : kHeadKeys) {
        // The snake mask has its own offset and a second sprite on layer 0, beneath its main piece
        // on layer 1. The offset given to Add is relative to the main piece, not to the body.
        if (key == "item_head_snake_mask")
            addByRule(P::Head, key, {-0.13f, 2.69f})
                .Add("doll_head_snake_mask_2", -0.21f, -4.4f, 0, 100);
        else
            addByRule(P::Head, key, kHeadPlace);
    }
    // The "season_" prefix matters: NonSeasonalDollItems recognises seasonal rows by it alone.
    add(P::Head, "season_halloween_pumpkin", "Seasonal/Halloween/pumpkin", 0.314f, 2.847f, 3, 100);
    add(P::Head, "season_xmas_hat", "Seasonal/XMAS/xmas_hat", -0.27f, 4.24f, 3, 100);

    // Body.
    for (std::string_view key : kBodyKeys) {
        if (key == "item_armor_rat_cape")
            addByRule(P::Body, key, {-0.26f, -1.21f})
                .Add("doll_armor_rat_cape_2", -0.717f, -1.892f, 0, 100);
        else if (key == "item_armor_loincloth")
            addByRule(P::Body, key, {0.530663f, -1.955285f});
        else if (key == "item_armor_studded_leather")
            addByRule(P::Body, key, {0.23f, -0.76f})
                .Add("doll_armor_studded_leather_2", 0.46f, 3.03f, 0, 176.76941f);
        else
            addByRule(P::Body, key, kArmourPlace);
    }

    // Feet.
    for (std::string_view key : kFeetKeys) addByRule(P::Feet, key, kFeetPlace);

    // Finger.
    add(P::Finger, "season_xmas_necklace", "Seasonal/XMAS/xmas_necklace", 0.21f, 0.58f, 3, 100);
    for (std::string_view key : kRingKeys) addByRule(P::Finger, key, kRingPlace);

    // Left hand: the off-hand looks, then the weapons.
    for (std::string_view key : kOffhandKeys) {
        // The tail is a separate sprite with its own density, 102.1176, while the shield itself
        // gets 177.8824 from PixelExceptions.
        if (key == "item_offhand_rat_shield")
            addByRule(P::LeftHand, key, {2.707f, -0.873f})
                .Add("doll_offhand_rat_shield_tail", -1.788f, -1.916f, 0, 102.1176f);
        else
            addByRule(P::LeftHand, key, kOffhandPlace);
    }
    // Right hand: the Valentine's roses first, then the weapons.
    add(P::RightHand, "season_valentine_flowers", "Seasonal/Valentine/roses", -0.01f, -2.07f, 3,
        170.67f);

    // Every weapon yields a right-hand row and a left-hand row with the same item key. Only the
    // position tells them apart, which is why the searches ask for it as well as the key.
    for (std::string_view name : kWeaponNames) {
        const std::string key = "item_weapon_" + std::string(name);
        // The sprite is spelled differently from the item here: the key "item_weapon_jewel_sword"
        // goes with "doll_weapon_right_jewels_sword". Only the sprite part changes, so lookups by
        // item key still use "jewel_sword".
        const std::string dollPart = name == "jewel_sword" ? "jewels_sword" : std::string(name);
        WeaponPixels px{100, 100};
        if (auto it = WeaponPixelExceptions().find(name); it != WeaponPixelExceptions().end())
            px = it->second;
        Place right = kRightWeaponPlace, left = kLeftWeaponPlace;
        // The name is a string_view, so this compares the text and not the pointers. This one
        // sword replaces the shared offsets in both hands.
        if (name == kSwordLook13) {
            right = {0.68f, -1.8f};
            left = {4.21f, 0.32f};
        }
        // The key is passed by value and copied, so it is still intact for the left-hand row that
        // follows.
        add(P::RightHand, key, "doll_weapon_right_" + dollPart, right.x, right.y, 3, px.right);
        add(P::LeftHand, key, "doll_weapon_left_" + dollPart, left.x, left.y,
            name == "barbarian_axe" ? 0 : 1, px.left);
    }
    return t;
}

}  // namespace

// The static is built on the first call, and the language guarantees that happens once even if
// threads arrive together. Later calls return the same vector.
const std::vector<DollItem>& DollItems() {
    static const std::vector<DollItem> table = BuildTable();
    return table;
}

// Scans in table order and returns a pointer into the caller's table, which must outlive the
// result and not be changed meanwhile. A key known only at another place gives null: "item_ring_1"
// at the head finds nothing.
const DollItem* FindDollItem(const std::vector<DollItem>& table, std::string_view key,
                             DollPosition position) {
    // The mage helmets' tribal mask has a picture named like an armour; its doll row carries
    // the helmet's name.
    if (key == "item_armor_tribal_mask" && position == P::Head) key = "item_head_tribal_mask";
    for (const DollItem& row : table)
        if (row.position == position && row.itemImageName == key) return &row;
    return nullptr;
}

// Compares the stored sprite name exactly, including a folder as in "Seasonal/XMAS/xmas_hat". The
// tribal mask's alias applies only to item keys and is not used here.
const DollItem* FindDollItemByDollName(const std::vector<DollItem>& table,
                                       std::string_view dollName, DollPosition position) {
    for (const DollItem& row : table)
        if (row.position == position && row.itemDollName == dollName) return &row;
    return nullptr;
}

// Each pair matches a table row by key and place; the club, for example, leads to
// "doll_weapon_right_club". Renaming one of these keys in the lists above would leave the default
// doll without that piece.
std::vector<std::pair<std::string, DollPosition>> DefaultDollLooks() {
    return {{"item_armor_loincloth", P::Body},
            {"item_weapon_club", P::RightHand},
            {"item_head_headband", P::Head}};
}

// The pointers refer to rows of the given table, so do not pass a temporary. The search for
// "season_" is pinned to position 0 and tests the prefix only. With the built table, the head
// gives 27 of its 29 rows; a place with no rows gives an empty list.
std::vector<const DollItem*> NonSeasonalDollItems(const std::vector<DollItem>& table,
                                                  DollPosition position) {
    std::vector<const DollItem*> out;
    for (const DollItem& row : table)
        if (row.position == position && row.itemImageName.rfind("season_", 0) != 0)
            out.push_back(&row);
    return out;
}

// The slot order is not the enum's order: slot 1 is Body, whose enum value is 3, so a cast would
// pick the wrong place. The range is tested before the array is read, so -1 and 6 both give Body.
DollPosition DollPositionFromItemIndex(int index) {
    static constexpr P kBySlot[] = {P::Head,     P::Body, P::RightHand,
                                    P::LeftHand, P::Feet, P::Finger};
    return index >= 0 && index < 6 ? kBySlot[index] : P::Body;
}

// Item kinds have an order of their own: 0 is the right hand here but the head for a slot index.
// Passing one number to the other function gives a valid but wrong place.
DollPosition DollPositionFromItemType(int type) {
    static constexpr P kByType[] = {P::RightHand, P::Head, P::Body,
                                    P::LeftHand,  P::Feet, P::Finger};
    return type >= 0 && type < 6 ? kByType[type] : P::Body;
}

// Without a slash the input comes back whole, and with one at the very end the result is empty. A
// file extension is kept; KeyOfLook removes it.
std::string SplitNameOfScoreBasename(std::string_view input) {
    const size_t slash = input.rfind('/');
    return std::string(slash == std::string_view::npos ? input : input.substr(slash + 1));
}

// The folder goes first, so a dot in a folder name cannot cut the key short: "a.b/club.x.png"
// becomes "club.x.png" and then "club". A base name that starts with a dot gives an empty key.
std::string KeyOfLook(std::string_view spriteName) {
    std::string base = SplitNameOfScoreBasename(spriteName);
    if (size_t dot = base.find('.'); dot != std::string::npos) base.resize(dot);
    return base;
}

// Looks repeat as the level rises: with three names, levels 1, 2 and 3 take them in turn and level
// 4 starts again at the first. The empty test must come first, or the remainder would divide by
// zero.
std::optional<std::string> CurrentLook(int level, const std::vector<std::string>& spriteNames) {
    if (spriteNames.empty()) return std::nullopt;
    const long n = static_cast<long>(spriteNames.size());
    long i = (static_cast<long>(level) - 1) % n;
    // In C++ the remainder takes the sign of the left operand. Level 0 with three names gives -1,
    // and adding 3 turns it into index 2, the last name, instead of a negative index.
    if (i < 0) i += n;
    return spriteNames[static_cast<size_t>(i)];
}

namespace {

// Returns one piece more than there are separators, empty ones included: "a##b" gives "a", "" and
// "b", and an empty text gives one empty piece. The pieces are views into the text, which must
// outlive them.
std::vector<std::string_view> SplitDollLine(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // The loop runs one step past the last character so that the end acts as a separator and the
    // final piece is stored. The size test comes first, so text[i] is not read there.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == sep) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

std::string_view TrimDollEntry(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    const size_t a = s.find_first_not_of(ws);
    // Text of blanks alone ends here. Past this point there is at least one other character, so
    // find_last_not_of must succeed and the length below is at least 1.
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

}  // namespace

// Any malformed entry throws and discards the items read before it, so a caller gets the full list
// or none. The second field of an entry is not read. The slot is returned as written, without a
// range check; DollPositionFromItemIndex maps values outside 0 to 5 to Body.
std::vector<SavedDollLook> ReadSavedDollLooks(std::string_view line) {
    const auto sections = SplitDollLine(line, '#');
    if (sections.size() < 3) throw std::runtime_error("the Grusk's line has no equipped items");
    std::vector<SavedDollLook> out;
    // One record for every item, each JSON overwriting the fields it holds.
    int level = 1;
    // Level and names are declared outside the loop so that they carry over. If one entry holds
    // level 2 and looks a and b, it shows b; a next entry holding only level 3 keeps those looks
    // and shows a, since (3 - 1) mod 2 is 0.
    std::vector<std::string> spriteNames;
    for (std::string_view entry : SplitDollLine(sections[2], '*')) {
        // A "*" after the last entry leaves an empty piece, which is skipped, not rejected. An
        // empty third section thus gives an empty list without an error.
        if (TrimDollEntry(entry).empty()) continue;
        const auto fields = SplitDollLine(entry, '~');
        if (fields.size() < 3) throw std::runtime_error("an equipped item has too few fields");
        // from_chars does not skip leading blanks, so they must be trimmed first.
        const std::string_view slotText = TrimDollEntry(fields[0]);
        int slot = 0;
        auto [end, ec] = std::from_chars(slotText.data(), slotText.data() + slotText.size(), slot);
        // The end pointer must reach the end of the text, or "3x" would be read as 3. Numbers too
        // large for an int are caught through the error code.
        if (ec != std::errc{} || end != slotText.data() + slotText.size() || slotText.empty())
            throw std::runtime_error("an equipped item's slot is no number");
        auto json = eng::json::Parse(fields[2]);
        if (!json || !json->is_object())
            throw std::runtime_error("an equipped item's JSON cannot be read");
        if (auto it = json->find("level"); it != json->end()) {
            if (!it->is_number_integer()) throw std::runtime_error("an item's level is no number");
            level = it->get<int>();
        }
        if (auto it = json->find("spriteNames"); it != json->end()) {
            if (!it->is_array()) throw std::runtime_error("an item's looks are no list");
            // The new list replaces the carried one instead of extending it. An empty list
            // therefore also clears the earlier looks, and the item then has none.
            spriteNames.clear();
            for (const auto& n : *it) {
                if (!n.is_string()) throw std::runtime_error("an item's look is no text");
                spriteNames.push_back(n.get<std::string>());
            }
        }
        // An item without looks is left out, so the result can be shorter than the list of
        // entries. Match results to items by their slot, not by their index.
        if (auto look = CurrentLook(level, spriteNames)) out.push_back({slot, KeyOfLook(*look)});
    }
    return out;
}

}  // namespace grusk
