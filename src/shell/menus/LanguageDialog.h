// The screen on which the player picks a language: one button per offered language with
// its completeness beside it (shown only below 95 %), and a link to the project page where
// players help translating. The languages offered are those the game ships and, when the
// game service is reached, those the translation cache lists.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Button;
class GameObject;
class Text;
struct UiStyle;
}  // namespace eng

namespace grusk {

class LanguageStorage;

/// The completeness text of one language: "<p>%" shown below 95 %, hidden at 95 % and
/// above; nothing changes for p <= 0 (`shown` keeps its value, `text` empty).
struct ProgressText {
    bool change = false;
    bool shown = false;
    std::string text;
};
ProgressText ProgressTextFor(int offlinePercentage, int cachedPercentage);

class LanguageDialog final : public eng::Component {
  public:
    struct TranslationProgress {
        eng::Ref<eng::Button> button;
        eng::Ref<eng::Text> ProgressText;
        std::string Code;
        int offlinePercentage = 0;
    };
    std::vector<TranslationProgress> ProgressEntries;
    /// The outside translation service's page of this game (a setting; https only).
    std::string translationProjectAddress;

    void OnEnable() override;
    void SetLanguage(const std::string& code);
    void PlayRandomClickSound();
    void OpenTranslationProject();
    /// Fills the completeness texts (also when the screen is enabled).
    void FillProgress();
};

/// The languages the dialog offers: those with a shipped file, then those the cache lists
/// (codes of the game's own languages only), in the game's order.
std::vector<std::string> OfferedLanguages(eng::World& world);

/// Builds the dialog under `canvasObject`, hidden: a modal layer with the language buttons.
LanguageDialog& BuildLanguageDialog(eng::GameObject& canvasObject, const eng::UiStyle& style);

}  // namespace grusk
