/*
 * Builds a new text material on each call and sets the shader values of the chosen look on it, so
 * changing one result leaves the others alone. The overload that takes a name finds the look in a
 * fixed table and passes it to the overload that takes the enum.
 */
#include "engine/render/TextMaterials.h"

namespace eng {

// Each case sets only what its look needs and leaves the rest as the material was constructed. The
// switch has no default, so a value without a case comes out like Normal.
std::shared_ptr<Material> MakeTextMaterial(TextLook look) {
    auto m = std::make_shared<Material>("text");
    switch (look) {
        case TextLook::Normal:
            break;
        case TextLook::ThinOutline:
            m->SetFloat("_OutlineWidth", 0.12f);
            m->SetColor("_OutlineColor", Color::Black());
            break;
        case TextLook::Outline:
            m->SetFloat("_OutlineWidth", 0.3f);
            m->SetColor("_OutlineColor", Color::Black());
            break;
        case TextLook::BevelOutline:
            m->SetFloat("_OutlineWidth", 0.25f);
            m->SetColor("_OutlineColor", Color(0.1f, 0.05f, 0, 1));
            m->SetFloat("_Bevel", 0.6f);
            break;
        case TextLook::Boom:
            m->SetFloat("_FaceDilate", 0.1f);
            m->SetFloat("_OutlineWidth", 0.35f);
            m->SetColor("_OutlineColor", Color(0.35f, 0.05f, 0, 1));
            m->SetColor("_UnderlayColor", Color(0, 0, 0, 0.6f));
            break;
        case TextLook::Title:
            m->SetFloat("_FaceDilate", 0.05f);
            m->SetFloat("_OutlineWidth", 0.2f);
            m->SetColor("_OutlineColor", Color(0.15f, 0.08f, 0.02f, 1));
            m->SetFloat("_Bevel", 0.4f);
            break;
        case TextLook::Wave:
            // The only look that changes the shader; the others stay on "text" and differ just in
            // their values.
            m->SetShader("text_wave");
            m->SetFloat("_OutlineWidth", 0.2f);
            m->SetColor("_OutlineColor", Color::Black());
            break;
        case TextLook::Shadow:
            m->SetColor("_UnderlayColor", Color(0, 0, 0, 0.7f));
            break;
    }
    return m;
}

std::shared_ptr<Material> MakeTextMaterial(std::string_view name) {
    struct Named {
        std::string_view name;
        TextLook look;
    };
    // A new look needs a row here as well as a case above, or asking for it by name gives Normal.
    // Names must match exactly, including case.
    static constexpr Named table[] = {
        {"Normal", TextLook::Normal},   {"ThinOutline", TextLook::ThinOutline},
        {"Outline", TextLook::Outline}, {"BevelOutline", TextLook::BevelOutline},
        {"Boom", TextLook::Boom},       {"Title", TextLook::Title},
        {"Wave", TextLook::Wave},       {"Shadow", TextLook::Shadow},
    };
    for (const Named& n : table)
        if (n.name == name) return MakeTextMaterial(n.look);
    // An unknown or empty name falls back to the plain look, so the caller gets a material and not
    // null.
    return MakeTextMaterial(TextLook::Normal);
}

}  // namespace eng
