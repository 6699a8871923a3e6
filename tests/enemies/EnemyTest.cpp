// The enemy tile's rules: the kinds' stats from the difficulty factor, hits through armour,
// sleep, the effective damage, rewards, the cell text and the status effects' ticks.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "I18nTestBed.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEffect.h"

namespace grusk {
namespace {

using EnemyEffect::EnemyBleeding;
using EnemyEffect::EnemyFrozen;
using EnemyEffect::EnemyPoisoned;
using EnemyEffect::Stunned;

// The second factor stays at 1 and the last two flags stay off, so a test varies just kind,
// difficulty and boss. No board is attached here; a test that listens for reports or needs a
// neighbour sets one itself.
Enemy MakeEnemy(EnemyType kind, float df = 1.0f, bool boss = false) {
    Enemy e;
    e.SetTypeTo(kind, df, 1.0f, boss, false, false);
    return e;
}

// Hears what the enemy tells its board; a naval captain stands next to it when asked.
struct FakeBoard final : EnemyBoard {
    // Flipped by a test between two calls on the same enemy, so the answer changes without
    // rebuilding the board.
    bool captainNextTo = false;
    // One entry per report, holding the health lost. Tests use its size to tell whether a hit got
    // through at all.
    std::vector<int> hurt;
    std::vector<std::string> achievements;
    int bossOneHitKills = 0;
    // Ignores which enemy asks and answers yes for the captain kind alone, so a query about
    // another kind stays false even with the flag set.
    bool HasOrthogonalNeighbourOfKind(const Enemy&, EnemyType kind) const override {
        return captainNextTo && kind == EnemyType::NavalCaptain;
    }
    void Hurt(const Enemy&, int lost, bool) override { hurt.push_back(lost); }
    void BossKilledWithOneHit() override { ++bossOneHitKills; }
    // The view is copied into an owned string, so the list stays valid after the caller's text is
    // gone.
    void AchievementEarned(std::string_view code) override { achievements.emplace_back(code); }
};

// One expected row. The single health value is checked against three fields: current, maximum and
// wake-up health.
struct StatCase {
    EnemyType kind;
    float df;
    bool boss;
    int health, armor, damage;
};

// Pins where the boss factor and the truncation apply. An Amazone at 2.5 has 13 health and its
// boss 8 x 13 = 104, with armour and damage unchanged. The Wolf rows fit 6 plus the factor: 6 + 2
// = 8 for a plain one, 6 + 8 x 2 = 22 for a boss. Moving the cast to int or the multiplication
// breaks one of these rows.
TEST(EnemyKinds, StatsFollowTheDifficultyFactorAndTheBossRule) {
    const StatCase cases[] = {
        {EnemyType::Peasant, 0.0f, false, 4, 0, 1},
        {EnemyType::Peasant, -0.01f, false, 3, 0, 0},  // truncation toward zero
        {EnemyType::Amazone, 2.5f, false, 13, 4, 6},
        {EnemyType::Amazone, 2.5f, true, 104, 4, 6},
        {EnemyType::Hunter, 1.3f, true, 64, 2, 7},  // 8 x int(8.6), not int(8 x 8.6)
        {EnemyType::Sheep, 0.0f, false, 1, 0, 0},
        {EnemyType::FireElemental, 0.0f, false, 4, 0, 4},
        {EnemyType::AsianGeneral, 2.0f, false, 12, 7, 7},
        {EnemyType::AsianGeneral, 2.0f, true, 96, 7, 7},
        {EnemyType::Wolf, 2.0f, true, 22, 2, 4},  // the factor is multiplied, not the health
        {EnemyType::Wolf, 2.0f, false, 8, 2, 4},
        {EnemyType::Skeleton, 2.0f, true, 8, 2, 3},  // no boss factor
        {EnemyType::BigDemon, 1.0f, false, 36, 12, 27},
        {EnemyType::BigDemon, 1.0f, true, 288, 12, 27},
    };
    for (const auto& c : cases) {
        Enemy e = MakeEnemy(c.kind, c.df, c.boss);
        // The rows share one loop, so each failure has to say which kind, factor and boss flag it
        // came from.
        const std::string what = std::to_string(static_cast<int>(c.kind)) + " at " +
                                 std::to_string(c.df) + (c.boss ? " boss" : "");
        EXPECT_EQ(e.Health, c.health) << what;
        EXPECT_EQ(e.Armor, c.armor) << what;
        EXPECT_EQ(e.Damage, c.damage) << what;
        EXPECT_EQ(e.MaxHealth, c.health) << what;
        // A new enemy's wake-up mark equals its health, which makes it count as unhurt and lets it
        // start asleep.
        EXPECT_EQ(e.HealthMaxForWakeup, c.health) << what;
        EXPECT_EQ(e.IsBoss(), c.boss) << what;
    }
}

TEST(EnemyKinds, SkillsImmunitiesAndDropsComeFromTheKind) {
    Enemy monkey = MakeEnemy(EnemyType::Monkey, 1.0f, true);
    // Compares the whole list, order and repeats included: a boss monkey holds the same skill
    // twice, and merging duplicates would fail here.
    EXPECT_EQ(monkey.skills, (std::vector<SpecialEnemySkills>{SpecialEnemySkills::CollectGold,
                                                              SpecialEnemySkills::CollectGold}));
    Enemy bard = MakeEnemy(EnemyType::Bard, 1.0f, true);
    // The boss bard has the waking skill and lacks the buffing one that the ordinary bard carries,
    // so the boss flag changes skills as well as numbers.
    EXPECT_TRUE(bard.HasSkill(SpecialEnemySkills::WakesEnemies));
    EXPECT_FALSE(bard.HasSkill(SpecialEnemySkills::BuffOthers));
    EXPECT_TRUE(MakeEnemy(EnemyType::Bard).HasSkill(SpecialEnemySkills::BuffOthers));
    EXPECT_TRUE(MakeEnemy(EnemyType::FireElemental).IsImmune(Immunity::Ice));
    EXPECT_FALSE(MakeEnemy(EnemyType::FireElemental).CanBeStunned());

    Enemy peasant = MakeEnemy(EnemyType::Peasant);
    EXPECT_FLOAT_EQ(peasant.GetChanceOfChest(), 0.0f);
    EXPECT_FLOAT_EQ(peasant.GetChanceOfTentacle(), 0.0001f);
    // A forced chest overrides the kind's own chance: 0 becomes 1.
    peasant.SetSpawnChest();
    EXPECT_FLOAT_EQ(peasant.GetChanceOfChest(), 1.0f);
    Enemy boss = MakeEnemy(EnemyType::Soldier, 1.0f, true);
    EXPECT_FLOAT_EQ(boss.GetChanceOfChest(), 0.25f);
    EXPECT_FLOAT_EQ(boss.GetChanceOfTentacle(), 0.4f);
    // An enumerator may have no configuration, and a number outside the known kinds is handled the
    // same way. Both give null, so callers must check before using the result.
    EXPECT_EQ(EnemyConfigurations::CreateConfigFor(EnemyType::Warrior), nullptr);
    EXPECT_EQ(EnemyConfigurations::CreateConfigFor(static_cast<EnemyType>(68)), nullptr);
}

// Piercing lowers the armour that counts for this hit, and the rest of the hit comes off health.
// Armour 3 against a hit of 4 lets 1 through, 10 to 9; armour 5 with piercing 1000 lets all 4
// through, 10 to 6. Health is not clamped at zero: 12 against 10 leaves -2.
TEST(EnemyTile, HitsGoThroughTheArmourAndNeverWearItAway) {
    struct Case {
        int armor, piercing, hit, healthLeft;
        bool killed;
    };
    const Case cases[] = {
        {3, 0, 3, 10, false},       // all absorbed
        {3, 0, 4, 9, false},        // one point through
        {5, 1000, 4, 6, false},     // a tick passes any armour
        {5, INT_MAX, 10, 0, true},  // ignores armour
        {0, 0, 12, -2, true},
    };
    for (const auto& c : cases) {
        // A new board for each row, so the number of hurt reports belongs to that row alone.
        auto board = std::make_shared<FakeBoard>();
        Enemy e = MakeEnemy(EnemyType::Peasant);
        e.board = board;
        e.Health = e.MaxHealth = e.HealthMaxForWakeup = 10;
        e.Armor = c.armor;
        // Asked before the hit, because the hit changes the health it depends on. The forecast
        // must agree with the real result and must not alter the enemy, or the health check below
        // would be off.
        EXPECT_EQ(e.WouldBeKilledByDamage(c.hit, c.piercing), c.killed);
        EXPECT_EQ(e.DealDamage(c.hit, c.piercing), c.killed) << c.armor << "/" << c.hit;
        EXPECT_EQ(e.Health, c.healthLeft);
        EXPECT_EQ(e.Armor, c.armor);
        EXPECT_EQ(board->hurt.size(), c.healthLeft == 10 ? 0u : 1u) << "no text for a miss";
    }
    Enemy dead = MakeEnemy(EnemyType::Peasant);
    dead.Health = 0;
    // Hitting an enemy already at zero still answers "killed" but takes nothing: health stays 0
    // instead of falling to -5.
    EXPECT_TRUE(dead.DealDamage(5, 0));
    EXPECT_EQ(dead.Health, 0);
}

TEST(EnemyTile, ABossKilledUnhurtInOneHitAndADarkKnightAtOneHealthAreReported) {
    auto board = std::make_shared<FakeBoard>();
    Enemy boss = MakeEnemy(EnemyType::Soldier, 1.0f, true);
    boss.board = board;
    boss.Armor = 0;
    // Health equal to the wake-up mark is what makes this boss unhurt; with no armour, the hit of
    // 12 kills it at once.
    boss.Health = boss.HealthMaxForWakeup = 10;
    boss.DealDamage(12, 0);
    EXPECT_EQ(board->bossOneHitKills, 1);
    Enemy hurt = MakeEnemy(EnemyType::Soldier, 1.0f, true);
    hurt.board = board;
    hurt.Armor = 0;
    hurt.HealthMaxForWakeup = 10;
    // One point under the mark. The same hit kills this boss too, yet the counter stays at 1
    // because it was already hurt.
    hurt.Health = 9;
    hurt.DealDamage(12, 0);
    EXPECT_EQ(board->bossOneHitKills, 1);

    Enemy knight = MakeEnemy(EnemyType::DarkKnight);
    knight.board = board;
    knight.Armor = 0;
    // 3 - 2 leaves exactly 1 health, which is the condition for the achievement.
    knight.Health = 3;
    knight.DealDamage(2, 0);
    EXPECT_EQ(board->achievements, std::vector<std::string>{"TIS_BUT_A_SCRATCH"});
    knight.Armor = 5;
    knight.DealDamage(3, 0);  // absorbed at 1 health: nothing new
    EXPECT_EQ(board->achievements.size(), 1u);
}

// Age must be strictly above the kind's minimum: a Peasant sleeps at 1 and attacks at 2, while a
// Mimic with minimum -1 attacks at 0. Being hurt or woken replaces the age condition, but a stun
// beats them all, as the last row shows with an old, hurt Peasant.
TEST(EnemyTile, SleepsUntilHurtWokenOrOldEnoughAndAStunHoldsItBack) {
    struct Case {
        EnemyType kind;
        int age;
        bool hurt, woken, stunned, attacks;
    };
    const Case cases[] = {
        {EnemyType::Peasant, 1, false, false, false, false},
        {EnemyType::Peasant, 2, false, false, false, true},
        {EnemyType::Mimic, 0, false, false, false, true},  // minimum attack age -1
        {EnemyType::Barbarian, 0, false, false, false, false},
        {EnemyType::Barbarian, 1, false, false, false, true},
        {EnemyType::Berserker, 1, false, false, false, true},
        {EnemyType::Peasant, 0, true, false, false, true},
        {EnemyType::Peasant, 0, false, true, false, true},
        {EnemyType::Peasant, 5, true, false, true, false},
    };
    for (const auto& c : cases) {
        Enemy e = MakeEnemy(c.kind);
        e.Age = c.age;
        // One point below the mark is enough to count as hurt.
        if (c.hurt) e.Health = e.HealthMaxForWakeup - 1;
        e.HasBeenAwaken = c.woken;
        if (c.stunned) e.AddStatusEffect(std::make_unique<Stunned>());
        EXPECT_EQ(e.WillAttack(), c.attacks) << static_cast<int>(c.kind) << " age " << c.age;
    }
    // Healing back to the wake-up health makes it count as unhurt again.
    Enemy e = MakeEnemy(EnemyType::Peasant);
    e.Health -= 1;
    EXPECT_TRUE(e.WillAttack());
    // One point is lacking and 5 are offered: health stops at the maximum and the call reports
    // that it healed. The second call finds full health and returns false.
    EXPECT_TRUE(e.HealBy(5));
    EXPECT_FALSE(e.WillAttack());
    EXPECT_FALSE(e.HealBy(5));
    EXPECT_EQ(e.Health, e.MaxHealth);
}

// With the same charge, base damage 3 becomes 6 in row 1 and 12 in row 0, so standing in row 0
// doubles it.
TEST(EnemyTile, EffectiveDamageForAssassinsCaptainsAndCharges) {
    Enemy assassin = MakeEnemy(EnemyType::Assassin);
    assassin.Damage = 3;
    assassin.ChargeLevel = 1;
    assassin.Row = 0;
    EXPECT_EQ(assassin.GetEffectiveDamage(), 12);
    assassin.Row = 1;
    EXPECT_EQ(assassin.GetEffectiveDamage(), 6);

    auto board = std::make_shared<FakeBoard>();
    Enemy sailor = MakeEnemy(EnemyType::Sailor);
    sailor.Damage = 5;
    sailor.board = board;
    EXPECT_EQ(sailor.GetEffectiveDamage(), 5);
    board->captainNextTo = true;
    EXPECT_EQ(sailor.GetEffectiveDamage(), 6);  // 6.25 truncated
    Enemy peasant = MakeEnemy(EnemyType::Peasant);
    peasant.Damage = 5;
    // Same board, with the captain still reported as adjacent, so the skill is the sole difference
    // from the sailor.
    peasant.board = board;
    EXPECT_EQ(peasant.GetEffectiveDamage(), 5) << "only with the skill";

    EXPECT_TRUE(peasant.Cripple(3));
    EXPECT_EQ(peasant.Damage, 2);
    // Raised to 4 so that the next cripple lands exactly on 1. At 1 the call returns false and
    // changes nothing, so damage does not drop to zero this way.
    peasant.Damage = 4;
    peasant.Cripple(3);
    EXPECT_EQ(peasant.Damage, 1);
    EXPECT_FALSE(peasant.Cripple(3));
    EXPECT_EQ(peasant.Damage, 1);
}

TEST(EnemyTile, ExperienceWithAndWithoutHighRisk) {
    Enemy peasant = MakeEnemy(EnemyType::Peasant), soldier = MakeEnemy(EnemyType::Soldier);
    EXPECT_EQ(peasant.GetXPGain(), 10);
    EXPECT_EQ(soldier.GetXPGain(), 20);
    // Two kinds are needed to pin the bonus: a plain 30% would also turn 10 into 13, but would
    // give 26 for the soldier, not 27.
    peasant.highRisk = soldier.highRisk = true;
    EXPECT_EQ(peasant.GetXPGain(), 13);
    EXPECT_EQ(soldier.GetXPGain(), 27);
}

// Writes, reads and writes again. Comparing the two texts covers every saved field at once; the
// separate checks cover what the text comparison might not show, such as immunities, which come
// from the kind.
TEST(EnemyCell, ABossAFrozenEnemyAndABigEnemyComeBackAsTheyWere) {
    Enemy boss = MakeEnemy(EnemyType::Knight, 2.0f, true);
    boss.highRisk = true;
    boss.Health -= 3;
    boss.Age = 4;
    Enemy frozen = MakeEnemy(EnemyType::Soldier);
    frozen.IsFrozen = true;
    frozen.AddStatusEffect(std::make_unique<EnemyFrozen>());
    frozen.AddStatusEffect(std::make_unique<EnemyPoisoned>(2));
    // Aged by hand so that the save has to carry an effect's progress as well as its type and
    // strength.
    frozen.statusEffects.back()->age = 2;
    Enemy big = MakeEnemy(EnemyType::BigDemon, 1.5f);
    big.Width = big.Height = 2;
    big.Fixed = true;
    big.HasBeenAwaken = true;
    for (Enemy* e : {&boss, &frozen, &big}) {
        const std::string text = e->ToSaveString();
        Enemy back;
        ASSERT_TRUE(back.FromSaveString(text)) << text;
        EXPECT_EQ(back.ToSaveString(), text);
        EXPECT_EQ(back.IsBoss(), e->IsBoss());
        EXPECT_EQ(back.immunities, e->immunities) << "rebuilt by the kind";
        ASSERT_EQ(back.statusEffects.size(), e->statusEffects.size());
    }
    // A cell has four parts split by '#': the record, two that are empty here, and the flags. The
    // flags are three fixed places, and an unset one is written as four dashes.
    EXPECT_NE(boss.ToSaveString().find("###BOSS,RISK,----"), std::string::npos);
    // The restored poison has two ticks left.
    Enemy back;
    ASSERT_TRUE(back.FromSaveString(frozen.ToSaveString()));
    EXPECT_FALSE(back.WillAttack());
    const int health = back.Health;
    back.IncreaseAge();
    back.IncreaseAge();
    // Two remaining ticks of 2 take 4 health, and the soldier's armour absorbs none of it.
    EXPECT_EQ(back.Health, health - 4);
    EXPECT_TRUE(back.statusEffects.empty());
    // The ice and the poison both ended, but only the ice leaves a visual behind.
    EXPECT_EQ(back.endedEffectVisuals, std::vector<EnemyEffect::Visual>{EnemyEffect::Visual::Thaw});
}

// Every effect key carries the one qualification the Grusk's skills and effects use, and
// cells written by earlier builds, whose effect keys ended in ", Grusk.Game", still read.
TEST(EnemyCell, EveryEffectRoundTripsUnderTheSharedKeyAndOldKeysStillRead) {
    struct Case {
        std::string_view className;
        // A plain function pointer is enough because the lambdas below capture nothing. Each call
        // makes a new effect whose ownership passes to the enemy.
        std::unique_ptr<EnemyEffect::EnemyEffect> (*make)();
    };
    const Case cases[] = {
        {"EnemyEffect.EnemyBleeding",
         []() -> std::unique_ptr<EnemyEffect::EnemyEffect> {
             return std::make_unique<EnemyBleeding>();
         }},
        {"EnemyEffect.Stunned",
         []() -> std::unique_ptr<EnemyEffect::EnemyEffect> { return std::make_unique<Stunned>(); }},
        {"EnemyEffect.EnemyPoisoned",
         []() -> std::unique_ptr<EnemyEffect::EnemyEffect> {
             return std::make_unique<EnemyPoisoned>(3);
         }},
        {"EnemyEffect.EnemyFrozen",
         []() -> std::unique_ptr<EnemyEffect::EnemyEffect> {
             return std::make_unique<EnemyFrozen>();
         }},
    };
    Enemy e = MakeEnemy(EnemyType::Soldier);
    // Added in table order; the index-by-index comparison at the end relies on that order
    // surviving the save.
    for (const Case& c : cases) e.AddStatusEffect(c.make());
    const std::string text = e.ToSaveString();
    for (const Case& c : cases) {
        // The '*' ends the key and starts the effect's data. Searching with it included proves
        // that the key stops right after the qualification.
        const std::string key = std::string(c.className) + ", GruskVigrun*";
        EXPECT_NE(text.find(key), std::string::npos) << key << " in " << text;
    }
    // The first pass reads the text as just written, the second the same text with each key turned
    // into the older form. Both must yield the same effects and be saved under the current key.
    for (const std::string& saved :
         {text, [&] {
              std::string old = text;
              // Replaces one key per turn until none is left. The new text does not contain the
              // searched one, so the loop ends; 14 is the length of the searched text and must
              // change with it.
              for (size_t at; (at = old.find(", GruskVigrun*")) != std::string::npos;)
                  old.replace(at, 14, ", Grusk.Game*");
              return old;
          }()}) {
        Enemy back;
        ASSERT_TRUE(back.FromSaveString(saved)) << saved;
        EXPECT_EQ(back.ToSaveString(), text) << "written anew under the shared key";
        ASSERT_EQ(back.statusEffects.size(), std::size(cases));
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(back.statusEffects[i]->TypeKey(), e.statusEffects[i]->TypeKey());
    }
}

TEST(EnemyCell, UnreadableCellsLeaveTheEnemyAsItWas) {
    Enemy e = MakeEnemy(EnemyType::Hunter);
    const std::string good = e.ToSaveString();
    // The record alone, up to the first '#', so each bad cell below can pair a good record with
    // one broken part.
    const std::string record = good.substr(0, good.find('#'));
    const std::string cases[] = {
        record + "##----,----,----",                   // a part short
        record + "###----,----,----#",                 // a part too many
        "{nope###----,----,----",                      // no JSON
        record + "##Nothing.Here*{}~#----,----,----",  // an effect no class has
        record + "###BOSS,----",                       // flags cut short
        record + "###----,STRONG,----",                // a flag in the wrong place
        R"({"TypeOfEnemy":4}###----,----,----)",       // Warrior has no kind
        R"({"skills":[99]}###----,----,----)",         // a skill no one has
    };
    for (const auto& text : cases) {
        // Reading must be all or nothing. Several rows have a valid record and fail later, in the
        // effects or the flags, so nothing may be stored in the enemy until every part has been
        // accepted.
        Enemy copy = e;
        EXPECT_FALSE(copy.FromSaveString(text)) << text;
        EXPECT_EQ(copy.ToSaveString(), good) << text;
    }
    // The flags come from their own part: a boss word elsewhere does not make a boss.
    Enemy copy = e;
    ASSERT_TRUE(copy.FromSaveString(record + R"(#{"note":"BOSS"}~#)" + "#----,----,----"));
    EXPECT_FALSE(copy.IsBoss());
}

// The tests that compare description texts run in this bed and call Make() before they ask for
// any.
class EnemyEffects : public testing::I18nTestBed {};

TEST_F(EnemyEffects, BleedingPoisonStunAndIceTickAsTheEnemyAges) {
    Make();
    Enemy weak = MakeEnemy(EnemyType::Peasant);
    weak.Health = 3;
    // More armour than a tick's damage, to show that bleeding goes past it: 3, 2, 1, 0.
    weak.Armor = 5;
    weak.AddStatusEffect(std::make_unique<EnemyBleeding>());
    for (int tick = 1; tick <= 3; ++tick) {
        weak.IncreaseAge();
        EXPECT_EQ(weak.Health, 3 - tick);
    }
    EXPECT_TRUE(weak.Killed());

    Enemy e = MakeEnemy(EnemyType::Peasant);
    e.Health = 10;
    e.AddStatusEffect(std::make_unique<EnemyBleeding>());
    // Bleeding stacks: the two stay separate effects that each take 1, and only the description
    // folds them into one line with a count.
    e.AddStatusEffect(std::make_unique<EnemyBleeding>());
    e.AddStatusEffect(std::make_unique<EnemyPoisoned>(3));
    const std::string bleeding = EnemyBleeding().GetDescription();
    const std::string poisoned = EnemyPoisoned(3).GetDescription();
    EXPECT_EQ(e.GetDescriptionOfEffects(), bleeding + " (x2)\n" + poisoned + "\n");
    e.IncreaseAge();
    EXPECT_EQ(e.Health, 5);  // 1 + 1 + 3
    // The second tick takes 5 - 5 = 0. The two after it must leave health at 0, yet still age the
    // effects so that they end on time.
    for (int i = 0; i < 3; ++i) e.IncreaseAge();
    EXPECT_EQ(e.Health, 0) << "a dead enemy loses nothing more";
    EXPECT_TRUE(e.statusEffects.empty()) << "all three end at the fourth tick";

    // A stun put on during a turn blocks that turn's enemy phase and the next.
    Enemy stunned = MakeEnemy(EnemyType::Peasant);
    // Awake already, so the stun is the one thing that can hold back the attack.
    stunned.HasBeenAwaken = true;
    stunned.AddStatusEffect(std::make_unique<Stunned>());
    EXPECT_FALSE(stunned.WillAttack());
    stunned.IncreaseAge();
    EXPECT_FALSE(stunned.WillAttack());
    stunned.IncreaseAge();
    EXPECT_TRUE(stunned.WillAttack());

    // A cured poison still ticks once, then goes.
    Enemy cured = MakeEnemy(EnemyType::Peasant);
    cured.Health = 20;
    cured.AddStatusEffect(std::make_unique<EnemyPoisoned>(2));
    EXPECT_TRUE(cured.CurePoison());
    // The cured poison disappears from the description at once, although the effect stays in the
    // list until its last tick: 20 - 2 = 18.
    EXPECT_EQ(cured.GetDescriptionOfEffects(), "");
    cured.IncreaseAge();
    EXPECT_EQ(cured.Health, 18);
    EXPECT_TRUE(cured.statusEffects.empty());
    EXPECT_FALSE(cured.CurePoison());
}

TEST_F(EnemyEffects, TheDescriptionNamesKindSkillsEffectsAndImmunities) {
    Make();
    Enemy e = MakeEnemy(EnemyType::FireElemental);
    // This kind is immune to stun, yet the effect is still added: adding does not check immunity,
    // so a caller that cares must ask first.
    e.AddStatusEffect(std::make_unique<Stunned>());
    const std::string text = e.GetDescription(TileNumbers{});
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // check.
    EXPECT_EQ(text.rfind("<i>A living flame", 0), 0u) << text;
    // Fixes the order of the text: the kind's line in italics, one line per skill, a blank line,
    // then the effects.
    EXPECT_NE(text.find("</i>\nBurns you when you hit it.\nSets you on fire.\n\nStunned: cannot "
                        "attack."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nImmune to: Sneak attacks, Bleeding, Stun"), std::string::npos) << text;
    // A skill number without a text gives a visible placeholder instead of an empty line.
    EXPECT_EQ(Enemy::GetDescription(static_cast<SpecialEnemySkills>(45)), "<MISSING DESCRIPTION>");
    EXPECT_EQ(
        Enemy::GetDescription(SpecialEnemySkills::IncreasedDamageBy25PercentIfNextToNavalCaptain),
        "Deals 25% more damage next to a naval captain.");
}

// A reused tile must carry nothing over: an effect, charge, mark or gold bonus left behind would
// show up on the next enemy placed in it.
TEST(EnemyTile, APooledTileForgetsItsEffectsAndMarks) {
    Enemy e = MakeEnemy(EnemyType::Hunter);
    e.AddStatusEffect(std::make_unique<Stunned>());
    e.ChargeLevel = 2;
    e.strong = e.highRisk = e.spawnDiamond = e.HasBeenAwaken = true;
    e.AdditionalGoldGain = 5;
    e.Reset();
    EXPECT_TRUE(e.statusEffects.empty());
    EXPECT_EQ(e.ChargeLevel, 0);
    EXPECT_FALSE(e.strong || e.highRisk || e.spawnDiamond || e.HasBeenAwaken);
    EXPECT_EQ(e.AdditionalGoldGain, 0);
    EXPECT_FLOAT_EQ(e.difficultyFactorUsed, 1.0f);
    Enemy copy = MakeEnemy(EnemyType::Hunter);
    copy.AddStatusEffect(std::make_unique<EnemyBleeding>());
    // Effects are held by unique pointers, so copying an enemy has to clone each one. Ageing the
    // clone's bleeding to 3 must leave the source's at 0.
    Enemy clone = copy;
    clone.statusEffects.front()->age = 3;
    EXPECT_EQ(copy.statusEffects.front()->age, 0) << "a copy has effects of its own";
}

}  // namespace
}  // namespace grusk
