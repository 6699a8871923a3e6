// The least dialogs that let a Vigrun go on where the full ones are not built yet: the
// level-up choice, the shop, the loot bag, the unlock pop-up and the quest dialogs. Each is a
// small modal panel that says what would open and has one button; the level-up, shop and
// loot panels take a default choice with it (the first skill the Grusk may learn, a bonus of
// the first item the shop may improve, a health bonus on the weapon) and call the done
// handler. A dialog built later takes the place of its panel on the controller.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "items/ItemBonus.h"
#include "items/LootBonus.h"
#include "turn/TurnSequence.h"

namespace eng {
class GameObject;
class Text;
struct UiStyle;
}  // namespace eng

namespace grusk {

class Item;
class ShapesManager;
namespace Skill {
class iSkill;
}

/// A panel with a title, a text and one button that closes it.
class StandInPopUp final : public PopUpDialog {
  public:
    eng::Ref<eng::Text> heading, title, text, button;
    void Fill(const std::string& h, const std::string& t, const std::string& body,
              const std::string& b) override;
    /// The button: the panel closes.
    void Close();
};

/// The level-up dialog, the shop or the loot bag, with a default choice.
class StandInPowerUpDialog final : public PowerUpDialog {
  public:
    enum class Kind { LevelUp, Shop, Loot };
    Kind kind = Kind::LevelUp;
    ShapesManager* board = nullptr;
    eng::Ref<StandInPopUp> popUp;

    /// Draws the default choice and writes what it will be.
    void RandomizeOfferedPowerUps() override;
    /// The button: the choice goes to the done handler.
    void Choose();

  private:
    Skill::iSkill* skill_ = nullptr;
    Item* item_ = nullptr;
    ItemBonus itemBonus_;
    LootBonus lootBonus_;
};

/// A hidden modal panel on the canvas, for a pop-up.
StandInPopUp& BuildStandInPopUp(eng::GameObject& canvasObject, const eng::UiStyle& style,
                                const std::string& name);

/// Makes the stand-ins of every dialog not built yet on the canvas and hands them to the
/// controller (the gate's three panels, the unlock pop-up, the quest dialogs).
void BuildStandInDialogs(eng::GameObject& canvasObject, const eng::UiStyle& style,
                         ShapesManager& sm);

}  // namespace grusk
