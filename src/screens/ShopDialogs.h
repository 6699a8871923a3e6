// The shop and the loot bag between turns: four offer cards each, drawn by the offer rules
// (turn/ShopOffers.h) and kept in the run values while the panel is open, so a continued
// Vigrun shows the same cards. A pick disables every card and is handed to the turn
// controller half a second later. Each panel has a reroll button that costs Fez (2, 4, 8 ...
// over both panels of a Vigrun), folds the cards flat, draws anew and unfolds them; it is
// shown only while the Fez pay for it and locked for two seconds after a press. Mouse,
// touch and gamepad reach every card (explicit navigation).
#pragma once

#include <array>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "items/LootManager.h"
#include "progression/Fez.h"
#include "screens/OfferDialog.h"
#include "turn/ShopOffers.h"

namespace eng {
class Button;
class GameObject;
class Text;
struct UiStyle;
}  // namespace eng

namespace grusk {

class ShapesManager;

/// A panel's reroll button and its price.
class RerollButton final : public eng::Component {
  public:
    ShapesManager* shapesManager = nullptr;
    eng::Ref<eng::Button> ToHide;
    eng::Ref<eng::Text> CostText;
    Fez::SpendLock lock;
    int cost = 1;
    /// The panel's fold, redraw and unfold, started by a paid press.
    std::function<void()> reroll;
    /// The button came or went: the panel's navigation links follow it.
    std::function<void()> shownChanged;

    /// The price from the rerolls used in this Vigrun, written on the button.
    void UpdateCost();
    /// The press: locks the button, spends the price, earns ALEA_IACTA_EST, counts the
    /// reroll and prices the next; false (nothing spent) when it may not be pressed now.
    bool ReduceFezCount();
    int FezHeld() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};

/// The shop and the loot bag: their reroll button carries its own price.
class PricedOfferDialog : public OfferDialog {
  public:
    eng::Ref<RerollButton> rerollButton;
};

class ShopPanel final : public PricedOfferDialog {
  public:
    ShopOffers offers;

    void RandomizeOfferedPowerUps() override;
    void FixNavigation() override;

  protected:
    bool CardHasOffer(int idx) const override;
    void RemoveStoredItems() override;
    void Done() override;
};

class LootBag final : public PricedOfferDialog {
  public:
    static constexpr int NUMBER_OF_SLOTS = kOfferCards;
    LootManager lootManager;
    LootOffers offers;

    void Awake() override;
    void RandomizeOfferedPowerUps() override;
    void FixNavigation() override;

  protected:
    bool CardHasOffer(int idx) const override;
    void RemoveStoredItems() override;
    void Done() override;
};

/// Builds the shop and the loot bag, hidden, on the turn dialogs' canvas and hands them to
/// the controller in place of the stand-in panels.
void BuildShopDialogs(eng::GameObject& canvasObject, const eng::UiStyle& style, ShapesManager& sm);

}  // namespace grusk
