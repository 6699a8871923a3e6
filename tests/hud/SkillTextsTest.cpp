// What a skill tells the player at a level: the numbers of its description and of its next
// level follow its formula, the wands add the share of the spell damage as " (+x)", the
// axes name their damage, the bomb its damage to a boss, and a learned skill's next level
// only shortens its cooldown. While a skill waits for its target, the scene shows its hint.
#include "GameSceneFixture.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "scene/SkillTexts.h"
#include "shell/i18n/i18n.h"

namespace grusk::test {
namespace {

using Skill::SkillType;

// Compares the texts of skills with texts built from the same localized entries, so a case pins
// the number and the choice of entry, not the wording. The table test works on skills made on the
// spot, with level and sceneValues set by hand. The next test lets the running scene fill the
// sceneValues of a skill the Grusk owns, which shows that such numbers really arrive there. The
// last one begins and ends a target selection and watches the hint object.
class SkillTextsTest : public GameScene {
  protected:
    // An empty value still goes through Replace when the form for n holds %1, so that the marker
    // does not stay in the text: the lightning text for 15 takes " (+4)" in a scene and nothing in
    // a menu.
    static std::string Plural(const char* field, int n, const std::string& value = {}) {
        std::string text = i18n::GetPlurals(field).Get(n, "G");
        return value.empty() && text.find("%1") == std::string::npos ? text
                                                                     : i18n::Replace(text, value);
    }
    // Unlike in Plural, an empty value returns the entry untouched, even if it holds a marker.
    static std::string Text(const char* field, const std::string& value = {}) {
        std::string text = i18n::GetByProperty(field);
        return value.empty() ? text : i18n::Replace(text, value);
    }
    // The line break is part of the expected text: the cooldown note stands on its own line under
    // the description.
    static std::string Cooldown() { return "\n" + i18n::GetByProperty("skill_reduce_cooldown"); }
};

TEST_F(SkillTextsTest, EveryNumberFollowsTheFormulaAtTheLevel) {
    // The English texts are loaded: a number changes what they say.
    ASSERT_NE(Plural("skill_armor_boost_description", 6),
              Plural("skill_armor_boost_description", 7));
    ASSERT_NE(Text("skill_throwing_axe_default_description"), "");
    // In order: whether a scene is running, the spell damage in percent, the damage of an axe, the
    // bomb's damage to a boss. The spell share is cut to a whole number: 30 percent of 15 is 4.5
    // and shows as +4, of 45 is 13.5 and shows as +13. At 0 percent, as in plainScene, nothing is
    // added.
    const Skill::SceneTextValues scene{true, 30, 9, 50}, menu{}, plainScene{true, 0, 9, 50};
    // At level 0 some kinds already show the amount of level 1: Gambler reads 5 and next 5, then 5
    // and 10 at level 1, then 10 and 15. Others have a number of their own for level 0, such as
    // the armour boost with 6 and next 7.
    struct Case {
        SkillType type;
        int level;
        Skill::SceneTextValues values;
        std::string description, next;
    } cases[] = {
        {SkillType::ArmorBoost, 0, menu, Plural("skill_armor_boost_description", 6),
         Plural("skill_armor_boost_description", 7)},
        {SkillType::ArmorBoost, 1, menu, Plural("skill_armor_boost_description", 7),
         Plural("skill_armor_boost_description", 9)},
        {SkillType::ArmorBoost, 5, menu, Plural("skill_armor_boost_description", 21),
         Plural("skill_armor_boost_description", 27)},
        {SkillType::PotionOfStrength, 0, menu, Text("skill_elixir_of_strength_description", "5"),
         Text("skill_elixir_of_strength_description", "7")},
        {SkillType::PotionOfStrength, 5, menu, Text("skill_elixir_of_strength_description", "15"),
         Text("skill_elixir_of_strength_description", "17")},
        // The base amount in the text, the spell share apart and only inside a game scene.
        {SkillType::WandOfLightning, 2, scene,
         Plural("skill_wand_of_lightning_description", 15, " (+4)"),
         Plural("skill_wand_of_lightning_description", 20, " (+6)")},
        {SkillType::WandOfLightning, 2, menu, Plural("skill_wand_of_lightning_description", 15),
         Plural("skill_wand_of_lightning_description", 20)},
        {SkillType::WandOfLightning, 1, plainScene,
         Plural("skill_wand_of_lightning_description", 10),
         Plural("skill_wand_of_lightning_description", 15)},
        {SkillType::WandOfHealing, 0, scene,
         Plural("skill_wand_of_healing_description", 5, " (+1)"),
         Plural("skill_wand_of_healing_description", 7, " (+2)")},
        {SkillType::WandOfMagicMissile, 5, scene,
         Plural("skill_wand_of_magic_missile_description", 40, " (+12)"),
         Plural("skill_wand_of_magic_missile_description", 45, " (+13)")},
        {SkillType::ThrowingAxes, 0, scene, Text("skill_throwing_axe_default_description"),
         Plural("skill_throwing_axe_description", 1, "9")},
        {SkillType::ThrowingAxes, 2, scene, Plural("skill_throwing_axe_description", 2, "9"),
         Plural("skill_throwing_axe_description", 3, "9")},
        {SkillType::ThrowingAxes, 2, menu, Text("skill_throwing_axe_default_description"),
         Text("skill_throwing_axe_default_description")},
        {SkillType::VolleyOfArrows, 0, menu, Text("skill_volley_of_arrows_default_description"),
         Plural("skill_volley_of_arrows_description", 1, "72")},
        {SkillType::VolleyOfArrows, 7, menu, Plural("skill_volley_of_arrows_description", 7, "72"),
         Plural("skill_volley_of_arrows_description", 8, "72")},
        // Fixed texts: the next level of a learned skill only shortens its cooldown.
        {SkillType::Alchemy, 0, menu, Text("skill_alchemy_description", "50"),
         Text("skill_alchemy_description", "50")},
        {SkillType::Alchemy, 1, menu, Text("skill_alchemy_description", "50"),
         Text("skill_alchemy_description", "50") + Cooldown()},
        {SkillType::Bomb, 1, scene, Text("skill_bomb_description"),
         Plural("skill_bomb_description_details", 50) + Cooldown()},
        {SkillType::Banish, 1, menu, Text("skill_banish_description"),
         Text("skill_banish_description")},
        {SkillType::Flight, 0, menu,
         Text("skill_flight_description") + "\n" + Text("skill_description_once_per_wave"),
         Text("skill_flight_description") + "\n" + Text("skill_description_once_per_wave")},
        // Passive skills whose numbers follow the level.
        {SkillType::Gambler, 0, menu, Plural("skill_passive_gambler_description", 5),
         Plural("skill_passive_gambler_description", 5)},
        {SkillType::Gambler, 1, menu, Plural("skill_passive_gambler_description", 5),
         Plural("skill_passive_gambler_description", 10)},
        {SkillType::Gambler, 2, menu, Plural("skill_passive_gambler_description", 10),
         Plural("skill_passive_gambler_description", 15)},
        {SkillType::PoisonedWeapon, 0, menu, Plural("skill_passive_poisoned_weapon_description", 1),
         Plural("skill_passive_poisoned_weapon_description", 1)},
        {SkillType::PoisonedWeapon, 1, menu, Plural("skill_passive_poisoned_weapon_description", 1),
         Plural("skill_passive_poisoned_weapon_description", 2)},
        {SkillType::Carnivore, 0, menu, Plural("skill_passive_carnivore_description", 0),
         Plural("skill_passive_carnivore_description", 4)},
        {SkillType::MartialArts, 0, menu, Text("skill_martial_arts_description", "0.5"),
         Text("skill_martial_arts_description", "0.5")},
        {SkillType::MartialArts, 2, menu, Text("skill_martial_arts_description", "1.0"),
         Text("skill_martial_arts_description", "1.5")},
        {SkillType::Wisdom, 3, menu, Plural("skill_passive_wisdom_description", 10),
         Plural("skill_passive_wisdom_description", 10)},
    };
    for (const Case& c : cases) {
        // A new skill for each row, so no level or value carries over from the row before.
        auto skill = Skill::GetSkill(c.type);
        skill->level = c.level;
        skill->sceneValues = c.values;
        SCOPED_TRACE(std::string(skill->ClassName()) + " at level " + std::to_string(c.level));
        EXPECT_EQ(SkillTexts::Description(*skill), c.description);
        // NextLevel looks one level ahead while the level stays as it is: the armour boost at
        // level 1 describes 7 above and 9 here.
        EXPECT_EQ(SkillTexts::NextLevel(*skill), c.next);
    }
    // The armour boost at every level up to 7.
    const int boost[] = {6, 7, 9, 12, 16, 21, 27, 33};
    // The index into boost is the level. The steps are 1, 2, 3, 4, 5, 6 and again 6, so the last
    // value is 33; a step that kept growing would give 34.
    auto armor = Skill::GetSkill(SkillType::ArmorBoost);
    for (int level = 0; level < 8; ++level) {
        armor->level = level;
        EXPECT_EQ(SkillTexts::Description(*armor),
                  Plural("skill_armor_boost_description", boost[level]))
            << level;
    }
}

TEST_F(SkillTextsTest, TheSceneHandsTheGruskItsNumbersAndTheBombTellsItsDamageInItsSlot) {
    ASSERT_TRUE(sm && sm->monster);
    Monster& grusk = *sm->monster;
    // This is the skill the Grusk owns, not a new one as in the table, so the scene reaches it
    // when it hands out the numbers.
    auto* bomb = static_cast<Skill::ActiveSkill*>(grusk.FindSkill(SkillType::Bomb));
    ASSERT_TRUE(bomb);
    bomb->IncreaseLevel();
    // The scene writes its numbers into the skill while a frame runs, so they are read only after
    // one.
    Frames(1);
    EXPECT_TRUE(bomb->sceneValues.inScene);
    // A weapon tile damage of 5 gives 50 here and, with a base damage of 4, 9 for the axes below:
    // the same numbers the table uses.
    EXPECT_EQ(bomb->sceneValues.bombDamageToBoss, 10 * grusk.GetWeaponTileDamage());
    EXPECT_EQ(bomb->sceneValues.axeDamage, grusk.Damage_BASE + grusk.GetWeaponTileDamage());
    // Only the part before the first line break is compared, since Info may go on after it;
    // without a break, substr keeps the whole text. Description gives a level 1 bomb the plain
    // text, while this one carries the number.
    const std::string info = SkillTexts::Info(*bomb, 1, 0);
    EXPECT_EQ(info.substr(0, info.find('\n')),
              Plural("skill_bomb_description_details", bomb->sceneValues.bombDamageToBoss));
}

TEST_F(SkillTextsTest, TheHintShowsExactlyWhileATargetIsToBePicked) {
    eng::GameObject* hint = sm->SelectTargetHint.get();
    ASSERT_NE(hint, nullptr);
    // The hint has to be hidden beforehand, or finding it active later would prove nothing.
    EXPECT_FALSE(hint->activeSelf());
    sm->BeginTargetSelection(TileType::Sword, true);
    Frames(1);
    EXPECT_TRUE(hint->activeSelf());
    // No tile is picked here: ending the selection is enough to hide the hint by the next frame.
    sm->EndTargetSelection();
    Frames(1);
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace grusk::test
