// The character sheet, when shown, tells on the armour-durability tooltip how likely an
// absorbed point of damage wears the armour down.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "player/Monster.h"
#include "screens/Sheet.h"
#include "shell/menus/ToolTip.h"

namespace grusk::testing {
namespace {

class CharacterSheet : public I18nTestBed {};

TEST_F(CharacterSheet, ShowingItPutsTheChanceOfLosingArmourOnTheDurabilityTooltip) {
    Make();
    Monster grusk;
    grusk.ArmorDurability = 0.25f;
    auto& label = world.CreateObject("Armour durability").AddComponent<eng::Text>();
    auto& tip = label.gameObject().AddComponent<ToolTip>();
    auto& object = world.CreateObject("Character sheet");
    object.SetActive(false);
    auto& sheet = object.AddComponent<Sheet>();
    sheet.monster = &grusk;
    sheet.ArmorDurabilityText = label.gameObject().GetRef<eng::Text>();

    object.SetActive(true);
    EXPECT_EQ(label.text, "25%");
    EXPECT_EQ(tip.fixedText,
              "Each point of damage your armour absorbs has a 75% chance to wear it down by one "
              "point.");

    // Shown again after the durability grew: the tooltip follows.
    object.SetActive(false);
    grusk.ArmorDurability = 0.5f;
    object.SetActive(true);
    EXPECT_EQ(label.text, "50%");
    EXPECT_NE(tip.fixedText.find(" 50% "), std::string::npos) << tip.fixedText;
}

}  // namespace
}  // namespace grusk::testing
