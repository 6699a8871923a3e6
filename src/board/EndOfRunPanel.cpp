/*
 * Builds the window shown when a run ends and fills its texts. The builder lays out a dimmed modal
 * layer with title, score and buttons, hands the component its data and callbacks, and returns it
 * hidden. Title and score are created empty and written by OnEnable, so the score is the one the
 * run holds when the panel is shown. The panel keeps a plain pointer to the run, which therefore
 * has to outlive it.
 */
#include "board/EndOfRunPanel.h"

#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "shell/i18n/i18n.h"

namespace grusk {

void EndOfRunPanel::OnEnable() {
    // The component exists before the builder hands it its text references, so both are checked;
    // without a run the score reads 0.
    if (eng::Text* t = title.get())
        t->text = i18n::GetByProperty(retired ? "end_of_run_retired" : "game_over");
    if (eng::Text* s = score.get())
        s->text = i18n::Replace(i18n::GetByProperty("end_of_run_score"),
                                std::to_string(run ? run->GetScore() : 0));
}

eng::GameObject& BuildEndOfRunPanel(eng::GameObject& canvasObject, const eng::UiStyle& style,
                                    bool retired, const GameManager* run,
                                    std::function<void()> newVigrun,
                                    std::function<void()> toTheCave) {
    auto& layer = eng::ui::CreatePanel(canvasObject, retired ? "Retirement panel" : "Game over",
                                       style, eng::Color{0, 0, 0, 0.7f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    auto& screen = root.AddComponent<eng::UiScreen>();
    screen.modal = true;
    auto& panel = root.AddComponent<EndOfRunPanel>();
    panel.retired = retired;
    panel.run = run;
    panel.newVigrun = std::move(newVigrun);
    panel.toTheCave = std::move(toTheCave);

    auto& window = eng::ui::CreatePanel(root, "Window", style, style.panel);
    eng::RectTransform::Of(window.gameObject())->SetSizeDelta({720, 380});
    auto& title = eng::ui::CreateText(window.gameObject(), "Title", "", style);
    title.style.fontSize = style.fontSize * 1.6f;
    auto* tr = eng::RectTransform::Of(title.gameObject());
    tr->SetAnchors({0, 1}, {1, 1});
    tr->SetOffsetMin({24, -110});
    tr->SetOffsetMax({-24, -20});
    auto& score = eng::ui::CreateText(window.gameObject(), "Score", "", style);
    auto* sr = eng::RectTransform::Of(score.gameObject());
    sr->SetAnchors({0, 0.5f}, {1, 0.5f});
    sr->SetOffsetMin({24, -20});
    sr->SetOffsetMax({-24, 40});
    panel.title = title.gameObject().GetRef<eng::Text>();
    panel.score = score.gameObject().GetRef<eng::Text>();

    eng::GameObject& row = eng::ui::CreateRect(window.gameObject(), "Buttons");
    auto* rr = eng::RectTransform::Of(row);
    rr->SetAnchors({0, 0}, {1, 0});
    // The row is 720 - 2 * 32 = 656 wide; two buttons of 280 and the gap of 40 take 600, so both
    // fit.
    rr->SetOffsetMin({32, 24});
    rr->SetOffsetMax({-32, 96});
    auto& layout = row.AddComponent<eng::HorizontalLayoutGroup>();
    layout.spacing = 40;
    layout.childAlignment = eng::TextAnchor::MiddleCenter;
    layout.childForceExpandWidth = false;
    auto button = [&](const char* name, const char* field,
                      std::function<void()> EndOfRunPanel::*action) {
        eng::Button& b = eng::ui::CreateButton(row, name, i18n::GetByProperty(field), style);
        eng::RectTransform::Of(b.gameObject())->SetSizeDelta({280, 64});
        // The click finds the panel through a reference and reads the callback at that moment, so
        // a destroyed panel or an empty callback makes the click do nothing, and a callback
        // swapped after building is the one that runs.
        b.onClick.AddListener([ref = root.GetRef<EndOfRunPanel>(), action] {
            if (auto* p = ref.get())
                if (p->*action) (p->*action)();
        });
        return &b;
    };
    eng::Button* first = button("New Vigrun", "end_of_run_new_vigrun", &EndOfRunPanel::newVigrun);
    // Decided at build time: a callback set later gets no button.
    if (panel.toTheCave) button("Cave", "end_of_run_cave", &EndOfRunPanel::toTheCave);
    screen.firstSelected = first->gameObject().ref();
    root.SetActive(false);
    return root;
}

}  // namespace grusk
