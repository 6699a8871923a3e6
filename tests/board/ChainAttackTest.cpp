// The chain's attack on its enemies: who a tank protects, impaled pairs, the shield wall,
// stuns, the Fez of a boss, the drop chances, the necromancer's undead, and the wave that a
// boss's death ends exactly once.
#include <algorithm>
#include <variant>

#include "BoardFixture.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEffect.h"
#include "engine/core/Routine.h"
#include "progression/CaveUpgrades.h"
#include "turn/ChainAttack.h"
#include "turn/TurnContext.h"
#include "turn/TurnFlow.h"

namespace grusk::test {
namespace {

class ChainAttackTest : public BoardFixture {
  protected:
    ChainAttackTest() {
        grusk_->ArmorBonusChance = grusk_->PotionBonusChance = grusk_->GoldBonusChance = -1;
        sm->events.Add(seen);
        // Enemies along the bottom row and up the first column; the rest keeps a chain of
        // three possible, so no tile is replaced behind the test's back.
        Lay({"PPPPPP", "HSHSHS", "PGPGPG", "ESHSHS", "EGPGPG", "EEEHPE"});
    }

    /// A board whose enemies are all plain (no tank or necromancer the test did not ask for).
    void Lay(const std::vector<std::string>& rows) {
        Layout(rows);
        for (Enemy* e : sm->GetAllEnemies()) Foe(e->Row, e->Column);
    }
    ~ChainAttackTest() override { sm->events.Remove(seen); }

    /// The enemy in a cell, made plain: awake, unarmoured, without skills or effects.
    Enemy& Foe(int row, int column, int health = 100) {
        auto* e = dynamic_cast<Enemy*>(At(row, column));
        EXPECT_NE(e, nullptr) << row << "," << column;
        e->SetTypeTo(EnemyType::Peasant, 1, 1, false, false, false);
        e->Health = e->MaxHealth = e->HealthMaxForWakeup = health;
        e->Armor = 0;
        e->skills.clear();
        e->immunities.clear();
        e->statusEffects.clear();
        e->HasBeenAwaken = true;
        return *e;
    }

    /// The attack of a chain of enemies with `damage` each and the given values (no critical
    /// hits unless asked); the enemies' health lost, in chain order.
    std::vector<int> Attack(const std::vector<std::pair<int, int>>& cells, int damage,
                            AttackValues values) {
        r = TurnResolution{};
        r.totalMatches = Chain(cells);
        for (Shape* s : r.totalMatches) r.chainEnemies.push_back(static_cast<Enemy*>(s));
        r.damage.Damage = damage;
        r.attack.values = values;
        if (values.impalingBonus >= 1)
            for (Enemy* e : r.chainEnemies) CheckImpaling(r.totalMatches, r.attack.impaled, *e);
        std::vector<int> lost;
        TurnContext turn = sm->turnContext();
        for (Enemy* e : r.chainEnemies) {
            const int before = e->Health;
            AttackChainEnemy(turn, r, *e);
            lost.push_back(before - e->Health);
        }
        return lost;
    }

    bool Earned(std::string_view code) const {
        return std::any_of(seen.events().begin(), seen.events().end(), [&](const GameEvent& e) {
            const auto* a = std::get_if<ev::AchievementEarned>(&e);
            return a && a->code == code;
        });
    }

    static int Stuns(const Enemy& e) {
        return static_cast<int>(std::count_if(
            e.statusEffects.begin(), e.statusEffects.end(),
            [](const auto& fx) { return dynamic_cast<EnemyEffect::Stunned*>(fx.get()); }));
    }

    /// A boss of that kind in the cell, its kind unlocked or not.
    Enemy& Boss(int row, int column, EnemyType kind, int health) {
        Enemy& e = Foe(row, column, health);
        e.SetTypeTo(kind, 1, 1, true, false, false);
        e.Health = e.MaxHealth = e.HealthMaxForWakeup = health;
        e.Armor = 0;
        e.skills.clear();
        e.HasBeenAwaken = true;
        return e;
    }

    void Resolve(const std::vector<std::pair<int, int>>& cells) {
        sm->SetState(GameState::Animating);
        eng::RunInline(PlayTurn(*sm, Chain(cells), presenter));
    }

