// The enemies' special skills on the board, on the Grusk and on each other, fired through
// the dispatcher as the attack step fires them right after a strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "I18nTestBed.h"
#include "SkillsFixture.h"
#include "core/StatusEffectType.h"
#include "shell/i18n/i18n.h"

namespace grusk::test {
namespace {

using K = SpecialEnemySkills;

// Each test lays out a board, turns one of its enemies into the actor with Kind and lets Fire run
// its skills, with the damage of the strike as an optional second argument. Fire returns the
// columns of the cells that the skills emptied, and those cells stay empty until the test passes
// the columns to the refill. CellsAreSound therefore belongs before the refill and BoardIsWhole
// after it. The strings of a layout run from row 5 down to row 0, and the combat log shows which
// skills found a target.
class EnemySkills : public SkillsFixture {};

int Count(const std::vector<std::string>& picture, char letter) {
    int n = 0;
    for (const auto& row : picture)
        n += static_cast<int>(std::count(row.begin(), row.end(), letter));
    return n;
}

std::vector<std::string> Picture(ShapesManager& sm) {
    return sm.board.Picture();
}

TEST_F(EnemySkills, ABossMonkeyTakesTwoCoinsAndTwoDiamondsAnOrdinaryOneOfEach) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss" : "ordinary");
        // Four gold and two diamond tiles lie in the eight cells around the monkey, enough for the
        // boss's double share: an ordinary one leaves 3 and 1, a boss 2 and 0.
        Layout({"OOOOOO", "OGDGOO", "OGEDOO", "OGOOOO", "OOOOOO", "OOOOOO"});
        Enemy& monkey = Kind(3, 2, EnemyType::Monkey, boss);
        auto columns = Fire(monkey);
        const int taken = boss ? 2 : 1;
        // There is one entry for each tile taken, so a column can occur more than once. The boss's
        // four tiles come from only three columns.
        EXPECT_EQ(columns.size(), static_cast<size_t>(2 * taken));
        EXPECT_EQ(Count(Picture(*sm), 'G'), 4 - taken);
        EXPECT_EQ(Count(Picture(*sm), 'D'), 2 - taken);
        EXPECT_EQ(Lines("combat_log_collects_gold"), taken);
        EXPECT_EQ(Lines("combat_log_collects_diamond"), taken);
        EXPECT_TRUE(CellsAreSound(columns));
        sm->FillThoseColumnsWithRandomTiles(columns);
        EXPECT_TRUE(BoardIsWhole());
        // The counts of the second round must not include the lines of the first.
        log = CombatLog{};
    }
}

TEST_F(EnemySkills, AThiefTakesWhatGoldTheGruskHasAndComesBackWithIt) {
    struct Case {
        int gold;
        bool boss;
        int stolen;
    };
    // The theft is capped at 10, or 20 for a boss, and by what the Grusk owns: 7 leaves 0, while
    // 50 leaves 40 or, against a boss, 30. With no gold there is no line either.
    for (Case c : {Case{7, false, 7}, Case{0, false, 0}, Case{50, false, 10}, Case{50, true, 20}}) {
        SCOPED_TRACE(c.gold);
        Layout({"OOOOOO", "OOOOOO", "OOEOOO", "OOOOOO", "OOOOOO", "OOOOOO"});
        Enemy& thief = Kind(3, 2, EnemyType::Thief, c.boss);
        grusk.Gold = c.gold;
        log = CombatLog{};
        // It needs no landed strike.
        EXPECT_TRUE(Fire(thief, 0).empty());
        EXPECT_EQ(grusk.Gold, c.gold - c.stolen);
        // The loot is kept on the thief itself as extra gold.
        EXPECT_EQ(thief.AdditionalGoldGain, c.stolen);
        EXPECT_EQ(Lines("combat_log_steals_gold"), c.stolen > 0 ? 1 : 0);
    }
}

