// The equipment screen in a headless window: a new player's locked classes and families
// explain themselves, a choice is stored at once and an unknown index keeps the current
// one, the slot machine's animated spin pays what its reels show, Start waits for a quest,
// and Start with one reaches the board with the start bonus on the Grusk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/Item.h"
#include "items/LootManager.h"
#include "online/CloudSave.h"
#include "online/UnlockablesCloud.h"
#include "player/Monster.h"
#include "player/iMonsterClass.h"
#include "progression/Fez.h"
#include "progression/Quest.h"
#include "progression/QuestManager.h"
#include "progression/SlotMachine.h"
#include "progression/Unlockables.h"
#include "scene/QuestsAndEvents.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "screens/WaveBreakDialogs.h"
#include "screens/equipment/EquipmentParts.h"
#include "screens/equipment/EquipmentScreen.h"
#include "screens/equipment/SlotMachineView.h"
#include "screens/equipment/UnlockablesScreen.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/DollMaker.h"
#include "shell/menus/MessageBox.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;
using Equipment::Group;

class EquipmentScreen : public ::testing::Test {
  protected:
    EquipmentScreen() {
        data = fs::temp_directory_path() / ("grusk_equipment_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        eng::AppOptions o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        EXPECT_TRUE(app->Init());
        RegisterGameScenes(app->world());
    }
    ~EquipmentScreen() override {
        app.reset();
        fs::remove_all(data);
    }
    eng::World& world() { return app->world(); }
    eng::Prefs& prefs() { return world().Get<eng::Prefs>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    /// A look at the window, for a person checking the panels' art (not compared).
    void Shot(const char* name) {
        eng::Image shot = world().TryGet<eng::RenderSystem>()->CaptureScreen();
        shot.MakeOpaque();
        shot.WritePng(
            (fs::temp_directory_path() / (std::string("grusk_") + name + ".png")).string());
    }
    EquipmentSelection* Open() {
        world().scenes().LoadScene("equipment");
        Frames(3);
        return world().FindObjectOfType<EquipmentSelection>();
    }
    fs::path data;
    std::unique_ptr<eng::App> app;
};

TEST_F(EquipmentScreen, ANewPlayersLockedChoicesSayWhy) {
    prefs().SetString("WEAPON", "SWORDS");  // not found yet
    EquipmentSelection* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(prefs().GetString("WEAPON"), "CLUBS") << "the repair is stored";
    EXPECT_FALSE(prefs().GetString("NAME").empty()) << "a name is drawn on every visit";
    const auto& classes = s->groups[static_cast<size_t>(Group::Class)];
    ASSERT_EQ(classes.size(), 6u);
    EXPECT_TRUE(classes[0].button.get()->interactable());
    for (size_t i = 1; i < classes.size(); ++i) {
        EXPECT_FALSE(classes[i].button.get()->interactable()) << i;
        EXPECT_TRUE(classes[i].lockMark.get()->activeSelf()) << i;
        EXPECT_TRUE(classes[i].overlay.get()->activeSelf()) << i;
    }
    classes[2].overlay.get()->GetComponent<eng::Button>()->Press();
    Frames(1);
    ASSERT_NE(MessageBox::instance(), nullptr);
    EXPECT_EQ(MessageBox::instance()->title.get()->text, i18n::GetByProperty("class_locked_title"));
    const auto& weapons = s->groups[static_cast<size_t>(Group::Weapon)];
    weapons[4].overlay.get()->GetComponent<eng::Button>()->Press();
    Frames(1);
    EXPECT_EQ(MessageBox::instance()->title.get()->text,
              i18n::GetByProperty("weapon_locked_title"));
    EXPECT_EQ(MessageBox::instance()->text.get()->text,
              i18n::GetByProperty("kill_bosses_to_unlock"));

    s->SetWeaponTo(7);
    EXPECT_EQ(s->choices.selectedWeapon, "CLUBS");
    EXPECT_EQ(s->weaponTitle.get()->text, i18n::GetByProperty("unlockable_clubs_title"));
    // The possible power-ups list each item's shop bonuses with their shares, one row each.
    s->ShowPossiblePowerups();
    auto* powerups = s->powerupsPanel.get()->GetComponent<AvailablePowerupsDisplay>();
    ASSERT_NE(powerups, nullptr);
    ASSERT_FALSE(powerups->entries.empty());
    EXPECT_EQ(powerups->entries.front().Title, ClassName("NEWBIE"));
    EXPECT_EQ(powerups->CreatedEntries.size(), powerups->entries.size());
    EXPECT_TRUE(std::any_of(powerups->entries.begin(), powerups->entries.end(),
                            [](const PowerUpEntry& e) { return e.Percentage.ends_with("%"); }));
    s->ShowPossiblePowerups();  // shown again: the rows are made anew, not added
    Frames(1);
    EXPECT_EQ(powerups->list.get()->transform().childCount(), powerups->entries.size());
    // The slot machine opens only with Fez.
    s->ShowBuffMachine();
    EXPECT_FALSE(s->slotMachineDialog.get()->parent()->activeSelf());
    EXPECT_FALSE(s->slotMachineButton.get()->interactable());
}

TEST_F(EquipmentScreen, AnAnimatedSpinPaysWhatTheReelsShow) {
    Fez::Add(prefs(), 1);
    EquipmentSelection* s = Open();
    ASSERT_NE(s, nullptr);
    s->ShowBuffMachine();
    ASSERT_TRUE(s->slotMachineDialog.get()->parent()->activeSelf());
    auto* machine = s->slotMachineDialog.get()->GetComponent<SlotMachineView>();
    ASSERT_NE(machine, nullptr);
    machine->StartMachine();
    EXPECT_TRUE(machine->running);
    EXPECT_FALSE(machine->closeButton.get()->interactable());
    Frames(20);
    Shot("slot_machine_spinning");
    machine->SkipRotation();
    for (int i = 0; i < 600 && machine->running; ++i) Frames(1);
    ASSERT_FALSE(machine->running);
    Frames(10);
    Shot("slot_machine_done");
    const Machine::Payout expected = Machine::Evaluate(machine->Faces());
    EXPECT_EQ(Machine::SpinsLeft(prefs()), 9);
    EXPECT_EQ(Fez::Read(prefs()), expected.fez);
    for (const auto& w : expected.wins) EXPECT_EQ(Machine::StoredBonus(prefs(), w.type), w.amount);
    EXPECT_TRUE(machine->closeButton.get()->interactable());
    machine->StartMachine();  // no Fez left (unless the jackpot came)
    EXPECT_EQ(machine->running, expected.fez > 0);
}

TEST_F(EquipmentScreen, StartWaitsForAQuestAndTheGruskTakesTheStartBonus) {
    Machine::AddBonus(prefs(), Machine::BonusType::START_GOLD, 500);
    prefs().SetInt("CURRENT_QUEST_ID", -1);  // the last quest was done, none chosen since
    EquipmentSelection* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->StartGame());
    Frames(3);
    EXPECT_EQ(world().scenes().activeScene(), "equipment");
    auto* preview = s->questButton.get()->gameObject().GetComponentInChildren<QuestPreview>(true);
    ASSERT_NE(preview, nullptr);
    preview->ResetIcon();
    EXPECT_EQ(preview->nameOfTheQuest.get()->text, i18n::GetByProperty("character_sheet_no_quest"));
    EXPECT_FALSE(preview->container.get()->activeSelf()) << "no picture without a quest";
    // The quest panel opens the offer; choosing stores the quest and the panel shows it.
    s->questButton.get()->onClick.Invoke();
    auto* offer = world().FindObjectOfType<QuestOfferDialog>();
    ASSERT_NE(offer, nullptr);
    ASSERT_FALSE(offer->offered.empty());
    const int chosen = offer->offered.front();
    offer->Choose(chosen);
    EXPECT_EQ(prefs().GetInt("CURRENT_QUEST_ID"), chosen);
    auto* panel = s->questButton.get()->gameObject().GetComponent<StoredQuestPanel>();
    ASSERT_NE(panel->SelectedQuest, nullptr);
    EXPECT_EQ(panel->title.get()->text, panel->SelectedQuest->GetName());
    EXPECT_EQ(preview->nameOfTheQuest.get()->text, panel->SelectedQuest->GetName());
    EXPECT_TRUE(preview->container.get()->activeSelf()) << "the preview shows the chosen quest";
    EXPECT_TRUE(s->StartGame());
    for (int i = 0; i < 60 && world().scenes().activeScene() != "mainGame"; ++i) Frames(1);
    ASSERT_EQ(world().scenes().activeScene(), "mainGame");
    Frames(2);
    ShapesManager* board = world().FindObjectOfType<ShapesManager>();
    ASSERT_NE(board, nullptr);
    Monster* grusk = board->monster;
    ASSERT_NE(grusk, nullptr);
    EXPECT_GE(grusk->Gold, 500);
}

// A class that refuses one kind of loot bonus.
class NoSpikesClass final : public Classes::iMonsterClass {
  public:
    MonsterClass GetId() const override { return MonsterClass::Warrior; }
    std::string_view GetUnlockString() const override { return "WARRIOR"; }
    float GetBaseXPRequirement() const override { return 1; }
    float GetStartingXP() const override { return 0; }
    float GetBaseLootRequirement() const override { return 1; }
    float GetStartingLoot() const override { return 0; }
    float GetBaseGoldRequirement() const override { return 1; }
    float GetStartingGold() const override { return 0; }
    bool CanUseLootBonus(LootBonusType t) const override { return t != LootBonusType::Spikes; }
};

TEST(PowerUpRows, AnItemShowsItsStartBonusPoolSharesAndTheLootThatFitsIt) {
    Item item(ItemType::Weapon, ItemIdentifier::Sword, ItemCategory::Weapon,
              ItemSubCategory::Sharp);
    ItemBonus start;
    start.BonusType = ItemBonusType::IncreaseMaxArmor;
    start.Value = 2;
    item.bonus.push_back(start);
    auto bonus = [](ItemBonusType t, int v) {
        ItemBonus b;
        b.BonusType = t;
        b.Value = v;
        return b;
    };
    // Two of three alike: 67% and 33%; then a pool of eight, whose one-in-eight rounds 12.5
    // up to 13 (halves away from zero).
    item.possibleShopBonus = {bonus(ItemBonusType::IncreaseCoinGain, 1),
                              bonus(ItemBonusType::ArmorPiercing, 2),
                              bonus(ItemBonusType::IncreaseCoinGain, 1)};
    LootUpgradeList loot;
    auto lootRow = [](const char* name, LootBonusType t, ItemSubCategory sub) {
        LootBonus b;
        b.name = name;
        b.type = t;
        b.value = 1;
        b.requiredSubCategory = sub;
        return b;
    };
    loot.powerUps = {lootRow("Zeal", LootBonusType::Luck, ItemSubCategory::None),
                     lootRow("Blunt edge", LootBonusType::Cripple, ItemSubCategory::Blunt),
                     lootRow("Barbs", LootBonusType::Spikes, ItemSubCategory::None),
                     lootRow("Keen edge", LootBonusType::LifeLeech, ItemSubCategory::Sharp)};
    using Kind = PowerUpEntry::Kind;
    struct Row {
        Kind kind;
        std::string title, percentage;
    };
    const std::vector<Row> expected = {
        {Kind::Header, item.itemName, ""},
        {Kind::Bonus, i18n::GetByProperty("available_powerups_starting_with"), "*"},
        {Kind::Header, i18n::GetByProperty("available_powerups_purchasable"), ""},
        {Kind::Bonus, "", "67%"},
        {Kind::Bonus, "", "33%"},
        {Kind::Header, i18n::GetByProperty("available_powerups_loot"), ""},
        {Kind::PowerUp, "Keen edge", ""},  // sorted by name; the blunt one and the
        {Kind::PowerUp, "Zeal", ""},       // refused spikes are left out
    };
    const auto rows = AvailablePowerupsDisplay::ItemRows(item, &loot, NoSpikesClass{}, {});
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, expected[i].kind) << i;
        if (i > 0) {
            EXPECT_EQ(rows[i].Title, expected[i].title) << i;
        }
        EXPECT_EQ(rows[i].Percentage, expected[i].percentage) << i;
    }
    EXPECT_EQ(rows[3].Description, item.possibleShopBonus[0].GetDescription());

    item.possibleShopBonus.assign(7, bonus(ItemBonusType::IncreaseCoinGain, 1));
    item.possibleShopBonus.push_back(bonus(ItemBonusType::ArmorPiercing, 2));
    const auto eighths = AvailablePowerupsDisplay::ItemRows(item, nullptr, NoSpikesClass{}, {});
    ASSERT_EQ(eighths.size(), 5u) << "no loot header without a loot list";
    EXPECT_EQ(eighths[3].Percentage, "88%");
    EXPECT_EQ(eighths[4].Percentage, "13%");
}

