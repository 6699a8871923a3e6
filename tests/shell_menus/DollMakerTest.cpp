// The Grusk's portrait: the placement table and its rules, the two position maps, the
// reader of the run save's Grusk line (damaged lines included), and the doll's sources:
// score record, live Grusk with its new-item flash, seasonal looks, random and default
// dolls, and the interface mode's draw order.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "LogCapture.h"
#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "player/Monster.h"
#include "shell/menus/DollMaker.h"

namespace grusk {
namespace {

using P = DollPosition;

// The six counts add up to the 241 rows (29 + 27 + 11 + 10 + 88 + 76), so no row may sit at
// another position. Adding or removing a row means changing the total and the count of its place
// together.
TEST(DollTable, HasEveryRowPerPlaceWithItsFourSubItems) {
    const auto& table = DollItems();
    ASSERT_EQ(table.size(), 241u);
    std::map<P, int> count;
    std::vector<std::string> withSubs;
    for (const DollItem& row : table) {
        ++count[row.position];
        if (!row.subs.empty()) withSubs.push_back(row.itemImageName);
    }
    EXPECT_EQ(count[P::Head], 29);
    EXPECT_EQ(count[P::Body], 27);
    EXPECT_EQ(count[P::Feet], 11);
    EXPECT_EQ(count[P::Finger], 10);
    EXPECT_EQ(count[P::LeftHand], 88);
    EXPECT_EQ(count[P::RightHand], 76);
    // Vector equality also compares order, so the four rows with sub-pieces have to stay in this
    // order in the table.
    EXPECT_EQ(withSubs,
              (std::vector<std::string>{"item_head_snake_mask", "item_armor_rat_cape",
                                        "item_armor_studded_leather", "item_offhand_rat_shield"}));
}

// Samples rows whose picture name, layer or density can't be derived from the item key, such as
// the leather shirt with chain that is drawn as a metal chainmail.
TEST(DollTable, RowsFollowTheNamingLayerAndDensityRules) {
    struct Row {
        const char* key;
        P pos;
        const char* doll;
        int layer;
        float pixels;
    };
    // The jewel sword stands here twice under one key: layer 3 in the right hand and layer 1 in
    // the left. That is why a lookup needs the place as well as the key.
    const Row rows[] = {
        {"item_head_headband", P::Head, "doll_head_headband", 3, 100},
        {"item_head_rat", P::Head, "doll_head_rat", 1, 130.3835f},
        {"item_armor_leather_shirt_with_chain", P::Body, "doll_armor_metal_chainmail", 2, 100},
        {"item_armor_mage_mummy", P::Body, "doll_armor_mummy", 2, 124.3835f},
        {"item_armor_rat_cape", P::Body, "doll_armor_rat_cape", 1, 100.5012f},
        {"item_shoes_socks", P::Feet, "doll_feet_socks", 1, 100},
        {"item_armor_leather_boot", P::Feet, "doll_armor_leather_boot", 1, 100},
        {"item_ring_diamond", P::Finger, "doll_ring_diamond", 2, 200},
        {"season_xmas_necklace", P::Finger, "Seasonal/XMAS/xmas_necklace", 3, 100},
        {"item_weapon_jewel_sword", P::RightHand, "doll_weapon_right_jewels_sword", 3, 100},
        {"item_weapon_jewel_sword", P::LeftHand, "doll_weapon_left_jewels_sword", 1, 100},
        {"item_weapon_barbarian_axe", P::LeftHand, "doll_weapon_left_barbarian_axe", 0, 150.6894f},
        {"item_weapon_rat_whip", P::RightHand, "doll_weapon_right_rat_whip", 3, 126.011765f},
        {"item_offhand_turtle_shield", P::LeftHand, "doll_offhand_turtle_shield", 1, 171.2375f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        const DollItem* row = FindDollItem(DollItems(), r.key, r.pos);
        // Fatal on purpose: the checks below dereference the row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->itemDollName, r.doll);
        EXPECT_EQ(row->layer, r.layer);
        EXPECT_FLOAT_EQ(row->pixelsPerUnit, r.pixels);
    }
    // The first of the two identical leather wrap rows is the one found.
    const DollItem* wrap = FindDollItem(DollItems(), "item_armor_leather_wrap", P::Body);
    // Compares addresses, not contents. Looking up by item key and by doll name must both stop at
    // the first of the equal rows, or the pointers would differ.
    EXPECT_EQ(wrap, FindDollItemByDollName(DollItems(), "doll_armor_metal_leather_wrap", P::Body));
    // A known key at the wrong place finds nothing; there is no fallback to a row of another
    // place.
    EXPECT_EQ(FindDollItem(DollItems(), "item_head_headband", P::Body), nullptr);
}

// Doll names are paths relative to the Doll folder without their extension, so
// Seasonal/XMAS/xmas_necklace must exist as Doll/Seasonal/XMAS/xmas_necklace.svg. The sub-pieces
// of a row follow the same rule.
TEST(DollTable, EveryPieceHasItsPicture) {
    const std::filesystem::path doll = std::filesystem::path(GRUSK_RESOURCE_DIR) / "Doll";
    for (const DollItem& row : DollItems()) {
        EXPECT_TRUE(std::filesystem::exists(doll / (row.itemDollName + ".svg")))
            << row.itemDollName;
        for (const DollSubItem& sub : row.subs)
            EXPECT_TRUE(std::filesystem::exists(doll / (sub.subItemImageName + ".svg")))
                << sub.subItemImageName;
    }
}

// The two maps number the places differently: 0 is the head as a slot index but the right hand as
// an item type. Passing one kind of number to the other map gives a valid but wrong place, so both
// orders are pinned here.
TEST(DollTable, PositionMapsSendEverythingElseToTheBody) {
    const P bySlot[] = {P::Head, P::Body, P::RightHand, P::LeftHand, P::Feet, P::Finger};
    const P byType[] = {P::RightHand, P::Head, P::Body, P::LeftHand, P::Feet, P::Finger};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(DollPositionFromItemIndex(i), bySlot[i]);
        EXPECT_EQ(DollPositionFromItemType(i), byType[i]);
    }
    // One below the range, one just past its end and one far outside it.
    for (int i : {-1, 6, 99}) {
        EXPECT_EQ(DollPositionFromItemIndex(i), P::Body);
        EXPECT_EQ(DollPositionFromItemType(i), P::Body);
    }
    // KeyOfLook drops both folder and extension, while SplitNameOfScoreBasename drops the folder
    // and keeps the extension.
    EXPECT_EQ(KeyOfLook("Items/Head/item_head_scarf.png"), "item_head_scarf");
    EXPECT_EQ(SplitNameOfScoreBasename("Items/Head/item_head_scarf.png"), "item_head_scarf.png");
    // Both results fit an index of level minus one, wrapped around the list: level 0 gives -1, the
    // last of three, and level 5 gives 4, which wraps to 0 in a list of two.
    EXPECT_EQ(CurrentLook(0, {"a", "b", "c"}), "c");
    EXPECT_EQ(CurrentLook(5, {"a", "b"}), "a");
}

// The adjacent literals join into one line. Parts are split by #, and the third holds the
// equipment: entries ended by *, each with slot number, name and JSON split by ~. The blank
// stretch between the two entries is there to be skipped.
constexpr const char* kSaveLine =
    R"({"Level":3}#skill~{}*#0~Helmet~{"level":2,"spriteNames":["Items/Head/item_head_headband",)"
    R"("Items/Head/item_head_scarf"]}*  *3~Weapon~{"level":1,"spriteNames":["Items/Weapons/item_weapon_club"]}*)"
    R"(#possible#effects)";

// The key comes from the look of the entry's level, with its folder removed: the helmet at level 2
// takes the second of its names, the weapon at level 1 its first.
TEST(DollSaveLine, ReadsTheEquippedLooksAndRefusesDamagedLines) {
    const auto looks = ReadSavedDollLooks(kSaveLine);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].slot, 0);
    EXPECT_EQ(looks[0].key, "item_head_scarf");
    EXPECT_EQ(looks[1].slot, 3);
    EXPECT_EQ(looks[1].key, "item_weapon_club");
    // In order: no equipment part at all, an entry without its JSON, a slot that isn't a number,
    // JSON cut off in the middle, and a spriteNames that isn't a list. All must surface as
    // std::runtime_error, whatever went wrong inside.
    for (const char* damaged :
         {"{}#skills", "{}#s#0~Helmet*#", "{}#s#x~Helmet~{}*#", "{}#s#0~Helmet~{\"level\":*#",
          "{}#s#0~Helmet~{\"spriteNames\":3}*#"}) {
        SCOPED_TRACE(damaged);
        EXPECT_THROW(ReadSavedDollLooks(damaged), std::runtime_error);
    }
}

