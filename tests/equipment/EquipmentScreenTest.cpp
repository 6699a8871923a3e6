// The equipment screen in a headless window: a new player's locked classes and families
// explain themselves, a choice is stored at once and an unknown index keeps the current
// one, the slot machine's animated spin pays what its reels show, Start waits for a quest,
// and Start with one reaches the board with the start bonus on the Grusk.
#include <gtest/gtest.h>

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
#include "player/Monster.h"
#include "progression/Fez.h"
#include "progression/Quest.h"
#include "progression/SlotMachine.h"
#include "progression/Unlockables.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"
#include "screens/WaveBreakDialogs.h"
#include "screens/equipment/EquipmentParts.h"
#include "screens/equipment/EquipmentScreen.h"
#include "screens/equipment/SlotMachineView.h"
#include "screens/equipment/UnlockablesScreen.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/MessageBox.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;
using Equipment::Group;

// Runs the real app without a window for each test, on a data folder of its own, so that each test
// begins as a new player. Tests put what they need into prefs() first, then call Open(), because
// the screen reads and repairs the stored choices as it opens.
class EquipmentScreen : public ::testing::Test {
  protected:
    EquipmentScreen() {
        // The process id keeps test programs running side by side apart. Tests in one process
        // share the path, so it is emptied both here and in the destructor.
        data = fs::temp_directory_path() / ("grusk_equipment_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        eng::AppOptions o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // doesn't allow.
        EXPECT_TRUE(app->Init());
        // Has to come before the first LoadScene, which finds scenes by name.
        RegisterGameScenes(app->world());
    }
    ~EquipmentScreen() override {
        // The app goes first, while its folder still exists; left to the member's own destruction,
        // it would outlive the folder.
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
    // Loading takes effect over the following frames, so three are run before the search. The
    // result is null if the screen did not come up, which callers check before using it.
    EquipmentSelection* Open() {
        world().scenes().LoadScene("equipment");
        Frames(3);
        return world().FindObjectOfType<EquipmentSelection>();
    }
    fs::path data;
    std::unique_ptr<eng::App> app;
};

TEST_F(EquipmentScreen, ANewPlayersLockedChoicesSayWhy) {
    // Set before Open(), since the repair happens while the screen opens.
    prefs().SetString("WEAPON", "SWORDS");  // not found yet
    EquipmentSelection* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(prefs().GetString("WEAPON"), "CLUBS") << "the repair is stored";
    EXPECT_FALSE(prefs().GetString("NAME").empty()) << "a name is drawn on every visit";
    const auto& classes = s->groups[static_cast<size_t>(Group::Class)];
    ASSERT_EQ(classes.size(), 6u);
    EXPECT_TRUE(classes[0].button.get()->interactable());
    // Starts at 1 because the Newbie at 0 is open from the beginning.
    for (size_t i = 1; i < classes.size(); ++i) {
        EXPECT_FALSE(classes[i].button.get()->interactable()) << i;
        EXPECT_TRUE(classes[i].lockMark.get()->activeSelf()) << i;
        EXPECT_TRUE(classes[i].overlay.get()->activeSelf()) << i;
    }
    // The locked button itself can't be pressed. The overlay above it carries a button of its own,
    // and that one opens the explanation.
    classes[2].overlay.get()->GetComponent<eng::Button>()->Press();
    Frames(1);
    ASSERT_NE(MessageBox::instance(), nullptr);
    EXPECT_EQ(MessageBox::instance()->title.get()->text, i18n::GetByProperty("class_locked_title"));
    const auto& weapons = s->groups[static_cast<size_t>(Group::Weapon)];
    // Index 4 is SWORDS in the weapons' button order.
    weapons[4].overlay.get()->GetComponent<eng::Button>()->Press();
    Frames(1);
    // The first message was not closed by the test, so instance() has to show the newer text now.
    EXPECT_EQ(MessageBox::instance()->title.get()->text,
              i18n::GetByProperty("weapon_locked_title"));
    EXPECT_EQ(MessageBox::instance()->text.get()->text,
              i18n::GetByProperty("kill_bosses_to_unlock"));

    // The six weapons have the indices 0 to 5, so 7 names none, and both the choice and its title
    // stay as they were.
    s->SetWeaponTo(7);
    EXPECT_EQ(s->choices.selectedWeapon, "CLUBS");
    EXPECT_EQ(s->weaponTitle.get()->text, i18n::GetByProperty("unlockable_clubs_title"));
    // The possible power-ups list each item's shop bonuses with their shares.
    s->ShowPossiblePowerups();
    auto* powerups = s->powerupsPanel.get()->GetComponent<AvailablePowerupsDisplay>();
    ASSERT_NE(powerups, nullptr);
    const std::string& lines = powerups->text.get()->text;
    EXPECT_NE(lines.find(ClassName("NEWBIE")), std::string::npos);
    EXPECT_NE(lines.find("%"), std::string::npos) << lines;
    // The slot machine opens only with Fez.
    s->ShowBuffMachine();
    // The dialog's parent is what gets switched on and off, so it is the object to ask. A new
    // player has no Fez, and the call leaves it off.
    EXPECT_FALSE(s->slotMachineDialog.get()->parent()->activeSelf());
    EXPECT_FALSE(s->slotMachineButton.get()->interactable());
}

TEST_F(EquipmentScreen, AnAnimatedSpinPaysWhatTheReelsShow) {
    // One Fez is exactly the price of one spin, so whatever is left afterwards comes from the
    // reels alone.
    Fez::Add(prefs(), 1);
    EquipmentSelection* s = Open();
    ASSERT_NE(s, nullptr);
    s->ShowBuffMachine();
    ASSERT_TRUE(s->slotMachineDialog.get()->parent()->activeSelf());
    auto* machine = s->slotMachineDialog.get()->GetComponent<SlotMachineView>();
    ASSERT_NE(machine, nullptr);
    machine->StartMachine();
    EXPECT_TRUE(machine->running);
    // The machine can't be closed during a spin; the button comes back once the win is paid.
    EXPECT_FALSE(machine->closeButton.get()->interactable());
    Frames(20);
    Shot("slot_machine_spinning");
    machine->SkipRotation();
    // SkipRotation does not end the spin at once. The limit of 600 frames turns a reel that never
    // stops into a failed assertion instead of an endless loop.
    for (int i = 0; i < 600 && machine->running; ++i) Frames(1);
    ASSERT_FALSE(machine->running);
    Frames(10);
    Shot("slot_machine_done");
    // Worked out from the faces on show, so the test holds for whichever symbols come up.
    const Machine::Payout expected = Machine::Evaluate(machine->Faces());
    // A new player has ten spins, and one is used.
    EXPECT_EQ(Machine::SpinsLeft(prefs()), 9);
    // 1 Fez less the price of 1 leaves 0, so the balance equals the payout: 20 for three Fez,
    // otherwise 0.
    EXPECT_EQ(Fez::Read(prefs()), expected.fez);
    // No bonus was stored before, so the stored sum must equal this one win.
    for (const auto& w : expected.wins) EXPECT_EQ(Machine::StoredBonus(prefs(), w.type), w.amount);
    EXPECT_TRUE(machine->closeButton.get()->interactable());
    machine->StartMachine();  // no Fez left (unless the jackpot came)
    EXPECT_EQ(machine->running, expected.fez > 0);
}

TEST_F(EquipmentScreen, StartWaitsForAQuestAndTheGruskTakesTheStartBonus) {
    // Stored before the game starts, as a win at the slot machine would be; the last check looks
    // for it on the board.
    Machine::AddBonus(prefs(), Machine::BonusType::START_GOLD, 500);
    prefs().SetInt("CURRENT_QUEST_ID", -1);  // the last quest was done, none chosen since
    EquipmentSelection* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->StartGame());
    // As many frames as Open() gives a scene to load, so a start that was wrongly let through
    // would show in the next check.
    Frames(3);
    EXPECT_EQ(world().scenes().activeScene(), "equipment");
    // The quest panel opens the offer; choosing stores the quest and the panel shows it.
    s->questButton.get()->onClick.Invoke();
    auto* offer = world().FindObjectOfType<QuestOfferDialog>();
    ASSERT_NE(offer, nullptr);
    ASSERT_FALSE(offer->offered.empty());
    const int chosen = offer->offered.front();
    offer->Choose(chosen);
    EXPECT_EQ(prefs().GetInt("CURRENT_QUEST_ID"), chosen);
    // Read with no frame in between: Choose has to refresh the panel itself. The panel component
    // sits on the quest button's own object.
    auto* panel = s->questButton.get()->gameObject().GetComponent<StoredQuestPanel>();
    ASSERT_NE(panel->SelectedQuest, nullptr);
    EXPECT_EQ(panel->title.get()->text, panel->SelectedQuest->GetName());
    EXPECT_TRUE(s->StartGame());
    // The change of scene takes an unknown number of frames. The loop ends as soon as the board is
    // active, and the assertion after it catches the case where 60 were not enough.
    for (int i = 0; i < 60 && world().scenes().activeScene() != "mainGame"; ++i) Frames(1);
    ASSERT_EQ(world().scenes().activeScene(), "mainGame");
    Frames(2);
    ShapesManager* board = world().FindObjectOfType<ShapesManager>();
    ASSERT_NE(board, nullptr);
    Monster* grusk = board->monster;
    ASSERT_NE(grusk, nullptr);
    // At least 500, not exactly, so that gold from another source doesn't break the test.
    EXPECT_GE(grusk->Gold, 500);
}

// Button i stands in row i / 2 and column i % 2, so Down adds 2 and Up takes 2 away. Past the top
// or bottom row the cursor leaves the grid. Left and Right stop at the edge and don't run on into
// the next row: Right from 3 stays at 3 and does not go to 4.
TEST(ItemSelectionCursor, SixButtonsMoveAsTwoColumnsOfThreeRows) {
    using ItemSelection::Move;
    struct Case {
        int from;
        Move move;
        // Either a button from 0 to 5 or one of the two values that say the cursor left the grid.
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
    // Written to the store before the scene loads, so that the page finds AXES already unlocked
    // when it reads its unlocks.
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
    // Changing the page replaces the tiles: 6 remain, not 57 + 6.
    EXPECT_EQ(page->createdObjects.size(), 6u);
    ASSERT_EQ(reset->Positions.size(), 3u);
    reset->ShowDialog();
    // Three presses use up the three places and stop one short of the reset.
    for (int i = 0; i < 3; ++i) {
        reset->TriggerProgressRemoval();
        Frames(1);
    }
    reset->ShowDialog();  // closing and opening again starts the chase anew
    EXPECT_EQ(reset->TriggerState, 0);
    // Taken after the dialog was reopened, so it is the plain text without the marks of the first
    // chase.
    const std::string yes = reset->YesText.get()->text;
    for (int i = 0; i < 3; ++i) reset->TriggerProgressRemoval();
    EXPECT_TRUE(reset->UnlockStorage->hasUnlocked("AXES")) << "nothing before the last press";
    reset->TriggerProgressRemoval();
    // One mark for each of the four presses: three that moved the button and the one that resets.
    EXPECT_EQ(reset->YesText.get()->text, yes + "!!!!");
    EXPECT_FALSE(reset->UnlockStorage->hasUnlocked("AXES"));
    Frames(1);
    ASSERT_NE(MessageBox::instance(), nullptr);
    EXPECT_EQ(MessageBox::instance()->title.get()->text,
              i18n::GetByProperty("reset_dialog_done_title"));
    EXPECT_FALSE(MessageBox::Cancelled());
    // At 60 frames a second 190 frames are about 3.17 seconds, just past the time after which the
    // message closes by itself with nothing pressed.
    Frames(190);  // three seconds
    EXPECT_TRUE(MessageBox::Cancelled());
}

}  // namespace
}  // namespace grusk
