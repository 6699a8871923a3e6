// Gamepad and keyboard play of the menus and dialogs.
//
// - `DPad` reads the two direction axes and the A, B, X and Start buttons once a frame as
//   one-frame edges; their names come from the preferences so that they can be remapped.
//   The buttons default to the controller's own A, B, X and Start (the virtual buttons
//   "Fire1", "Fire2", "Fire3" and "Start", which SDL's game-controller layout binds), so a
//   pad works before any remapping; "joystick button N" names read a raw button.
// - `Controller` keeps the input mode (touch or controller, drawing chains by dragging or
//   by clicking), switched with Start and stored in the preferences, and moves a cursor
//   glyph onto the selected element.
// - `GamePadHandler` turns the gamepad interface on with Start.
// - `NavigateToFrom`, `CloseOnEscapePanel`, `SelectUponEnable` and `EnsureVisibilityInScroll`
//   are the navigation helpers of the screens.
//
// What lasts across scenes (the flags, the mode, whether gamepad play is on) is one
// `GamepadState` service per world, never a global.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Input;
class Prefs;
class World;
}  // namespace eng

namespace grusk {

enum class ControlMode {
    Unknown = 0,
    TouchDrag = 1,
    TouchClick = 2,
    ControllerDrag = 3,
    ControllerClick = 4
};

/// The next mode when Start cycles the input mode (see `Controller::CycleMode`).
ControlMode NextControlMode(ControlMode mode, bool advance, bool allowTouch);
bool UsesController(ControlMode mode);

struct GamepadState final {
    // Each true only in the frame its input went down.
    bool up = false, down = false, left = false, right = false;
    bool pressedA = false, pressedB = false, pressedX = false, pressedStart = false;
    ControlMode Mode = ControlMode::Unknown;
    /// Gamepad interface on (Start was pressed); stays on.
    bool IsEnabled = false;

    static GamepadState& Of(eng::World& world);
};

/// The virtual button names the board, dialogs and screens read.
namespace ControllerNames {
inline constexpr const char* Fire1 = "Fire1";
inline constexpr const char* Fire2 = "Fire2";
inline constexpr const char* Fire3 = "Fire3";
inline constexpr const char* Cancel = "Cancel";
inline constexpr const char* Start = "Start";
}  // namespace ControllerNames

class DPad final : public eng::Component {
  public:
    struct Axis {
        std::string name;
        float deadzone = 0;
        float last = 0;
        bool positive = false, negative = false;
        /// Reads the axis value `v` and sets the one-frame edges.
        void Feed(float v);
    };
    struct Button {
        std::string name;
        bool pressed = false;
    };

    std::vector<Axis> axes;
    std::vector<Button> buttons;
    std::string selectedHorizontalAxis = "Horizontal", selectedVerticalAxis = "Vertical";
    std::string selectedButtonA = "Fire1", selectedButtonB = "Fire2", selectedButtonX = "Fire3",
                selectedButtonStart = "Start";
    bool invertHorizontalAxis = false, invertVerticalAxis = false;
    bool captureAll = false;
    eng::Prefs* prefs = nullptr;

    void Start() override;
    void Update() override;
    void Reload();
    void StartCapture() { captureAll = true; }
    void StopCapture();
    std::optional<std::string> GetFirstPressedButton() const;
    std::optional<std::string> GetFirstUsedAxis() const;
    float GetLastAxisValue(const std::string& name) const;

