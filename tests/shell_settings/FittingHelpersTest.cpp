// The small fitters beside the screen fitting and the gamepad helpers, on bare worlds whose
// screen is set by hand.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiModule.h"
#include "shell/input/GamepadHelpers.h"
#include "shell/menus/GameStyle.h"
#include "shell/visual/OrientationFitting.h"

namespace grusk {
namespace {

// Resizes the world's Screen in place when it has one and creates it on the first call, so a test
// can call this again mid-run to imitate a window resize. The safe area is reset to the whole
// window each time, so no inset from an earlier size survives.
void SetScreen(eng::World& world, int w, int h) {
    eng::Screen& s =
        world.TryGet<eng::Screen>() ? *world.TryGet<eng::Screen>() : world.Emplace<eng::Screen>();
    s.width = w;
    s.height = h;
    s.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

// Hangs the canvas scaler, position, parent and camera helpers on one world and resizes its window
// twice. Each helper has different values for the two orientations, so one left on the old side
// shows up.
TEST(OrientationFitters, FollowTheWindowFromTallToWide) {
    eng::World world(1);
    SetScreen(world, 800, 1000);
    eng::Input::Install(world);
    eng::ui::Install(world);
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {1280, 720});
    eng::GameObject& root = canvas.gameObject();
    // The canvas starts with a 1280 x 720 reference, which is neither of the two expected later,
    // so a match proves that the adjuster wrote it.
    auto& adjuster = root.AddComponent<CanvasScalerAdjuster>();
    adjuster.scaler = root.GetRef<eng::CanvasScaler>();
    eng::GameObject& wide = eng::ui::CreateRect(root, "Wide");
    eng::GameObject& tall = eng::ui::CreateRect(root, "Tall");
    eng::GameObject& panel = eng::ui::CreateRect(wide, "Panel");
    auto& place = panel.AddComponent<OrientationPositioning>();
    place.UsePositions = place.UseAnchoredPositions = place.UseScale = true;
    place.landscapePosition = {300, 0, 0};
    place.portraitPosition = {0, -200, 0};
    place.landscapeScale = 1;
    place.portraitScale = 0.5f;
    // The panel starts under Wide while the window starts tall, so the first portrait check
    // already needs a real move to Tall.
    auto& parent = panel.AddComponent<OrientationReparenting>();
    parent.LandscapeParent = wide.ref();
    parent.PortraitParent = tall.ref();
    auto& camera = world.CreateObject("Camera").AddComponent<eng::Camera>();
    auto& sizes = camera.gameObject().AddComponent<CameraLandscapeFix>();
    sizes.cameraToFix = camera.gameObject().GetRef<eng::Camera>();
    sizes.OrthographicSizePortrait = 9.6f;
    sizes.OrthographicSizeLandscape = 5.4f;

    // Reads the live objects on each call, so the same checks serve after every resize. The trace
    // text tells which orientation failed.
    auto expect = [&](bool landscape) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        auto* rt = eng::RectTransform::Of(panel);
        EXPECT_EQ(panel.parent(), landscape ? &wide : &tall);
        const eng::Vec2 at = landscape ? eng::Vec2{300, 0} : eng::Vec2{0, -200};
        EXPECT_EQ(rt->anchoredPosition(), at);
        EXPECT_FLOAT_EQ(panel.transform().localScale().x, landscape ? 1 : 0.5f);
        EXPECT_FLOAT_EQ(camera.orthographicSize, landscape ? 5.4f : 9.6f);
        const eng::Vec2 reference = landscape ? eng::Vec2{1920, 1080} : eng::Vec2{1080, 1920};
        EXPECT_EQ(root.GetComponent<eng::CanvasScaler>()->referenceResolution, reference);
    };
    // The checks come after two or three frames rather than one, which leaves the exact frame of
    // the switch open.
    for (int i = 0; i < 2; ++i) world.Step(0);
    expect(false);
    SetScreen(world, 1280, 720);
    for (int i = 0; i < 3; ++i) world.Step(0);
    expect(true);
    // Equal sides do not count as wide. Going back to portrait also shows that the helpers keep
    // watching the window and do not settle after their first change.
    SetScreen(world, 1000, 1000);  // a square window is portrait
    for (int i = 0; i < 3; ++i) world.Step(0);
    expect(false);
}

// First checks the numbers of AspectFit alone, then the component that applies them, then the
// fitter that acts a single time.
TEST(OrientationFitters, AspectOffsetsAndTheOneTimeHeightFit) {
    struct Case {
        float w, h;
        eng::Vec2 source;
        bool change;
        eng::Vec2 min, max;
    } cases[] = {
        // Close enough to the source's aspect: nothing.
        {16, 9, {1600, 905}, false, {}, {}},
        // A narrower source: bands above and below; 16:9 in 1600 wide is 900 high.
        {16, 9, {1600, 1000}, true, {0, 50}, {0, -50}},
        {1, 1, {1000, 2000}, true, {0, 500}, {0, -500}},
        // A wider source: bands left and right.
        {1, 1, {2000, 1000}, true, {500, 0}, {-500, 0}},
    };
    // In the first row 16:9 in 1600 wide would be 900 high, only 5 short of the source's 905, so
    // no change is reported. In the 1000 x 2000 row a square takes 1000 of the height, and the
    // 1000 left over is split into bands of 500.
    for (const Case& c : cases) {
        const AspectOffsets o = AspectFit(c.w, c.h, c.source, 0, 0, 0, 0);
        EXPECT_EQ(o.change, c.change);
        // Rows without a change carry empty offsets as filler, so they are not compared.
        if (!c.change) continue;
        EXPECT_EQ(o.offsetMin, c.min);
        EXPECT_EQ(o.offsetMax, c.max);
    }
    // The margins go to their own sides: top 10, bottom 20, left 30, right 40.
    const AspectOffsets m = AspectFit(1, 1, {2000, 1000}, 10, 20, 30, 40);
    // A square in 2000 x 1000 leaves bands of 500 left and right. The left margin gives 500 + 30 =
    // 530 and the bottom one stands alone as 20. The maximum corner is measured inwards, hence
    // negative: -(500 + 40) = -540 and -10 for the top.
    EXPECT_EQ(m.offsetMin, (eng::Vec2{530, 20}));
    EXPECT_EQ(m.offsetMax, (eng::Vec2{-540, -10}));

    // Applied, the rectangle is the aspect's and stays so frame after frame.
    {
        eng::World world(1);
        SetScreen(world, 800, 600);
        eng::Input::Install(world);
        eng::ui::Install(world);
        eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {800, 600});
        eng::GameObject& box = eng::ui::CreateRect(canvas.gameObject(), "Box");
        eng::RectTransform::Of(box)->Stretch();
        auto& keep = box.AddComponent<AdjustSizeToAspect>();
        keep.width = keep.height = 1;
        // The fit is measured against the canvas and not against the box, whose own size the fit
        // changes. Measuring the box would feed each result into the next frame.
        keep.source = canvas.gameObject().ref();
        // Three frames are checked one by one, so a size that drifts or flips between two values
        // fails here. The square fills the canvas height, the shorter side.
        for (int i = 0; i < 3; ++i) {
            world.Step(0);
            const eng::Vec2 size = eng::RectTransform::Of(box)->size();
            EXPECT_NEAR(size.x, size.y, 0.5f);
            EXPECT_NEAR(size.y, eng::RectTransform::Of(canvas.gameObject())->size().y, 0.5f);
        }
    }

