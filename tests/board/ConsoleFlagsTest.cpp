// A console port's input layer adds presses through the console flags: the board's input
// reads each one beside its gamepad button, and with the flags off it reads nothing more.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "online/ConsoleHooks.h"
#include "scene/EngineBoardInput.h"

namespace {

using grusk::SwitchHacks;

TEST(ConsoleFlags, TheBoardInputReadsEachFlagAsItsButton) {
    eng::World world(1);
    eng::Input::Install(world);
    auto& input = world.CreateObject("Input").AddComponent<grusk::EngineBoardInput>();
    world.Step(0);
    struct Case {
        bool* flag;
        bool grusk::BoardInput::*reads;
    } cases[] = {
        {&SwitchHacks::FIRE1_DOWN, &grusk::BoardInput::fire1Pressed},
        {&SwitchHacks::FIRE1_PRESSED, &grusk::BoardInput::fire1Held},
        {&SwitchHacks::FIRE1_UP, &grusk::BoardInput::fire1Released},
        {&SwitchHacks::FIRE2_DOWN, &grusk::BoardInput::fire2Pressed},
        {&SwitchHacks::FIRE3_DOWN, &grusk::BoardInput::fire3Pressed},
        {&SwitchHacks::FIRE3_PRESSED, &grusk::BoardInput::fire3Held},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(input.Read().*c.reads);
        *c.flag = true;
        EXPECT_TRUE(input.Read().*c.reads);
        *c.flag = false;
    }
}

}  // namespace
