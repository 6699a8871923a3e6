// One script's font set: a decorated font for titles and numbers, a plain font for running
// text, and the materials of each. A font or material may be set directly or left empty and
// named, to be loaded the first time the set is selected.
#pragma once

#include <functional>
#include <string>

#include "shell/i18n/FontAssets.h"

namespace grusk {

class FontConfig final {
  public:
    /// Loads an asset by name; null when there is none or it is of another kind.
    struct Loaders {
        std::function<FontAssetPtr(const std::string& name)> font;
        std::function<FontMaterialPtr(const std::string& name)> material;
    };

    std::string style;

    std::string DecoratedFont_AssetName;
    FontAssetPtr DecoratedFont;
    FontMaterialPtr Decorated_Normal;
    std::string Decorated_Normal_AssetName;
    FontMaterialPtr Decorated_ThinOutline;
    std::string Decorated_ThinOutline_AssetName;
    FontMaterialPtr Decorated_Outline;
    std::string Decorated_Outline_AssetName;
    FontMaterialPtr Decorated_Bevel;
    std::string Decorated_Bevel_AssetName;
    FontMaterialPtr Decorated_Boom;
    std::string Decorated_Boom_AssetName;
    FontMaterialPtr Decorated_Wave;
    std::string Decorated_Wave_AssetName;

    std::string PlainFont_AssetName;
    FontAssetPtr PlainFont;
    FontMaterialPtr Plain_Normal;
    std::string Plain_Normal_AssetName;
    FontMaterialPtr Plain_LootDescription;
    std::string Plain_LootDescription_AssetName;
    FontMaterialPtr Plain_Outline;
    std::string Plain_Outline_AssetName;
    FontMaterialPtr Plain_EnemyNumbers;
    std::string Plain_EnemyNumbers_AssetName;

    /// Fills every empty font and material that has a name; logs "Failed to load decorated
    /// font!" when the decorated font is still missing afterwards.
    void Load(const Loaders& loaders);

    /// The material when set; none for an empty name; otherwise the loaded asset or none.
    static FontMaterialPtr CheckMaterial(const FontMaterialPtr& material, const std::string& name,
                                         const Loaders& loaders);
};

}  // namespace grusk