    eng::World world(1);
    SetScreen(world, 800, 600);
    eng::Input::Install(world);
    eng::ui::Install(world);
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {800, 600});
    eng::GameObject& fit = eng::ui::CreateRect(canvas.gameObject(), "Fit");
    eng::RectTransform::Of(fit)->SetSizeDelta({100, 100});
    eng::GameObject& ref = eng::ui::CreateRect(canvas.gameObject(), "Reference");
    eng::RectTransform::Of(ref)->SetSizeDelta({100, 400});
    // The reference is hidden before the fitter's first frame, so that frame must pass without a
    // fit.
    ref.SetActive(false);
    auto& fitter = canvas.gameObject().AddComponent<SizeFitter>();
    fitter.ToFit = fit.ref();
    fitter.Reference = ref.ref();
    world.Step(0);
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(fit)->size().y, 100);  // the reference is hidden
    ref.SetActive(true);
    world.Step(0);
    // Size delta = reference height - start height, on a point-anchored rectangle.
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(fit)->sizeDelta().y, 300);
    // The fitter switches itself off once it has fitted. While the reference was hidden it must
    // have stayed on, or the fit above would not have happened.
    EXPECT_FALSE(fitter.enabled());
}

// Levels 0 and 1 switch the volume off and level 2 switches it on. A frame follows each SetLevel
// because the config takes the level up as the world steps.
TEST(OrientationFitters, PostProcessingRestsAtTheLowQualities) {
    eng::World world(1);
    auto& obj = world.CreateObject("Camera");
    auto& volume = obj.AddComponent<eng::PostProcessVolume>();
    obj.AddComponent<PostProcessConfig>();
    eng::GraphicsQuality& q = eng::GraphicsQuality::Of(world);
    q.SetLevel(1);
    world.Step(0);
    EXPECT_FALSE(volume.enabled());
    q.SetLevel(2);  // the settings raise it while the scene runs
    world.Step(0);
    EXPECT_TRUE(volume.enabled());
    q.SetLevel(0);
    world.Step(0);
    EXPECT_FALSE(volume.enabled());
}

