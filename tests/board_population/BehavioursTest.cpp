// The enemies' behaviours on a real board: each family's main path and what it does without
// room, the pass that runs them (who is listed, what a behaviour that takes tiles off the
// board leaves for the rest), and the blast's area.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "PopulationFixture.h"
#include "enemies/behaviours/Fleeing.h"
#include "enemies/behaviours/Growing.h"
#include "enemies/behaviours/SelfDestruct.h"
#include "enemies/behaviours/Shuffling.h"
#include "enemies/behaviours/Summoning.h"
#include "enemies/behaviours/Transforming.h"
#include "player/CombatLog.h"
#include "player/GameEvents.h"
#include "turn/enemyphase/ContextBehaviourBoard.h"

namespace grusk::test {
namespace {

// Runs enemy behaviours on a populated board and checks what they leave in the cells, the enemies'
// counts, the player's values and the combat log. A test lays out a board, turns its enemy cells
// into the wanted kinds with a chosen countdown, then runs the enemy pass or calls one effect
// directly. Layout strings run from the top row, 5, down to row 0, so the last string holds the
// cells addressed as row 0. The helpers look behaviours up by type, so a test can read a count
// after a pass without knowing its place in the list.
class Behaviours : public PopulationFixture {
  protected:
    Behaviours() { sm->combatLog = &log; }

    /// The enemy in the cell set up as `kind`, awake, its first countdown at `countdown`.
    Enemy& Put(int row, int column, EnemyType kind, int countdown = 1, bool boss = false) {
        Enemy* e = EnemyAt(row, column);
        EXPECT_NE(e, nullptr) << row << "," << column;
        // The kind is set before the loop below, because the countdown changed there belongs to
        // the new kind's behaviours.
        e->SetTypeTo(kind, 1.0f, 1.0f, boss, false, false);
        // An enemy that is not awake does not count down, so without this the pass would leave it
        // alone.
        e->HasBeenAwaken = true;
        for (auto& b : e->behaviours)
            if (auto* c = dynamic_cast<CountdownBehaviour*>(b.get())) {
                c->Countdown = countdown;
                // Only the first countdown found is changed; a further one would keep the start
                // value its kind gave it.
                break;
            }
        return *e;
    }
    // Throws when the enemy has no such behaviour, since a reference cannot be empty; the
    // exception then fails the test.
    template <class B>
    B& First(Enemy& e) {
        for (auto& b : e.behaviours)
            if (auto* found = dynamic_cast<B*>(b.get())) return *found;
        throw std::runtime_error("no such behaviour");
    }
    int CountOfKind(EnemyType kind) {
        int n = 0;
        for (Enemy* e : sm->GetAllEnemies()) n += e->TypeOfEnemy == kind;
        return n;
    }
    size_t Lines() const { return log.entries().size(); }

    CombatLog log;
};

TEST_F(Behaviours, ASummonerCallsItsKindNextToItAndTriesAgainWhenBoxedIn) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGEGG", "GGGGGG", "GGGGGG"});
    // A countdown of 1 runs out in the very next pass, so one call is enough to see the summons.
    Enemy& captain = Put(2, 3, EnemyType::NavalCaptain);
    EXPECT_GT(sm->EnemiesUpdateBehaviour(), 0.0f);
    EXPECT_EQ(CountOfKind(EnemyType::Sailor), 1);
    EXPECT_EQ(First<SummonOfType>(captain).Countdown, 4) << "counts down again";
    EXPECT_TRUE(BoardIsWhole());

    // Boxed in by chests: nothing comes and no line is written, but the count restarts.
    Layout({"GGGGGG", "GGCCCG", "GGCECG", "GGCCCG", "GGGGGG", "GGGGGG"});
    Enemy& boxed = Put(3, 3, EnemyType::NavalCaptain);
    // The log carries over from the first board, so lines are compared with this count and not
    // with zero.
    const size_t before = Lines();
    sm->EnemiesUpdateBehaviour();
    EXPECT_EQ(CountOfKind(EnemyType::Sailor), 0);
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(First<SummonOfType>(boxed).Countdown, 4);

