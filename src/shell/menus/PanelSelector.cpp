/*
 * Pages through panels by running two animations side by side: one scales the old and new panel
 * across, the other flips the title. Turn is the centre: it ends tweens still running on the two
 * panels, moves `currentPanel`, starts the new tweens and launches the routines for the title and
 * the pad's selection. ShowAt reaches the same end state without animation. Titles are cached as
 * resolved strings and refreshed on start, on enable, in ShowAt and when the translator calls
 * Retranslate.
 */
#include "shell/menus/PanelSelector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/input/Gamepad.h"

namespace grusk {

namespace {
constexpr float kShrinkSeconds = 0.25f, kGrowSeconds = 0.5f, kFlipSeconds = 0.25f;
}

std::string PanelSelector::TitleFor(const std::vector<I18nKey>& keys,
                                    const std::vector<std::string>& properties, size_t index) {
    // An empty field name falls through to the key, so a list can name fields for some panels
    // only. An index past both lists gives an empty title.
    if (index < properties.size() && !properties[index].empty())
        return i18n::GetByProperty(properties[index]);
    if (index < keys.size()) return i18n::Get(keys[index]);
    return {};
}

int PanelSelector::Wrap(int current, int step, int count) {
    if (count <= 0) return 0;
    // In C++ the remainder keeps the sign of the dividend, so one % is not enough: from panel 0 of
    // 3, a step of -1 gives -1, plus 3 is 2, and 2 % 3 is 2, the last panel.
    return ((current + step) % count + count) % count;
}

void PanelSelector::ResolveTitles() {
    const size_t n = std::max(titleKeys.size(), titleProperties.size());
    titles.clear();
    for (size_t i = 0; i < n; ++i) titles.push_back(TitleFor(titleKeys, titleProperties, i));
    if (eng::Text* t = titleObject.get())
        if (currentPanel >= 0 && static_cast<size_t>(currentPanel) < titles.size())
            t->text = titles[static_cast<size_t>(currentPanel)];
}

void PanelSelector::Start() {
    ResolveTitles();
    tweens_.assign(panels.size(), eng::Tween());
    for (size_t i = 0; i < panels.size(); ++i)
        if (eng::GameObject* p = panels[i].get()) {
            const bool current = static_cast<int>(i) == currentPanel;
            // Hidden panels wait at zero width, so their first turn grows them from nothing.
            p->transform().SetLocalScale(current ? eng::Vec3{1, 1, 1} : eng::Vec3{0, 1, 1});
            p->SetActive(current);
        }
    if (i18n* tr = world().TryGet<i18n>()) {
        tr->RegisterTranslator(this);
        // Remembers that the translator holds a pointer to this object, which OnDestroy must
        // withdraw.
        registered_ = true;
    }
}

void PanelSelector::OnEnable() {
    ResolveTitles();
    StartRoutine(SelectFirstNextFrame());
}

void PanelSelector::OnDestroy() {
    if (registered_)
        if (i18n* tr = world().TryGet<i18n>()) tr->DeregisterTranslator(this);
    registered_ = false;
}

void PanelSelector::Retranslate() {
    ResolveTitles();
}

void PanelSelector::Update() {
    const GamepadState& pad = GamepadState::Of(world());
    if (pad.left)
        Prev();
    else if (pad.right)
        Next();
}

void PanelSelector::Next() {
    Turn(1);
}

void PanelSelector::Prev() {
    Turn(-1);
}

void PanelSelector::CompleteTween(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tweens_.size()) return;
    eng::Tween& t = tweens_[static_cast<size_t>(index)];
    if (t.IsActive()) t.Complete();
    t = eng::Tween();
}

