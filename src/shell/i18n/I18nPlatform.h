// What the localisation needs of the platform, passed in so tests can give fixtures and the
// game can give its resources, preference store and device. Every hook may be left empty:
// a missing resource reader finds nothing, missing preferences keep values in memory, a
// missing locale starts in English.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/i18n/FontConfig.h"
#include "shell/i18n/ShippedTexts.h"

namespace eng {
class Prefs;
class Resources;
}  // namespace eng

namespace grusk {

struct I18nPlatform {
    /// The text of a resource by its name ("Languages/lang_en"), or none.
    std::function<std::optional<std::string>(const std::string& name)> readResource;
    /// Preference store: read with a default, write, flush.
    std::function<std::string(const std::string& key, const std::string& fallback)> getPreference;
    std::function<void(const std::string& key, const std::string& value)> setPreference;
    std::function<void()> flushPreferences;
    /// The device's locale ("de-DE", "pt_BR", "zh-Hant-TW"); empty when unknown.
    std::function<std::string()> systemLocale;
    /// Font and material assets by name.
    FontConfig::Loaders assets;
    /// The font sets of the scripts, in place before the first language switch.
    std::vector<FontConfig> fonts;
    /// The schema and English texts the start read; may be null. Its schema serves when the
    /// i18n is given none, and its English then takes the place of reading the file again.
    std::shared_ptr<const ShippedTexts> shippedTexts;

    /// The game's own: text resources and preferences of the engine (both must outlive the
    /// i18n object; a null store keeps the language in memory), fonts known by name, the
    /// locale from the operating system. The template adds the world's `ShippedTexts`.
    static I18nPlatform FromEngine(const eng::Resources& resources, eng::Prefs* prefs);
};

}  // namespace grusk
