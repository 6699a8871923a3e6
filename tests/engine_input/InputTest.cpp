/*
 * Feeds made-up key, mouse, pad, touch and sensor events to the input system and checks what its
 * getters report. The fixture installs an Input into a fresh World with a fixed frame step. Most
 * tests inject events, call world.Step(0) to turn them into that frame's state, and then read it;
 * the sensor tests read without a step. Press and release edges last one frame, so the number of
 * steps between an event and a check matters. ExpectEdgesAcrossFrames holds the four-frame pattern
 * that keys, mouse buttons, pad buttons and virtual buttons share.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace {

// One frame's view of a control: pressed this frame, held, released this frame.
struct Edges {
    bool down, held, up;
    bool operator==(const Edges&) const = default;
};
// Lets a failed comparison print the three flags by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << "{down " << e.down << ", held " << e.held << ", up " << e.up << "}";
}

class InputTest : public ::testing::Test {
  protected:
    InputTest() { world.clock().SetFixedStep(1.0 / 60.0); }
    // Declared before input, because members are initialised in this order and Install needs a
    // living world.
    eng::World world;
    eng::Input& input = eng::Input::Install(world);
};

// Presses in frame 1, holds through frame 2, releases in frame 3, nothing in frame 4.
template <class Press, class Release, class Read>
void ExpectEdgesAcrossFrames(eng::World& world, Press press, Release release, Read read) {
    // Held is already true in the frame of the press and already false in the frame of the
    // release.
    const Edges expected[] = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (int frame = 0; frame < 4; ++frame) {
        // Events go in before the step, so the frame that follows is the one that reports them.
        if (frame == 0) press();
        if (frame == 2) release();
        world.Step(0);
        EXPECT_EQ(read(), expected[frame]) << "frame " << frame;
    }
}

TEST_F(InputTest, KeyEdgesAcrossFrames) {
    ExpectEdgesAcrossFrames(
        world, [&] { input.InjectKey("escape", true); }, [&] { input.InjectKey("escape", false); },
        [&] {
            // The held state is asked for as "Escape" while the event said "escape": key names
            // match whatever their case.
            return Edges{input.GetKeyDown("escape"), input.GetKey("Escape"),
                         input.GetKeyUp("escape")};
        });
    EXPECT_FALSE(input.GetKey("f5"));
}

TEST_F(InputTest, MouseButtonEdgesAcrossFrames) {
    ExpectEdgesAcrossFrames(
        world,
        [&] {
            input.InjectMouseButton(1, true, {30, 40});
        },
        [&] {
            input.InjectMouseButton(1, false, {31, 41});
        },
        [&] {
            return Edges{input.GetMouseButtonDown(1), input.GetMouseButton(1),
                         input.GetMouseButtonUp(1)};
        });
    // The position is that of the last mouse event, the release, and it stays after the button is
    // up.
    EXPECT_EQ(input.mousePosition(), (eng::Vec2{31, 41}));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputTest, VirtualButtonEdgesFromKeyboardAndGamepad) {
    // The pad is announced first; the button events below refer to it by the same id, 7.
    input.InjectJoystickAdded(7, "Pad");
    ExpectEdgesAcrossFrames(
        world, [&] { input.InjectControllerButton(7, SDL_CONTROLLER_BUTTON_A, true); },
        [&] { input.InjectControllerButton(7, SDL_CONTROLLER_BUTTON_A, false); },
        [&] {
            return Edges{input.GetButtonDown("Fire1"), input.GetButton("Fire1"),
                         input.GetButtonUp("Fire1")};
        });
    // The keyboard run can use the same world because the first run ends with nothing held.
    ExpectEdgesAcrossFrames(
        world, [&] { input.InjectKey("escape", true); }, [&] { input.InjectKey("escape", false); },
        [&] {
            return Edges{input.GetButtonDown("Cancel"), input.GetButton("Cancel"),
                         input.GetButtonUp("Cancel")};
        });
}

TEST_F(InputTest, EveryNamedButtonHasAKeyAndAPadButton) {
    input.InjectJoystickAdded(2, "Pad");
    struct Case {
        const char* name;
        const char* key;
        SDL_GameControllerButton pad;
    };
    // Some buttons share a pad button: A is both Fire1 and Submit, B both Fire2 and Cancel. Each
    // case therefore releases what it pressed, or the next one would find the button held and see
    // no new press. Start has a null key and skips the keyboard half.
    for (Case c : {Case{"Fire1", "left ctrl", SDL_CONTROLLER_BUTTON_A},
                   Case{"Fire2", "left alt", SDL_CONTROLLER_BUTTON_B},
                   Case{"Fire3", "left shift", SDL_CONTROLLER_BUTTON_X},
                   Case{"Cancel", "escape", SDL_CONTROLLER_BUTTON_B},
                   Case{"Submit", "return", SDL_CONTROLLER_BUTTON_A},
                   Case{"Start", nullptr, SDL_CONTROLLER_BUTTON_START},
                   Case{"PageLeft", "page up", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
                   Case{"PageRight", "page down", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}}) {
        SCOPED_TRACE(c.name);
        if (c.key) {
            input.InjectKey(c.key, true);
            world.Step(0);
            EXPECT_TRUE(input.GetButtonDown(c.name));
            input.InjectKey(c.key, false);
            world.Step(0);
            EXPECT_TRUE(input.GetButtonUp(c.name));
        }
        // Pressed only after the key was let go, so this down edge can come from the pad alone.
        input.InjectControllerButton(2, c.pad, true);
        world.Step(0);
        EXPECT_TRUE(input.GetButtonDown(c.name));
        input.InjectControllerButton(2, c.pad, false);
        world.Step(0);
        EXPECT_FALSE(input.GetButton(c.name));
    }
    EXPECT_FALSE(input.HasVirtual("Fire4"));
    EXPECT_FALSE(input.GetButtonDown("Fire4"));  // an unknown name reads as never pressed
}

TEST_F(InputTest, JoystickButtonKeysByName) {
    input.InjectJoystickAdded(3, "Stick");
    ExpectEdgesAcrossFrames(
        world, [&] { input.InjectJoystickButton(3, 19, true); },
        [&] { input.InjectJoystickButton(3, 19, false); },
        [&] {
            return Edges{input.GetKeyDown("joystick button 19"), input.GetKey("joystick button 19"),
                         input.GetKeyUp("joystick button 19")};
        });
    EXPECT_EQ(input.GetJoystickNames(), (std::vector<std::string>{"Stick"}));
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    input.SetScreenSize(800, 600);
    struct Step {
        // Empty means no event in that frame; a finger that is down and sends nothing reads as
        // Stationary.
        std::optional<eng::TouchPhase> inject;
        eng::Vec2 at;
        int count;
        eng::TouchPhase seen;
    };
    using P = eng::TouchPhase;
    const Step steps[] = {{P::Began, {100, 200}, 1, P::Began},
                          {std::nullopt, {}, 1, P::Stationary},
                          {P::Moved, {110, 190}, 1, P::Moved},
                          {P::Ended, {110, 190}, 1, P::Ended}};
    for (const Step& s : steps) {
        if (s.inject) input.InjectTouch(42, *s.inject, s.at);
        world.Step(0);
        ASSERT_EQ(input.touchCount(), s.count);
        EXPECT_EQ(input.GetTouch(0).phase, s.seen);
        // The device's finger id 42 is replaced by a small one that stays the same for the whole
        // touch.
        EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    }
    EXPECT_NEAR(input.GetTouch(0).position.x, 110, 1e-3f);
    // An ended touch is listed for the one frame that reports Ended and is gone in the next.
    world.Step(0);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ATapWithinOneFrameIsStillSeen) {
    // Began and Ended arrive before the same step. The touch shows one phase a frame, so Ended is
    // held back to the next frame; a key can report down and up together, and is then not held.
    input.InjectTouch(5, eng::TouchPhase::Began, {10, 10});
    input.InjectTouch(5, eng::TouchPhase::Ended, {10, 10});
    input.InjectKey("space", true);
    input.InjectKey("space", false);
    world.Step(0);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Began);
    EXPECT_TRUE(input.GetKeyDown("space"));
    EXPECT_TRUE(input.GetKeyUp("space"));
    EXPECT_FALSE(input.GetKey("space"));
    world.Step(0);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Ended);
}

TEST_F(InputTest, TwoFingersGetDistinctSmallIds) {
    // Large device ids become 0 and 1, in the order the fingers went down.
    input.InjectTouch(1001, eng::TouchPhase::Began, {1, 1});
    input.InjectTouch(2002, eng::TouchPhase::Began, {2, 2});
    world.Step(0);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
}

TEST_F(InputTest, AxesFromKeysSticksAndRawJoystickAxes) {
    input.InjectJoystickAdded(1, "Pad");
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* axis;
        float value;
    };
    // SDL gives a stick pushed up as -1 on its Y axis, while "Vertical" counts up as +1, so the
    // sign is turned. A small deflection of 0.1 lies in the dead zone and reads as 0.
    const Case cases[] = {
        {"key right", [&] { input.InjectKey("right", true); }, "Horizontal", 1},
        {"key a", [&] { input.InjectKey("a", true); }, "Horizontal", -1},
        {"stick up", [&] { input.InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -1); },
         "Vertical", 1},
        {"stick inside the dead zone",
         [&] { input.InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.1f); }, "Horizontal", 0},
        {"dpad down",
         [&] { input.InjectControllerButton(1, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true); },
         "Vertical", -1},
        {"raw axis 5", [&] { input.InjectJoystickAxis(1, 4, -1); }, "Axis5", -1},
    };
    for (const Case& c : cases) {
        input.ResetBindings();
        c.act();
        world.Step(0);
        EXPECT_NEAR(input.GetAxis(c.axis), c.value, 1e-4f) << c.what;
        // Undo so cases stay independent.
        input.InjectKey("right", false);
        input.InjectKey("a", false);
        input.InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTY, 0);
        input.InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0);
        input.InjectControllerButton(1, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
        input.InjectJoystickAxis(1, 4, 0);
        // The releases take effect only in a step; without it the next case would start with this
        // one's key or stick still active.
        world.Step(0);
    }
    // The numbered axes count from 1 to 28, and each must exist without being bound first.
    for (int i = 1; i <= 28; ++i) EXPECT_TRUE(input.HasVirtual("Axis" + std::to_string(i)));
}

TEST_F(InputTest, RebindingMovesAVirtualButton) {
    // Setting bindings replaces the whole list, so the default left ctrl stops working for Fire1
    // until ResetBindings.
    input.SetBindings("Fire1", {eng::InputBinding::KeyNamed("f9")});
    input.InjectKey("left ctrl", true);
    world.Step(0);
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
    input.InjectKey("f9", true);
    world.Step(0);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    input.ResetBindings();
    EXPECT_EQ(input.Bindings("Fire1").front(), eng::InputBinding::KeyNamed("left ctrl"));
}

TEST_F(InputTest, ResetInputAxesHidesTheRestOfTheFrame) {
    input.InjectKey("escape", true);
    world.Step(0);
    ASSERT_TRUE(input.GetButtonDown("Cancel"));
    input.ResetInputAxes();
    // The reset works at once, within the frame whose press was just seen, and covers virtual
    // buttons, keys and anyKeyDown alike.
    EXPECT_FALSE(input.GetButtonDown("Cancel"));
    EXPECT_FALSE(input.GetKey("escape"));
    EXPECT_FALSE(input.anyKeyDown());
    world.Step(0);
    EXPECT_TRUE(input.GetKey("escape"));       // still held next frame
    EXPECT_FALSE(input.GetKeyDown("escape"));  // but the press was consumed
}

TEST_F(InputTest, UnpluggedPadReleasesItsButtons) {
    input.InjectJoystickAdded(9, "Pad");
    input.InjectControllerButton(9, SDL_CONTROLLER_BUTTON_START, true);
    world.Step(0);
    EXPECT_TRUE(input.GetButton("Start"));
    // No release event is sent for the held button. Removing the pad has to produce the up edge
    // itself, or the button would stay held for good.
    input.InjectJoystickRemoved(9);
    world.Step(0);
    EXPECT_FALSE(input.GetButton("Start"));
    EXPECT_TRUE(input.GetButtonUp("Start"));
    EXPECT_TRUE(input.GetJoystickNames().empty());
}

TEST_F(InputTest, NoGyroscopeOnADesktop) {
    EXPECT_FALSE(input.HasGyroscope());
    // Asking for the sensor where there is none is accepted but leaves it off, so gravity stays
    // zero.
    input.SetGyroscopeEnabled(true);
    EXPECT_FALSE(input.gyroscopeEnabled());
    EXPECT_EQ(input.gravity(), eng::Vec3{});
}

TEST_F(InputTest, SimulatedTiltGivesGravityOnlyWhileEnabled) {
    input.SimulateSensors();
    ASSERT_TRUE(input.HasGyroscope());
    // An accelerometer at rest measures the push against gravity, here +1 g on y. Gravity is the
    // opposite, in units of g: -9.80665 / 9.80665 = -1. While the sensor is disabled the sample
    // has no visible effect.
    input.InjectSensor(SDL_SENSOR_ACCEL, {0, SDL_STANDARD_GRAVITY, 0});  // upright, at rest
    EXPECT_EQ(input.gravity(), eng::Vec3{});
    input.SetGyroscopeEnabled(true);
    input.InjectSensor(SDL_SENSOR_ACCEL, {0, SDL_STANDARD_GRAVITY, 0});
    EXPECT_NEAR(input.gravity().y, -1.0f, 1e-5f);
    input.SetGyroscopeEnabled(false);
    // Disabling brings back zero rather than leaving the last reading in place.
    EXPECT_EQ(input.gravity(), eng::Vec3{});
}

TEST(KeyNames, GameNamesMapToKeys) {
    struct Case {
        const char* name;
        SDL_Scancode code;
    };
    // Names match in either case, as "F9" shows, and an unknown name gives SDL_SCANCODE_UNKNOWN.
    for (Case c :
         {Case{"escape", SDL_SCANCODE_ESCAPE}, Case{"f5", SDL_SCANCODE_F5},
          Case{"F9", SDL_SCANCODE_F9}, Case{"space", SDL_SCANCODE_SPACE}, Case{"a", SDL_SCANCODE_A},
          Case{"return", SDL_SCANCODE_RETURN}, Case{"left ctrl", SDL_SCANCODE_LCTRL},
          Case{"no such key", SDL_SCANCODE_UNKNOWN}}) {
        EXPECT_EQ(eng::ScancodeFromName(c.name), c.code) << c.name;
    }
    EXPECT_EQ(eng::JoystickButtonFromName("joystick button 7"), 7);
    // -1 marks a name without a number, since 0 is a valid button.
    EXPECT_EQ(eng::JoystickButtonFromName("joystick button x"), -1);
    EXPECT_EQ(eng::JoystickButtonFromName("joystick button "), -1);
}

}  // namespace
