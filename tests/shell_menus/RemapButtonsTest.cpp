// The pad's remapping with a scripted pad: four buttons and two axes make the whole mapping
// (a negative push for "right" stores the inversion) and the pad reads them at once; closing
// the box at the first prompt ends after that button; unplugging the pad in the middle puts
// the old mapping back. And the exported portrait's title.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "I18nTestBed.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/MessageBoxView.h"
#include "shell/menus/PortraitExport.h"
#include "shell/menus/RemapButtons.h"

namespace grusk::testing {
namespace {

// Runs the pad reader and the remapper on one object with a shared preference store, so what the
// remapper writes is what the pad reads. Input is injected for joystick 1, and the prompts appear
// in a real message box.
class Remapping : public I18nTestBed {
  protected:
    void SetUp() override {
        std::random_device rd;
        // A random name gives each test its own store, so no mapping leaks from one test or a
        // parallel run into another.
        file = std::filesystem::temp_directory_path() /
               ("grusk-remap-" + std::to_string(rd()) + ".json");
        store = std::make_unique<eng::Prefs>(file);
        world.clock().SetFixedStep(1.0 / 60.0);
        Make();
        input = &eng::Input::Install(world);
        input->InjectJoystickAdded(1, "Pad");
        eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {1280, 720});
        BuildMessageBox(canvas.gameObject(), eng::UiStyle());
        auto& go = world.CreateObject("Pad");
        pad = &go.AddComponent<DPad>();
        pad->prefs = store.get();
        remap = &go.AddComponent<RemapButtons>();
        remap->prefs = store.get();
        Frames(2);
    }
    void TearDown() override { std::filesystem::remove(file); }
    // The steps have no length: remapping has to advance by frames and input alone, not by elapsed
    // time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0);
    }
    // The button is held for one frame and then released for two, so one press can't also answer
    // the next prompt.
    void Press(int button) {
        input->InjectJoystickButton(1, button, true);
        Frames(1);
        input->InjectJoystickButton(1, button, false);
        Frames(2);
    }
    // Returns the axis to 0 before the next prompt, for otherwise the same push could be taken for
    // the following direction.
    void Push(int axis, float value) {
        input->InjectJoystickAxis(1, axis, value);
        Frames(1);
        input->InjectJoystickAxis(1, axis, 0);
        Frames(2);
    }
    std::filesystem::path file;
    std::unique_ptr<eng::Prefs> store;
    eng::Input* input = nullptr;
    DPad* pad = nullptr;
    RemapButtons* remap = nullptr;
};

// The answers are stored in the order of the prompts: button 4 goes to ButtonA and button 7 to
// ButtonStart. Axis names count from 1 while injected axes count from 0, so axis 2 is stored as
// Axis3.
TEST_F(Remapping, FourButtonsAndTwoAxesMakeTheWholeMapping) {
    remap->StartRemapping();
    EXPECT_EQ(MessageBox::instance()->title->text, "Press Select");
    for (int b : {4, 5, 6, 7}) Press(b);
    Push(2, -1);  // "right" pushed to the negative side
    Push(3, 1);
    Frames(2);
    EXPECT_EQ(store->GetString("ButtonA"), "joystick button 4");
    EXPECT_EQ(store->GetString("ButtonStart"), "joystick button 7");
    EXPECT_EQ(store->GetString("HorizontalAxis"), "Axis3");
    EXPECT_EQ(store->GetInt("HorizontalInvert"), 1);
    EXPECT_EQ(store->GetString("VerticalAxis"), "Axis4");
    EXPECT_EQ(store->GetInt("VerticalInvert"), 0);
    EXPECT_TRUE(MessageBox::Cancelled());
    // The pad reads the new buttons at once.
    input->InjectJoystickButton(1, 4, true);
    Frames(1);
    EXPECT_TRUE(GamepadState::Of(world).pressedA);
}

// Hiding the box doesn't abort the prompt that is already waiting: button 9 still becomes ButtonA.
// The check comes after that answer, so no ButtonB is ever stored.
TEST_F(Remapping, ClosingTheBoxStillTakesTheButtonThenEnds) {
    remap->StartRemapping();
    MessageBox::HideText();
    Frames(3);
    Press(9);
    Frames(3);
    EXPECT_EQ(store->GetString("ButtonA"), "joystick button 9");
    EXPECT_FALSE(store->HasKey("ButtonB"));
}

// Answers are written as they come, so ButtonA already holds button 4 when the pad goes. Undoing
// must bring back button 1 and also remove ButtonB, which had no value before, rather than leave
// it behind.
TEST_F(Remapping, AnUnpluggedPadKeepsTheOldMapping) {
    store->SetString("ButtonA", "joystick button 1");
    remap->StartRemapping();
    Press(4);
    Press(5);
    EXPECT_EQ(store->GetString("ButtonA"), "joystick button 4");
    input->InjectJoystickRemoved(1);
    Frames(3);
    EXPECT_TRUE(remap->unplugged());
    EXPECT_EQ(store->GetString("ButtonA"), "joystick button 1");
    EXPECT_FALSE(store->HasKey("ButtonB"));
    EXPECT_TRUE(MessageBox::Cancelled());
    // Left on, the pad would stay in its capture mode after the remapping has ended.
    EXPECT_FALSE(pad->captureAll);
}

// Zero and negative levels drop the whole level prefix, so the class name follows directly on the
// second line.
TEST_F(Remapping, PortraitTitleHasTheLevelOnlyAboveZero) {
    EXPECT_EQ(PortraitTitle("Urk", 7, "Warrior"), "<size=+1>Urk</size>\nLevel 7 Warrior");
    EXPECT_EQ(PortraitTitle("Urk", 0, "Warrior"), "<size=+1>Urk</size>\nWarrior");
    EXPECT_EQ(PortraitTitle("Urk", -1, "Mage"), "<size=+1>Urk</size>\nMage");
}

}  // namespace
}  // namespace grusk::testing
