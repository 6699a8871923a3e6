// What every choice dialog of four offer cards shares (the level-up dialog, the shop, the
// loot bag): a pick disables every card and is handed on half a second later; a reroll
// folds the cards flat, draws anew and unfolds them; under gamepad play the first card takes
// the focus; and the window they are built in, with its title and character sheet button.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "scene/TurnDialogs.h"
#include "screens/OfferPanel.h"

namespace eng {
class Button;
class GameObject;
class Selectable;
struct UiStyle;
}  // namespace eng

namespace grusk {

class ShapesManager;
struct GameValues;

class OfferDialog : public PowerUpDialog {
  public:
    /// The turn controller: the Grusk, the run values, and the handler of the choice.
    ShapesManager* shapesManager = nullptr;
    OfferCards items;
    /// Reached by the gamepad above the first card.
    eng::Ref<eng::Button> CharacterSheetButton;
    /// Plays an interface sound (the dice of the reroll).
    std::function<void()> playDiceSound;
    /// Tells whether gamepad play is on (the first card then takes the focus).
    std::function<bool()> gamepadOn;
    int selectedIndex = -1;

    /// A card's button: the first pick disables every card and is taken 0.5 s later.
    void ButtonPressed(int idx);
    /// The reroll: once paid, the stored offers go, the cards fold, new ones are drawn and
    /// unfold.
    void StartReroll();
    void DisableButtons();
    void OnEnable() override;
    /// Explicit links between the sheet button, the cards and the footer's buttons.
    virtual void FixNavigation() = 0;

  protected:
    virtual bool CardHasOffer(int idx) const = 0;
    virtual void RemoveStoredItems() = 0;
    virtual void Done() = 0;
    /// The price of a reroll, asked before it starts; false refuses it.
    virtual bool PayForReroll() { return true; }
    /// The run values, the Grusk and the gameplay stream; null without a game.
    GameValues* Values() const;

    static eng::Button* CardButton(const eng::Ref<OfferPanel>& panel);
    /// Shown in the hierarchy.
    static bool ActiveButton(const eng::Button* b);
    static eng::ObjectRef RefOf(const eng::Selectable* s);
    /// Explicit navigation of `s` (none for a null one).
    static void Link(eng::Selectable* s, eng::ObjectRef up, eng::ObjectRef down,
                     eng::ObjectRef left, eng::ObjectRef right);

    bool choiceMade_ = false;
    bool rerolling_ = false;

  private:
    eng::Routine DoneLater();
    eng::Routine Reroll();
};

/// The dialog's layer, stretched over the canvas, dimmed and modal.
eng::GameObject& BuildOfferLayer(eng::GameObject& canvasObject, const eng::UiStyle& style,
                                 const char* name);

/// Inside the layer that holds `dialog`: the window fitted to it, the title of `titleField`,
/// the four cards with the button text of `takeField` (a press runs `pressed` with the card's
/// index), and the character sheet button in the footer, `footerWidth` wide. Wires the
/// dice sound and the gamepad to the game and gives card 0 the layer's first selection.
/// Returns the window, where the footer's other buttons go.
eng::GameObject& BuildOfferWindow(OfferDialog& dialog, const eng::UiStyle& style, ShapesManager& sm,
                                  const char* titleField, const char* takeField, float footerWidth,
                                  std::function<void(int)> pressed);

/// A footer button of the window, `width` wide, `x` from the anchor's side.
eng::Button& BuildOfferFooterButton(eng::GameObject& window, const eng::UiStyle& style,
                                    const char* name, const std::string& text, float x,
                                    eng::Vec2 anchor, float width);

}  // namespace grusk
