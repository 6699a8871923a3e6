// The enemies' attack step: parried strikes deal nothing but the skills still fire, the
// Grusk's spikes hurt melee attackers, the damage reaches the Grusk in two lumps, charging
// and the allied dog's distraction.
#include <gtest/gtest.h>

#include "EnemyAttackFixture.h"

namespace grusk::test {
namespace {

// These tests drive one enemy attack step at a time through Attack and compare its return value
// with the Grusk's health, the recorded strikes, the log lines and the reported events. The rows
// of a Layout run from the top of the board down, so the last string is row 0 and its letters E
// mark the enemies that Awake then arms. The recorded strikes and the Grusk belong to the fixture,
// so tests that loop over cases set again what a case depends on before they attack.
class EnemyAttacks : public EnemyAttackFixture {};

// Block and deflect are the bonuses worn for the case: 100 parries every strike it applies to, 0
// none. A null text means that neither floating parry text is expected.
struct ParryCase {
    const char* name;
    EnemyType kind;  // Hunter throws arrows, Peasant fights in melee
    int block, deflect;
    int dealt;
    const char* line;
    const char* text;
};

TEST_F(EnemyAttacks, ParriedStrikesDealNothingButTheSkillsStillFireWithDamageZero) {
    const ParryCase cases[] = {
        {"an arrow blocked", EnemyType::Hunter, 100, 0, 0, "combat_log_ranged_deflected",
         "floating_blocked"},
        {"an arrow not blocked is deflected", EnemyType::Hunter, 0, 100, 0,
         "combat_log_melee_deflected", "floating_deflected"},
        {"a blade is never blocked", EnemyType::Peasant, 100, 0, 6, "combat_log_damage", nullptr},
        {"a blade deflected", EnemyType::Peasant, 0, 100, 0, "combat_log_melee_deflected",
         "floating_deflected"},
    };
    for (const ParryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG"});
        // The enemy hits for 6, so the one case that is not parried takes the Grusk from 100 to
        // 94.
        Enemy& e = Awake(0, 0, c.kind, 6);
        Wear(ItemType::Helmet, LootBonusType::BlockProjectiles, c.block);
        Wear(ItemType::Shoes, LootBonusType::DeflectChance, c.deflect);
        // The strikes must be counted for this case alone, or the size check below would also see
        // those of earlier cases.
        strikes.clear();
        grusk.Health_ACT = 100;

        EXPECT_EQ(Attack(), c.dealt);
        EXPECT_EQ(grusk.Health_ACT, 100 - c.dealt);
        ASSERT_EQ(strikes.size(), 1u) << "the skills fire for every strike";
        EXPECT_EQ(strikes[0].enemy, &e);
        EXPECT_EQ(strikes[0].damage, c.dealt);
        EXPECT_TRUE(Said(c.line));
        // The deflect sound goes with all three parried cases, the blocked arrow included, and is
        // missing when the blade lands.
        EXPECT_EQ(Heard(SoundEffects::DeflectHit), c.dealt == 0);
        // The null check comes first because a string must not be compared with a null pointer.
        // With a null text the flag simply stays false, which is what the blade that lands
        // expects.
        bool shown = false;
        for (const auto& t : Reported<ev::BoardText>())
            shown = shown || (c.text && t.field == c.text);
        EXPECT_EQ(shown, c.text != nullptr);
        EXPECT_EQ(Reported<ev::EnemyStrike>().size(), c.dealt > 0 ? 1u : 0u)
            << "only a strike that lands is shown";
    }
}

// With a damage of 0 there is no parry involved, yet the strike is still recorded once, so skills
// that need no damage get their turn.
TEST_F(EnemyAttacks, AnEnemyWithoutDamageStillFiresItsSkillsSilently) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG"});
    Awake(0, 0, EnemyType::Peasant, 0);
    EXPECT_EQ(Attack(), 0);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0].damage, 0);
    EXPECT_TRUE(Reported<ev::Sound>().empty()) << "no attack sound, no hit";
}

