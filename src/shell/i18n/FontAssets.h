// What the localisation hands to texts: a font and a material (outline, bevel and similar
// looks) by asset name. The renderer maps the names to its font files and styles; here they
// are only identities, so two texts share a font exactly when they share the asset.
#pragma once

#include <memory>
#include <string>

namespace grusk {

struct FontAsset {
    std::string name;
};

struct FontMaterial {
    std::string name;
};

using FontAssetPtr = std::shared_ptr<const FontAsset>;
using FontMaterialPtr = std::shared_ptr<const FontMaterial>;

}  // namespace grusk