// Gives each test a fresh world with four linked buttons and a log of clicks. The pointers are
// borrowed from the world, which owns the objects, so they are good only as long as it lives.
class PadHelpers : public ::testing::Test {
  protected:
    PadHelpers() : world(1) {
        SetScreen(world, 800, 600);
        input = &eng::Input::Install(world);
        es = &eng::ui::Install(world);
        eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas", {800, 600}, 0);
        // A 2 x 2 grid: a b over c d, linked explicitly.
        for (const char* n : {"a", "b", "c", "d"}) {
            eng::Button& b = eng::ui::CreateButton(canvas.gameObject(), n, n, GameStyle());
            b.navigation.mode = eng::Navigation::Mode::Explicit;
            // Each button adds its own letter, so the string records which buttons were clicked
            // and in what order. The letter is a pointer to a literal, so it stays valid after the
            // loop ends.
            b.onClick.AddListener([this, n] { clicked += n; });
            cells.push_back(&b.gameObject());
        }
        // Indexes 0 to 3 are a to d in creation order. The upper row has the positive y.
        auto at = [&](int i, eng::Vec2 p) {
            eng::RectTransform::Of(*cells[static_cast<size_t>(i)])->SetAnchoredPosition(p);
        };
        at(0, {-100, 100});
        at(1, {100, 100});
        at(2, {-100, -100});
        at(3, {100, -100});
        // A negative index leaves that link unset. Only right and up links are made, so no test
        // can move left or down on this grid.
        auto link = [&](int from, int right, int up) {
            auto& nav =
                cells[static_cast<size_t>(from)]->GetComponent<eng::Selectable>()->navigation;
            if (right >= 0) nav.selectOnRight = cells[static_cast<size_t>(right)]->ref();
            if (up >= 0) nav.selectOnUp = cells[static_cast<size_t>(up)]->ref();
        };
        link(0, 1, -1);
        // Without this wrap, stopping at b and going on through b's up link could not be told
        // apart.
        link(1, -1, 3);  // b's up wraps round to d
        link(2, 3, 0);
        link(3, -1, 1);
        world.Step(0);
    }
    eng::World world;
    eng::Input* input = nullptr;
    eng::EventSystem* es = nullptr;
    std::vector<eng::GameObject*> cells;
    std::string clicked;
};

// Runs the event system and the fix together on one stick push, because the fix builds on the move
// that the interface has just made.
TEST_F(PadHelpers, ADiagonalPushThatMovedUpGoesOnToTheUpperRight) {
    world.CreateObject("Fix").AddComponent<InputFixTest>();
    input->InjectJoystickAdded(1, "Pad");
    es->SetSelected(cells[2]);  // c
    world.Step(0);
    // Up and a little right: the interface moves up to a, the fix on to b's upper link, d.
    input->InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
    // Up is negative on an SDL stick axis. The vertical part is the larger one, so the interface
    // takes the push as up.
    input->InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -0.9f);
    world.Step(0);
    EXPECT_EQ(es->currentSelected(), cells[3]);
    // The stick is still held at 0.5, yet the axis reads zero, so nothing else can act on the same
    // push.
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0);  // the push is spent
    // Mostly right: the interface moves sideways, which the fix leaves alone.
    input->InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // Centring the stick and running a frame ends the first push. Otherwise the next one would be
    // a continuation and not a new push.
    input->InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTY, 0);
    es->SetSelected(cells[2]);
    world.Step(0);
    input->InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
    input->InjectControllerAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -0.5f);
    world.Step(0);
    EXPECT_EQ(es->currentSelected(), cells[3]);  // c's right neighbour, not b's
    // The stick is still held and d links up to b, so this frame shows that the vertical half of
    // the push does not carry the selection there.
    world.Step(0);
    EXPECT_EQ(es->currentSelected(), cells[3]);
}

