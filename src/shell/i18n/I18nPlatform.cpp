/*
 * Connects the localisation to the engine by wrapping resources, preferences and locale in
 * function objects. The world template builds that platform, adds the font sets and shipped texts,
 * and moves it into a new i18n component.
 */
#include "shell/i18n/I18nPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Locale.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

std::string SystemLocale() {
    const std::vector<std::string> locales = eng::PreferredLocales();
    return locales.empty() ? std::string() : locales.front();
}

}  // namespace

I18nPlatform I18nPlatform::FromEngine(const eng::Resources& resources, eng::Prefs* prefs) {
    I18nPlatform p;
    p.readResource = [&resources](const std::string& name) { return resources.LoadText(name); };
    // With no store the three hooks stay empty rather than capture a null pointer.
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
    // Each call makes a new asset, even for a repeated name, so sharing one means keeping the
    // returned pointer.
    p.assets.font = [](const std::string& name) {
        return std::make_shared<const FontAsset>(FontAsset{name});
    };
    p.assets.material = [](const std::string& name) {
        return std::make_shared<const FontMaterial>(FontMaterial{name});
    };
    return p;
}

void i18n::RegisterTemplate(eng::World& world) {
    world.RegisterTemplate("i18n", [](eng::World& w) -> eng::GameObject& {
        auto& object = w.CreateObject("i18n");
        object.SetTag(kTag);
        auto* resources = w.TryGet<eng::Resources>();
        // The resource reader captures this object by reference, so one must exist in the world
        // first.
        if (!resources) resources = &w.Emplace<eng::Resources>();
        I18nPlatform platform = I18nPlatform::FromEngine(*resources, w.TryGet<eng::Prefs>());
        platform.fonts = DefaultFontSets();
        // The texts are copied, so the platform does not depend on the world's object afterwards.
        if (const auto* shipped = w.TryGet<ShippedTexts>())
            platform.shippedTexts = std::make_shared<const ShippedTexts>(*shipped);
        object.AddComponent<i18n>(std::move(platform));
        return object;
    });
}

}  // namespace grusk
