/*
 * Feeds pointer, touch, submit and cancel input to the event system and checks which element
 * reacts. Most tests build buttons, groups and screens on the fixture's canvas, send one gesture
 * and compare click counters that the buttons' callbacks raise. Two rules run through them: the
 * topmost element that takes raycasts gets the pointer, and a press taken by one handler is gone
 * for the others until the world steps. The last test sets up its own world, to check a canvas
 * that is seen through a camera.
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

namespace eng::test {
namespace {

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, AClickOnOverlappingElementsReachesOnlyTheTopmost) {
    // Below spans 100 to 300 on both axes and Above 150 to 350, so (200, 200) lies in both and
    // (120, 120) in Below alone.
    int below = 0, above = 0;
    MakeButton("Below", 100, 100, 200, 200, &below);
    MakeButton("Above", 150, 150, 200, 200, &above);  // drawn later, so on top
    Click({200, 200});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Click({120, 120});  // only the lower one is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(EventSystemTest, AHigherSortingCanvasIsOnTopWhateverTheCreationOrder) {
    int front = 0, back = 0;
    GameObject& other = world.CreateObject("Front canvas");
    other.AddComponent<RectTransform>();
    other.AddComponent<Canvas>().sortingOrder = 5;
    // The canvas was added just above, so it has to be fitted to the screen before a button is
    // placed on it.
    events->FitCanvases(kScreen);
    MakeButton("Front", 100, 100, 100, 100, &front, &other);
    MakeButton("Back", 100, 100, 100, 100, &back);
    Click({150, 150});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(EventSystemTest, GroupsThatLetRaycastsThroughAndLabelsDoNotBlock) {
    int clicks = 0;
    Button& b = MakeButton("Button", 100, 100, 200, 100, &clicks);
    GameObject& label = Place("Label", 0, 0, 200, 100, &b.gameObject());
    label.AddComponent<Text>().text = "OK";  // not a raycast target: the click bubbles
    // The overlay is a later sibling that covers the whole 800 x 600 screen, so its image is hit
    // before the button.
    GameObject& overlay = Place("Overlay", 0, 0, 800, 600);
    overlay.AddComponent<UiImage>();
    auto& group = overlay.AddComponent<CanvasGroup>();
    Click({150, 150});
    EXPECT_EQ(clicks, 0);  // the overlay blocks
    group.blocksRaycasts = false;
    Click({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AGroupFadesItsSubtreeAndSwitchesItsButtonsOff) {
    int clicks = 0;
    GameObject& panel = Place("Panel", 0, 0, 800, 600);
    auto& outer = panel.AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    GameObject& inner = Place("Inner", 0, 0, 800, 600, &panel);
    auto& group = inner.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Button& b = MakeButton("Button", 100, 100, 200, 100, &clicks, &inner);
    auto* image = b.gameObject().GetComponent<UiImage>();
    // Both groups have alpha 0.5, and 0.5 x 0.5 = 0.25. Once the inner group ignores its parents,
    // its own 0.5 is all that counts.
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.25f);  // nested groups multiply
    group.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.5f);

    outer.interactable = false;  // ignored below the inner group
    Click({150, 150});
    EXPECT_EQ(clicks, 1);
    group.interactable = false;
    Click({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.IsInteractable());
    group.interactable = true;
    Click({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AModalScreenBlocksThoseBelowUntilItCloses) {
    int below = 0, inside = 0, cancelled = 0;
    MakeButton("Below", 100, 100, 100, 100, &below);
    GameObject& dialog = Place("Dialog", 300, 300, 200, 200);
    auto& screen = dialog.AddComponent<UiScreen>();
    screen.onCancel = [&] { ++cancelled; };
    // The position is relative to the dialog: 300 + 10 = 310, so the button spans 310 to 360 and
    // the click at (320, 320) hits it.
    MakeButton("Inside", 10, 10, 50, 50, &inside, &dialog);

    Click({150, 150});  // no graphic of the dialog covers it, still blocked
    EXPECT_EQ(below, 0);
    Click({320, 320});
    EXPECT_EQ(inside, 1);
    // A synthetic click respects the modal screen too, and reports by its result that it did not
    // get through.
    EXPECT_FALSE(events->SimulateClick(*world.Find("Below")));
    Cancel();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(events->IsPressConsumed("Cancel"));

    // Deactivating the object is all it takes to lift the block; the screen needs no separate call
    // to close.
    dialog.SetActive(false);
    Click({150, 150});
    EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, ANonModalScreenAboveAModalOneStaysReachable) {
    int toast = 0;
    GameObject& dialog = Place("Dialog", 0, 0, 400, 400);
    dialog.AddComponent<UiScreen>();
    GameObject& note = Place("Note", 500, 500, 200, 80);
    // The modal dialog shuts off what lies below it. The note is created later and so lies above,
    // and being non-modal it adds no block of its own.
    note.AddComponent<UiScreen>().modal = false;
    MakeButton("Dismiss", 0, 0, 200, 80, &toast, &note);
    Click({600, 540});
    EXPECT_EQ(toast, 1);
    EXPECT_EQ(events->topScreen(), note.GetComponent<UiScreen>());
}

TEST_F(EventSystemTest, AConsumedPressIsSeenOnceInAFrame) {
    bool cancelDown = true;
    // The query keeps answering true for as long as cancelDown is set, so the second handler is
    // refused because the press was taken, not because it ended.
    events->pressQuery = [&](std::string_view name) { return name == "Cancel" && cancelDown; };
    int handled = 0;
    auto backHandler = [&] {
        if (events->TakePress("Cancel")) ++handled;
    };
    backHandler();  // the dialog's screen
    backHandler();  // the menu behind it, same frame
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(events->IsPressConsumed("Cancel"));
    EXPECT_FALSE(events->IsPressConsumed("Submit"));

    world.Step(0);  // next frame: a new press may be taken again
    EXPECT_FALSE(events->IsPressConsumed("Cancel"));
    backHandler();
    EXPECT_EQ(handled, 2);
    // Here the press is not consumed but simply absent, and TakePress must fail for that reason as
    // well.
    cancelDown = false;
    world.Step(0);
    backHandler();
    EXPECT_EQ(handled, 2);
}

TEST_F(EventSystemTest, CancelGoesToTheTopScreenAndIsThenConsumed) {
    std::vector<std::string> order;
    GameObject& menu = Place("Menu", 0, 0, 800, 600);
    auto& m = menu.AddComponent<UiScreen>();
    m.modal = false;
    m.onCancel = [&] { order.push_back("menu"); };
    GameObject& box = Place("Box", 100, 100, 200, 200);
    box.AddComponent<UiScreen>().onCancel = [&] { order.push_back("box"); };
    Cancel();
    box.SetActive(false);
    // The step begins a new frame, in which the Cancel taken by the box no longer counts as
    // consumed and the menu can receive one.
    world.Step(0);
    Cancel();
    EXPECT_EQ(order, (std::vector<std::string>{"box", "menu"}));
}

TEST_F(EventSystemTest, SubmitAndTheSyntheticClickPressTheSelectedButton) {
    int clicks = 0;
    Button& b = MakeButton("B", 100, 100, 100, 50, &clicks);
    events->SetSelected(&b.gameObject());
    Submit();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events->IsPressConsumed("Submit"));
    EXPECT_TRUE(events->SimulateClick(b.gameObject()));
    EXPECT_EQ(clicks, 2);
    // A disabled button ignores both ways of pressing it, even though it was selected before, so
    // the count stays at 2.
    b.SetInteractable(false);
    events->SimulateClick(b.gameObject());
    Submit();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, PointerStatusDrivesTheButtonLook) {
    Button& b = MakeButton("B", 100, 100, 100, 50);
    EXPECT_EQ(b.currentState(), SelectionState::Normal);
    MoveMouse({150, 120});
    EXPECT_EQ(b.currentState(), SelectionState::Highlighted);
    Press({150, 120});
    EXPECT_EQ(b.currentState(), SelectionState::Pressed);
    Release({150, 120});
    // The pointer still rests on the button, so this also shows that Selected takes precedence
    // over Highlighted.
    EXPECT_EQ(b.currentState(), SelectionState::Selected);
    MoveMouse({500, 500});
    Press({500, 500});  // a press on nothing drops the selection
    EXPECT_EQ(b.currentState(), SelectionState::Normal);
    b.SetInteractable(false);
    EXPECT_EQ(b.currentState(), SelectionState::Disabled);
}

TEST_F(EventSystemTest, APressThatTurnsIntoADragIsNoClick) {
    int clicks = 0;
    MakeButton("B", 100, 100, 300, 100, &clicks);
    // Counts the drags that begin. A component receives only the events named in its handledEvents
    // mask, so a new handler method here needs its flag there.
    struct DragSink final : Component, EventHandler {
        int begun = 0;
        uint32_t handledEvents() const override { return ui_event::BeginDrag | ui_event::Drag; }
        void OnBeginDrag(PointerEventData&) override { ++begun; }
    };
    // The sink sits on the canvas, an ancestor of the button, so a drag that starts on the button
    // has to bubble up to reach it.
    auto& sink = canvas->gameObject().AddComponent<DragSink>();
    Press({150, 150});
    MoveMouse({155, 150});  // within the threshold: still a click
    Release({155, 150});
    EXPECT_EQ(clicks, 1);
    Press({150, 150});
    MoveMouse({200, 150});
    // The release is still over the button, which spans 100 to 400, so only the drag can have
    // cancelled the click. The 50 units moved exceed the threshold; the 5 units before did not.
    Release({200, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sink.begun, 1);
}

TEST_F(EventSystemTest, TouchesClickLikeTheMouseEachFingerOnItsOwn) {
    int a = 0, b = 0;
    MakeButton("A", 0, 0, 100, 100, &a);
    MakeButton("B", 200, 0, 100, 100, &b);
    UiInputFrame f = Frame();
    f.touches = {{1, {50, 50}, UiTouch::Phase::Began}, {2, {250, 50}, UiTouch::Phase::Began}};
    Process(f);
    // The id ties a touch to its earlier frames. Finger 1 lifts and clicks A while finger 2 stays
    // down, so B has to wait for its own Ended phase.
    f.touches = {{1, {50, 50}, UiTouch::Phase::Ended}, {2, {250, 50}, UiTouch::Phase::Stationary}};
    Process(f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    f.touches = {{2, {250, 50}, UiTouch::Phase::Ended}};
    Process(f);
    EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(CameraCanvas, FillsTheCameraViewAndTakesClicksThroughIt) {
    World world;
    world.Emplace<Screen>(Screen{800, 600, {0, 0, 800, 600}});
    auto& events = world.Emplace<EventSystem>(world);
    GameObject& camObject = world.CreateObject("Camera");
    auto& camera = camObject.AddComponent<Camera>();
    camera.orthographicSize = 3;
    camObject.transform().SetPosition({10, 0, 0});
    GameObject& o = world.CreateObject("Canvas");
    auto& canvas = o.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = camObject.GetRef<Camera>();
    events.FitCanvases({800, 600});
    // The orthographic size is half the view's height, so the view is 6 high and 6 x 800 / 600 = 8
    // wide. Centred on the camera at (10, 0), it starts at x = 10 - 4 = 6 and y = -3.
    Rect r = canvas.rectTransform().worldRect();
    EXPECT_NEAR(r.x, 6, 1e-4f);
    EXPECT_NEAR(r.y, -3, 1e-4f);
    EXPECT_NEAR(r.w, 8, 1e-4f);
    EXPECT_NEAR(r.h, 6, 1e-4f);

    int clicks = 0;
    GameObject& b = world.CreateObject("Button", &o);
    auto& rt = b.AddComponent<RectTransform>();
    // Anchors from 0 to 0.5 with no extra size cover the lower left quarter, which is 400 x 300
    // pixels on the screen. The click at (100, 100) falls inside and the one at (700, 500)
    // outside.
    rt.SetAnchors({0, 0}, {0.5f, 0.5f});
    rt.SetSizeDelta({0, 0});
    b.AddComponent<UiImage>();
    b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    // Press and release go in as two separate frames at the same point, as a click needs both.
    auto click = [&](Vec2 p) {
        UiInputFrame f;
        f.screenSize = {800, 600};
        f.mousePosition = p;
        f.mouseDown[0] = true;
        events.Process(f);
        f.mouseDown[0] = false;
        f.mouseUp[0] = true;
        events.Process(f);
    };
    click({100, 100});
    click({700, 500});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::test