TEST(PowerUpRows, OnlyTheGuardianListsItsOffhandAndSkillsFitTheClass) {
    LootManager loot;
    auto headers = [&](const char* cls) {
        Equipment::Choices c = Equipment::Choices::Read(nullptr);  // the defaults
        c.selectedClass = cls;
        const auto rows = AvailablePowerupsDisplay::Rows(c, nullptr, loot, {});
        return std::count_if(rows.begin(), rows.end(), [](const PowerUpEntry& e) {
            return e.kind == PowerUpEntry::Kind::Header;
        });
    };
    // The class and its skills, then each item's name, shop and loot headers: the Guardian's
    // off-hand adds one item's three.
    EXPECT_EQ(headers("NEWBIE"), 2 + 3 * 3);
    EXPECT_EQ(headers("GUARDIAN"), 2 + 4 * 3);
    const auto skills = AvailablePowerupsDisplay::SkillRows(MonsterClass::Newbie, nullptr, {});
    ASSERT_FALSE(skills.empty());
    EXPECT_TRUE(std::is_sorted(skills.begin(), skills.end(), [](const auto& a, const auto& b) {
        return TextLess(a.Title, b.Title);
    }));
    for (const auto& e : skills) EXPECT_EQ(e.Description.find('\n'), std::string::npos) << e.Title;
}

