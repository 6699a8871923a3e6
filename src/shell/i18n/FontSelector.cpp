/*
 * Looks up the selected language's font and material and hands them to the object's texts. Start
 * fetches the texts, applies the font once and registers for language switches; OnDestroy ends
 * that registration. Font changes all run through UpdateFont, which compares fonts first and
 * leaves matching texts alone.
 */
#include "shell/i18n/FontSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextMaterials.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"

namespace grusk {

namespace {

std::string_view MaterialLook(const FontMaterial& material) {
    std::string_view name = material.name;
    // Keeps what follows the last slash: "a/b" gives "b". The view points into the material's
    // name, so the material must outlive it.
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

void FontSelector::Start() {
    text_ = gameObject().GetRef<eng::TextRenderer>();
    uiText_ = gameObject().GetRef<eng::Text>();
    started_ = true;
    UpdateFont();
    if (i18n* loc = i18n::instance()) loc->RegisterTranslator(this);
}

void FontSelector::OnEnable() {
    // Before Start the text references are still unset, and Start applies the font itself.
    if (started_) UpdateFont();
}

void FontSelector::OnDestroy() {
    if (i18n* loc = i18n::instance()) loc->DeregisterTranslator(this);
}

void FontSelector::UpdateFont() {
    eng::TextRenderer* world = text_.get();
    eng::Text* ui = uiText_.get();
    i18n* loc = i18n::instance();
    if ((!world && !ui) || !loc) return;
    const FontAssetPtr font = loc->GetFont(assetType);
    const FontMaterialPtr material = loc->GetFontMaterial(assetType, assetConfig);
    const std::string name = font ? font->name : std::string();

    if (ui && ui->style.font != name) {
        ui->style.font = name;
        if (material) uiMaterial_ = material;
    }
    if (world) {
        auto* library = this->world().TryGet<eng::FontLibrary>();
        // Without a library or a font the face is null, and the world-space text keeps what it
        // has.
        std::shared_ptr<eng::Font> face = library && font ? library->ForStyle(name) : nullptr;
        if (face && world->font() != face) {
            world->SetFont(face);
            if (material) world->SetSharedMaterial(eng::MakeTextMaterial(MaterialLook(*material)));
        }
    }
}

}  // namespace grusk