TEST_F(EnemySkills, StrikeSkillsNeedALandedStrikeAndArmourShattersOnlyOnce) {
    Layout({"OOOOOO", "OOOOOO", "OOEOOO", "OOOOOO", "OOOOOO", "OOOOOO"});
    Enemy& e = Kind(3, 2, EnemyType::Peasant, false, {K::Burn, K::Disarm, K::ShatterArmor});
    // The second argument is the damage that landed. At 0 none of the three strike skills may act
    // or write.
    Fire(e, 0);
    EXPECT_FALSE(grusk.HasStatusEffect(StatusEffectType::Burn));
    EXPECT_EQ(SkillLines(), 0) << "a blocked strike carries nothing";
    Fire(e, 3);
    EXPECT_TRUE(grusk.HasStatusEffect(StatusEffectType::Burn));
    EXPECT_TRUE(grusk.HasStatusEffect(StatusEffectType::Disarmed));
    EXPECT_TRUE(grusk.HasStatusEffect(StatusEffectType::ShatteredArmor));
    // The second landed strike finds all the effects in place. Burning is applied and logged
    // again, so it has two lines, but armour that is already shattered stays silent.
    Fire(e, 3);
    EXPECT_EQ(Lines("combat_log_armor_shattered"), 1);
    EXPECT_EQ(Lines("combat_log_causes_burning"), 2);
}

