// Gives a text on its object the font (and material) of the selected language's script:
// decorated or plain, in one of the material looks. Redraws after every language switch;
// other code changes `assetType` or `assetConfig` and then calls UpdateFont (the enemy tiles
// switch their numbers by the big-numbers setting).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/i18n/FontAssets.h"
#include "shell/i18n/TranslationListener.h"
#include "shell/i18n/i18n.h"

namespace eng {
class Text;
}

namespace grusk {

class FontSelector final : public eng::Component, public TranslationListener {
public:
    i18n::FontAssetType assetType = i18n::FontAssetType::Plain;
    i18n::FontMaterialType assetConfig = i18n::FontMaterialType::Normal;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Retranslate() override { UpdateFont(); }

    /// Sets the language's font on the text when it has another one, and then the material
    /// when there is one; a text that already has the font keeps its material.
    void UpdateFont();

    /// The material last given to the text (the renderer draws its outline or bevel).
    const FontMaterialPtr& sharedMaterial() const { return material_; }

private:
    eng::Ref<eng::Text> uiText_;
    FontMaterialPtr material_;
    bool started_ = false;
};

}  // namespace grusk
