/*
 * Runs the pick and the reroll of a dialog of offer cards, and builds its layer, window, cards and
 * footer buttons. A press goes from ButtonPressed through DoneLater to the derived class's Done; a
 * paid reroll goes from StartReroll to Reroll, which clears the stored offer and has the derived
 * class fill the cards again. The flags choiceMade_ and rerolling_ keep the two paths from
 * overlapping; LevelUpDialog clears the first when it fills its cards. The dialog component must
 * already sit on its layer when BuildOfferWindow fills in its cards and hooks.
 */
#include "screens/OfferDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/i18n.h"
#include "shell/input/Gamepad.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

GameValues* OfferDialog::Values() const {
    // The result points into the game manager, so callers fetch it at each use instead of keeping
    // it.
    return shapesManager && shapesManager->gameManager ? &shapesManager->gameManager->values
                                                       : nullptr;
}

eng::Button* OfferDialog::CardButton(const eng::Ref<OfferPanel>& panel) {
    OfferPanel* p = panel.get();
    return p ? p->button.get() : nullptr;
}

bool OfferDialog::ActiveButton(const eng::Button* b) {
    // This also needs every parent to be active, so it is false for all buttons of a hidden
    // dialog.
    return b && b->gameObject().activeInHierarchy();
}

eng::ObjectRef OfferDialog::RefOf(const eng::Selectable* s) {
    return s ? s->gameObject().ref() : eng::ObjectRef{};
}

void OfferDialog::Link(eng::Selectable* s, eng::ObjectRef up, eng::ObjectRef down,
                       eng::ObjectRef left, eng::ObjectRef right) {
    if (!s) return;
    // All four directions are overwritten, and an empty reference leaves its direction without a
    // target, so callers must pass the full set each time.
    s->navigation.mode = eng::Navigation::Mode::Explicit;
    s->navigation.selectOnUp = up;
    s->navigation.selectOnDown = down;
    s->navigation.selectOnLeft = left;
    s->navigation.selectOnRight = right;
}

void OfferDialog::DisableButtons() {
    for (const auto& panel : items)
        if (eng::Button* b = CardButton(panel)) b->SetInteractable(false);
}

void OfferDialog::ButtonPressed(int idx) {
    // The range is tested before CardHasOffer, which may index an array with it: with four cards,
    // index 4 stops here. The flags refuse a second press during the half second's wait and any
    // press while the cards fold.
    if (choiceMade_ || rerolling_ || idx < 0 || idx >= static_cast<int>(items.size()) ||
        !CardHasOffer(idx))
        return;
    choiceMade_ = true;
    selectedIndex = idx;
    DisableButtons();
    StartRoutine(DoneLater());
}

eng::Routine OfferDialog::DoneLater() {
    co_await eng::WaitSeconds{0.5f};
    Done();
}

void OfferDialog::StartReroll() {
    // The payment is asked last, so a reroll refused by either flag costs nothing.
    if (rerolling_ || choiceMade_ || !PayForReroll()) return;
    StartRoutine(Reroll());
}

eng::Routine OfferDialog::Reroll() {
    rerolling_ = true;
    // The stored offer must go before the redraw, or LevelUpDialog would find it and show the same
    // skills again.
    RemoveStoredItems();
    if (playDiceSound) playDiceSound();
    co_await FoldCardsAndRedraw(items, [this] { RandomizeOfferedPowerUps(); });
    // The flag is released only after the whole fold and redraw has been awaited, so no card can
    // be picked halfway.
    rerolling_ = false;
}

void OfferDialog::OnEnable() {
    if (gamepadOn && gamepadOn()) StartRoutine(SelectFirstCardNextFrame(items));
    // Footer buttons do not count as active while the dialog is hidden, so links made before this
    // showing may lack them.
    FixNavigation();
}

// --- building -------------------------------------------------------------------------------

