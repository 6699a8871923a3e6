// One physical control behind a named virtual button or axis: a keyboard key, a mouse
// button, a game-controller button or axis (SDL's standard layout), or a raw joystick
// button or axis by number (what "joystick button N" and "AxisN" read).
#pragma once

#include <string>
#include <string_view>

namespace eng {

struct InputBinding {
    enum class Source {
        Key,
        MouseButton,
        ControllerButton,
        ControllerAxis,
        JoystickButton,
        JoystickAxis
    };
    Source source = Source::Key;
    /// Scancode, mouse button (0 primary, 1 secondary, 2 middle), SDL_GameControllerButton,
    /// SDL_GameControllerAxis, or a raw joystick button / axis index.
    int code = 0;
    /// What the control adds to an axis: buttons and keys give `scale` while held; axes
    /// give their value times `scale` (so -1 inverts).
    float scale = 1.0f;

    static InputBinding Key(int scancode, float scale = 1) {
        return {Source::Key, scancode, scale};
    }
    /// A key by name ("escape", "left ctrl", "f5", "a"); a key with no such name binds nothing.
    static InputBinding KeyNamed(std::string_view name, float scale = 1);
    static InputBinding Mouse(int button) { return {Source::MouseButton, button, 1}; }
    static InputBinding Button(int controllerButton, float scale = 1) {
        return {Source::ControllerButton, controllerButton, scale};
    }
    static InputBinding Axis(int controllerAxis, float scale = 1) {
        return {Source::ControllerAxis, controllerAxis, scale};
    }
    static InputBinding JoyButton(int index) { return {Source::JoystickButton, index, 1}; }
    static InputBinding JoyAxis(int index, float scale = 1) {
        return {Source::JoystickAxis, index, scale};
    }

    bool operator==(const InputBinding&) const = default;
};

}  // namespace eng