    // One of its own kind in the same place writes its line all the same.
    Enemy& watch = Put(3, 3, EnemyType::CityWatch);
    sm->EnemiesUpdateBehaviour();
    // The one counted is the summoner itself: a newcomer would make it two.
    EXPECT_EQ(CountOfKind(EnemyType::CityWatch), 1);
    EXPECT_EQ(Lines(), before + 1);
    EXPECT_EQ(First<SummonSameType>(watch).Countdown, 4);
}

// Unlike the captain, whose count restarts at 4 when it is boxed in, these two stop at 0 after one
// failed try.
TEST_F(Behaviours, ElementalsAndHiresWithoutRoomNeverComeAgain) {
    Layout({"GGGGGG", "GGCCCG", "GGCECG", "GGCCCG", "GGGGGG", "EGGGGG"});
    Enemy& summoner = Put(3, 3, EnemyType::Summoner);
    Enemy& mercenary = Put(0, 0, EnemyType::Mercenary, 1, true);
    // The mercenary boss hires from gold only; its corner holds none.
    sm->shapes(0, 1)->Type = sm->shapes(1, 0)->Type = sm->shapes(1, 1)->Type = TileType::Sword;
    // Zero is what the pass returns when nobody found room to act; a successful summons returns
    // more.
    EXPECT_EQ(sm->EnemiesUpdateBehaviour(), 0.0f);
    EXPECT_EQ(First<SummonElementals>(summoner).Countdown, 0);
    EXPECT_EQ(First<ReplaceAdjacentTileWithEnemy>(mercenary).Countdown, 0);
    // Room arrives later; a stopped count never fires again.
    sm->shapes(0, 1)->Type = TileType::Gold;
    for (int phase = 0; phase < 5; ++phase) sm->EnemiesUpdateBehaviour();
    // The single mercenary is the boss itself, even though cell (0, 1) beside it now holds gold.
    // The summoner stays walled in by its chests throughout.
    EXPECT_EQ(CountOfKind(EnemyType::Mercenary), 1);
    EXPECT_EQ(CountOfKind(EnemyType::FireElemental) + CountOfKind(EnemyType::EarthElemental), 0);
}

TEST_F(Behaviours, AFleeingEnemyAndAThiefWithItsGoldLeaveAndTheBoardRefills) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGE"});
    // The shared handle keeps the noble alive after it has left the board, so its deletion mark
    // can still be read below.
    auto noble = sm->board.Share(&Put(0, 0, EnemyType::OldNoble));
    // With five counts to go the thief cannot leave because its time is up; the gold set on the
    // next line is what sends it off.
    Enemy& thief = Put(0, 5, EnemyType::Thief, 5);
    thief.AdditionalGoldGain = 5;  // its amount, stolen in the attack step
    EXPECT_FLOAT_EQ(sm->EnemiesUpdateBehaviour(), 0.25f);
    world.Step(0);
    EXPECT_EQ(CountOfKind(EnemyType::OldNoble), 0);
    EXPECT_EQ(CountOfKind(EnemyType::Thief), 0);
    EXPECT_TRUE(noble->MarkedForDeletion);
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(Behaviours, AShamanBecomesABeastInItsOwnTileAndItsPassEnds) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGEGGG"});
    // Made a boss so that the change of kind can be seen to keep that rank.
    Enemy& shaman = Put(0, 2, EnemyType::Shaman, 1, true);
    sm->EnemiesUpdateBehaviour();
    EXPECT_EQ(EnemyAt(0, 2), &shaman) << "the cell keeps its one tile";
    const EnemyType now = shaman.TypeOfEnemy;
    EXPECT_TRUE(now == EnemyType::Bear || now == EnemyType::Wolf || now == EnemyType::Monkey);
    EXPECT_EQ(shaman.TypeOfEnemyToUnlock, EnemyType::Shaman);
    EXPECT_TRUE(shaman.IsBoss());
    // The beast's own behaviours did not run in the shaman's pass (a monkey would have
    // swapped at once).
    for (auto& b : shaman.behaviours)
        if (auto* c = dynamic_cast<CountdownBehaviour*>(b.get())) {
            EXPECT_GT(c->Countdown, 0);
        }
    EXPECT_TRUE(BoardIsWhole());
}