    CollectingSink seen;
    TurnResolution r;
    InstantPresenter presenter;
};

const std::vector<std::pair<int, int>> kThreeInARow = {{0, 0}, {0, 1}, {0, 2}};

TEST_F(ChainAttackTest, ATankTakesTheBlowsOfTheWholeChainAndShieldsTheRest) {
    struct Case {
        const char* name;
        int tankAt;  // column in the bottom row; -1 none
        std::vector<int> lost;
        bool hit;
    } cases[] = {
        {"no tank: each takes the chain's damage", -1, {4, 4, 4}, true},
        {"a tank in the chain takes three blows", 1, {0, 12, 0}, true},
        {"a tank elsewhere shields them all", 5, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        for (int col : {0, 1, 2, 5}) Foe(0, col);
        if (c.tankAt >= 0) Foe(0, c.tankAt).skills = {SpecialEnemySkills::Tank};
        AttackValues v = ReadAttackValues(sm->turnContext());
        v.criticalChance = 0;
        EXPECT_EQ(Attack(kThreeInARow, 4, v), c.lost) << c.name;
        EXPECT_EQ(r.hitAnEnemy, c.hit) << c.name;
    }
}

TEST_F(ChainAttackTest, EnemiesDrawnOneAfterTheOtherInAColumnAreImpaled) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> chain;
        std::vector<int> lost;
    } cases[] = {
        {"upwards", {{0, 0}, {1, 0}}, {7, 7}},
        {"downwards", {{1, 0}, {0, 0}}, {7, 7}},
        {"side by side", {{0, 0}, {0, 1}}, {4, 4}},
    };
    AttackValues v;
    v.impalingBonus = 3;
    for (const Case& c : cases) {
        Foe(0, 0), Foe(1, 0), Foe(0, 1);
        EXPECT_EQ(Attack(c.chain, 4, v), c.lost) << c.name;
    }
}

TEST_F(ChainAttackTest, AShieldWallTakesOneDamageANeighbourAndKillingThroughItIsAFeat) {
    struct Case {
        int damage, health, lost;
        bool killed;
    } cases[] = {{5, 100, 3, false}, {1, 100, 0, false}, {10, 8, 8, true}};
    for (const Case& c : cases) {
        for (int col : {0, 1, 2}) Foe(0, col).skills = {SpecialEnemySkills::ShieldWall};
        Enemy& middle = Foe(0, 1, c.health);
        middle.skills = {SpecialEnemySkills::ShieldWall};
        seen.Take();
        EXPECT_EQ(Attack({{0, 1}}, c.damage, {}), std::vector<int>{c.lost}) << c.damage;
        EXPECT_EQ(middle.Killed(), c.killed);
        EXPECT_EQ(Earned(Achievements::FOEHAMMER), c.killed) << c.damage;
    }
}

// Only an enemy in the bottom row gets the bottom-row bonus: a chain up the first column
// through rows 0, 1 and 2 gives it to the first enemy alone.
TEST_F(ChainAttackTest, TheBottomRowBonusReachesRowZeroOnly) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> chain;
        int bonus;
        std::vector<int> lost;
    } cases[] = {
        {"up from the bottom", {{0, 0}, {1, 0}, {2, 0}}, 3, {7, 4, 4}},
        {"down to the bottom", {{2, 0}, {1, 0}, {0, 0}}, 3, {4, 4, 7}},
        {"rows 1 and 2 only", {{1, 0}, {2, 0}}, 3, {4, 4}},
        {"no bonus", {{0, 0}, {1, 0}}, 0, {4, 4}},
    };
    for (const Case& c : cases) {
        for (int row : {0, 1, 2}) Foe(row, 0);
        AttackValues v;
        v.bottomRowDamage = c.bonus;
        EXPECT_EQ(Attack(c.chain, 4, v), c.lost) << c.name;
    }
}

// Full spikes strike back by what is left of the armour, never by more than the blow; plain
// spikes and burning skin always by one.
TEST_F(ChainAttackTest, SpikesStrikeBackByTheArmourCappedAtTheBlow) {
    struct Case {
        SpecialEnemySkills skill;
        int blow, armor, struck;
    } cases[] = {
        {SpecialEnemySkills::FullSpikes, 3, 5, 3},       {SpecialEnemySkills::FullSpikes, 5, 5, 5},
        {SpecialEnemySkills::FullSpikes, 6, 5, 5},       {SpecialEnemySkills::FullSpikes, 9, 0, 0},
        {SpecialEnemySkills::FullSpikes, 0, 5, 0},       {SpecialEnemySkills::Spikes, 9, 5, 1},
        {SpecialEnemySkills::BurnsPlayerOnHit, 9, 5, 1},
    };
    for (const Case& c : cases) {
        Enemy& e = Foe(0, 0, 1000);
        e.skills = {c.skill};
        e.Armor = c.armor;
        grusk_->Health_ACT = grusk_->Health_MAX = 500;
        grusk_->Armor_ACT = 0;
        AttackValues v;
        v.armorPiercing = 1000;  // the whole blow lands, whatever the armour
        Attack({{0, 0}}, c.blow, v);
        EXPECT_EQ(500 - grusk_->Health_ACT, c.struck)
            << static_cast<int>(c.skill) << ": blow " << c.blow << ", armour " << c.armor;
    }
}