// The attacker hits for 4, and what comes back is the smaller of spikes and blow: spikes of 3
// return 3, spikes of 10 return 4. Without armour on the Grusk, or from a ranged attacker, it is
// 0.
struct SpikeCase {
    const char* name;
    int armor, spikes;
    EnemyType kind;
    int enemyHealth;
    int reflected;  // what the attacker loses
    bool dies;
};

TEST_F(EnemyAttacks, SpikesHurtMeleeAttackersThroughTheirArmourWhileTheGruskWearsArmour) {
    const SpikeCase cases[] = {
        {"spikes smaller than the blow", 5, 3, EnemyType::Peasant, 10, 3, false},
        {"spikes larger than the blow reflect the blow", 5, 10, EnemyType::Peasant, 10, 4, false},
        {"the attacker dies on them", 5, 10, EnemyType::Peasant, 4, 4, true},
        {"no armour, no spikes", 0, 10, EnemyType::Peasant, 10, 0, false},
        {"a ranged attacker stays clear", 5, 10, EnemyType::Hunter, 10, 0, false},
    };
    for (const SpikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG"});
        Enemy& e = Awake(0, 0, c.kind, 4);
        e.Health = c.enemyHealth;
        // An armour of 50 would swallow the 3 or 4 reflected points if it counted, so any loss of
        // health proves that the spikes go past it.
        e.Armor = 50;
        Wear(ItemType::Shield, LootBonusType::Spikes, c.spikes);
        grusk.Armor_ACT = c.armor;

        Attack();
        EXPECT_EQ(Earned(Achievements::HEDGEHOG), c.dies);
        // A health of 4 less the 4 reflected leaves nothing. From here on only the address of the
        // dead attacker is compared and none of its fields are read; the whole board shows that
        // its cell was filled again.
        if (c.dies) {
            EXPECT_NE(At(0, 0), &e) << "the dead attacker left its cell";
            EXPECT_TRUE(BoardIsWhole());
            EXPECT_TRUE(Said("combat_log_spike_damage_dies"));
        } else {
            EXPECT_EQ(At(0, 0), &e);
            EXPECT_EQ(e.Health, c.enemyHealth - c.reflected);
            EXPECT_EQ(Said("combat_log_spike_damage"), c.reflected > 0);
        }
    }
}

TEST_F(EnemyAttacks, TheDamageReachesTheGruskInTwoLumpsPastTheArmourFirst) {
    // A hunter's arrow passes by the armour; the peasant's blade meets it.
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGEG"});
    Awake(0, 0, EnemyType::Hunter, 3);
    Awake(0, 4, EnemyType::Peasant, 4);
    grusk.Armor_ACT = 3;
    grusk.Health_ACT = 50;

    // The return value is the sum of the blows before armour, 3 + 4 = 7, although the health drops
    // by only 4.
    EXPECT_EQ(Attack(), 7);
    // The armour of 3 takes three of the blade's 4 points and none of the arrow's 3, so 46 health
    // remain. Had the armour met the arrow first, the two would have cancelled out.
    EXPECT_EQ(grusk.Health_ACT, 50 - 3 - 1) << "the arrow whole, the blade less the armour";
    EXPECT_TRUE(Said("combat_log_damage_ignore_armor"));
    EXPECT_TRUE(Said("combat_log_damage"));
    // Only the second lump writes the armour's and the health's lines: the health line
    // shows what got through the armour, not the arrow's damage.
    std::vector<int> health;
    for (const auto& l : Reported<ev::LogLine>())
        if (l.field == "combat_log_damage_total") health.push_back(l.number);
    EXPECT_EQ(health, std::vector<int>{1});
    // Each lump reports its own hit, and the one that ignores armour comes first with its full 3.
    ASSERT_EQ(Reported<ev::GruskHit>().size(), 2u);
    EXPECT_EQ(Reported<ev::GruskHit>()[0].health, 3);
}

