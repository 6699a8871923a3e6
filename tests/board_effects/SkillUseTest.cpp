// The skills a player uses: the amounts of the active skills by level, the passive
// contributions, the raise hooks, and using a slotted skill on a game scene without a window
// (refusals that cost nothing, the cooldown, an aborted pick, mana potions and the save).
#include "../board/BoardFixture.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyConfig.h"
#include "player/Monster.h"
#include "player/SkillAmounts.h"
#include "scene/BoardEffectView.h"
#include "scene/SceneTurnPresenter.h"
#include "turn/effects/BoardChanges.h"

namespace grusk::test {
namespace {

using Skill::SkillType;

TEST(SkillAmounts, EveryActiveFormulaAtLevelZeroOneAndTheTop) {
    // The steps run 1, 2, 3, 4, 5, 6 and then 6 again, so the top value is 33 and not the 34 the
    // pattern would suggest. The loop indexes this array by level, so its bound and the array's
    // length must change together.
    const int boost[] = {6, 7, 9, 12, 16, 21, 27, 33};
    for (int level = 0; level < 8; ++level)
        EXPECT_EQ(Skill::ArmorBoostAmount(level), boost[level]) << "armour boost " << level;
    struct Case {
        const char* name;
        // A plain function pointer, so only functions and lambdas without captures fit. Amounts
        // that take no spell value are wrapped in a lambda that drops it.
        int (*amount)(int level, int spell);
        // A percentage on top of the wand's amount, with the fraction dropped: 15 at 10 % is 16.5
        // and gives 16, and 7 at 50 % is 10.5 and gives 10.
        int spell;
        int atZero, atOne, top, atTop;  // the top: 7 for a cooldown of 10, 5 for one of 8
    } cases[] = {
        {"strength", [](int l, int) { return Skill::PotionOfStrengthBonus(l); }, 0, 5, 7, 5, 15},
        {"bats low", [](int l, int) { return Skill::BatCallDamage(l).first; }, 0, 5, 9, 7, 33},
        {"bats high", [](int l, int) { return Skill::BatCallDamage(l).second; }, 0, 5, 11, 7, 47},
        {"healing", Skill::WandOfHealingAmount, 0, 5, 7, 5, 15},
        {"healing +50%", Skill::WandOfHealingAmount, 50, 7, 10, 5, 22},
        {"lightning", Skill::WandOfLightningDamage, 0, 5, 10, 5, 30},
        {"lightning +50%", Skill::WandOfLightningDamage, 50, 7, 15, 5, 45},
        {"missile", Skill::WandOfMagicMissileDamage, 0, 15, 20, 5, 40},
        {"missile +10%", Skill::WandOfMagicMissileDamage, 10, 16, 22, 5, 44},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.amount(0, c.spell), c.atZero) << c.name;
        EXPECT_EQ(c.amount(1, c.spell), c.atOne) << c.name;
        EXPECT_EQ(c.amount(c.top, c.spell), c.atTop) << c.name;
    }
    EXPECT_EQ(Skill::ThrowingAxeDamage(3, 4), 7);
}

TEST(SkillAmounts, PassiveContributionsAtLevelTwo) {
    using E = Skill::SkillEffect;
    struct Case {
        SkillType type;
        // Reads one field as a float, so that integer, flag and float contributions share a single
        // comparison. The Pickpocketing row adds two fields and expects 0, as that skill must
        // touch neither.
        float (*read)(const E&);
        float expected;
    } cases[] = {
        {SkillType::Gambler, [](const E& e) { return e.ExtraDiamondChance; }, 10},
        {SkillType::GoodShot, [](const E& e) { return e.BetterAim; }, 0.2f},
        {SkillType::Carnivore, [](const E& e) { return float(e.Carnivore); }, 8},
        {SkillType::Wisdom, [](const E& e) { return float(e.XPBonus); }, 20},
        {SkillType::IncreaseHealth, [](const E& e) { return float(e.HealthIncrease); }, 10},
        {SkillType::Scavenger, [](const E& e) { return float(e.Scavenger); }, 2},
        {SkillType::IncreaseBaseDamage, [](const E& e) { return float(e.BaseDamageIncrease); }, 2},
        {SkillType::ArmorDurability, [](const E& e) { return e.ArmorDurabilityIncrease; }, 0.1f},
        {SkillType::ArmorTileEfficiency, [](const E& e) { return e.ArmorTileEfficiencyIncrease; },
         2},
        {SkillType::PotionTileEfficiency, [](const E& e) { return e.PotionTileEfficiencyIncrease; },
         2},
        {SkillType::Regeneration, [](const E& e) { return float(e.Regeneration); }, 2},
        {SkillType::Antidote, [](const E& e) { return e.PoisonResistance; }, 10},
        {SkillType::SneakAttack, [](const E& e) { return float(e.SneakAttackBonus); }, 4},
        {SkillType::Rage, [](const E& e) { return float(e.RageBonus); }, 2},
        {SkillType::PoisonedWeapon, [](const E& e) { return float(e.PoisonDamage); }, 2},
        {SkillType::MartialArts, [](const E& e) { return e.MartialArts; }, 1},
        {SkillType::DeathWalker, [](const E& e) { return float(e.HasDeathWalker); }, 1},
        {SkillType::MasterThief, [](const E& e) { return float(e.CanCollectGoldAfterAttack); }, 1},
        {SkillType::StrongArmor, [](const E& e) { return float(e.IgnoreIncomingArmorPiercing); },
         1},
        {SkillType::Pickpocketing, [](const E& e) { return float(e.Carnivore + e.XPBonus); }, 0},
    };
    for (const Case& c : cases) {
        auto skill = Skill::GetSkill(c.type);
        // Each application gets an effect of its own, since a reused one could carry the first
        // result into the second. At level 0 a skill must leave its field at zero.
        E unlearned;
        skill->ApplyEffect(unlearned);
        EXPECT_FLOAT_EQ(c.read(unlearned), 0) << skill->ClassName() << " at level 0";
        // The level is set directly, so the amounts are read without going through IncreaseLevel
        // and its hooks.
        skill->level = 2;
        E effect;
        skill->ApplyEffect(effect);
        EXPECT_FLOAT_EQ(c.read(effect), c.expected) << skill->ClassName();
    }
}

TEST(SkillHooks, TheFezPickStaysUnlearnedAndRejuvenationHealsAtTheLevelUp) {
    auto fez = Skill::GetSkill(SkillType::GetSomeFez);
    // Raising this skill must not count as learning it: after three raises the level is still 0,
    // while FezPerRaise stays at 5. An ordinary skill such as Wisdom gives 0 there.
    for (int i = 0; i < 3; ++i) fez->IncreaseLevel();
    EXPECT_EQ(fez->level, 0);
    EXPECT_EQ(fez->FezPerRaise(), 5);
    EXPECT_EQ(Skill::GetSkill(SkillType::Wisdom)->FezPerRaise(), 0);

    Monster m;
    m.InitSkillList();
    // Wounded first, so that a full heal can be told from no heal. LevelUp's result says whether
    // Rejuvenation acted, and at level 0 it must not.
    m.Health_ACT = 3;
    EXPECT_FALSE(m.LevelUp()) << "not learned yet";
    m.FindSkill(SkillType::Rejuvenation)->IncreaseLevel();
    // Set again so that the second LevelUp starts from a wounded Grusk, whatever the calls in
    // between did to the health.
    m.Health_ACT = 3;
    EXPECT_TRUE(m.LevelUp());
    EXPECT_EQ(m.Health_ACT, m.Health_MAX);
}

class SkillUse : public BoardFixture {
  protected:
    SkillUse() { sm->gameObject().AddComponent<BoardEffectView>(*sm); }
    /// Learns the kind and slots it; the skill in its slot.
    Skill::ActiveSkill& Learn(SkillType type, int levels = 1) {
        // The cast is unchecked, so the type passed in must be an active skill. A kind missing
        // from the list is added first. The list holds pointers, so the returned reference stays
        // good when a later Learn makes the list grow.
        auto* s = static_cast<Skill::ActiveSkill*>(grusk.FindSkill(type));
        if (!s) {
            grusk.skills.push_back(Skill::GetSkill(type));
            s = static_cast<Skill::ActiveSkill*>(grusk.skills.back().get());
        }
        for (int i = 0; i < levels; ++i) s->IncreaseLevel();
        // Comes after the raises, because the slots that SlotOf searches must reflect the new
        // level.
        grusk.UpdateCachedSkills();
        return *s;
    }
    // Finds the slot by identity, not by type, and gives -1 when the skill sits in none of the
    // active slots.
    int SlotOf(const Skill::ActiveSkill& s) {
        for (int i = 0; i < Monster::kActiveSlots; ++i)
            if (grusk.GetNthActiveSkill(i) == &s) return i;
        return -1;
    }
    // Steps at most 900 frames of a sixtieth, 15 seconds of game time, and stops as soon as the
    // state is None. Running out of frames is not reported here, so a test that depends on it has
    // to check the state itself.
    void Settle() {
        for (int i = 0; i < 900 && sm->GetState() != GameState::None; ++i) world.Step(1.0 / 60);
    }
};

TEST_F(SkillUse, TinkerRepairsThenWaitsForItsCooldown) {
    grusk.InitSkillList();
    Skill::ActiveSkill& tinker = Learn(SkillType::Tinker);
    Layout({"SSHHPP", "SBHHPP", "GGSSHH", "GGSSHH", "PPGGSS", "PPGGSS"});
    const int slot = SlotOf(tinker);
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(sm->UseSkillInSlot(slot));
    // Checked before any frame has passed: the full cooldown is charged at the moment of use, not
    // when the repair is done.
    EXPECT_EQ(tinker.cooldownRemaining, tinker.cooldown);
    // The repair plays out over frames, so the board is read only after the turn has come to rest.
    Settle();
    EXPECT_FALSE(sm->shapes.HasTileOfType(TileType::SwordBroken));
    EXPECT_FALSE(sm->UseSkillInSlot(slot)) << "on cooldown";
}

TEST_F(SkillUse, RefusalsCostNothing) {
    grusk.InitSkillList();
    Skill::ActiveSkill& tinker = Learn(SkillType::Tinker);
    Skill::ActiveSkill& flight = Learn(SkillType::Flight);
    // The broken sword gives Tinker something to repair, so in the first case the busy state is
    // the only reason to refuse.
    Layout({"SSHHPP", "SBHHPP", "GGSSHH", "GGSSHH", "PPGGSE", "PPGGSS"});
    struct Case {
        const char* name;
        Skill::ActiveSkill* skill;
        // Run inside the loop, in table order, on the same scene. Each case therefore starts from
        // the board the one before it left, unless it lays out its own.
        std::function<void()> arrange;
    } cases[] = {
        {"busy board", &tinker, [&] { sm->SetState(GameState::Animating); }},
        {"nothing to repair", &tinker,
         [&] {
             Layout({"SSHHPP", "SSHHPP", "GGSSHH", "GGSSHH", "PPGGSS", "PPGGSS"});
         }},
        {"flight from a boss", &flight,
         [&] {
             Layout({"SSHHPP", "SSHHPP", "GGSSHH", "GGSSHH", "PPGGSE", "PPGGSS"});
             for (Shape* s : sm->shapes.GetAllOfType(TileType::Enemy))
                 static_cast<Enemy*>(s)->Config->SetBoss(true);
         }},
        {"an empty slot", nullptr, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Slots count from 0 and only two skills are learned, so index 3 is empty.
        const int slot = c.skill ? SlotOf(*c.skill) : 3;
        EXPECT_FALSE(sm->UseSkillInSlot(slot));
        if (c.skill) {
            EXPECT_EQ(c.skill->cooldownRemaining, 0);
            // -1 means no wave has been recorded. A refused use must leave neither a cooldown nor
            // a wave behind.
            EXPECT_EQ(c.skill->LastWaveActivated, -1);
        }
        // Without this the Animating state of the first case would carry over and be the reason
        // for every later refusal.
        sm->SetState(GameState::None);
    }
}

TEST_F(SkillUse, EscapeRightClickOrThePadsBCallThePickOffForNothing) {
    grusk.InitSkillList();
    Skill::ActiveSkill& chain = Learn(SkillType::SpawnAChain);
    Layout({"SSHHPP", "SSHHPP", "GGSSHH", "GGSSHH", "PPGGSS", "PPGGSS"});
    // Pointers to members, so one loop body can press a different input flag on each pass.
    bool BoardInput::*cancels[] = {&BoardInput::escapePressed, &BoardInput::secondaryPressed,
                                   &BoardInput::fire2Pressed};
    for (bool BoardInput::*cancel : cancels) {
        // The use is accepted here although nothing is paid yet; it only opens the pick, which the
        // next frame shows as SelectTarget.
        ASSERT_TRUE(sm->UseSkillInSlot(SlotOf(chain)));
        world.Step(1.0 / 60);
        ASSERT_EQ(sm->GetState(), GameState::SelectTarget);
        // The frame is cleared first so that the one flag under test is the only input, and
        // cleared again after a single step so that the press is not held while the board settles.
        input.frame = {};
        input.frame.*cancel = true;
        world.Step(1.0 / 60);
        input.frame = {};
        Settle();
        EXPECT_EQ(sm->GetState(), GameState::None);
        // Being free of charge also matters to the loop: the next pass uses the same skill again
        // and would be refused on cooldown.
        EXPECT_EQ(chain.cooldownRemaining, 0);
        EXPECT_FALSE(sm->shapes.HasTileOfType(TileType::Chain));
    }
}

TEST_F(SkillUse, AManaPotionShortensTheSlottedCooldownsOnceButNotItsOwnMaker) {
    grusk.InitSkillList();
    Skill::ActiveSkill& bomb = Learn(SkillType::Bomb);
    Skill::ActiveSkill& maker = Learn(SkillType::CreateManaPotions);
    bomb.cooldownRemaining = maker.cooldownRemaining = 5;
    // Two mana potions on purpose: one turn off per potion would bring the bomb from 5 to 3, while
    // one turn per collection brings it to 4.
    Layout({"NNHHPP", "SSHHPP", "GGSSHH", "GGSSHH", "PPGGSS", "PPGGSS"});
    SceneEffectBoard board{*sm};
    InstantPresenter presenter;
    // Runs the whole effect to its end within this call, with a presenter that does not wait, so
    // no world step is needed before the checks.
    eng::RunInline(grusk::BoardEffects::CollectAllPotions({sm->turnContext(), &board, &presenter}));
    EXPECT_EQ(bomb.cooldownRemaining, 4) << "two mana potions still take one turn off";
    EXPECT_EQ(maker.cooldownRemaining, 5);
}

TEST(SkillSave, LevelsCooldownsAndTheWaveRecordSurviveTheRunSave) {
    Monster m;
    m.InitSkillList();
    auto* bomb = static_cast<Skill::ActiveSkill*>(m.FindSkill(SkillType::Bomb));
    auto* flight = static_cast<Skill::ActiveSkill*>(m.FindSkill(SkillType::Flight));
    bomb->IncreaseLevel();
    bomb->IncreaseLevel();
    bomb->cooldownRemaining = 4;
    flight->IncreaseLevel();
    flight->LastWaveActivated = 6;
    m.UpdateCachedSkills();
    // No InitSkillList here: the skills, their levels and the slots must all come from the save
    // text.
    Monster back;
    std::string error;
    ASSERT_TRUE(back.ReadSaveString(m.ToSaveString(), error)) << error;
    auto* bomb2 = static_cast<Skill::ActiveSkill*>(back.FindSkill(SkillType::Bomb));
    auto* flight2 = static_cast<Skill::ActiveSkill*>(back.FindSkill(SkillType::Flight));
    ASSERT_TRUE(bomb2 && flight2);
    EXPECT_EQ(bomb2->level, 2);
    // Compared with the original's cooldown instead of a number, so the check holds if the bomb is
    // rebalanced.
    EXPECT_EQ(bomb2->cooldown, bomb->cooldown);
    EXPECT_EQ(bomb2->cooldownRemaining, 4);
    EXPECT_EQ(flight2->LastWaveActivated, 6);
    // Only the two raised skills count, and the count is right without a call to
    // UpdateCachedSkills on the loaded Grusk.
    EXPECT_EQ(back.NumberOfActiveSkills(), 2);
}

}  // namespace
}  // namespace grusk::test
