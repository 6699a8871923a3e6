// The interface test screen in the real app, headless, used the way a player uses it in a
// window: mouse and keyboard events go through SDL's event queue, and the game controller
// is SDL's virtual one, so its buttons and sticks reach the game as SDL controller events.
// Nothing here talks to the event system directly.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DemoScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The slider's handle travels between these insets of its rectangle.
constexpr float kHandleInset = 14;

// A screen behind the interface that goes back on Escape or the pad's cancel button,
// unless someone else already took that press this frame.
class GoesBackOnCancel final : public Component {
  public:
    int backs = 0;
    void Update() override {
        if (world().Get<EventSystem>().TakePress("Cancel")) ++backs;
    }
};

class PlayerAtTheTestScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("grusk_ui_player_" + std::to_string(::getpid()));
        AppOptions o;
        o.headless = true;
        o.seed = 1;
        o.width = kWidth;
        o.height = kHeight;
        o.dataDir = dataDir_.string();
        // The offscreen window never has the keyboard focus, which SDL would otherwise
        // require before it passes controller events on.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        app_ = std::make_unique<App>(o);
        ASSERT_TRUE(app_->Init());
        world().scenes().Register("ui_test", ui::BuildDemoScene);
        world().scenes().LoadScene("ui_test");
        Frames(3);
        ASSERT_NE(world().Find("Status"), nullptr);
    }
    void TearDown() override {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    World& world() { return app_->world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Frame();
    }

    std::string Status() { return world().Find("Status")->GetComponent<Text>()->text; }
    std::string Selected() {
        GameObject* s = world().Get<EventSystem>().currentSelected();
        return s ? s->name() : "";
    }
    RectTransform& RectOf(const std::string& name) {
        GameObject* o = world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *RectTransform::Of(*o);
    }
    /// A point of an element on the screen, `at` as fractions of its rectangle.
    Vec2 ScreenPoint(const std::string& name, Vec2 at = {0.5f, 0.5f}) {
        return ScreenPoint(RectOf(name), at);
    }
    Vec2 ScreenPoint(RectTransform& rt, Vec2 at = {0.5f, 0.5f}) {
        Rect r = rt.worldRect();
        Canvas* canvas = rt.gameObject().GetComponentInParent<Canvas>();
        return canvas->WorldToScreen({r.x + r.w * at.x, r.y + r.h * at.y});
    }
    /// Where the slider's handle stands for normalized value `t`.
    Vec2 SliderPoint(float t) {
        Rect r = RectOf("Volume").worldRect();
        return {r.x + kHandleInset + (r.w - 2 * kHandleInset) * t, r.y + r.h / 2};
    }
    Slider& Volume() { return *world().Find("Volume")->GetComponent<Slider>(); }
    ScrollRect& Rows() { return *world().Find("Rows")->GetComponent<ScrollRect>(); }

    // --- the mouse, as SDL reports it: window points with y growing downwards -------------
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static Sint32 SdlX(Vec2 p) { return static_cast<Sint32>(std::lround(p.x)); }
    static Sint32 SdlY(Vec2 p) { return static_cast<Sint32>(std::lround(kHeight - 1 - p.y)); }
    void MouseMove(Vec2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(app_->window());
        e.motion.x = SdlX(p);
        e.motion.y = SdlY(p);
        Push(e);
        Frames(1);
    }
    void MouseButton(bool down, Vec2 p) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(app_->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = SdlX(p);
        e.button.y = SdlY(p);
        Push(e);
        Frames(1);
    }
    void Click(Vec2 p) {
        MouseMove(p);
        MouseButton(true, p);
        MouseButton(false, p);
    }
    /// Presses at `from`, drags to `to` over a few frames and lets go there.
    void Drag(Vec2 from, Vec2 to) {
        MouseMove(from);
        MouseButton(true, from);
        for (int i = 1; i <= 4; ++i) MouseMove(from + (to - from) * (static_cast<float>(i) / 4));
        MouseButton(false, to);
    }
    void Wheel(float notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(app_->window());
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Push(e);
        Frames(1);
    }

    // --- the keyboard ---------------------------------------------------------------------
    void KeyEvent(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(app_->window());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        Push(e);
        Frames(1);
    }
    void Key(SDL_Scancode key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            KeyEvent(key, true);
            KeyEvent(key, false);
        }
    }

    // --- a game controller: SDL's virtual pad, opened by the game like a real one ---------
    SDL_Joystick* PlugInPad() {
        int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        Frames(2);  // the game hears of the new device and opens it as a controller
        EXPECT_EQ(world().Get<Input>().GetJoystickNames().size(), 1u);
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    void PadButton(SDL_Joystick* pad, SDL_GameControllerButton b, int times = 1) {
        for (int i = 0; i < times; ++i) {
            SDL_JoystickSetVirtualButton(pad, b, SDL_PRESSED);
            Frames(1);
            SDL_JoystickSetVirtualButton(pad, b, SDL_RELEASED);
            Frames(1);
        }
    }
    /// Pushes a stick to `value` (-1..1, SDL's sign) for `frames` frames, then lets go.
    void PadStick(SDL_Joystick* pad, SDL_GameControllerAxis axis, float value, int frames = 1) {
        SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(std::lround(value * 32767)));
        Frames(frames);
        SDL_JoystickSetVirtualAxis(pad, axis, 0);
        Frames(1);
    }

    /// True when row `i` lies wholly inside the list's visible area.
    bool RowShown(int i) {
        Rect view = RectOf("Viewport").worldRect();
        Rect row = RectOf("Row " + std::to_string(i)).worldRect();
        return row.yMin() >= view.yMin() - 0.01f && row.yMax() <= view.yMax() + 0.01f;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<App> app_;
};