// Rows and columns run from 0 to 5, and the last argument picks a vertical move. From column 1, -3
// gives -2, so the swap goes to 1 + 3 = 4. From row 5, +2 gives 7, so it goes to 5 - 2 = 3.
TEST_F(Behaviours, ASwapOffTheBoardGoesTheOtherWayAndATileThatCannotMoveStopsIt) {
    Layout({"EGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GEGGGG"});
    ContextBehaviourBoard host([this] { return sm->turnContext(); });
    Enemy& low = Put(0, 1, EnemyType::Monkey);
    ASSERT_TRUE(host.SwapAtDistance(low, -3, false));
    EXPECT_EQ(EnemyAt(0, 4), &low);
    Enemy& high = Put(5, 0, EnemyType::Monkey);
    ASSERT_TRUE(host.SwapAtDistance(high, 2, true));
    EXPECT_EQ(EnemyAt(3, 0), &high);
    At(3, 2)->CanBeMoved = false;
    // The target, column 0 + 2 = 2, lies on the board but holds the tile fixed above, so the swap
    // reports failure and the enemy keeps its cell.
    EXPECT_FALSE(host.SwapAtDistance(high, 2, false));
    EXPECT_EQ(EnemyAt(3, 0), &high);
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(Behaviours, AcidEatsArmourFirstAndLootWhenThereIsNone) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG"});
    Enemy& lizard = Put(0, 0, EnemyType::LizardGuard);
    // With no armour the acid takes loot as well as health.
    grusk.Armor_ACT = 0;
    grusk.LootValue = 100;
    const int health = grusk.Health_ACT;
    EXPECT_FLOAT_EQ(sm->SpitAcid(lizard, 3), 0.55f);
    EXPECT_EQ(grusk.LootValue, 70);
    EXPECT_EQ(grusk.Health_ACT, health - 3);
    grusk.LootValue = 10;
    sm->SpitAcid(lizard, 3);
    // The same spit took 30 from 100 before; 10 - 30 would be -20, and the value stops at 0.
    EXPECT_EQ(grusk.LootValue, 0) << "never below none";
}

// The 3 x 3 area around (0, 0) has only four cells on the board: rows 0 and 1 in columns 0 and 1.
// The boss stands in one of them and survives, which leaves three empty.
TEST_F(Behaviours, ABlastInTheCornerClearsTheCornerAndABossThatLivesStays) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG", "EGGGGG"});
    Enemy& gnome = Put(0, 0, EnemyType::SuicideGnome);
    Enemy& boss = Put(1, 0, EnemyType::Soldier, 1, true);
    // Far more health than the blast's 7, so the boss is hurt but stays: 1000 - 7 = 993.
    boss.Health = boss.MaxHealth = 1000;
    grusk.Armor_ACT = 50;
    const int health = grusk.Health_ACT;
    // Both sounds are read before the blast, while the gnome is still on the board.
    const SoundEffects cry = gnome.Config->GetDeathSound(), hurt = boss.Config->GetDamagedSound();
    CollectingSink heard;
    sm->events.Add(heard);
    sm->EnemyNukesHimself(gnome, 7, 3, 3);
    // The sink is a local object, so it is taken off the event list before the test ends, and
    // before the refill can add events.
    sm->events.Remove(heard);
    std::vector<SoundEffects> cries;
    for (const GameEvent& e : heard.events())
        if (const auto* s = std::get_if<ev::Sound>(&e); s && s->deathOrDamage)
            cries.push_back(s->effect);
    EXPECT_EQ(cries, (std::vector<SoundEffects>{cry, hurt}))
        << "the gnome's death cry and the boss's hurt one, which the setting silences like any "
           "other";
    int empty = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) empty += At(r, c) == nullptr;
    EXPECT_EQ(empty, 3) << "the 2 x 2 corner but the boss";
    EXPECT_EQ(EnemyAt(1, 0), &boss);
    EXPECT_EQ(boss.Health, 993);
    EXPECT_EQ(grusk.Health_ACT, health - 7) << "through any armour";
    EXPECT_EQ(grusk.Armor_ACT, 50);
    // A direct call to the blast leaves its holes open, so the test refills the columns itself
    // before it checks the board.
    sm->FillThoseColumnsWithRandomTiles({0, 1, 2, 3, 4, 5});
    world.Step(0);
    EXPECT_TRUE(BoardIsWhole());
}