void PanelSelector::Turn(int step) {
    const int count = static_cast<int>(panels.size());
    if (count == 0) return;
    if (tweens_.size() != panels.size()) tweens_.assign(panels.size(), eng::Tween());
    if (auto* audio = world().TryGet<AudioManager>())
        audio->PlayRandomUISound(SoundEffects::PageTurn, 1.0f);
    auto& tweens = eng::Tweens::Of(world());
    CompleteTween(currentPanel);
    // `currentPanel` must be a valid index here; Wrap keeps it valid after each turn.
    if (eng::GameObject* old = panels[static_cast<size_t>(currentPanel)].get())
        tweens_[static_cast<size_t>(currentPanel)] =
            tweens.Scale(old->transform(), eng::Vec3{0, 1, 1}, kShrinkSeconds)
                .OnComplete([ref = old->ref()] {
                    if (eng::GameObject* go = ref.get()) go->SetActive(false);
                });
    currentPanel = Wrap(currentPanel, step, count);
    // After quick turns the coming panel may still be shrinking. That tween must end before
    // SetActive(true), or its completion callback would hide the panel just shown. With a single
    // panel, this ends the shrink begun a moment ago.
    CompleteTween(currentPanel);
    if (eng::GameObject* next = panels[static_cast<size_t>(currentPanel)].get()) {
        next->SetActive(true);
        tweens_[static_cast<size_t>(currentPanel)] =
            tweens.Scale(next->transform(), eng::Vec3{1, 1, 1}, kGrowSeconds);
    }
    StartRoutine(ChangeTitle());
    StartRoutine(SelectFirstNextFrame());
}

void PanelSelector::ShowAt(int index) {
    if (panels.empty()) return;
    // A tween left running would go on changing the scales set below.
    for (size_t i = 0; i < tweens_.size(); ++i) CompleteTween(static_cast<int>(i));
    // A step of 0 only folds the index into range: with 3 panels, 5 and -1 both give 2.
    currentPanel = Wrap(index, 0, static_cast<int>(panels.size()));
    for (size_t i = 0; i < panels.size(); ++i)
        if (eng::GameObject* p = panels[i].get()) {
            const bool current = static_cast<int>(i) == currentPanel;
            p->transform().SetLocalScale(current ? eng::Vec3{1, 1, 1} : eng::Vec3{0, 1, 1});
            p->SetActive(current);
        }
    ResolveTitles();
}

eng::Routine PanelSelector::ChangeTitle() {
    // A title that is not there yet gets one frame to appear.
    if (!titleObject.get()) {
        co_await eng::NextFrame{};
        if (!titleObject.get()) co_return;
    }
    eng::Text* title = titleObject.get();
    if (titleTween_.IsActive()) titleTween_.Complete();
    titleTween_ =
        eng::Tweens::Of(world()).Scale(title->transform(), eng::Vec3{1, 0, 1}, kFlipSeconds);
    // The text is swapped when the title is flat and cannot be seen, halfway through the flip.
    co_await eng::WaitSeconds{kFlipSeconds};
    // Fetched again, because the text may have been destroyed during the wait.
    title = titleObject.get();
    if (!title) co_return;
    // Reads the panel of this moment, not of the turn that began the flip, so quick turns end on
    // the right title.
    if (currentPanel >= 0 && static_cast<size_t>(currentPanel) < titles.size())
        title->text = titles[static_cast<size_t>(currentPanel)];
    titleTween_ =
        eng::Tweens::Of(world()).Scale(title->transform(), eng::Vec3{1, 1, 1}, kFlipSeconds);
}

eng::Routine PanelSelector::SelectFirstNextFrame() {
    // Gives a panel just switched on a frame before one of its objects is selected.
    co_await eng::NextFrame{};
    if (currentPanel < 0 || static_cast<size_t>(currentPanel) >= firstSelection.size()) co_return;
    eng::GameObject* go = firstSelection[static_cast<size_t>(currentPanel)].get();
    auto* es = world().TryGet<eng::EventSystem>();
    if (es && go && go->activeInHierarchy()) es->SetSelected(go);
}

}  // namespace grusk
