// The "mainGame" scene without a window, for the HUD's and the dialogs' tests: built,
// started and grown in, with the engine's input scripted.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "screens/Scenes.h"

namespace grusk::test {

class GameScene : public ::testing::Test {
  protected:
    GameScene() : world(1), input(eng::Input::Install(world)) {
        world.clock().SetFixedStep(1.0 / 60.0);
        RegisterGameScenes(world);
        world.scenes().LoadScene("mainGame");
        world.Step(0);  // the scene is built at the end of this frame
        world.Step(0);  // and starts here
        sm = world.FindObjectOfType<ShapesManager>();
        // The first board grows in for up to a second; its tiles cannot be touched before.
        Frames(61);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0);
    }

    /// Where a cell's tile stands on the screen.
    eng::Vec2 Screen(int row, int column) {
        return eng::Camera::Main(world)->WorldToScreenPoint(sm->positionOfShape(row, column));
    }

    eng::World world;
    eng::Input& input;
    ShapesManager* sm = nullptr;
};

}  // namespace grusk::test