// The first pass turns the berserker's 9 health and 3 damage into 1 and 6. The gnome goes from 3
// to 2 in that pass and to 1 in the second, where its blast is added to the damage it shows.
TEST_F(Behaviours, ABerserkerGoesBerserkOnceAndTheGnomesLastCountWarnsOfTheBlast) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EEGGGG"});
    Enemy& berserker = Put(0, 0, EnemyType::Berserker);
    berserker.Health = 9;
    berserker.Damage = 3;
    // Two counts to go after this phase, so its blast stays beyond this test.
    Enemy& gnome = Put(0, 1, EnemyType::SuicideGnome, 3);
    const int damage = gnome.Damage;
    sm->EnemiesUpdateBehaviour();
    EXPECT_EQ(berserker.Health, 1);
    EXPECT_EQ(berserker.Damage, 6);
    EXPECT_EQ(First<Berserk>(berserker).Countdown, -1);
    EXPECT_EQ(First<Berserk>(berserker).GetDescription(),
              i18n::GetByProperty("enemy_skills_berserk_description_active"));
    EXPECT_EQ(gnome.Damage, damage) << "no warning yet";
    sm->EnemiesUpdateBehaviour();
    // A second doubling would have made this 12; the count of -1 keeps the behaviour from firing
    // again.
    EXPECT_EQ(berserker.Damage, 6) << "never again";
    const int blast = First<NukeHimself>(gnome).damage;
    EXPECT_EQ(gnome.Damage, damage + blast);
    EXPECT_EQ(gnome.GetAdditionalBehaviourDamage(), blast);
}

TEST_F(Behaviours, SleepersDoNotCountAndWhatABlastTookDoesNotActLater) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EEGGGE"});
    Enemy& gnome = Put(0, 0, EnemyType::SuicideGnome);
    // The captain's count is due in the same pass as the gnome's, so a missing sailor shows that
    // the blast came first. Sharing it keeps the object readable after it is taken off.
    auto captain = sm->board.Share(&Put(0, 1, EnemyType::NavalCaptain));
    // Column 5 is well outside the gnome's blast, so this enemy is still there to have its count
    // read.
    Enemy& sleeper = Put(0, 5, EnemyType::CityWatch, 2);
    sleeper.HasBeenAwaken = false;
    sleeper.Age = 0;
    // Enough health for the player to outlive a blast whose strength comes from the gnome's own
    // setup.
    grusk.Health_ACT = grusk.Health_MAX = 10000;
    sm->EnemiesUpdateBehaviour();
    EXPECT_EQ(EnemyAt(0, 0), nullptr) << "the gnome blew up";
    EXPECT_TRUE(static_cast<Enemy&>(*captain).MarkedForDeletion);
    EXPECT_EQ(CountOfKind(EnemyType::Sailor), 0) << "the captain went with the blast";
    EXPECT_EQ(First<SummonSameType>(sleeper).Countdown, 2);
    (void)gnome;
}

}  // namespace
}  // namespace grusk::test
