/*
 * Copies SDL's list of preferred locales into owned strings, keeping its order.
 */
#include "engine/core/Locale.h"

#include <SDL.h>

namespace eng {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("-") + l->country;
        out.push_back(std::move(code));
    }
    SDL_free(locales);
    return out;
}

}  // namespace eng
