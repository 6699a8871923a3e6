// The settings panel, the screen fitting's numbers, the gamepad helpers and the small
// visual behaviours, each on a bare world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/GameSpeedConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiModule.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/ScreenResolution.h"
#include "shell/menus/SettingsDialog.h"
#include "shell/visual/ScreenFitting.h"
#include "shell/visual/VisualBehaviours.h"

namespace grusk {
namespace {

// The first four fields are the input and the rest is what the fit should give. cameraSize is the
// final size, whichever of the two ways it is reached.
struct FitCase {
    bool landscape;
    int w, h;
    bool leftHanded;
    float refW, refH, match, cameraX, cameraY, widthFactor, cameraSize;
};

TEST(ScreenFitting, RowsAndFormulas) {
    // The computed landscape rows agree with 8.96 divided by the aspect: 1280 x 720 gives 5.04 and
    // 1000 x 800 gives 8.96 / 1.25 = 7.168. The tall 1080 x 2400 row has 4.48 / 0.45 = 9.9556, and
    // its camera rises by half the gain over 8.96: 0.98 + 0.4978 = 1.4778. Left-handed play only
    // mirrors cameraX.
    const FitCase cases[] = {
        // Known sizes: the camera size comes from the landscape factors of the row.
        {false, 1080, 1920, false, 1080, 1920, 0, 0, 0, -0.5f, 8},
        {true, 1920, 1080, false, 1920, 1080, 0, -3.5f, -3.45f, -1, 4.5f},
        {true, 1920, 1080, true, 1920, 1080, 0, 3.5f, -3.45f, -1, 4.5f},
        // Computed sizes.
        {true, 1280, 720, false, 1920, 1080, 1, -4.48f, -3.5f, -1.3333f, 5.04f},
        {true, 1000, 800, false, 1920, 1080, 0.5f, -4.48f, -3.5f, -0.928125f, 7.168f},
        {false, 1200, 1600, false, 1080, 1920, 0.5f, 0, 0.98f, -0.45f, 8.96f},
        {false, 1000, 1200, false, 1080, 1920, 0, 0, 0.98f, -0.54f, 8.96f},
        {false, 1000, 1400, false, 1080, 1920, 0, 0, 0.98f, -0.54f, 8.96f},
        {false, 1080, 2400, false, 1080, 1920, 0, 0, 1.4778f, -0.5f, 9.9556f},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        FitValues v = ComputeFit(c.landscape, c.w, c.h, c.leftHanded);
        EXPECT_FLOAT_EQ(v.referenceResolution.x, c.refW);
        EXPECT_FLOAT_EQ(v.referenceResolution.y, c.refH);
        EXPECT_FLOAT_EQ(v.match, c.match);
        // The expected numbers are rounded to about four decimals, such as -1.3333 for -4/3, so
        // these are compared with a tolerance.
        EXPECT_NEAR(v.cameraX, c.cameraX, 1e-3);
        EXPECT_NEAR(v.cameraY, c.cameraY, 1e-3);
        EXPECT_NEAR(v.widthFactor, c.widthFactor, 1e-3);
        // A result from the table carries scale factors, and CameraSizeFor turns them into a size.
        // Only a computed result has its cameraSize filled in for direct use here.
        const float size = v.fromTable
                               ? CameraSizeFor(c.landscape, c.w, c.h, v.scaleFactorLandscape,
                                               v.scaleFactorLandscapeVertical, false)
                               : v.cameraSize;
        EXPECT_NEAR(size, c.cameraSize, 1e-3);
    }
    // A portrait size whose landscape counterpart has a row is computed.
    EXPECT_FALSE(ComputeFit(false, 1080, 2160, false).fromTable);
    // Adding or removing a table row means changing this count too.
    EXPECT_EQ(KnownScreenSizes().size(), 42u);
    // The board scale and the desktop camera.
    EXPECT_FLOAT_EQ(UserScale(1), 1);
    // The setting runs backwards: the scale is 1.5 less half the setting, so 0.5 gives 1.25. A
    // setting below zero is held at zero and gives 1.5 as well.
    EXPECT_FLOAT_EQ(UserScale(0), 1.5f);
    EXPECT_FLOAT_EQ(UserScale(0.5f), 1.25f);
    EXPECT_FLOAT_EQ(UserScale(-1), 1.5f);
    // The same 5.04 as the computed 16:9 row above.
    EXPECT_FLOAT_EQ(StandaloneFit(1920, 1080, 1).cameraSize, 5.04f);
    // A window wide but not by far keeps the desktop's own camera; a tall one is fitted as
    // a tall screen, the board across its width.
    const DesktopFit squat = StandaloneFit(1024, 768, 1);
    // 1024 x 768 has an aspect of 4/3, and 8.96 / (4/3) = 6.72.
    EXPECT_NEAR(squat.cameraSize, 6.72f, 1e-4);
    EXPECT_TRUE(squat.setsCameraY);
    EXPECT_FLOAT_EQ(squat.match, 0);
    // For a tall window the result leaves setsCamera false, which tells the caller not to take the
    // camera from it. A board scale of 1.5 does not change that.
    EXPECT_FALSE(StandaloneFit(800, 1000, 1).setsCamera);
    EXPECT_FALSE(StandaloneFit(1080, 1920, 1.5f).setsCamera);
}

// Builds the real dialog over a store in a temporary file, so tests can check both the store in
// memory and what reached the disk. The file is removed before and after each test.
class SettingsPanel : public ::testing::Test {
  protected:
    SettingsPanel() : world(3) {
        // The process id and the test's name go into the file name, so tests running side by side
        // do not share a store.
        file = std::filesystem::temp_directory_path() /
               ("settings_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        std::filesystem::remove(file);
        prefs = &world.Emplace<eng::Prefs>(file);
        eng::Input::Install(world);
        eng::ui::Install(world);
        eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {1920, 1080});
        dialog = &BuildSettingsDialog(canvas.gameObject(), GameStyle());
        // The store and the hooks are set before the first frame, so the panel has them when it
        // fills its controls. The apply hook only counts its calls.
        dialog->prefs = prefs;
        dialog->hooks.applyGameConfig = [this] { ++applied; };
        dialog->hooks.qualityLevel = [] { return 1; };
        world.Step(0);
        world.Step(0);
    }
    ~SettingsPanel() override { std::filesystem::remove(file); }