// Each test gets its own world and log capture. Tests build a doll with Make, fill in its source,
// then activate it or call a drawing method, and read the result back through Pieces.
class Dolls : public ::testing::Test {
  protected:
    Dolls() { world.clock().SetFixedStep(1.0 / 60.0); }
    // The object is switched off before the component is added, so nothing is drawn until the test
    // has set the doll's fields and activates it.
    DollMaker& Make(bool ui = false) {
        auto& go = world.CreateObject("Doll");
        go.SetActive(false);
        auto& doll = go.AddComponent<DollMaker>();
        doll.useUI = ui;
        if (ui) {
            go.AddComponent<eng::RectTransform>();
        }
        return doll;
    }
    // Names of the pieces in the order they were created, leaving out destroyed and switched-off
    // ones. It asks for activeSelf, so pieces under an inactive doll still count.
    static std::vector<std::string> Pieces(const DollMaker& d) {
        std::vector<std::string> out;
        for (const auto& ref : d.createdItems())
            if (auto* go = ref.get(); go && go->activeSelf()) out.push_back(go->name());
        return out;
    }
    // Counts the flash effects by object name among the doll's direct children; an effect parented
    // deeper would be missed.
    size_t Flashes(DollMaker& d) {
        size_t n = 0;
        for (eng::Transform* t : d.transform().children())
            if (t->gameObject().name() == "NewItemEffect") ++n;
        return n;
    }
    // The default level 1 selects the first name; raising the level later moves on to the next.
    static std::unique_ptr<Item> Look(ItemType type, std::vector<std::string> names,
                                      int level = 1) {
        auto item = std::make_unique<Item>(type);
        item->spriteNames = std::move(names);
        item->level = level;
        return item;
    }
    // Declared before the world, so it is destroyed after it and still captures while the world is
    // torn down.
    testing_log::LogCapture log;
    eng::World world;
};

