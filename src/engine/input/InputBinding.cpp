/*
 * Resolves a key name to its scancode once, when the binding is made.
 */
#include "engine/input/InputBinding.h"

#include <SDL.h>

#include "engine/input/KeyNames.h"

namespace eng {

InputBinding InputBinding::KeyNamed(std::string_view name, float scale) {
    return Key(ScancodeFromName(name), scale);
}

}  // namespace eng
