/*
 * Turns control names into numbers: key names into SDL scancodes, joystick button names into
 * indices. Both lookups lower-case their input first, so case doesn't matter; failure is SDL's
 * unknown scancode (0) for keys but -1 for buttons.
 */
#include "engine/input/KeyNames.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace eng {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Names must be lower case, since they are compared with lowered input.
struct Alias {
    std::string_view name;
    SDL_Scancode code;
};

// Names the game uses that SDL spells differently.
constexpr std::array<Alias, 14> kAliases = {{
    {"enter", SDL_SCANCODE_KP_ENTER},
    {"esc", SDL_SCANCODE_ESCAPE},
    {"left ctrl", SDL_SCANCODE_LCTRL},
    {"right ctrl", SDL_SCANCODE_RCTRL},
    {"left shift", SDL_SCANCODE_LSHIFT},
    {"right shift", SDL_SCANCODE_RSHIFT},
    {"left alt", SDL_SCANCODE_LALT},
    {"right alt", SDL_SCANCODE_RALT},
    {"up arrow", SDL_SCANCODE_UP},
    {"down arrow", SDL_SCANCODE_DOWN},
    {"left arrow", SDL_SCANCODE_LEFT},
    {"right arrow", SDL_SCANCODE_RIGHT},
    {"page up", SDL_SCANCODE_PAGEUP},
    {"page down", SDL_SCANCODE_PAGEDOWN},
}};

}  // namespace

int ScancodeFromName(std::string_view name) {
    std::string lower = Lower(name);
    // Aliases are tried first: "enter" gives the keypad key, while "return" falls through to SDL.
    for (const Alias& a : kAliases)
        if (a.name == lower) return a.code;
    // SDL's own names ("Escape", "F5", "Space", "A", "Return") match case-insensitively.
    return SDL_GetScancodeFromName(lower.c_str());
}

int JoystickButtonFromName(std::string_view name) {
    constexpr std::string_view prefix = "joystick button ";
    std::string lower = Lower(name);
    if (lower.size() <= prefix.size() || lower.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = -1;
    auto [ptr, ec] = std::from_chars(lower.data() + prefix.size(), lower.data() + lower.size(), n);
    // The number must run to the end: "joystick button 7" gives 7, "joystick button 7x" gives -1.
    // No upper limit applies here.
    if (ec != std::errc{} || ptr != lower.data() + lower.size() || n < 0) return -1;
    return n;
}

}  // namespace eng
