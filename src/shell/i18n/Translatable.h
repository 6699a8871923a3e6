// Fills the texts of a screen element from the selected translation, each by a field name
// or, for older screens, by a fixed key, and fills them again after a language switch.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/i18n/TranslationListener.h"
#include "shell/i18n/i18n.h"

namespace eng {
class Text;
class TextRenderer;
}  // namespace eng

namespace grusk {

class Translatable final : public eng::Component, public TranslationListener {
  public:
    struct Entry {
        eng::Ref<eng::Text> UIText;
        i18n::Key UITextsKey = i18n::Key::INVALID;
        std::string PropertyName;  ///< used when not empty, else the key
        /// A world-space text given the same text (either text may be empty).
        eng::Ref<eng::TextRenderer> Text{};
    };

    std::vector<Entry> entries;

    void Start() override;
    void OnDestroy() override;
    void Retranslate() override;

    /// Every entry whose field name the schema lacks, as "Missing translation: <name>
    /// (<object>)" - the check that content tools and tests run over screens.
    std::vector<std::string> MissingTranslations() const;
};

}  // namespace grusk
