// The character sheet of the game screen. Everything happens when it is shown; for now it
// fills the armour-durability label and gives the label's tooltip the chance, in percent,
// that an absorbed point of damage costs the armour a point.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Text;
}  // namespace eng

namespace grusk {

class Monster;

class Sheet final : public eng::Component {
  public:
    /// The Grusk it shows; the scene that owns both sets it.
    const Monster* monster = nullptr;
    /// Shows the armour durability in percent; a `ToolTip` on its object explains it.
    eng::Ref<eng::Text> ArmorDurabilityText;

    void OnEnable() override;
};

}  // namespace grusk