  private:
    bool ButtonDown(const std::string& name) const;
    int buttonA_ = -1, buttonB_ = -1, buttonX_ = -1, buttonStart_ = -1;
    int horizontal_ = -1, vertical_ = -1;
};

class Controller final : public eng::Component {
  public:
    bool ControllerMode = false;
    bool AllowTouch = true;
    /// The mode hint and its title text.
    eng::ObjectRef InputModeDisplay, InputModeTitle;
    /// The cursor glyph that follows the selection.
    eng::ObjectRef glyph;
    bool ExternalVisibility = true;
    float HideHintAfterSeconds = -1;
    eng::Prefs* prefs = nullptr;
    /// The running game scene takes the new input mode (unset outside a game scene).
    std::function<void()> applyInputMode;
    /// The text of a translation field (the mode hint's title).
    std::function<std::string(const char*)> translate;
    /// Whether the interface owns the pad now (unset: always). Where the board takes the
    /// pad's directions and A, the interface owns it only while a panel is open, and any
    /// selection left over is dropped so that A does not press a hidden-away button.
    std::function<bool()> interfaceOwnsPad;
    /// Whether a joystick is connected (the engine's list by default).
    std::function<bool()> joystickConnected;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void SetMode(ControlMode mode);
    void CycleMode(bool advance);
    void EnableController() {
        ControllerMode = true;
        RefreshGlyph();
    }
    void DisableController() {
        ControllerMode = false;
        RefreshGlyph();
    }
    bool ControllerActivated() const { return ControllerMode; }
    void EnableHint() {
        ExternalVisibility = true;
        RefreshGlyph();
    }
    void DisableHint() {
        ExternalVisibility = false;
        RefreshGlyph();
    }
    void ShowControllerHint();

  private:
    void RefreshGlyph();
};

class GamePadHandler final : public eng::Component {
  public:
    /// Shown only in gamepad play; the first is selected when nothing is.
    std::vector<eng::ObjectRef> controllerObjects;
    /// A game scene's menus are open (gamepad play is not switched on then).
    std::function<bool()> isAnyMenuOpen;

    void Start() override;
    void Update() override;
};

enum class NavDirection { Up = 0, Right = 1, Down = 2, Left = 3 };

/// Selects `obj` when it is active, else follows its navigation links in `dir` to the
/// first active element and selects that. False when a link is missing, and when the
/// links come back to an element already passed (a ring of inactive elements).
bool NavigateToFrom(eng::World& world, eng::GameObject* obj, NavDirection dir);
/// Explicit up links between the buttons in order, and down links for the first three.
void CreateVerticalNavigation(const std::vector<eng::GameObject*>& buttons);

/// Closes a panel on Escape or the gamepad's cancel button: once per press, the press is
/// recorded so that no other screen acts on it.
class CloseOnEscapePanel final : public eng::Component {
  public:
    /// Closes only while this group's object is interactable (unset: always).
    eng::ObjectRef group;
    /// The object to hide (its own when unset).
    eng::ObjectRef toToggle;
    /// Only swallows the press.
    bool ignore = false;
    std::function<void()> onClose;
    std::function<void()> clickSound;

    void Update() override;
};

/// Shows `target` when the virtual button goes down (a key, the pad's Back button), unless
/// something else is open.
class OpenOnButton final : public eng::Component {
  public:
    std::string button;
    eng::ObjectRef target;
    std::function<bool()> isBlocked;
    std::function<void()> clickSound;
    void Update() override;
};

/// The hint that a controller was found: shown for 5 seconds when the scene starts with a
/// named controller connected, or when one is plugged in while it runs, and gone as soon as
/// the player switches to a controller mode.
class ControllerDetection final : public eng::Component {
  public:
    eng::ObjectRef Child;
    eng::Ref<Controller> controller;
    float TimeSpent = 0;

    void Start() override;
    void Update() override;

  private:
    void Show();
    size_t joysticks_ = 0;
    bool showing_ = false;
};

/// Remembers the selection when enabled and selects its own first element; gives the old
/// selection back when disabled.
class ControllerObjectSelection final : public eng::Component {
  public:
    eng::ObjectRef ToSelectUponEnable, ToSelectUponDisable, PreviousObject;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

class SelectUponEnable final : public eng::Component {
  public:
    eng::ObjectRef toSelect;
    bool OnlyWhenGamePadEnabled = true;
    void OnEnable() override;
};

/// Keeps the selected element inside its scroll view's viewport.
class EnsureVisibilityInScroll final : public eng::Component {
  public:
    void Update() override;

  private:
    eng::ObjectRef last_;
};

}  // namespace grusk