// The head is set first but drawn last: the order of the pieces comes from their places, not from
// the order in which the record was filled.
TEST_F(Dolls, AScoreRecordDrawsItsLooksInPlaceOrder) {
    DollMaker& d = Make();
    Score s;
    s.headItemName = "Items/Head/item_head_scarf";
    s.leftHandItemName = "Items/Weapons/item_weapon_club";  // a weapon in the off hand
    s.jewelryItemName = "Items/Pets/item_ring_2";
    d.score = s;
    d.loadSavegame = false;
    d.gameObject().SetActive(true);  // enabling draws from the record
    // A step of zero length runs the frame's start-up work without moving time, so a Start that
    // redrew the doll from elsewhere would show up below.
    world.Step(0);
    EXPECT_EQ(Pieces(d), (std::vector<std::string>{"doll_ring_2", "doll_weapon_left_club",
                                                   "doll_head_scarf"}));
    // A record without looks cannot show a doll: the drawing stays as it was.
    d.score = Score{};
    // Redrawing from an empty record must keep the three old pieces rather than clear the doll.
    d.UpdateDoll();
    EXPECT_EQ(Pieces(d).size(), 3u);
}

// Changing the level changes the look: level 1 shows the loincloth, level 2 the leather vest. The
// doll has to compare with its previous drawing, since the unchanged headband must not flash.
TEST_F(Dolls, TheLiveGruskFlashesOnlyTheLooksThatChanged) {
    Monster m;
    m.items[Monster::kSlotHelmet] = Look(ItemType::Helmet, {"Items/Head/item_head_headband"});
    m.items[Monster::kSlotArmor] = Look(ItemType::Armor, {"Items/Armor/item_armor_loincloth",
                                                          "Items/Armor/item_armor_leather_vest"});
    DollMaker& d = Make();
    d.monster = &m;
    d.ShowEffectWhenNewItems = true;
    d.gameObject().SetActive(true);
    // No step in between: activating the object draws at once.
    EXPECT_EQ(Pieces(d), (std::vector<std::string>{"doll_armor_loincloth", "doll_head_headband"}));
    EXPECT_EQ(Flashes(d), 0u) << "the first drawing marks nothing as new";
    m.items[Monster::kSlotArmor]->level = 2;  // a bought level with another look
    d.UpdateDoll();
    EXPECT_EQ(Pieces(d),
              (std::vector<std::string>{"doll_armor_metal_leather_vest", "doll_head_headband"}));
    EXPECT_EQ(Flashes(d), 1u);
}

TEST_F(Dolls, ASeasonReplacesOccupiedPlacesOnly) {
    Score s;
    s.headItemName = "Items/Head/item_head_scarf";
    s.rightHandItemName = "Items/Weapons/item_weapon_club";
    DollMaker& d = Make();
    d.UseSeasonalImages = true;
    // An empty string means the season has nothing for this place, so the club in the right hand
    // stays while the scarf gives way to the hat.
    d.seasonalNameFor = [](P pos) {
        return pos == P::Head ? std::string("season_xmas_hat") : std::string();
    };
    d.score = s;
    d.gameObject().SetActive(true);
    d.LoadItemsFromScore();
    EXPECT_EQ(Pieces(d),
              (std::vector<std::string>{"doll_weapon_right_club", "Seasonal/XMAS/xmas_hat"}));
    // A random doll never wears a seasonal look, one piece per place.
    d.CreateRandomItems();
    const auto random = Pieces(d);
    // Six pieces, one for each of the six places, even though the record above filled only two.
    EXPECT_EQ(random.size(), 6u);
    for (const auto& name : random) EXPECT_EQ(name.find("Seasonal/"), std::string::npos) << name;
}