TEST_F(PlayerAtTheTestScreen, TheMouseClicksAButtonDragsTheSliderAndScrollsTheList) {
    Click(ScreenPoint("Play"));
    EXPECT_EQ(Status(), "Play clicked");

    Drag(SliderPoint(0.9f), SliderPoint(0.25f));
    EXPECT_NEAR(Volume().value(), 0.25f, 0.02f);
    EXPECT_EQ(Status().rfind("Volume 0.2", 0), 0u) << Status();

    // The wheel over the list brings rows into view that were below it; one of them is
    // then under the pointer for a click.
    auto lastShown = [&] {
        int last = 0;
        for (int i = 1; i <= 40; ++i)
            if (RowShown(i)) last = i;
        return last;
    };
    int before = lastShown();
    MouseMove(ScreenPoint("Viewport"));
    for (int i = 0; i < 8; ++i) Wheel(-1);
    EXPECT_LT(Rows().verticalNormalizedPosition(), 0.99f);
    int after = lastShown();
    ASSERT_GT(after, before + 3) << "the list did not move";
    std::string row = "Row " + std::to_string(after);
    Click(ScreenPoint(row));
    EXPECT_EQ(Status(), row + " clicked");

    // Dragging the scrollbar's handle to the bottom shows the last row.
    auto* bar = world().Find("Scrollbar Vertical")->GetComponent<Scrollbar>();
    RectTransform& handle = *RectTransform::Of(*bar->handleRect.get());
    Drag(ScreenPoint(handle), ScreenPoint("Scrollbar Vertical", {0.5f, -0.2f}));
    EXPECT_NEAR(Rows().verticalNormalizedPosition(), 0.0f, 0.01f);
    EXPECT_TRUE(RowShown(40));
}

TEST_F(PlayerAtTheTestScreen, TheKeyboardWalksPressesStepsTheSliderAndScrollsTheList) {
    EXPECT_EQ(Selected(), "Play");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Status(), "Play clicked");

    Key(SDL_SCANCODE_DOWN, 3);  // past "Open dialog" and "Music", over the disabled button
    EXPECT_EQ(Selected(), "Volume");
    Key(SDL_SCANCODE_RIGHT, 2);
    EXPECT_NEAR(Volume().value(), 0.8f, 1e-4f);
    EXPECT_EQ(Status(), "Volume 0.80");
    Key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Status(), "Volume 0.70");

    Key(SDL_SCANCODE_UP, 3);
    EXPECT_EQ(Selected(), "Play");
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Selected(), "Row 1");
    EXPECT_FALSE(RowShown(24));
    Key(SDL_SCANCODE_DOWN, 23);
    EXPECT_EQ(Selected(), "Row 24");
    EXPECT_TRUE(RowShown(24));
    EXPECT_LT(Rows().verticalNormalizedPosition(), 0.99f);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Status(), "Row 24 clicked");
}

TEST_F(PlayerAtTheTestScreen, AGameControllerWalksPressesStepsTheSliderAndScrollsTheList) {
    SDL_Joystick* pad = PlugInPad();
    ASSERT_NE(pad, nullptr);
    PadButton(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Status(), "Play clicked");

    PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 3);
    EXPECT_EQ(Selected(), "Volume");
    PadStick(pad, SDL_CONTROLLER_AXIS_LEFTX, 1);  // one step to the right
    EXPECT_NEAR(Volume().value(), 0.7f, 1e-4f);
    PadStick(pad, SDL_CONTROLLER_AXIS_LEFTX, 1, 45);  // held: repeats after half a second
    EXPECT_GT(Volume().value(), 0.85f);

    // The stick's y grows downwards in SDL; pushing it up walks up the column.
    PadStick(pad, SDL_CONTROLLER_AXIS_LEFTY, -1);
    PadStick(pad, SDL_CONTROLLER_AXIS_LEFTY, -1);
    EXPECT_EQ(Selected(), "Open dialog");
    PadButton(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Selected(), "OK");
    PadButton(pad, SDL_CONTROLLER_BUTTON_B);  // cancel closes the dialog
    EXPECT_EQ(Status(), "Dialog cancelled");
    EXPECT_EQ(Selected(), "Open dialog");

    PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Selected(), "Row 1");
    PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 29);
    EXPECT_EQ(Selected(), "Row 30");
    EXPECT_TRUE(RowShown(30));
    PadButton(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Status(), "Row 30 clicked");
}

TEST_F(PlayerAtTheTestScreen, EscapeThatClosesTheDialogIsNotSeenByTheScreenBehind) {
    auto& behind = world().CreateObject("Menu behind").AddComponent<GoesBackOnCancel>();
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_EQ(Selected(), "OK");
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Status(), "Dialog cancelled");
    EXPECT_EQ(behind.backs, 0);
    Key(SDL_SCANCODE_ESCAPE);  // no dialog now: the screen behind takes it
    EXPECT_EQ(behind.backs, 1);
}

}  // namespace
}  // namespace eng::test
