#include "shell/i18n/FontSelector.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace grusk {

void FontSelector::Start() {
    uiText_ = gameObject().GetRef<eng::Text>();
    started_ = true;
    UpdateFont();
    if (i18n* loc = i18n::instance()) loc->RegisterTranslator(this);
}

void FontSelector::OnEnable() {
    if (started_) UpdateFont();
}

void FontSelector::OnDestroy() {
    if (i18n* loc = i18n::instance()) loc->DeregisterTranslator(this);
}

void FontSelector::UpdateFont() {
    eng::Text* text = uiText_.get();
    i18n* loc = i18n::instance();
    if (!text || !loc) return;
    FontAssetPtr font = loc->GetFont(assetType);
    FontMaterialPtr material = loc->GetFontMaterial(assetType, assetConfig);
    const std::string name = font ? font->name : std::string();
    if (text->style.font == name) return;
    text->style.font = name;
    if (material) material_ = std::move(material);
}

}  // namespace grusk