TEST_F(EnemyAttacks, MoreThanFourArrowsInOneStepMakeAHedgehog) {
    // Both rounds have five strikes; only the share of arrows differs. Four archers and a peasant
    // earn nothing, five archers earn the achievement, so it counts arrows and not attackers.
    for (int archers : {4, 5}) {
        SCOPED_TRACE(archers);
        Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EEEEEG"});
        for (int c = 0; c < archers; ++c) Awake(0, c, EnemyType::Hunter, 1);
        // With four archers the fifth enemy in the row becomes a peasant, which keeps the number
        // of strikes at 5.
        if (archers < 5) Awake(0, 4, EnemyType::Peasant, 1);
        Attack();
        EXPECT_EQ(Reported<ev::EnemyStrike>().size(), 5u);
        EXPECT_EQ(Earned(Achievements::LIKE_A_HEDGEHOG), archers > 4);
    }
}

TEST_F(EnemyAttacks, AKillingArrowNamesItsKindAsTheCauseOfDeath) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG"});
    Awake(0, 0, EnemyType::Hunter, 5);
    grusk.Health_ACT = 5;
    // The armour is twice the arrow's damage, so the Grusk can only die here if the arrow passes
    // it by.
    grusk.Armor_ACT = 10;
    Attack();
    EXPECT_EQ(grusk.Health_ACT, 0);
    EXPECT_EQ(gm->values.causeOfDeath, "Enemy:Hunter");
}

TEST_F(EnemyAttacks, AChargerEitherChargesWithoutItsSkillsOrStrikesForItsChargesAndStartsAgain) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG"});
    Enemy& e = Awake(0, 0, EnemyType::MonsterHunter, 2);
    ASSERT_TRUE(e.HasSkill(SpecialEnemySkills::ChargedAttack));
    int charged = 0, struck = 0;
    for (int phase = 0; phase < 30; ++phase) {
        // The level is read before the attack because a strike sets it back to 0.
        const int level = e.ChargeLevel;
        strikes.clear();
        const int dealt = Attack();
        // Skills fire for every strike, even one that deals nothing, so an empty list means that
        // the enemy charged in this phase.
        if (strikes.empty()) {
            ++charged;
            EXPECT_EQ(e.ChargeLevel, level + 1);
            EXPECT_EQ(dealt, 0);
            EXPECT_TRUE(Said("combat_log_charges_attack"));
        } else {
            ++struck;
            // A strike from level 0 deals 2, one from level 2 deals 2 * 3 = 6.
            EXPECT_EQ(dealt, 2 * (level + 1)) << "each charge adds a blow";
            EXPECT_EQ(e.ChargeLevel, 0);
        }
    }
    // Which way a phase goes is not fixed, so both counts must be above zero; otherwise one of the
    // branches would have checked nothing.
    EXPECT_GT(charged, 0);
    EXPECT_GT(struck, 0);
}

TEST_F(EnemyAttacks, TheAlliedDogDistractsOneAttackerThatIsNoBoss) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGEG"});
    Enemy& boss = Awake(0, 0, EnemyType::Peasant, 3, true);
    Awake(0, 4, EnemyType::Peasant, 5);
    gm->values.wavebonus.allied_dog = true;
    // Both together would deal 8. The 3 that remain are the boss's, so the peasant with its 5 was
    // the one distracted.
    EXPECT_EQ(Attack(), 3);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0].enemy, &boss);
    EXPECT_TRUE(Said("combat_log_distracted_dog"));

    // With the boss alone nobody is distracted.
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG"});
    Awake(0, 0, EnemyType::Peasant, 3, true);
    // The dog is still there, but the only attacker is a boss, so the full 3 arrive.
    EXPECT_EQ(Attack(), 3);
    EXPECT_FALSE(Said("combat_log_distracted_dog"));
}

}  // namespace
}  // namespace grusk::test