TEST_F(Dolls, TheGamesSeasonsDressTheDollOnTheirDaysOnly) {
    struct Case {
        std::int64_t noon;
        std::vector<std::string> pieces;
    };
    // Seconds since 1970, each at noon UTC: 1797768000 / 86400 = 20807.5 days, the half being the
    // twelve hours. Noon keeps the day the same under small clock shifts. The first case dresses
    // head and finger, the second only the head, and the third leaves both as worn.
    const Case cases[] = {
        {1797768000, {"Seasonal/XMAS/xmas_necklace", "Seasonal/XMAS/xmas_hat"}},  // 20 Dec
        {1793448000, {"doll_ring_2", "Seasonal/Halloween/pumpkin"}},              // 31 Oct
        {1782907200, {"doll_ring_2", "doll_head_scarf"}},                         // 1 Jul
    };
    Score s;
    s.headItemName = "Items/Head/item_head_scarf";
    s.jewelryItemName = "Items/Pets/item_ring_2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noon);
        // The clock refers to the case and the seasons take the calendar's address, so both have
        // to outlive the drawing in this pass.
        eng::Calendar calendar([&c] { return c.noon; });
        DollMaker& d = Make();
        DressForSeasons(d, GameSeasons(&calendar));
        d.score = s;
        // Draws on a doll that was never activated, so only this call can have made the pieces.
        d.LoadItemsFromScore();
        EXPECT_EQ(Pieces(d), c.pieces);
        world.Destroy(&d.gameObject());
    }
}

// Having no save and having a damaged one look the same to the player, but only the damaged one is
// logged.
TEST_F(Dolls, ASaveLineThatCannotBeReadGivesTheDefaultDollAndOneLogLine) {
    struct Case {
        std::optional<std::string> line;
        std::vector<std::string> pieces;
        size_t logLines;
    };
    const std::vector<std::string> fallback{"doll_armor_loincloth", "doll_weapon_right_club",
                                            "doll_head_headband"};
    const Case cases[] = {
        {kSaveLine, {"doll_weapon_left_club", "doll_head_scarf"}, 0},
        {std::nullopt, fallback, 0},  // no saved Vigrun
        {std::string("{}#skills only"), fallback, 1},
        {std::string("{}#s#0~Helmet*#"), fallback, 1},
    };
    for (const Case& c : cases) {
        // Without this the counts would add up over the cases, and the last one would find 2 lines
        // instead of 1.
        log.Clear();
        DollMaker& d = Make();
        d.savegameLine = [line = c.line] { return line; };
        d.gameObject().SetActive(true);
        world.Step(0);  // Start draws the saved Grusk
        // The saved weapon has slot 3, which the slot map sends to the left hand, hence the left
        // club in the first case.
        EXPECT_EQ(Pieces(d), c.pieces);
        EXPECT_EQ(log.Count("Exception: "), c.logLines);
        world.Destroy(&d.gameObject());
        world.Step(0);
    }
}

// Sub-pieces go behind everything, not just behind their own piece, and the rest follows the
// table's layers. The club is passed first and still ends up last, because its layer 3 is the
// highest.
TEST_F(Dolls, InterfaceModeDrawsSubPiecesBehindEveryPiece) {
    DollMaker& d = Make(true);
    d.EquipManually = true;
    d.gameObject().SetActive(true);
    // A missing name is skipped, a kind out of range is drawn at the body.
    d.AddItems({static_cast<int>(ItemType::Weapon), static_cast<int>(ItemType::Armor),
                static_cast<int>(ItemType::Helmet), 7},
               {"Items/Weapons/item_weapon_club", "Items/Armor/item_armor_rat_cape", std::nullopt,
                "Items/Armor/item_armor_loincloth"});
    // The cape's second part first, then the pieces by layer: cape 1, loincloth 2, club 3.
    std::vector<std::string> order;
    // Reads the children rather than the list of created items, because sibling order decides what
    // covers what in the interface.
    for (eng::Transform* t : d.transform().children()) order.push_back(t->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"doll_armor_rat_cape_2", "doll_armor_rat_cape",
                                               "doll_armor_loincloth", "doll_weapon_right_club"}));
    d.ClearItems();
    EXPECT_TRUE(d.createdItems().empty());
}

}  // namespace
}  // namespace grusk