    eng::World world;
    std::filesystem::path file;
    eng::Prefs* prefs = nullptr;
    QualitySettingsDialog* dialog = nullptr;
    int applied = 0;
};

// Filling the controls from the store must not look like the player changing them. A control that
// reported its first value as a change would write the file or raise the apply count.
TEST_F(SettingsPanel, AnEmptyStoreShowsTheDefaultsAndWritesNothing) {
    // A toggle that does not exist reads as off here instead of being dereferenced.
    auto on = [](const eng::Ref<eng::Toggle>& t) { return t.get() && t.get()->isOn(); };
    // The list shows the current quality (without a translation it holds one stand-in).
    const eng::Dropdown* quality = dialog->dropdown.get();
    // The hook reports level 1, held to the last entry of the list. With a single entry that is
    // index 0, and with two or more it is 1.
    EXPECT_EQ(quality->value(), std::min(1, static_cast<int>(quality->options.size()) - 1));
    EXPECT_FALSE(on(dialog->highFrameRateToggle));
    EXPECT_FALSE(on(dialog->postProcessingToggle));
    EXPECT_FALSE(on(dialog->bigNumbersToggle));
    EXPECT_TRUE(on(dialog->notchToggle));
    EXPECT_TRUE(on(dialog->fairyToggle));
    EXPECT_TRUE(on(dialog->selectByDraggingToggle));
    EXPECT_TRUE(on(dialog->particlesToggle));
    EXPECT_TRUE(on(dialog->deathAndDamageSoundsToggle));
    EXPECT_FLOAT_EQ(dialog->gameSpeedSlider.get()->value(), 1);
    EXPECT_FLOAT_EQ(dialog->boardScaleSlider.get()->value(), 1);
    EXPECT_TRUE(on(dialog->bloodAndGoreToggle));
    EXPECT_FALSE(on(dialog->leftHandedToggle));
    EXPECT_FALSE(on(dialog->lockScreenRotation));
    EXPECT_TRUE(on(dialog->gyroscopeToggle));
    EXPECT_FALSE(on(dialog->alwaysContinueToggle));
    EXPECT_TRUE(on(dialog->useEventsToggle));
    EXPECT_FALSE(prefs->hasUnsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(applied, 0);
}

// Changes are made on the controls themselves, so the path from control to store to apply hook is
// tested whole. No frame runs in between: saving and applying happen inside the change.
TEST_F(SettingsPanel, AChangeIsWrittenAtOnceAndApplied) {
    dialog->selectByDraggingToggle.get()->SetIsOn(false);
    // Dragging switched off is stored as 1, so the number is the opposite of the toggle.
    EXPECT_EQ(prefs->GetInt("InputMode", 0), 1);
    EXPECT_FALSE(prefs->hasUnsavedChanges());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(applied, 1);
    dialog->gameSpeedSlider.get()->SetValue(0.25f);
    // A second Prefs on the same file reads what is on disk. The fallback of 1 differs from 0.25,
    // so a value that was not saved cannot pass.
    EXPECT_FLOAT_EQ(eng::Prefs(file).GetFloat("GameSpeed", 1), 0.25f);
    EXPECT_EQ(applied, 2);
}

TEST_F(SettingsPanel, ListenersHearTheHandAndTheGyroscope) {
    struct Counting : SettingsChangedListener {
        int hand = 0, gyro = 0;
        void HandSettingChanged() override { ++hand; }
        void GyroChanged() override { ++gyro; }
    } listener;
    dialog->AddListener(&listener);
    // The list does not filter duplicates, so code that adds itself twice must also remove itself
    // twice.
    dialog->AddListener(&listener);  // twice: told twice
    dialog->leftHandedToggle.get()->SetIsOn(true);
    EXPECT_EQ(listener.hand, 2);
    // Takes out one of the two entries and leaves the other, which is why the gyroscope change
    // below is heard once.
    dialog->RemoveListener(&listener);
    dialog->gyroscopeToggle.get()->SetIsOn(false);
    EXPECT_EQ(listener.gyro, 1);
    EXPECT_EQ(eng::Prefs(file).GetInt("LEFTHANDED_MODE", 0), 1);
    // The fallback is 1, so reading 0 proves that the switch-off was written.
    EXPECT_EQ(eng::Prefs(file).GetInt("UseGyroscope", 1), 0);
    // The dialog lives on in the fixture after this function ends, while the listener is a local.
    // Its last entry must go first, or the dialog would keep a pointer to a dead object.
    dialog->RemoveListener(&listener);
}

// The factor is 1 plus the setting, and the setting is held at 1: 1.7 gives 2, not 2.7. At factor
// 2 an animation takes 0.5.
TEST(GameSpeed, FactorsFromTheSetting) {
    EXPECT_FLOAT_EQ(GameSpeedConfig::FromSetting(0).GameSpeedFactor, 1);
    EXPECT_FLOAT_EQ(GameSpeedConfig::FromSetting(1).GameSpeedFactor, 2);
    EXPECT_FLOAT_EQ(GameSpeedConfig::FromSetting(1.7f).GameSpeedFactor, 2);
    EXPECT_FLOAT_EQ(GameSpeedConfig::FromSetting(1).AnimationDuration, 0.5f);
}

TEST(ControlModes, StartCyclesWithAndWithoutTouch) {
    using M = ControlMode;
    // Forward the ring is TouchDrag, TouchClick, ControllerDrag, ControllerClick and back to the
    // start; without advance it runs the other way. With touch not allowed the touch modes are
    // skipped, so the two controller modes swap with each other. Unknown stays where it is.
    struct Case {
        M from;
        bool advance, allowTouch;
        M to;
    } cases[] = {
        {M::TouchDrag, true, true, M::TouchClick},
        {M::TouchDrag, false, true, M::ControllerClick},
        {M::TouchClick, true, true, M::ControllerDrag},
        {M::TouchClick, false, true, M::TouchDrag},
        {M::ControllerDrag, true, true, M::ControllerClick},
        {M::ControllerDrag, false, true, M::TouchClick},
        {M::ControllerDrag, false, false, M::ControllerClick},
        {M::ControllerClick, true, true, M::TouchDrag},
        {M::ControllerClick, true, false, M::ControllerDrag},
        {M::Unknown, true, true, M::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextControlMode(c.from, c.advance, c.allowTouch), c.to)
            << static_cast<int>(c.from) << " " << c.advance << c.allowTouch;
}

// Plays the table's ring through real button presses, with the extra stop that leaving controller
// play needs.
TEST(ControlModes, StartPressesWalkTheModesAndStoreThem) {
    eng::World world(1);
    auto file = std::filesystem::temp_directory_path() / ("modes_" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    auto& prefs = world.Emplace<eng::Prefs>(file);
    eng::Input& input = eng::Input::Install(world);
    input.InjectJoystickAdded(3, "Pad");
    auto& c = world.CreateObject("Controller").AddComponent<Controller>();
    // The store is attached before the first frame. It is empty, so the walk begins at TouchDrag.
    c.prefs = &prefs;
    world.Step(0);
    // The release gets a frame of its own, so each call counts as one new press.
    auto press = [&] {
        input.InjectControllerButton(3, SDL_CONTROLLER_BUTTON_START, true);
        world.Step(0);
        input.InjectControllerButton(3, SDL_CONTROLLER_BUTTON_START, false);
        world.Step(0);
    };
    auto& state = GamepadState::Of(world);
    EXPECT_EQ(state.Mode, ControlMode::TouchDrag);
    press();
    EXPECT_EQ(state.Mode, ControlMode::TouchClick);
    // The same key and value that the settings panel writes when dragging is switched off.
    EXPECT_EQ(prefs.GetInt("InputMode", 0), 1);
    press();
    EXPECT_EQ(state.Mode, ControlMode::ControllerDrag);
    // Arriving in a controller mode also turns controller play on, and that flag decides what the
    // next press does.
    EXPECT_TRUE(c.ControllerMode);
    press();  // only leaves controller play
    EXPECT_EQ(state.Mode, ControlMode::ControllerDrag);
    EXPECT_FALSE(c.ControllerMode);
    // Controller play is off now, so the press moves the mode on again, from ControllerDrag to
    // ControllerClick.
    press();
    EXPECT_EQ(state.Mode, ControlMode::ControllerClick);
    std::filesystem::remove(file);
}

// Each Feed stands for one frame and is compared with the value before it, so a held direction
// reports only on the frame it begins.
TEST(DPadAxis, EdgesLastOneFrame) {
    DPad::Axis a{"Horizontal"};
    a.Feed(1);
    EXPECT_TRUE(a.positive);
    a.Feed(1);
    EXPECT_FALSE(a.positive);
    // Passing through rest arms the direction again, so the next 1 is a new press.
    a.Feed(0);
    a.Feed(1);
    EXPECT_TRUE(a.positive);
    // A jump from 1 to -1 without a frame at 0 starts the negative direction and clears the
    // positive one.
    a.Feed(-1);  // crossing the rest position counts
    EXPECT_TRUE(a.negative);
    EXPECT_FALSE(a.positive);
}

TEST(DPadButtons, TheDefaultsAreThePadsOwnButtons) {
    eng::World world(1);
    eng::Input& input = eng::Input::Install(world);
    input.InjectJoystickAdded(4, "Pad");
    // No buttons are assigned to the component, so what follows tests its built-in ones.
    world.CreateObject("DPad").AddComponent<DPad>();
    world.Step(0);
    input.InjectControllerButton(4, SDL_CONTROLLER_BUTTON_A, true);
    input.InjectControllerButton(4, SDL_CONTROLLER_BUTTON_START, true);
    world.Step(0);
    EXPECT_TRUE(GamepadState::Of(world).pressedA);
    EXPECT_TRUE(GamepadState::Of(world).pressedStart);
    // Both buttons are still held down, but pressedA marks the press itself and is gone a frame
    // later.
    world.Step(0);
    EXPECT_FALSE(GamepadState::Of(world).pressedA);
}

// One key press must close one thing only. The panel closes and leaves a note for whoever reads
// Escape next.
TEST(CloseOnEscape, ClosesOnceAndTheNextReaderIgnoresThePress) {
    eng::World world(1);
    eng::Input& input = eng::Input::Install(world);
    auto& panel = world.CreateObject("Panel");
    panel.AddComponent<CloseOnEscapePanel>();
    world.Step(0);
    input.InjectKey("escape", true);
    world.Step(0);
    EXPECT_FALSE(panel.activeSelf());
    auto& hand = *world.TryGet<CloseOnEscape>();
    // Asking also clears the note: the first call answers true and uses it up, so the second is
    // free to react. Calling it twice for one decision would give two answers.
    EXPECT_TRUE(hand.ShouldIgnoreInput());
    EXPECT_FALSE(hand.ShouldIgnoreInput());
}

// Follows the links in one direction until it meets an active element, and selects that one.
TEST(Navigation, ReachesTheFirstActiveElementAndEndsOnARing) {
    eng::World world(1);
    eng::ui::Install(world);
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {800, 600});
    auto make = [&](const char* name) {
        auto& b = eng::ui::CreateButton(canvas.gameObject(), name, name, GameStyle());
        // With explicit mode only the links set by hand below count, and the buttons' positions
        // play no part.
        b.navigation.mode = eng::Navigation::Mode::Explicit;
        return &b.gameObject();
    };
    eng::GameObject *a = make("a"), *b = make("b"), *c = make("c");
    a->GetComponent<eng::Selectable>()->navigation.selectOnDown = b->ref();
    b->GetComponent<eng::Selectable>()->navigation.selectOnDown = c->ref();
    a->SetActive(false);
    b->SetActive(false);
    // Both a and b are inactive, so the walk passes them and selects c.
    EXPECT_TRUE(NavigateToFrom(world, a, NavDirection::Down));
    EXPECT_EQ(world.TryGet<eng::EventSystem>()->currentSelected(), c);
    EXPECT_TRUE(NavigateToFrom(world, c, NavDirection::Down));  // an active one selects itself
    // A ring of inactive elements.
    b->GetComponent<eng::Selectable>()->navigation.selectOnDown = a->ref();
    // The links now lead from a to b and back to a, with nothing active on the way. The search has
    // to notice this and return false, or it would never end.
    EXPECT_FALSE(NavigateToFrom(world, a, NavDirection::Down));
}

TEST(VisualBehaviours, OutlineColoursByFamily) {
    struct Case {
        TileType type;
        eng::Color color;
    } cases[] = {
        {TileType::Sword, {0, 0, 1, 1}},
        {TileType::Enemy, {0, 0, 1, 1}},
        {TileType::SwordMagic, {0, 0, 1, 1}},
        {TileType::ShieldBroken, {0, 1, 0, 1}},
        {TileType::PotionMana, {1, 0, 0, 1}},
        {TileType::Tentacle, {1, 235 / 255.0f, 4 / 255.0f, 1}},
        {TileType::Chain, {1, 1, 1, 1}},
        {TileType::Stone, {0.5f, 0.5f, 0.5f, 1}},
    };
    // The sword, the magic sword and the enemy share one blue, so the colour goes with a group of
    // types and not with each type.
    for (const Case& c : cases)
        EXPECT_EQ(OutlineColorFor(c.type), c.color) << static_cast<int>(c.type);
}

TEST(VisualBehaviours, SortingOrderFromDepth) {
    // The order is 10000 less 100 times z: 0.5 gives 9950 and -1 gives 10100. A smaller z
    // therefore gets the higher order.
    EXPECT_EQ(SortingOrderForZ(0.5f), 9950);
    EXPECT_EQ(SortingOrderForZ(-1), 10100);
}

TEST(VisualBehaviours, AnEnemyThatWillNotAttackKeepsItsEyesShut) {
    eng::World world(1);
    world.clock().SetFixedStep(1.0 / 60.0);
    auto& eyes = world.CreateObject("Eyes");
    auto& blink = world.CreateObject("Enemy").AddComponent<Blinking>();
    // The eyes object is the picture of shut eyes, so active means shut and inactive means open.
    blink.blinkRenderer = eyes.ref();
    bool attacks = false;
    blink.willAttack = [&] { return attacks; };
    // 600 frames of 1/60 s make ten seconds, each checked on its own, so a single open frame
    // fails.
    for (int i = 0; i < 600; ++i) {
        world.Step(0);
        ASSERT_TRUE(eyes.activeSelf());
    }
    attacks = true;
    bool opened = false;
    // Allows up to one second for the eyes to open and stops at the first open frame, since a
    // blink may shut them again.
    for (int i = 0; i < 60 && !opened; ++i) {
        world.Step(0);
        opened = !eyes.activeSelf();
    }
    EXPECT_TRUE(opened);
}

TEST(VisualBehaviours, PreferenceSwitchesShowAndHide) {
    eng::World world(1);
    auto file = std::filesystem::temp_directory_path() / ("vis_" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    auto& prefs = world.Emplace<eng::Prefs>(file);
    // Only A and B are written. C and the key named missing stay unset and read as 0.
    prefs.SetInt("A", 1);
    prefs.SetInt("B", 1);
    auto& shown = world.CreateObject("Shown");
    auto& one = world.CreateObject("One").AddComponent<DisableIfPlayerPrefSet>();
    one.prefs = &prefs;
    one.PlayerPrefKey = "A";
    one.ToDisable = {shown.ref()};
    auto& inverted = world.CreateObject("Inverted target");
    auto& inv = world.CreateObject("Inv").AddComponent<DisableIfPlayerPrefSet>();
    inv.prefs = &prefs;
    inv.PlayerPrefKey = "missing";
    // Inverted, the component hides its target when the key is not set.
    inv.invert = true;
    inv.ToDisable = {inverted.ref()};
    auto& some = world.CreateObject("Some target");
    auto& all = world.CreateObject("All").AddComponent<DisableIfAllOfThePlayerPrefSet>();
    all.prefs = &prefs;
    // One key at 0 is enough to keep the target visible, even though the other two are set.
    all.PlayerPrefKeys = {"A", "B", "C"};  // C is 0
    all.ToDisable = {some.ref()};
    world.Step(0);
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FALSE(inverted.activeSelf());
    EXPECT_TRUE(some.activeSelf());
}

TEST(VisualBehaviours, SmallFormulas) {
    EXPECT_FLOAT_EQ(CurtainAmount(0), 0);
    EXPECT_FLOAT_EQ(CurtainAmount(0.25f), 0.25f);
    // The amount is back at zero by 0.5, and the tolerance leaves room for rounding.
    EXPECT_NEAR(CurtainAmount(0.5f), 0, 1e-6);
    // The limit is compared with the squared distance. The last two points both lie at 2, and the
    // earlier one wins, so the index is 1.
    EXPECT_EQ(NearestParticleIndex({{3, 0}, {1, 1}, {1, -1}}, {0, 0}, 5), 1);  // first of equals
    EXPECT_EQ(NearestParticleIndex({{3, 0}}, {0, 0}, 5), -1);                  // 9 is not below 5
    EXPECT_FLOAT_EQ(FollowDuration(0.5f, 1), 0.5f);
    // Both results are the smaller of the two arguments, so the second acts as an upper limit.
    EXPECT_FLOAT_EQ(FollowDuration(3, 1), 1);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// Drives the choice through callbacks on a local mode, so no real window changes size.
TEST(ScreenResolutionChoice, RevertsAfterTenSecondsUnlessKept) {
    eng::World world(1);
    world.clock().SetFixedStep(0.5);
    ScreenResolution::Mode now{1280, 720, 0};
    auto& res = world.CreateObject("Resolution").AddComponent<ScreenResolution>();
    res.resolutions = [] {
        return std::vector<ScreenResolution::Mode>{{800, 600, 60}, {800, 600, 75}, {1280, 720, 60}};
    };
    res.current = [&] { return now; };
    // Stores the size alone, so later reads of the current mode see what was last applied.
    res.setResolution = [&](const ScreenResolution::Mode& m) { now = {m.width, m.height, 0}; };
    world.Step(0);
    // The two 800 x 600 modes differ only in their last number and are merged into one.
    EXPECT_EQ(res.modes().size(), 2u);  // one entry per size
    // The new size is applied at once, and the wait for the player's answer begins with it.
    res.SetResolution(800, 600, 0);
    EXPECT_EQ(now.width, 800);
    for (int i = 0; i < 19; ++i) world.Step(0);
    EXPECT_EQ(now.width, 800);  // 9.5 s: still waiting
    // The twentieth half-second step completes the ten seconds, and the earlier size returns.
    world.Step(0);
    EXPECT_EQ(now.width, 1280);
    EXPECT_FALSE(res.AwaitingConfirmation);
    res.SetResolution(800, 600, 0);
    res.AcceptResolution();
    // Fifteen seconds go by, well past the limit, so an accepted size is no longer reverted.
    for (int i = 0; i < 30; ++i) world.Step(0);
    EXPECT_EQ(now.width, 800);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// Loads a second scene while the transition is showing. The object must outlive the scene it was
// made in, then remove itself.
TEST(VisualBehaviours, TheTransitionSurvivesASceneChangeAndGoesWhenDone) {
    eng::World world(1);
    world.clock().SetFixedStep(0.25);
    eng::ui::Install(world);
    world.scenes().Register("a", [](eng::World& w) { w.CreateObject("A"); });
    world.scenes().Register("b", [](eng::World& w) { w.CreateObject("B"); });
    world.scenes().LoadScene("a");
    world.Step(0);
    auto& t = world.CreateObject("Transition").AddComponent<ScreenTransform>();
    // Stands in for a screen capture with an empty sprite, so no rendering is needed.
    t.capture = [] { return std::make_shared<eng::Sprite>(); };
    // The component reference t dangles once the object is destroyed. The ObjectRef gives null
    // instead, so it can be asked at any time.
    eng::ObjectRef ref = t.gameObject().ref();
    world.Step(0);
    world.scenes().LoadScene("b");
    world.Step(0);
    world.Step(0);
    ASSERT_NE(ref.get(), nullptr);  // covers the change
    // Ten steps of 0.25 s add 2.5 s, by which time the transition has finished and destroyed its
    // object.
    for (int i = 0; i < 10; ++i) world.Step(0);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(VisualBehaviours, TheFollowerStaysInsideTheCanvas) {
    FollowMouse f;
    const eng::Vec2 p = f.Place({-1000, 0}, {1920, 1080});
    // Half the canvas width is 960, and the follower keeps 150 from the edge, so x stops at 150 -
    // 960 = -810. The y of 0 becomes 150, far from either edge, so that is a shift and not the
    // limit.
    EXPECT_FLOAT_EQ(p.x, 150 - 960);
    EXPECT_FLOAT_EQ(p.y, 150);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// The focused button's words stay readable: its face (the wood tinted by the focus) against
// the text, by the usual contrast ratio, at least 4.5 and no worse than an idle button's.
TEST(GameStyleContrast, TheFocusedButtonKeepsItsTextReadable) {
    const eng::UiStyle style = GameStyle();
    // Relative luminance of an sRGB colour: each channel is made linear, then weighted, with green
    // counting most. A tint can push a channel above 1, so it is clamped first.
    auto luminance = [](eng::Color c) {
        auto channel = [](float v) {
            v = std::clamp(v, 0.0f, 1.0f);
            // Very dark values use the straight part of the sRGB curve and the rest use the power.
            return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    auto contrast = [&](eng::Color tint) {
        // The tint multiplies the control's colour channel by channel, and the text is left
        // untinted.
        const eng::Color face{style.control.r * tint.r, style.control.g * tint.g,
                              style.control.b * tint.b, 1};
        const float a = luminance(style.text), b = luminance(face);
        // The lighter colour goes on top, so the ratio is at least 1 whichever of the two is
        // lighter. The 0.05 keeps a black colour from dividing by zero: white on black gives 1.05
        // / 0.05 = 21.
        return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
    };
    EXPECT_GE(contrast(style.colors.selected), 4.5f);
    // The limit of 4.5 alone would let the focus make the text harder to read than on an idle
    // button, so the two are compared as well.
    EXPECT_GE(contrast(style.colors.selected), contrast(style.colors.normal));
}

}  // namespace
}  // namespace grusk