TEST_F(EquipmentScreen, ThePortraitWearsTheChosenClassAndEquipment) {
    prefs().SetInt(std::string(Unlockables::kFeaturePrefix) + "MAGICAL_CLOTHES", 1);
    prefs().Save();
    EquipmentSelection* s = Open();
    ASSERT_NE(s, nullptr);
    DollMaker* doll = s->portrait.get();
    ASSERT_NE(doll, nullptr);
    ASSERT_NE(s->portraitGrusk(), nullptr);
    EXPECT_EQ(s->portraitGrusk()->GetClass().GetId(), MonsterClass::Newbie);
    EXPECT_FALSE(doll->createdItems().empty());
    const auto metal = doll->oldMonsterItems();
    s->SetArmorTo(1);
    Frames(1);
    EXPECT_NE(doll->oldMonsterItems(), metal) << "the robe and hat take the metal's place";
    EXPECT_FALSE(doll->createdItems().empty());
    Shot("equipment_portrait");
    s->SetArmorTo(0);
    EXPECT_EQ(doll->oldMonsterItems(), metal);
    s->ShowPossiblePowerups();
    Frames(2);
    Shot("equipment_powerups");
}

TEST(ItemSelectionCursor, SixButtonsMoveAsTwoColumnsOfThreeRows) {
    using ItemSelection::Move;
    struct Case {
        int from;
        Move move;
        int to;
    } cases[] = {
        {0, Move::Down, 2},
        {1, Move::Down, 3},
        {3, Move::Down, 5},
        {4, Move::Down, ItemSelection::kLeaveDown},
        {5, Move::Down, ItemSelection::kLeaveDown},
        {2, Move::Up, 0},
        {5, Move::Up, 3},
        {0, Move::Up, ItemSelection::kLeaveUp},
        {1, Move::Up, ItemSelection::kLeaveUp},
        {5, Move::Left, 4},
        {1, Move::Left, 0},
        {0, Move::Left, 0},
        {4, Move::Right, 5},
        {3, Move::Right, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemSelection::Next(c.from, c.move), c.to) << c.from;
}

TEST_F(EquipmentScreen, TheResetChasesItsYesButtonOnceMoreThanItHasPlaces) {
    prefs().SetInt(std::string(Unlockables::kFeaturePrefix) + "AXES", 1);
    prefs().Save();
    world().scenes().LoadScene("showunlockables");
    Frames(3);
    auto* reset = world().FindObjectOfType<ResetProgress>();
    auto* page = world().FindObjectOfType<UnlockablesScreen>();
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->createdObjects.size(), 57u) << "the enemy page first";
    page->Show(UnlockablesPage::Classes);
    EXPECT_EQ(page->createdObjects.size(), 6u);
    ASSERT_EQ(reset->Positions.size(), 3u);
    reset->ShowDialog();
    for (int i = 0; i < 3; ++i) {
        reset->TriggerProgressRemoval();
        Frames(1);
    }
    reset->ShowDialog();  // closing and opening again starts the chase anew
    EXPECT_EQ(reset->TriggerState, 0);
    const std::string yes = reset->YesText.get()->text;
    for (int i = 0; i < 3; ++i) reset->TriggerProgressRemoval();
    EXPECT_TRUE(reset->UnlockStorage->hasUnlocked("AXES")) << "nothing before the last press";
    reset->TriggerProgressRemoval();
    EXPECT_EQ(reset->YesText.get()->text, yes + "!!!!");
    EXPECT_FALSE(reset->UnlockStorage->hasUnlocked("AXES"));
    Frames(1);
    ASSERT_NE(MessageBox::instance(), nullptr);
    EXPECT_EQ(MessageBox::instance()->title.get()->text,
              i18n::GetByProperty("reset_dialog_done_title"));
    EXPECT_FALSE(MessageBox::Cancelled());
    Frames(190);  // three seconds
    EXPECT_TRUE(MessageBox::Cancelled());
}

