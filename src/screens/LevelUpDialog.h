// The level-up dialog: four offer cards, each a skill the Grusk may learn or improve, drawn
// at random from what the offer rule allows. The offer is kept in the run values as type
// keys while the dialog is open, so that quitting and continuing shows the same four skills
// and leaving the game never draws again. A choice disables every card at once and is handed
// to the turn controller half a second later; the reroll folds the cards flat, draws anew and
// unfolds them. Mouse, touch and gamepad reach every button (explicit navigation).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "screens/OfferDialog.h"

namespace eng {
class Button;
class GameObject;
class Random;
struct UiStyle;
}  // namespace eng

namespace grusk {

class Monster;
namespace Skill {
class iSkill;
}

namespace LevelUpOffer {
inline constexpr int kPanels = 4;
/// Up to four distinct skills of the pool, each drawn uniformly from what is left of it.
std::vector<Skill::iSkill*> Draw(std::vector<Skill::iSkill*> pool, eng::Random& random);
/// The type key of each skill, in offer order.
std::vector<std::string> KeysOf(const std::vector<Skill::iSkill*>& offer);
/// The Grusk's skills of the stored keys, in their order; a key it has no skill of gives
/// nothing.
std::vector<Skill::iSkill*> Restore(const std::vector<std::string>& keys, const Monster& grusk);
}  // namespace LevelUpOffer

class LevelUpDialog final : public OfferDialog {
  public:
    eng::Ref<eng::Button> rerollButton, respecButton;
    /// The reroll's payment: false refuses the reroll. Without it the reroll button hides
    /// (a free reroll would be a cheat).
    std::function<bool()> payForReroll;
    /// Runs the respec; without it the respec button hides.
    std::function<void()> respec;

    std::array<Skill::iSkill*, LevelUpOffer::kPanels> assignedBonus{};

    /// Fills the cards: the stored offer when there is one, else a new draw, stored.
    void RandomizeOfferedPowerUps() override;

    bool HasStoredSkills() const;
    void StoreSkills(const std::vector<Skill::iSkill*>& skills);
    std::vector<Skill::iSkill*> RestoreStoredSkills() const;
    void RemoveStoredSkills();

    /// Ends the dialog with the chosen skill.
    void Done() override;
    /// Explicit links between the sheet button, the cards, the reroll and the respec.
    void FixNavigation() override;

    void LateUpdate() override;

  protected:
    bool CardHasOffer(int idx) const override;
    void RemoveStoredItems() override { RemoveStoredSkills(); }
    bool PayForReroll() override { return payForReroll && payForReroll(); }
};

/// Builds the dialog, hidden, on the turn dialogs' canvas and hands it to the controller in
/// place of the stand-in panel.
LevelUpDialog& BuildLevelUpDialog(eng::GameObject& canvasObject, const eng::UiStyle& style,
                                  ShapesManager& sm);

}  // namespace grusk
