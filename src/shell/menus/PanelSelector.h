// A row of panels shown one at a time (the high scores and the achievements, say): previous
// and next buttons or the pad's left and right page through them with a page-turn sound;
// the panel going shrinks to nothing across, the one coming grows back, and the title flips
// over to the new panel's translated title. Titles are resolved again after every language
// switch.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "shell/i18n/I18nKey.h"
#include "shell/i18n/TranslationListener.h"

namespace eng {
class Text;
}

namespace grusk {

class PanelSelector final : public eng::Component, public TranslationListener {
  public:
    /// The title's text (none: the titles are resolved but never shown).
    eng::Ref<eng::Text> titleObject;
    /// Per panel: a fixed key, or a translation field that takes its place when not empty.
    std::vector<I18nKey> titleKeys;
    std::vector<std::string> titleProperties;
    std::vector<eng::ObjectRef> panels;
    /// Per panel, what the pad selects when it shows (none: nothing).
    std::vector<eng::ObjectRef> firstSelection;
    int currentPanel = 0;

    /// The resolved titles, one per index of the longer of the two lists.
    std::vector<std::string> titles;

    /// The next panel (the first after the last).
    void Next();
    /// The previous panel (the last before the first).
    void Prev();
    /// Shows panel `index` at once, without the page turn (a screen opened at a page).
    void ShowAt(int index);

    /// The title of panel `index`: the named field when given and not empty, else the key.
    static std::string TitleFor(const std::vector<I18nKey>& keys,
                                const std::vector<std::string>& properties, size_t index);
    /// (`current` + `step`) around `count`.
    static int Wrap(int current, int step, int count);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void Retranslate() override;

  private:
    void ResolveTitles();
    void Turn(int step);
    void CompleteTween(int index);
    eng::Routine ChangeTitle();
    eng::Routine SelectFirstNextFrame();

    std::vector<eng::Tween> tweens_;
    eng::Tween titleTween_;
    bool registered_ = false;
};

}  // namespace grusk