TEST_F(EnemySkills, TheBigEatersRingLiesAroundItsTopLeftCellOnly) {
    // Enemies touching only its right or lower side are out of reach.
    Layout({"OOOOOO", "OOOOOO", "OOOOEO", "OOOOEO", "OOEEOO", "OOOOOO"});
    // The demon covers rows 2 and 3 of columns 2 and 3. The ring around its top-left cell spans
    // rows 2 to 4 and columns 1 to 3, so enemies in column 4 or row 1 touch its body without being
    // in reach.
    Enemy& demon = BigDemon(3, 2);
    const int damage = demon.Damage, health = demon.Health;
    EXPECT_TRUE(Fire(demon).empty());
    EXPECT_EQ(demon.Damage, damage);
    EXPECT_EQ(Lines("combat_log_ate_enemy"), 0);

    // One above its top-left cell is in the ring, a boss as much as any.
    sm->RemoveFromScene(At(4, 1));
    auto* meal = dynamic_cast<Enemy*>(sm->PlaceNewShape(4, 1, TileType::Enemy, 1, 1, false));
    ASSERT_TRUE(meal);
    meal->SetTypeTo(EnemyType::Knight, 1.0f, 1.0f, true, false, false);
    // The maximum is read after SetTypeTo, which gives the enemy its values, and before the meal
    // changes its health.
    const int mealMax = meal->MaxHealth;
    auto columns = Fire(demon);
    EXPECT_EQ(columns, std::vector<int>{1});
    EXPECT_EQ(At(4, 1), nullptr);
    // The eaten enemy has left its cell but still exists, because it has yet to fly into the
    // eater, so its fields can be read here.
    EXPECT_EQ(meal->Health, -4 * mealMax) << "overkilled four times, for the burst";
    // The eater gains a tenth of its damage, rounded down but at least 1: a damage of 5 would grow
    // to 6. The tenth of its health below has no such minimum, so a health of 5 would stay 5.
    EXPECT_EQ(demon.Damage,
              damage + std::max(1, static_cast<int>(static_cast<float>(damage) * 0.1f)));
    EXPECT_EQ(demon.Health, health + static_cast<int>(static_cast<float>(health) * 0.1f));
    EXPECT_EQ(Lines("combat_log_ate_enemy"), 1);
    // Eaten, it acts no more even if a list of this phase still names it.
    EXPECT_TRUE(sm->HandleEnemiesSpecialSkills(4, 1, *meal, *meal, 5).empty());
    sm->FillThoseColumnsWithRandomTiles(columns);
    EXPECT_TRUE(BoardIsWhole());
    // The refill has already put a new tile into the cell, and the meal's departure at the end of
    // its flight must not disturb it.
    Idle(80);  // its flight into the eater ends
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(EnemySkills, AnEaterStopsGrowingAtTheLargestNumber) {
    Layout({"OOOOOO", "OOOOOO", "OOOOOO", "OOOOOO", "OOOOOO", "OOOOOO"});
    Enemy& demon = BigDemon(3, 2);
    // A tenth of this is about 214 million, far more than the 5 left below the limit. A plain
    // addition would overflow, so both values have to stop at the maximum.
    demon.Damage = std::numeric_limits<int>::max() - 5;
    demon.Health = std::numeric_limits<int>::max() - 5;
    sm->RemoveFromScene(At(4, 1));
    auto* meal = dynamic_cast<Enemy*>(sm->PlaceNewShape(4, 1, TileType::Enemy, 1, 1, false));
    ASSERT_TRUE(meal);
    meal->SetTypeTo(EnemyType::Peasant, 1.0f, 1.0f, false, false, false);
    EXPECT_EQ(Fire(demon), std::vector<int>{1});
    EXPECT_EQ(demon.Damage, std::numeric_limits<int>::max());
    EXPECT_EQ(demon.Health, std::numeric_limits<int>::max());
}

TEST_F(EnemySkills, ADrunkardEmptiesOneOfThePotionsBesideItAndHealsByTheirNumber) {
    Layout({"OOOOOO", "OOPOOO", "OPEPOO", "OOOOOO", "OOOOOO", "OOOOOO"});
    Enemy& drunk = Kind(3, 2, EnemyType::Pirate, false, {K::Drunkard});
    // The maximum leaves room for the whole cure, so a cap cannot hide a wrong amount.
    drunk.MaxHealth = 20;
    drunk.Health = 15;
    EXPECT_TRUE(Fire(drunk).empty()) << "an emptied potion stays on the board";
    EXPECT_EQ(Count(Picture(*sm), 'P'), 2);
    EXPECT_EQ(Count(Picture(*sm), 'Y'), 1);
    // All three potions count for the healing, 15 + 3 = 18, although only one of them is emptied.
    EXPECT_EQ(drunk.Health, 18);
    ASSERT_EQ(Lines("combat_log_drunkard"), 1);
    EXPECT_EQ(log.entries().back().number, 3);
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(EnemySkills, ATakenOrChangedTileDropsTheChainDrawnThroughIt) {
    Layout({"OOOOOO", "OOOOOO", "SSEOOO", "OOOOOO", "OOOOOO", "OOOOOO"});
    Enemy& amazon = Kind(3, 2, EnemyType::Amazone, false, {K::ShatterSwords});
    // Only the second of the two tiles is changed by the skill, yet the whole chain is dropped and
    // not just that tile.
    sm->selectedPieces = {At(3, 0), At(3, 1)};
    Fire(amazon);
    EXPECT_TRUE(sm->selectedPieces.empty());
    EXPECT_EQ(At(3, 1)->Type, TileType::SwordBroken);
    EXPECT_EQ(At(3, 0)->Type, TileType::Sword) << "only the orthogonal neighbour breaks";
}

TEST_F(EnemySkills, ALeaderDrawsDistantEnemiesOneCellCloserButNeverOntoEnemiesOrBigOnes) {
    Layout({"EOOOOO", "OOOOOO", "EOEOEO", "OOOOOO", "OEOOOO", "OOOOOO"});
    Enemy& leader = Kind(3, 2, EnemyType::Paladin, false, {K::Leader});
    // The pointers are taken before the skill fires, so the checks can follow each enemy to its
    // new cell.
    Enemy* right = EnemyAt(3, 4);  // two columns away, same row
    Enemy* diag = EnemyAt(5, 0);   // two up, two left
    Enemy* below = EnemyAt(1, 1);  // two below, one left: it steps diagonally
    Enemy* left = EnemyAt(3, 0);
    Fire(leader);
    EXPECT_EQ(EnemyAt(3, 3), right);
    EXPECT_EQ(EnemyAt(4, 1), diag);
    // From two rows below and one column to the left it moves one step in both directions, from
    // row 1, column 1 to row 2, column 2.
    EXPECT_EQ(EnemyAt(2, 2), below);
    EXPECT_EQ(EnemyAt(3, 1), left);
    EXPECT_EQ(At(3, 4)->Type, TileType::Stone) << "the tile takes the enemy's cell";
    EXPECT_EQ(Lines("combat_log_leader"), 1);
    EXPECT_EQ(log.entries().back().number, 4);
    // In the ring now: a second call moves nobody.
    Fire(leader);
    // A call that moves nobody writes nothing, so the count stays at 1.
    EXPECT_EQ(Lines("combat_log_leader"), 1);
    EXPECT_TRUE(BoardIsWhole());

    Layout({"OOOOOO", "OOOOOO", "OOOOOO", "OOOOOO", "OOOOOO", "EOOOOO"});
    Enemy& demon = BigDemon(3, 3);
    Enemy& lead2 = Kind(0, 0, EnemyType::Paladin, false, {K::Leader});
    Fire(lead2);
    // Two opposite corners of the demon are compared, which shows that neither the whole of it nor
    // a single cell was shifted toward the leader.
    EXPECT_EQ(At(3, 3), &demon);
    EXPECT_EQ(At(2, 4), &demon) << "a big enemy is never moved cell by cell";
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(EnemySkills, AStrategistMovesTheLowestEnemiesFirst) {
    Layout({"OOOOOO", "OOOOOO", "OEOOOO", "OEOOEO", "OSOOOO", "OOOOOO"});
    Enemy& general = Kind(2, 4, EnemyType::AsianGeneral, false, {K::Strategist});
    Enemy* lower = EnemyAt(2, 1);
    Enemy* upper = EnemyAt(3, 1);
    // The lower enemy steps onto the sword's cell first and so frees its own for the upper one. In
    // the other order the upper one would find the cell below it taken. The sword is swapped
    // upward twice, from row 1 to row 3.
    Fire(general);
    EXPECT_EQ(EnemyAt(1, 1), lower);
    EXPECT_EQ(EnemyAt(2, 1), upper);
    EXPECT_EQ(At(3, 1)->Type, TileType::Sword);
    // The cell below the general holds a plain stone, so it is not blocked; the skill leaves its
    // own caster out.
    EXPECT_EQ(EnemyAt(2, 4), &general) << "it stays where it is";
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(EnemySkills, ALeaderBringsASheepWithinAWolfsReachAndTheWolfEatsItPastItsMaximum) {
    Layout({"OOOOOO", "OOOOOO", "OEOEOO", "OOEOOO", "OOOOOO", "OOOOOO"});
    Enemy& sheep = Kind(3, 1, EnemyType::Sheep);
    // The skill is given twice to show that the second pass finds no sheep left: one column comes
    // back, one line is written and the wolf gains 5 once.
    Enemy& wolf = Kind(2, 2, EnemyType::Wolf, false, {K::EatsSheep, K::EatsSheep});
    Enemy& leader = Kind(3, 3, EnemyType::Paladin, false, {K::Leader});
    // The wolf starts at its full health, so the 5 it gains must carry it past the maximum.
    wolf.Health = wolf.MaxHealth;
    EXPECT_TRUE(Fire(wolf).empty()) << "a sheep at its corner is out of reach";
    Fire(leader);
    ASSERT_EQ(EnemyAt(3, 2), &sheep) << "drawn one cell toward the leader, above the wolf";
    EXPECT_EQ(EnemyAt(2, 2), &wolf) << "the wolf stood in the leader's ring already";

    auto columns = Fire(wolf);
    EXPECT_EQ(columns, std::vector<int>{2}) << "one sheep, eaten once";
    EXPECT_EQ(At(3, 2), nullptr);
    EXPECT_EQ(wolf.Health, wolf.MaxHealth + 5);
    EXPECT_EQ(Lines("combat_log_eats_sheep"), 1);
    // The leader's next pass finds nothing to move; an eaten sheep is not killed.
    Fire(leader);
    EXPECT_EQ(Lines("combat_log_leader"), 1);
    // Eaten and killed are different ends: the sheep is gone from the board without counting as a
    // kill.
    EXPECT_FALSE(sheep.Killed());
    EXPECT_TRUE(CellsAreSound(columns));
    sm->FillThoseColumnsWithRandomTiles(columns);
    EXPECT_TRUE(BoardIsWhole());
    Idle(80);  // its walk into the wolf ends, and it goes
    // Only the address is handed over here, since the sheep itself may no longer exist.
    EXPECT_FALSE(sm->board.Owns(&sheep));
    EXPECT_TRUE(BoardIsWhole());
}

TEST_F(EnemySkills, StrengtheningReachesTheRingOrTheBoardAsEachSkillSays) {
    Layout({"EOOOOO", "OOOOOO", "OEOOOO", "OEEOOO", "OOOOOO", "OOOOEO"});
    // Damage comes first in the pair and armour second.
    auto stats = [&](int r, int c) {
        return std::pair{EnemyAt(r, c)->Damage, EnemyAt(r, c)->Armor};
    };
    Enemy& bard = Kind(2, 1, EnemyType::Bard, false, {K::BuffAll, K::BuffArmorAll});
    Kind(0, 4, EnemyType::SuicideGnome);  // it never attacks
    Kind(3, 1, EnemyType::Peasant);
    Kind(2, 2, EnemyType::Peasant);
    Kind(5, 0, EnemyType::Peasant);
    // The values are copied before the bard acts, so each check compares against the state before
    // the skills.
    const auto gnome = stats(0, 4), far = stats(5, 0), self = stats(2, 1);
    Fire(bard);
    // The gnome is skipped by the damage skill because it never attacks, but it gets armour like
    // the rest.
    EXPECT_EQ(stats(0, 4), (std::pair{gnome.first, gnome.second + 1}));
    EXPECT_EQ(stats(5, 0), (std::pair{far.first + 1, far.second + 1}));
    EXPECT_EQ(stats(2, 1), (std::pair{self.first + 1, self.second}))
        << "its own damage, not armour";
    EXPECT_EQ(Lines("combat_log_increase_armor_all"), 1);
    // The four are all the enemies except the bard. The armour line is the last one because its
    // skill stands second in the list.
    EXPECT_EQ(log.entries().back().number, 4);

    // Healing only those below their maximum.
    Enemy& cleric = Kind(2, 1, EnemyType::Cleric, false, {K::HealOthers});
    // Missing 2 points and healed by 1, the peasant ends one below its maximum, which tells a cure
    // of 1 from a full one.
    EnemyAt(3, 1)->Health = EnemyAt(3, 1)->MaxHealth - 2;
    log = CombatLog{};
    Fire(cleric);
    EXPECT_EQ(EnemyAt(3, 1)->Health, EnemyAt(3, 1)->MaxHealth - 1);
    EXPECT_EQ(Lines("combat_log_heals_other"), 1) << "the one at full health shows nothing";
}

TEST_F(EnemySkills, AWakerSkipsTheNewcomersAndABanisherTheLiving) {
    Layout({"OOOOOO", "OOOOOO", "OEEOOO", "OEOOOO", "OOOOOO", "OOOOOO"});
    Enemy& general = Kind(3, 1, EnemyType::AsianGeneral, false, {K::WakesEnemies, K::KillUndead});
    Enemy& skeleton = Kind(3, 2, EnemyType::Skeleton);
    Enemy& newcomer = Kind(2, 1, EnemyType::Peasant);
    // Age 0 marks an enemy as new on the board, and that is what the waking skill goes by.
    newcomer.Age = 0;
    Fire(general);
    EXPECT_TRUE(skeleton.HasBeenAwaken);
    EXPECT_FALSE(newcomer.HasBeenAwaken);
    EXPECT_TRUE(skeleton.Killed());
    // The banished skeleton is marked as killed but keeps its cell, so no column has to be
    // refilled by the skill.
    EXPECT_EQ(At(3, 2), &skeleton) << "it waits for the death check";
    EXPECT_EQ(Lines("combat_log_enemy_turn_undead"), 1);
    Fire(general);
    EXPECT_EQ(Lines("combat_log_enemy_turn_undead"), 1) << "a dead skeleton is not banished twice";
}

TEST_F(EnemySkills, ALineAboutTwoEnemiesNamesBothInEnglish) {
    // The translations come from the real resource files. No preference is stored, so each lookup
    // returns its fallback, and the system locale settles the language as English.
    I18nPlatform p;
    p.readResource = [](const std::string& name) {
        return testing::ReadFile(testing::ResourceRoot() / (name + ".json"));
    };
    p.getPreference = [](const std::string&, const std::string& fallback) { return fallback; };
    p.setPreference = [](const std::string&, const std::string&) {};
    p.flushPreferences = [] {};
    p.systemLocale = [] { return std::string("en-US"); };
    world.CreateObject("i18n").AddComponent<i18n>(std::move(p));

    Layout({"OOOOOO", "OOOOOO", "OEEOOO", "OOOOOO", "OOOOOO", "OOOOOO"});
    Enemy& priest = Kind(3, 1, EnemyType::Priest, false, {K::HealOthers});
    Enemy& knight = Kind(3, 2, EnemyType::Knight);
    // One missing point gives the priest a target and makes the number in the line a 1.
    knight.Health -= 1;
    Fire(priest);
    ASSERT_EQ(Lines("combat_log_heals_other"), 1);
    const std::string line = CombatLog::Text(log.entries().back());
    // The colours are taken from the log itself, so the test checks the order and nesting of the
    // tags and not the shades.
    const std::string blue = "<color=" + CombatLog::ColorString(CombatLog::Color::Blue) + "><b>";
    EXPECT_EQ(line, blue + priest.GetName() + "</b></color> heals " + blue + knight.GetName() +
                        "</b></color> by <color=" + CombatLog::ColorString(CombatLog::Color::Red) +
                        "><b>1</b></color>.");
}

// Every skill, alone on an enemy, on random boards (a big demon among them on some): after
// it every cell refers to a tile that covers it, the cells it emptied are handed back, a
// chain through a tile it took, changed or moved is gone, and the refill makes the board
// whole. On a board of stones with no other enemy, none finds a target: nothing changes and
// nothing is written.
TEST_F(EnemySkills, EverySkillKeepsTheBoardSoundAndOneWithoutTargetDoesNothing) {
    // Repeated letters are drawn more often: 5 of the 22 are enemies, so most boards offer the
    // skills some targets.
    const std::string letters = "SSHHPPGGDMXEEEEEBYRNLO";
    // The loop relies on the skills being numbered without gaps from 0 and on ShatterArmor being
    // the last; a skill added after it would not be run.
    for (int skill = 0; skill <= static_cast<int>(K::ShatterArmor); ++skill) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(::testing::Message() << "skill " << skill << " seed " << seed);
            // The generator depends only on the skill and the seed, so the trace of a failure is
            // enough to get the same board again.
            std::mt19937 rng(seed * 100 + static_cast<unsigned>(skill));
            std::vector<std::string> rows(6, std::string(6, 'O'));
            for (auto& row : rows)
                for (char& ch : row) ch = letters[rng() % letters.size()];
            // This is row 3, column 2, where the actor is placed further down; Kind needs an enemy
            // to be there.
            rows[2][2] = 'E';
            Layout(rows);
            // The demon covers rows 4 and 5 of columns 4 and 5, clear of the actor and of the
            // chain beside it.
            if (seed == 3) BigDemon(5, 4);
            // Newcomers would be passed over by some skills, so every enemy of age 0 is made 1 or
            // 2 phases old.
            for (Shape* s : sm->shapes.GetAllOfType(TileType::Enemy))
                if (auto* e = dynamic_cast<Enemy*>(s); e && e->Age == 0)
                    e->Age = 1 + static_cast<int>(rng() % 2);
            Enemy& actor = Kind(3, 2, EnemyType::Peasant, seed == 2, {static_cast<K>(skill)});
            grusk.Gold = 15;
            // A chain through the actor's neighbours.
            std::vector<Shape*> chain;
            for (auto [r, c] : {std::pair{3, 1}, std::pair{4, 1}, std::pair{4, 2}})
                chain.push_back(At(r, c));
            sm->selectedPieces = chain;
            // The cells are stored apart from the tiles, because a tile that is moved changes its
            // own row and column.
            std::vector<std::pair<Shape*, std::pair<int, int>>> before;
            for (Shape* s : chain) before.push_back({s, {s->Row, s->Column}});

            // Seeds 1 and 3 strike for 4, seed 2 for 0, so the boss is tested with a strike that
            // did not land.
            auto columns = Fire(actor, static_cast<int>(seed % 2) * 4);
            EXPECT_TRUE(CellsAreSound(columns));
            // A dropped chain is always accepted. One that is still held must have every tile in
            // its old cell.
            if (!sm->selectedPieces.empty()) {
                for (auto& [s, cell] : before)
                    EXPECT_EQ(At(cell.first, cell.second), s)
                        << "the chain holds a tile that left its cell";
            }
            sm->FillThoseColumnsWithRandomTiles(columns);
            // Enemies that a skill killed still hold their cells, so the death check has to follow
            // the refill before the board can be whole.
            sm->CheckIfEnemiesDiedAndRefillSlots();
            EXPECT_TRUE(BoardIsWhole());
        }

        // The one strengthens its caster too; thorns take any tile but an enemy.
        if (skill == static_cast<int>(K::BuffAll) || skill == static_cast<int>(K::GrowThorns))
            continue;
        SCOPED_TRACE(::testing::Message() << "skill " << skill << " without a target");
        Layout({"OOOOOO", "OOOOOO", "OOEOOO", "OOOOOO", "OOOOOO", "OOOOOO"});
        Enemy& alone = Kind(3, 2, EnemyType::Peasant, false, {static_cast<K>(skill)});
        // Without gold on the Grusk the thief has no target either, and the damage of 0 below does
        // the same for the skills that need a landed strike.
        grusk.Gold = 0;
        const auto picture = Picture(*sm);
        const int damage = alone.Damage, armor = alone.Armor, health = alone.Health;
        log = CombatLog{};
        EXPECT_TRUE(Fire(alone, 0).empty());
        EXPECT_EQ(Picture(*sm), picture);
        EXPECT_EQ(alone.Damage, damage);
        EXPECT_EQ(alone.Armor, armor);
        EXPECT_EQ(alone.Health, health);
        EXPECT_EQ(SkillLines(), 0);
    }
}

}  // namespace
}  // namespace grusk::test