// Notes what the reset asks of the cloud copy.
class RecordingCloud final : public iCloudSave {
  public:
    std::vector<std::string> calls;
    bool Save(std::shared_ptr<online::CloudProgress> progress) override {
        calls.push_back(progress ? "save" : "save nothing");
        return true;
    }
    bool Load(std::shared_ptr<online::CloudProgress>, std::function<void(bool)>) override {
        calls.push_back("load");
        return true;
    }
    void Clear() override { calls.push_back("clear"); }
};

TEST_F(EquipmentScreen, TheResetClearsTheQuestOfferAndTheCloudButKeepsCurrenciesAndSettings) {
    const std::pair<const char*, int> kept[] = {{"FEZ", 12}, {"TENTACLES", 34}, {"UseEvents", 0}};
    for (bool signedIn : {false, true}) {
        for (auto [key, value] : kept) prefs().SetInt(key, value);
        prefs().SetInt("CURRENT_QUEST_ID", 4);
        prefs().SetInt(std::string(Unlockables::kFeaturePrefix) + "AXES", 1);
        Unlockables unlocks(&prefs());
        unlocks.loadAllUnlockables();
        Quests::QuestManager& quests = QuestsOf(world());
        quests.GetRandomQuests(unlocks, &prefs(), 3, true, world().random());
        ASSERT_TRUE(quests.HasCachedOffer());
        RecordingCloud cloud;
        auto upload = std::make_shared<UnlockablesCloud>(unlocks);
        ResetAllProgress(unlocks, &prefs(), &quests, signedIn ? &cloud : nullptr, upload);
        EXPECT_FALSE(quests.HasCachedOffer());
        EXPECT_FALSE(unlocks.hasUnlocked("AXES"));
        EXPECT_EQ(prefs().GetInt("CURRENT_QUEST_ID"), 0);
        for (auto [key, value] : kept) EXPECT_EQ(prefs().GetInt(key), value) << key;
        const std::vector<std::string> expected =
            signedIn ? std::vector<std::string>{"clear", "save"} : std::vector<std::string>{};
        EXPECT_EQ(cloud.calls, expected) << "signed in: " << signedIn;
    }
}

}  // namespace
}  // namespace grusk
