// Behaviours the screens carry: the idle animation waits for input after it played, and the
// pressed panel tilts to the side it was pressed on and back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiModule.h"
#include "shell/visual/VisualBehaviours.h"

namespace grusk {
namespace {

TEST(AttachedBehaviours, AnIdleAnimationWaitsForInputAfterItPlayed) {
    eng::World world(1);
    world.clock().SetFixedStep(1.0);
    eng::Input& input = eng::Input::Install(world);
    auto& idle = world.CreateObject("Idle").AddComponent<IdleManagement>();
    int made = 0;
    IdleManagement::Idle one;
    one.lifeTime = 3;
    one.make = [&made](eng::World& w) -> eng::GameObject& {
        ++made;
        return w.CreateObject("Yawn");
    };
    idle.IdleAnimations.push_back(one);
    for (int i = 0; i < 59; ++i) world.Step(0);
    EXPECT_EQ(made, 0);
    for (int i = 0; i < 3; ++i) world.Step(0);
    EXPECT_EQ(made, 1);
    EXPECT_NE(world.Find("Yawn"), nullptr);
    for (int i = 0; i < 300; ++i) world.Step(0);  // no input: nothing more
    EXPECT_EQ(made, 1);
    EXPECT_EQ(world.Find("Yawn"), nullptr);  // gone after its life time
    input.InjectKey("space", true);
    world.Step(0);
    input.InjectKey("space", false);
    for (int i = 0; i < 70; ++i) world.Step(0);  // 54 to 66 s after the key
    EXPECT_EQ(made, 2);
}

TEST(AttachedBehaviours, APressedPanelTiltsToItsSideAndBack) {
    eng::World world(1);
    world.clock().SetFixedStep(0.5);
    world.Emplace<eng::Screen>(eng::Screen{800, 600, {0, 0, 800, 600}});
    eng::Input& input = eng::Input::Install(world);
    input.SetScreenSize(800, 600);
    eng::ui::Install(world);
    eng::Tweens::Of(world);
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {800, 600}, 0);
    eng::GameObject& panel = eng::ui::CreateRect(canvas.gameObject(), "Panel");
    eng::RectTransform::Of(panel)->SetSizeDelta({400, 300});
    panel.AddComponent<TouchToDrag>();
    world.Step(0);
    // Pressed left of the centre (the screen's centre is the panel's).
    input.InjectMouseButton(0, true, {300, 300});
    world.Step(0);
    input.InjectMouseButton(0, false, {300, 300});
    float least = 0;
    for (int i = 0; i < 10; ++i) {  // two seconds there, two back
        world.Step(0);
        least = std::min(least, panel.transform().localEulerAngles().y);
    }
    EXPECT_NEAR(least, -30, 0.5f);
    EXPECT_NEAR(panel.transform().localEulerAngles().y, 0, 0.5f);
    // A press outside the panel does nothing.
    input.InjectMouseButton(0, true, {10, 10});
    world.Step(0);
    input.InjectMouseButton(0, false, {10, 10});
    world.Step(0);
    EXPECT_NEAR(panel.transform().localEulerAngles().y, 0, 1e-3);
}

}  // namespace
}  // namespace grusk
