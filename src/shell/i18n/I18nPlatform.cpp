#include "shell/i18n/I18nPlatform.h"

#include <SDL.h>

#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"

namespace grusk {

namespace {

std::string SystemLocale() {
    std::string out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            out = locales[0].language;
            if (locales[0].country) out += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return out;
}

}  // namespace

I18nPlatform I18nPlatform::FromEngine(const eng::Resources& resources, eng::Prefs* prefs) {
    I18nPlatform p;
    p.readResource = [&resources](const std::string& name) { return resources.LoadText(name); };
    if (prefs) {
        p.getPreference = [prefs](const std::string& key, const std::string& fallback) {
            return prefs->GetString(key, fallback);
        };
        p.setPreference = [prefs](const std::string& key, const std::string& value) {
            prefs->SetString(key, value);
        };
        p.flushPreferences = [prefs] { prefs->Save(); };
    }
    p.systemLocale = SystemLocale;
    p.assets.font = [](const std::string& name) {
        return std::make_shared<const FontAsset>(FontAsset{name});
    };
    p.assets.material = [](const std::string& name) {
        return std::make_shared<const FontMaterial>(FontMaterial{name});
    };
    return p;
}

}  // namespace grusk
