/*
 * Assembles the parts that menu panels share. A caller makes the layer first, then passes its
 * object as `root` to the window and close button builders. That object also carries the
 * translation entries of the title and the close label, and it is what closing hides. MenuWindow
 * holds plain references, so it is meant for use while building, not for keeping.
 */
#include "shell/menus/MenuPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/Translatable.h"
#include "shell/input/Gamepad.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

void TranslateMenuText(eng::GameObject& owner, eng::Text& text, const char* field) {
    auto* tr = owner.GetComponent<Translatable>();
    // One Translatable on the owner collects the entries of all its texts, so it is added only the
    // first time.
    if (!tr) tr = &owner.AddComponent<Translatable>();
    tr->entries.push_back({text.gameObject().GetRef<eng::Text>(), i18n::Key::INVALID, field});
    text.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
}

eng::UiScreen& BuildMenuLayer(eng::GameObject& canvasObject, const eng::UiStyle& style,
                              const char* name) {
    auto& layer =
        eng::ui::CreatePanel(canvasObject, name, style, eng::Color{0.08f, 0.05f, 0.1f, 0.72f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    auto& screen = root.AddComponent<eng::UiScreen>();
    // Modal, so that the layer takes the events meant for what lies behind it.
    screen.modal = true;
    return screen;
}

MenuWindow BuildMenuWindow(eng::GameObject& root, const eng::UiStyle& style, eng::Vec2 size,
                           const char* titleField, const char* gridName, float gridBottom,
                           float gridTop) {
    auto& window = eng::ui::CreatePanel(root, "Window", style, style.panel);
    eng::RectTransform::Of(window.gameObject())->SetSizeDelta(size);
    window.gameObject().AddComponent<FitInsideParent>();

    eng::Text& title = eng::ui::CreateText(window.gameObject(), "Title", "", style);
    title.style.fontSize = style.fontSize * 1.5f;
    title.color = style.accent;
    auto* tr = eng::RectTransform::Of(title.gameObject());
    // Both anchors lie on the window's top edge, so the offsets count down from there: the title
    // fills a strip from 14 to 80 below the edge, 66 high, with 24 free at each side.
    tr->SetAnchors({0, 1}, {1, 1});
    tr->SetOffsetMin({24, -80});
    tr->SetOffsetMax({-24, -14});
    TranslateMenuText(root, title, titleField);

    eng::GameObject& grid = eng::ui::CreateRect(window.gameObject(), gridName);
    auto* gr = eng::RectTransform::Of(grid);
    // The grid stretches with the window, so its margins stay fixed whatever `size` is. `gridTop`
    // is given as a positive distance and negated, because offsets from the top edge point
    // downwards: 90 becomes -90.
    gr->SetAnchors({0, 0}, {1, 1});
    gr->SetOffsetMin({28, gridBottom});
    gr->SetOffsetMax({-28, -gridTop});
    auto& layout = grid.AddComponent<eng::GridLayoutGroup>();
    layout.constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 2;
    return {window.gameObject(), title, layout};
}

eng::Button& BuildMenuCloseButton(eng::GameObject& root, eng::GameObject& window,
                                  const eng::UiStyle& style) {
    eng::Button& close = eng::ui::CreateButton(window, "Close", "", style);
    auto* cr = eng::RectTransform::Of(close.gameObject());
    // Anchor and pivot share the bottom right corner, so the position is the gap to that corner.
    // The button reaches 22 + 60 = 82 up, so a `gridBottom` below 82 would let the grid run into
    // it.
    cr->SetAnchors({1, 0}, {1, 0});
    cr->SetPivot({1, 0});
    cr->SetSizeDelta({260, 60});
    cr->SetAnchoredPosition({-28, 22});
    if (auto* label = close.gameObject().GetComponentInChildren<eng::Text>(true))
        TranslateMenuText(root, *label, "settings_close");
    // Captures a reference that is checked at the press, not the object itself. The layer is only
    // deactivated, so it can be opened again without being rebuilt.
    close.onClick.AddListener([ref = root.ref()] {
        if (auto* go = ref.get()) go->SetActive(false);
    });
    // Escape and the pad's B close the panel once; the press is then spent for the board.
    root.AddComponent<CloseOnEscapePanel>().clickSound = [] {
        // Looked up at the press and not while building, so an audio manager made later is still
        // used, and none means silence.
        if (AudioManager::instance) AudioManager::instance->PlayRandomClickSound();
    };
    return close;
}

}  // namespace grusk