eng::GameObject& BuildOfferLayer(eng::GameObject& canvasObject, const eng::UiStyle& style,
                                 const char* name) {
    auto& layer = eng::ui::CreatePanel(canvasObject, name, style, eng::Color{0, 0, 0, 0.6f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    root.AddComponent<eng::UiScreen>().modal = true;
    return root;
}

eng::Button& BuildOfferFooterButton(eng::GameObject& window, const eng::UiStyle& style,
                                    const char* name, const std::string& text, float x,
                                    eng::Vec2 anchor, float width) {
    eng::Button& b = eng::ui::CreateButton(window, name, text, style);
    auto* br = eng::RectTransform::Of(b.gameObject());
    br->SetAnchors(anchor, anchor);
    // The pivot takes the anchor's side, so `x` is the gap on that side: 22 at {0, 0} sets the
    // left edge 22 in, and -22 at {1, 0} sets the right edge 22 in.
    br->SetPivot({anchor.x, 0});
    br->SetSizeDelta({width, 64});
    br->SetAnchoredPosition({x, 22});
    return b;
}

eng::GameObject& BuildOfferWindow(OfferDialog& dialog, const eng::UiStyle& style, ShapesManager& sm,
                                  const char* titleField, const char* takeField, float footerWidth,
                                  std::function<void(int)> pressed) {
    eng::GameObject& root = dialog.gameObject();
    eng::World& world = root.world();
    // The dialog keeps a plain pointer, and the sound hook below a reference, so the controller
    // must outlive the dialog.
    dialog.shapesManager = &sm;

    auto& window = eng::ui::CreatePanel(root, "Window", style, style.panel);
    window.gameObject().AddComponent<FitInsideParent>();
    auto& title =
        eng::ui::CreateText(window.gameObject(), "Title", i18n::GetByProperty(titleField), style);
    title.style.fontSize = style.fontSize * 1.5f;
    title.style.alignment = eng::TextAnchor::MiddleCenter;
    title.style.bold = true;
    title.color = style.accent;
    title.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
    auto* tr = eng::RectTransform::Of(title.gameObject());
    tr->SetAnchors({0, 1}, {1, 1});
    // The title is a band 74 high, from 12 to 86 below the window's top edge, with 24 free at
    // either side.
    tr->SetOffsetMin({24, -86});
    tr->SetOffsetMax({-24, -12});

    auto& row = eng::ui::CreateRect(window.gameObject(), "Offers");
    eng::RectTransform::Of(row)->Stretch();
    const std::string take = i18n::GetByProperty(takeField);
    for (int i = 0; i < static_cast<int>(dialog.items.size()); ++i) {
        OfferPanel& panel = BuildOfferPanel(row, style, "Offer " + std::to_string(i + 1), take);
        dialog.items[static_cast<size_t>(i)] = panel.gameObject().GetRef<OfferPanel>();
        if (eng::Button* b = panel.button.get())
            b->onClick.AddListener([pressed, i] { pressed(i); });
    }

    eng::Button& sheet = BuildOfferFooterButton(window.gameObject(), style, "Character sheet",
                                                i18n::GetByProperty("character_sheet_title"), 22,
                                                {0, 0}, footerWidth);
    dialog.CharacterSheetButton = sheet.gameObject().GetRef<eng::Button>();

    dialog.playDiceSound = [&sm] {
        // The controller's sound hook is tested at each roll, so it may be set after the dialog is
        // built.
        if (sm.playUISound) sm.playUISound(SoundEffects::DiceRoll);
    };
    dialog.gamepadOn = [&world] { return GamepadState::Of(world).IsEnabled; };
    OfferPanel* first = dialog.items[0].get();
    // The first selection needs the UiScreen that BuildOfferLayer puts on the root; without one,
    // this step is skipped.
    if (auto* screen = root.GetComponent<eng::UiScreen>(); screen && first && first->button.get())
        screen->firstSelected = first->button.get()->gameObject().ref();
    return window.gameObject();
}

}  // namespace grusk
