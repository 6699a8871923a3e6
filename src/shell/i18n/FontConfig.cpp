/*
 * Fills a font set on demand: what is already set stays, and only named gaps go through the
 * loaders. Load can therefore run again on the same set; it asks again only for assets that are
 * still null.
 */
#include "shell/i18n/FontConfig.h"

#include "engine/core/Log.h"

namespace grusk {

FontMaterialPtr FontConfig::CheckMaterial(const FontMaterialPtr& material, const std::string& name,
                                          const Loaders& loaders) {
    if (material) return material;
    // An empty std::function throws when called, so a missing loader yields null instead.
    if (name.empty() || !loaders.material) return nullptr;
    return loaders.material(name);
}

void FontConfig::Load(const Loaders& loaders) {
    // Fills the font in place through a reference, under the same three conditions as
    // CheckMaterial.
    auto loadFont = [&](FontAssetPtr& font, const std::string& name) {
        if (!font && !name.empty() && loaders.font) font = loaders.font(name);
    };
    loadFont(DecoratedFont, DecoratedFont_AssetName);
    loadFont(PlainFont, PlainFont_AssetName);
    Decorated_Normal = CheckMaterial(Decorated_Normal, Decorated_Normal_AssetName, loaders);
    Decorated_ThinOutline =
        CheckMaterial(Decorated_ThinOutline, Decorated_ThinOutline_AssetName, loaders);
    Decorated_Outline = CheckMaterial(Decorated_Outline, Decorated_Outline_AssetName, loaders);
    Decorated_Bevel = CheckMaterial(Decorated_Bevel, Decorated_Bevel_AssetName, loaders);
    Decorated_Boom = CheckMaterial(Decorated_Boom, Decorated_Boom_AssetName, loaders);
    Decorated_Wave = CheckMaterial(Decorated_Wave, Decorated_Wave_AssetName, loaders);
    Plain_Normal = CheckMaterial(Plain_Normal, Plain_Normal_AssetName, loaders);
    Plain_LootDescription =
        CheckMaterial(Plain_LootDescription, Plain_LootDescription_AssetName, loaders);
    Plain_Outline = CheckMaterial(Plain_Outline, Plain_Outline_AssetName, loaders);
    Plain_EnemyNumbers = CheckMaterial(Plain_EnemyNumbers, Plain_EnemyNumbers_AssetName, loaders);
    // Only the decorated font is reported; a missing plain font or material stays null without a
    // log line.
    if (!DecoratedFont) eng::Log::Error("Failed to load decorated font!");
}

}  // namespace grusk
