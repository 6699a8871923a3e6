// The pad's cursor over the HUD's slots: where each push goes, as a table.
#include <gtest/gtest.h>

#include "scene/HudSlotCursor.h"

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

}  // namespace
}  // namespace grusk::test