// A sneak attack reaches an enemy of age 0 or 1 that will not attack; the preview and the
// attack answer alike.
TEST(SneakAttack, ReachesTheYoungThatWillNotAttack) {
    struct Case {
        const char* name;
        EnemyType kind;
        int age;
        bool awake, hurt, stunned;
        bool reached;
    } cases[] = {
        {"asleep at 0", EnemyType::Peasant, 0, false, false, false, true},
        {"asleep at 1", EnemyType::Peasant, 1, false, false, false, true},
        {"asleep at 2 attacks", EnemyType::Peasant, 2, false, false, false, false},
        {"stunned at 2 is too old", EnemyType::Peasant, 2, false, false, true, false},
        {"awake at 0", EnemyType::Peasant, 0, true, false, false, false},
        {"hurt at 0", EnemyType::Peasant, 0, false, true, false, false},
        {"awake but stunned at 1", EnemyType::Peasant, 1, true, false, true, true},
        {"attacks from age 0: at 0", EnemyType::Berserker, 0, false, false, false, true},
        {"attacks from age 0: at 1", EnemyType::Berserker, 1, false, false, false, false},
        {"immune", EnemyType::FireElemental, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        Enemy e;
        e.SetTypeTo(c.kind, 1, 1, false, false, false);
        e.Age = c.age;
        e.HasBeenAwaken = c.awake;
        if (c.hurt) e.Health = e.HealthMaxForWakeup - 1;
        if (c.stunned) e.AddStatusEffect(std::make_unique<EnemyEffect::Stunned>());
        EXPECT_EQ(e.CanBeDamagedBySneakAttack(), c.reached) << c.name;
        EXPECT_EQ(ShapesManager::CanBeDamagedBySneakAttack(e), c.reached) << c.name;
    }
}

TEST_F(ChainAttackTest, AStunChanceOfZeroNeverStunsAndNinetyNineAlwaysDoes) {
    for (int chance : {0, 99}) {
        AttackValues v;
        v.stunChance = chance;
        int stunned = 0;
        for (int i = 0; i < 40; ++i) {
            Enemy& e = Foe(0, 0);
            Attack({{0, 0}}, 1, v);
            stunned += Stuns(e);
        }
        EXPECT_EQ(stunned, chance == 0 ? 0 : 40) << chance;
    }
}

// The pickpocket lifts 10 gold off each enemy that the chain hurts and leaves standing, none
// off the one it kills.
TEST_F(ChainAttackTest, ThePickpocketLiftsGoldOffEachEnemyLeftStanding) {
    int gained[2] = {};
    for (bool learned : {false, true}) {
        grusk_->InitSkillList();
        if (learned) grusk_->IncreaseSkill("Pickpocketing");
        Foe(0, 0);
        Foe(0, 1);
        Foe(0, 2, 5);
        const int gold = grusk_->Gold;
        Attack(kThreeInARow, 10, {});
        gained[learned] = grusk_->Gold - gold;
    }
    EXPECT_EQ(gained[1] - gained[0], 20);
}

TEST_F(ChainAttackTest, ABossOfALockedKindGivesTwoFezAndUnlocksIt) {
    for (bool locked : {true, false}) {
        const EnemyType kind = EnemyType::Soldier;
        if (!locked) unlockables.UnlockType(kind);
        ASSERT_EQ(unlockables.hasUnlocked(kind), !locked);
        Enemy& boss = Boss(0, 1, kind, 1);
        const int fez = gm->GetFez();
        sm->KilledSingleEnemy(boss);
        EXPECT_EQ(gm->GetFez() - fez, locked ? 2 : 1) << (locked ? "locked" : "unlocked");
        EXPECT_TRUE(unlockables.hasUnlocked(kind));
    }
}

TEST_F(ChainAttackTest, ABossDeathEndsItsWaveOnceInAChainOrABoardEffect) {
    for (bool inChain : {true, false}) {
        Lay({"PPPPPP", "HSHSHS", "PGPGPG", "HSHSHS", "PGPGPG", "SSEHPG"});
        Enemy& boss = Boss(0, 2, EnemyType::Soldier, inChain ? 1 : 0);
        const int wave = gm->values.CurrentWave;
        if (inChain) {
            Resolve(kThreeInARow);
        } else {
            // A board effect reports the kill, then the controller's check of the dead meets
            // the same boss on the board.
            sm->KilledSingleEnemy(boss);
            sm->CheckIfEnemiesDiedAndRefillSlots();
        }
        EXPECT_EQ(gm->values.CurrentWave, wave + 1) << (inChain ? "chain" : "board effect");
        EXPECT_NE(At(0, 2), &boss);
    }
}

TEST_F(ChainAttackTest, WithTheCavesMirrorABossDeathStunsTheLivingThatCanBeStunned) {
    unlockables.UnlockType(EnemyType::Soldier);  // loads the unlock state once and for all
    CaveUpgrades::Upgrade* mirror = unlockables.GetUnlockableBlueprint("MIRROR");
    ASSERT_NE(mirror, nullptr);
    for (bool owned : {false, true}) {
        mirror->Unlocked = mirror->Bought = owned;
        Lay({"PPPPPP", "HSHSHS", "PGPGPG", "ESHSHS", "EGPGPG", "EEEHPE"});
        Enemy& boss = Boss(0, 2, EnemyType::Soldier, 0);
        Enemy& immune = Foe(0, 5);
        immune.immunities = {Immunity::Stun};
        sm->KilledSingleEnemy(boss);
        EXPECT_EQ(Stuns(*dynamic_cast<Enemy*>(At(1, 0))), owned ? 1 : 0) << owned;
        EXPECT_EQ(Stuns(immune), 0);
        EXPECT_EQ(Stuns(boss), 0) << "the dead boss is not stunned";
    }
}

TEST(DropChances, TheWaveAndTheVigrunChangeWhatAKilledBossDrops) {
    Enemy boss;
    boss.SetTypeTo(EnemyType::Peasant, 1, 1, true, false, false);
    const float chest = boss.GetChanceOfChest(), tentacle = boss.GetChanceOfTentacle();
    ASSERT_GT(chest, 0);
    ASSERT_GT(tentacle, 0);
    struct Case {
        const char* name;
        float risk;
        bool cursed;
        int wave, earned;
        float chest, tentacle;
    } cases[] = {
        {"plain", 0, false, 3, 1, chest, tentacle},
        {"cursed", 0, true, 3, 1, chest / 2, 0},
        {"waves 1 and 2", 0, false, 2, 1, chest, tentacle / 2},
        {"the first tentacle", 0, false, 3, 0, chest, tentacle * 2},
        {"the first, in wave 1", 0, false, 1, 0, chest, tentacle},
        {"high risk", 0.35f, false, 3, 1, chest, tentacle * 1.2f},
    };
    for (const Case& c : cases) {
        const DropChances d = GetDropChances(boss, c.risk, c.cursed, 0, c.wave, c.earned);
        EXPECT_FLOAT_EQ(d.chest, c.chest) << c.name;
        EXPECT_FLOAT_EQ(d.tentacle, c.tentacle) << c.name;
    }
    // A promised diamond, and the Grusk's extra chance on top of it; a curse halves it.
    boss.SetSpawnDiamond();
    EXPECT_FLOAT_EQ(GetDropChances(boss, 0, false, 50, 3, 1).diamond, 1.5f);
    EXPECT_FLOAT_EQ(GetDropChances(boss, 0, true, 0, 3, 1).diamond, 0.5f);
}

TEST_F(ChainAttackTest, AHumanKilledBesideANecromancerRisesAndKeepsItsDrop) {
    Lay({"PPPPPP", "HSHSHS", "PGPGPG", "HSHSHE", "PGPGPG", "SSEHPG"});
    Foe(2, 5).skills = {SpecialEnemySkills::Necromancer};
    Enemy& human = Foe(0, 2, 1);
    human.SetSpawnChest();
    Resolve(kThreeInARow);
    auto* risen = dynamic_cast<Enemy*>(At(0, 2));
    ASSERT_NE(risen, nullptr);
    EXPECT_NE(risen, &human);
    EXPECT_EQ(risen->TypeOfEnemy, EnemyType::Skeleton);
    EXPECT_TRUE(risen->spawnChest) << "the chest waits for the skeleton's death";
}

}  // namespace
}  // namespace grusk::test