// The helper remembers the last board tile it saw selected and puts the selection back there, but
// only while a chain is drawn.
TEST_F(PadHelpers, TheSelectionStaysOnTheBoardWhileAChainIsDrawn) {
    auto& keep = world.CreateObject("Keep").AddComponent<PreventBoardLeavingHack>();
    bool drawing = false;
    // Both answers come in as callbacks. This one reads the local flag by reference, so the test
    // starts a chain by setting the flag. For the other one a and b are the board, and c and d lie
    // outside it.
    keep.chainBeingDrawn = [&] { return drawing; };
    keep.isBoardTile = [&](const eng::GameObject& o) { return &o == cells[0] || &o == cells[1]; };
    world.Step(0);
    EXPECT_FALSE(keep.enabled());  // it rests until a screen wants it
    keep.SetEnabled(true);
    es->SetSelected(cells[0]);
    // A frame runs after each selection because the helper looks at the selection as the world
    // steps. A tile selected and left within one frame would not be remembered.
    world.Step(0);
    es->SetSelected(cells[2]);  // off the board, no chain: allowed
    world.Step(0);
    EXPECT_EQ(es->currentSelected(), cells[2]);
    drawing = true;
    es->SetSelected(cells[1]);
    // This frame makes b the remembered tile, so the return below must go to b and not to a, which
    // was selected earlier.
    world.Step(0);
    es->SetSelected(cells[3]);  // off the board while drawing: back to the last tile
    world.Step(0);
    EXPECT_EQ(es->currentSelected(), cells[1]);
}

// Follows one player through waking, moving, clicking and returning to a stored place, with the
// state of each part carried into the next.
TEST_F(PadHelpers, AJoystickPlayerWakesWithAFireButtonMovesOnceAPushAndClicks) {
    // The axis and the button are bound to keys, so the test can drive them with key events. A
    // connected joystick is still needed before the cursor wakes.
    input->SetBindings("Horizontal", {eng::InputBinding::KeyNamed("right")});
    input->SetBindings("Fire1", {eng::InputBinding::KeyNamed("f")});
    auto& m = world.CreateObject("Players").AddComponent<MultipleJoysticksManager>();
    m.Player1.FirstSelectedObject = cells[0]->ref();
    auto& indicator = world.CreateObject("Indicator");
    m.Player1.Indicator = indicator.ref();
    world.Step(0);
    // Press and release get a frame each, so the next tap is seen as a new press and not as a held
    // key.
    auto tap = [&](const char* key) {
        input->InjectKey(key, true);
        world.Step(0);
        input->InjectKey(key, false);
        world.Step(0);
    };
    tap("f");  // no joystick connected: the cursor stays off
    EXPECT_FALSE(m.Player1.ControllerMode);
    input->InjectJoystickAdded(1, "Pad one");
    input->InjectJoystickAdded(2, "Pad two");
    tap("f");
    EXPECT_TRUE(m.Player1.ControllerMode);
    EXPECT_EQ(clicked, "");  // the waking press clicks nothing
    // Waking puts the cursor on FirstSelectedObject, which is a.
    EXPECT_EQ(m.Player1.CurrentObject.get(), cells[0]);
    input->InjectKey("right", true);
    for (int i = 0; i < 3; ++i) world.Step(0);  // held: one move only
    input->InjectKey("right", false);
    // The frame after the release lets the axis come to rest before the next input.
    world.Step(0);
    EXPECT_EQ(m.Player1.CurrentObject.get(), cells[1]);
    tap("f");
    EXPECT_EQ(clicked, "b");
    // The indicator follows the cursor to the centre of b's rectangle in world coordinates.
    const eng::Vec2 centre = eng::RectTransform::Of(*cells[1])->worldRect().center();
    EXPECT_FLOAT_EQ(indicator.transform().position().x, centre.x);
    // The stack of places to come back to.
    m.StorePreviousObject();
    m.SetCurrentObject(cells[3]);
    m.SetCurrentObjectToStoredPrevious();
    EXPECT_EQ(m.Player1.CurrentObject.get(), cells[1]);
    m.SetCurrentObjectToStoredPrevious();  // empty: nothing changes
    EXPECT_EQ(m.Player1.CurrentObject.get(), cells[1]);
}

}  // namespace
}  // namespace grusk
