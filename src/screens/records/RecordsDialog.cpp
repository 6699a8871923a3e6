/*
 * Builds the records window once, hidden, and later shows it at a chosen page. The builder makes a
 * closable dialog, puts a title and two paging buttons along its top, lays two pages over the same
 * area below them, and gives both pages to one PanelSelector that the buttons drive. The returned
 * struct holds plain pointers into that object tree, while opening goes through a handle to the
 * layer, so a request made after the layer is gone does nothing.
 */
#include "screens/records/RecordsDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiScreen.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "screens/records/AchievementsList.h"
#include "screens/records/HighScoreDisplay.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/PanelSelector.h"
#include "shell/visual/OrientationFitting.h"

namespace grusk {

namespace {
constexpr eng::Vec2 kWindow{1500, 960};
}

RecordsDialog BuildRecordsDialog(eng::GameObject& canvasObject, eng::GameObject& detailsCanvas,
                                 const eng::UiStyle& style) {
    eng::World& world = canvasObject.world();
    RecordsDialog out;
    ClosableDialog d = CreateClosableDialog(canvasObject, "Records", nullptr, kWindow, style);
    eng::GameObject& window = d.window;
    eng::GameObject& layer = d.layer;
    out.layer = &layer;
    // A tall window gets a tall page rather than a shrunken wide one.
    auto& shape = window.AddComponent<OrientationPositioning>();
    shape.UseSizes = true;
    shape.landscapeSize = kWindow;
    shape.portraitSize = {1000, 1640};
    // The title between the two page buttons.
    eng::Text& title = CreateLabel(window, "Title", nullptr, style, 1.35f);
    title.color = style.accent;
    auto* titleRect = eng::RectTransform::Of(title.gameObject());
    titleRect->SetAnchors({0, 1}, {1, 1});
    titleRect->SetPivot({0.5f, 1});
    // Each button starts 30 from its edge and is 230 wide, so it ends at 260; the inset of 270
    // leaves a gap of 10 before the title.
    titleRect->SetOffsetMin({270, -86});
    titleRect->SetOffsetMax({-270, -16});
    if (auto* font = title.gameObject().GetComponent<FontSelector>())
        font->assetType = i18n::FontAssetType::Decorated;
    auto& selector = window.AddComponent<PanelSelector>();
    out.selector = &selector;
    selector.titleObject = title.gameObject().GetRef<eng::Text>();
    // The order must match `selector.panels` below and the page constants: index 0 is the scores,
    // index 1 the achievements.
    selector.titleKeys = {I18nKey::HIGHSCORES_TITLE_LOCAL, I18nKey::ACHIEVEMENTS_TITLE};
    // The callbacks hold a Ref rather than a pointer to the selector, so a click that arrives
    // after it is destroyed finds null and does nothing.
    auto turn = [&world, ref = window.GetRef<PanelSelector>()](bool next) {
        return [&world, ref, next] {
            if (PanelSelector* s = ref.get()) next ? s->Next() : s->Prev();
        };
    };
    eng::Button& prev =
        CreateLabelledButton(window, "Previous", "records_previous", style, turn(false));
    eng::Button& next = CreateLabelledButton(window, "Next", "records_next", style, turn(true));
    // The sign of x picks the side: 30 gives side 0, the left edge, and -30 gives side 1, the
    // right edge, each button inset by 30.
    for (auto [b, x] : {std::pair{&prev, 30.0f}, std::pair{&next, -30.0f}}) {
        auto* rt = eng::RectTransform::Of(b->gameObject());
        const float side = x > 0 ? 0.0f : 1.0f;
        rt->SetAnchors({side, 1}, {side, 1});
        rt->SetPivot({side, 1});
        rt->SetSizeDelta({230, 64});
        rt->SetAnchoredPosition({x, -20});
    }

    // The pages, one over the other in the same place.
    auto page = [&](const char* name) -> eng::GameObject& {
        eng::GameObject& p = eng::ui::CreateRect(window, name);
        auto* rt = eng::RectTransform::Of(p);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({30, 110});
        // The buttons reach down to 20 + 64 = 84 and the title to 86, so a top inset of 104 keeps
        // the pages clear of both.
        rt->SetOffsetMax({-30, -104});
        return p;
    };
    eng::GameObject& scoresPage = page("Scores page");
    out.scores = &BuildHighScorePage(scoresPage, detailsCanvas, style);
    eng::GameObject& achievementsPage = page("Achievements page");
    out.achievements = &BuildAchievementsPage(achievementsPage, style);
    selector.panels = {scoresPage.ref(), achievementsPage.ref()};
    selector.firstSelection = {eng::ObjectRef(), eng::ObjectRef()};

    layer.SetActive(false);
    return out;
}

// The layer is still inactive when the selector is looked up, hence the `true` that includes
// inactive objects. The page is chosen before the layer is switched on, so the window does not
// appear on the page it was left at.
void OpenRecords(eng::ObjectRef layer, int page) {
    eng::GameObject* go = layer.get();
    if (!go) return;
    if (auto* selector = go->GetComponentInChildren<PanelSelector>(true)) selector->ShowAt(page);
    go->SetActive(true);
}

}  // namespace grusk
