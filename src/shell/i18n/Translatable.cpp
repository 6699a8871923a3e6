/*
 * Writes translated texts into the linked UI and world texts, once at start and again on each
 * `Retranslate`. Registration lasts from `Start` to `OnDestroy`.
 */
#include "shell/i18n/Translatable.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"

namespace grusk {

void Translatable::Start() {
    Retranslate();
    if (i18n* loc = i18n::instance()) loc->RegisterTranslator(this);
}

void Translatable::OnDestroy() {
    // Registration handed out `this`, so it has to be withdrawn before the component goes away.
    if (i18n* loc = i18n::instance()) loc->DeregisterTranslator(this);
}

void Translatable::Retranslate() {
    for (const auto& e : entries) {
        const std::string text =
            e.PropertyName.empty() ? i18n::Get(e.UITextsKey) : i18n::GetByProperty(e.PropertyName);
        if (eng::Text* t = e.UIText.get()) t->text = text;
        if (eng::TextRenderer* t = e.Text.get()) t->SetText(text);
    }
}

// Entries that use a key are not checked. Without a localisation every named entry is reported.
std::vector<std::string> Translatable::MissingTranslations() const {
    std::vector<std::string> out;
    const i18n* loc = i18n::instance();
    for (const auto& e : entries)
        if (!e.PropertyName.empty() && (!loc || !loc->schema().Find(e.PropertyName)))
            out.push_back("Missing translation: " + e.PropertyName + " (" + gameObject().name() +
                          ")");
    return out;
}

}  // namespace grusk
