// The pad's cursor over the HUD's slots: where each push goes, as a table, and the pad on
// the game scene reaching a skill's tooltip and using it.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "scene/HudSlotCursor.h"
#include "scene/SkillTexts.h"
#include "shell/menus/ToolTipManager.h"

namespace grusk::test {
namespace {

using C = HudSlotCursor;
using P = HudSlotCursor::Push;

TEST(HudSlotCursor, EachPushGoesToTheSlotBesideOrBackToTheBoard) {
    const struct {
        int from;
        P push;
        int to;
    } rows[] = {
        // The skills two by two; down off the bottom row is the board again.
        {C::SkillBottomLeft, P::Up, C::SkillTopLeft},
        {C::SkillTopLeft, P::Right, C::SkillTopRight},
        {C::SkillTopRight, P::Down, C::SkillBottomRight},
        {C::SkillBottomRight, P::Left, C::SkillBottomLeft},
        {C::SkillBottomLeft, P::Down, C::kBoard},
        {C::SkillBottomRight, P::Down, C::kBoard},
        // Up from the skills to the equipment's grid, and down again.
        {C::SkillTopLeft, P::Up, C::Shoes},
        {C::SkillTopRight, P::Up, C::Explosive},
        {C::Explosive, P::Down, C::SkillTopRight},
        {C::Helmet, P::Down, C::SkillTopLeft},
        // The equipment three by two with the consumables as its fourth column.
        {C::Weapon, P::Right, C::Armor},
        {C::Shield, P::Right, C::Potion},
        {C::Potion, P::Left, C::Shield},
        {C::Pet, P::Right, C::Explosive},
        {C::Potion, P::Down, C::Explosive},
        {C::Shoes, P::Up, C::Armor},
        // The edges hold.
        {C::Weapon, P::Up, C::Weapon},
        {C::Weapon, P::Left, C::Weapon},
        {C::Potion, P::Right, C::Potion},
        {C::SkillTopRight, P::Right, C::SkillTopRight},
    };
    for (const auto& r : rows)
        EXPECT_EQ(C::Next(r.from, r.push), r.to) << r.from << " " << static_cast<int>(r.push);
    EXPECT_EQ(C::Next(C::kSlotCount, P::Up), C::kBoard);
    EXPECT_EQ(C::EntryFromBoard(0, 6), C::SkillBottomRight);
    EXPECT_EQ(C::EntryFromBoard(5, 6), C::Explosive);
}

// On the game scene: up off the board's top row the pad walks onto the skills, the slot
// under it shows its tooltip, A uses the ready skill there and B gives the pad back without
// opening the pause panel.
class PadOnTheHud : public GameScene {
  protected:
    void Key(const char* name) {
        input.InjectKey(name, true);
        world.Step(0);
        input.InjectKey(name, false);
        world.Step(0);
    }
    HudSlotCursor* cursor() { return world.FindObjectOfType<HudSlotCursor>(); }
};

TEST_F(PadOnTheHud, ReachesASkillsTooltipAndUsesTheSkillWithA) {
    Monster& grusk = *sm->monster;
    auto* skill = static_cast<Skill::ActiveSkill*>(grusk.FindSkill(Skill::SkillType::ArmorBoost));
    ASSERT_NE(skill, nullptr);
    skill->IncreaseLevel();
    grusk.UpdateCachedSkills();
    int index = -1;
    for (int i = 0; i < Monster::kActiveSlots; ++i)
        if (grusk.GetNthActiveSkill(i) == skill) index = i;
    ASSERT_EQ(index, 0) << "the first skill learned takes the top left slot";
    Frames(2);

    Key("right");  // the pad takes the board cursor, top left
    ASSERT_NE(sm->input->GetFocus(), nullptr);
    Key("up");  // off the top row, onto the bottom right skill slot
    HudSlotCursor* c = cursor();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->HasPad());
    EXPECT_EQ(c->current(), HudSlotCursor::SkillBottomRight);
    EXPECT_EQ(sm->input->GetFocus(), nullptr) << "the board cursor rests";
    Key("up");
    Key("left");
    ASSERT_EQ(c->current(), HudSlotCursor::SkillTopLeft);

    auto* tips = world.FindWithTag("TOOLTIP")->GetComponent<ToolTipManager>();
    ASSERT_TRUE(tips->isShowing());
    const std::string shown = tips->ToolTipText.get()->text;
    EXPECT_NE(shown.find(SkillTexts::Name(*skill)), std::string::npos) << shown;

    ASSERT_EQ(skill->cooldownRemaining, 0);
    input.InjectKey("left ctrl", true);  // A
    world.Step(0);
    input.InjectKey("left ctrl", false);
    world.Step(0);
    EXPECT_GT(skill->cooldownRemaining, 0) << "the skill was used";
    EXPECT_TRUE(sm->selectedPieces.empty()) << "A went to the slot, not to the board";

    // The pad's B, which is also its cancel: it hands the pad back and opens no pause.
    input.InjectJoystickAdded(3, "Pad");
    input.InjectControllerButton(3, SDL_CONTROLLER_BUTTON_B, true);
    world.Step(0);
    input.InjectControllerButton(3, SDL_CONTROLLER_BUTTON_B, false);
    world.Step(0);
    EXPECT_FALSE(c->HasPad());
    EXPECT_FALSE(tips->isShowing());
    EXPECT_NE(sm->input->GetFocus(), nullptr) << "the board cursor has the pad again";
    ASSERT_NE(sm->pausePanel.get(), nullptr);
    EXPECT_FALSE(sm->pausePanel.get()->activeSelf());
}

}  // namespace
}  // namespace grusk::test
