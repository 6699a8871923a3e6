// Key names as the game spells them ("escape", "f5", "space", "a", "left ctrl",
// "joystick button 3") mapped to SDL scancodes and joystick buttons.
#pragma once

#include <string_view>

namespace eng {

/// SDL scancode for a key name (case-insensitive); 0 (SDL_SCANCODE_UNKNOWN) if unknown.
int ScancodeFromName(std::string_view name);
/// The button number of "joystick button N", or -1 for any other name.
int JoystickButtonFromName(std::string_view name);

}  // namespace eng
