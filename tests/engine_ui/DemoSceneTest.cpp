/*
 * Runs the scene built by ui::BuildDemoScene on synthetic input frames without a mouse, and reads
 * the outcome from the name of the selected object and the text of the Status object. The helpers
 * for moving, submitting and cancelling fill a UiInputFrame and hand it to one shared routine,
 * which lets the event system process it before the world steps. Each test gets a new world, so
 * nothing carries over between them.
 */
#include "UiFixture.h"
#include "engine/ui/DemoScene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

namespace eng::test {
namespace {

// The test screen driven by keys and pad alone, as a player without a mouse would.
class DemoScreen : public ::testing::Test {
  protected:
    // The lookup has to follow BuildDemoScene, and its result is used unchecked by the first
    // Frame. That empty frame runs before the test body.
    DemoScreen() {
        world.clock().SetFixedStep(1.0 / 60);
        ui::BuildDemoScene(world);
        events = world.TryGet<EventSystem>();
        Frame({});
    }
    void Frame(UiInputFrame f) {
        f.screenSize = {1280, 720};
        f.mousePresent = false;
        events->Process(f);
        world.Step(0);
    }
    // The empty second frame lets the direction go, so the next call counts as a new push and not
    // as a held one waiting for its repeat.
    void Move(Vec2 axes) {
        UiInputFrame f;
        f.move = axes;
        Frame(f);
        Frame({});
    }
    void Submit() {
        UiInputFrame f;
        f.submitDown = true;
        Frame(f);
    }
    void Cancel() {
        UiInputFrame f;
        f.cancelDown = true;
        Frame(f);
    }
    std::string Selected() const {
        GameObject* s = events->currentSelected();
        return s ? s->name() : "";
    }
    std::string StatusText() const { return world.Find("Status")->GetComponent<Text>()->text; }

    World world;
    EventSystem* events = nullptr;
};

TEST_F(DemoScreen, KeysWalkTheColumnSkippingTheDisabledButton) {
    EXPECT_EQ(Selected(), "Play");
    Move({0, -1});
    EXPECT_EQ(Selected(), "Open dialog");
    Move({0, -1});
    EXPECT_EQ(Selected(), "Music");
    Move({0, -1});
    EXPECT_EQ(Selected(), "Volume");
    Move({1, 0});  // along the slider: changes the value, keeps the focus
    EXPECT_EQ(Selected(), "Volume");
    EXPECT_NEAR(world.Find("Volume")->GetComponent<Slider>()->value(), 0.7f, 1e-5f);
    EXPECT_EQ(StatusText(), "Volume 0.70");
}

TEST_F(DemoScreen, TheDialogOpensOnSubmitAndCancelClosesIt) {
    Move({0, -1});
    Submit();
    GameObject* dialog = world.Find("Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Selected(), "OK");
    Move({0, -1});  // nothing below the modal's buttons is reachable
    EXPECT_EQ(Selected(), "OK");
    Cancel();
    EXPECT_EQ(world.Find("Dialog"), nullptr);  // inactive again
    EXPECT_EQ(Selected(), "Open dialog");
    EXPECT_EQ(StatusText(), "Dialog cancelled");
}

TEST_F(DemoScreen, MovingRightReachesTheListAndScrollsIt) {
    Move({1, 0});
    EXPECT_EQ(Selected(), "Row 1");
    for (int i = 0; i < 15; ++i) Move({0, -1});
    EXPECT_EQ(Selected(), "Row 16");
    Submit();
    EXPECT_EQ(StatusText(), "Row 16 clicked");
    Rect view = RectTransform::Of(*world.Find("Viewport"))->worldRect();
    Rect row = RectTransform::Of(*world.Find("Row 16"))->worldRect();
    // The row was reached from above, so the lower edge is the one that could still be cut off.
    EXPECT_GE(row.yMin(), view.yMin() - 0.01f);
}

}  // namespace
}  // namespace eng::test
