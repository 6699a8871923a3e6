// Gives the texts on its object (a world-space text and an interface text, either may be
// missing) the font and material of the selected language's script: decorated or plain, in
// one of the material looks. Redraws after every language switch; other code changes
// `assetType` or `assetConfig` and then calls UpdateFont (the enemy tiles switch their
// numbers by the big-numbers setting).
//
// Fonts and materials reach the renderer by name: the interface text takes the font's name
// (a script style of the font library), the world-space text the library's font of that
// name and the text look named after the "/" of the material's name.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/i18n/FontAssets.h"
#include "shell/i18n/TranslationListener.h"
#include "shell/i18n/i18n.h"

namespace eng {
class Text;
class TextRenderer;
}  // namespace eng

namespace grusk {

class FontSelector final : public eng::Component, public TranslationListener {
  public:
    i18n::FontAssetType assetType = i18n::FontAssetType::Plain;
    i18n::FontMaterialType assetConfig = i18n::FontMaterialType::Normal;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Retranslate() override { UpdateFont(); }

    /// For each text whose font is not the language's: sets the font, then the material when
    /// there is one. A text that already has the font keeps its material.
    void UpdateFont();

    /// The material last given to the interface text (which draws one look for now).
    const FontMaterialPtr& uiMaterial() const { return uiMaterial_; }

  private:
    eng::Ref<eng::TextRenderer> text_;
    eng::Ref<eng::Text> uiText_;
    FontMaterialPtr uiMaterial_;
    bool started_ = false;
};

}  // namespace grusk
