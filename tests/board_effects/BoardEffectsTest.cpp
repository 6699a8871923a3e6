// The board effects on a game scene without a window: the numbers of their formulas, the
// missiles that never strike the dead twice, the bomb's centre, effects that find no target,
// the enemies' spells, and one volley played headless and through the scene's presenter
// ending in the same board.
#include <climits>
#include <variant>

#include "../board/BoardFixture.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEffect.h"
#include "scene/BoardEffectView.h"
#include "scene/SceneTurnPresenter.h"
#include "turn/effects/BoardChanges.h"
#include "turn/effects/DamageSkills.h"
#include "turn/effects/EnemySpells.h"
#include "turn/effects/Volleys.h"

namespace grusk::test {
namespace {

using namespace BoardEffects;

// Plays effects on a real board without showing them: Run bundles the turn's context with the
// board adapter and an instant presenter, and Play carries the routine through to its end before
// it returns.
class BoardEffects : public BoardFixture {
  protected:
    // The run holds pointers to this fixture's board and presenter, so a routine built from it
    // must not outlive the fixture.
    EffectRun Run() { return {sm->turnContext(), &board, &presenter}; }
    void Play(eng::Routine r) { eng::RunInline(std::move(r)); }
    /// Every enemy on the board gets that much health and no armour.
    std::vector<Enemy*> Sturdy(int health) {
        std::vector<Enemy*> all;
        for (Shape* s : sm->shapes.GetAllOfType(TileType::Enemy)) {
            // The cast holds because the list was asked for enemies only.
            auto* e = static_cast<Enemy*>(s);
            e->Health = e->MaxHealth = health;
            e->Armor = 0;
            all.push_back(e);
        }
        return all;
    }

    /// `Layout`, with R for a broken shield.
    void Lay(const std::vector<std::string>& rows) {
        // The old tiles go first, since each cell is then filled anew. The first string is the top
        // row: with six rows, string 0 lands in row 6 - 1 - 0 = 5.
        sm->DestroyAllShapes();
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t c = 0; c < rows[i].size(); ++c)
                sm->InstantiateAndPlaceNewShape(
                    static_cast<int>(rows.size() - 1 - i), static_cast<int>(c),
                    rows[i][c] == 'R' ? TileType::ShieldBroken : TypeOf(rows[i][c]), false);
        world.Step(0);
        GrowIn();
    }

    SceneEffectBoard board{*sm};
    InstantPresenter presenter;
};

// The three rows fit a lower bound of 8 + 4 for each level and an upper bound of twice that: level
// 4 gives 8 + 16 = 24 and 48.
TEST(BoardEffectNumbers, SpikeTrapDamageGrowsWithTheLevel) {
    struct Case {
        int level, lo, hi;
    } cases[] = {{1, 12, 24}, {2, 16, 32}, {4, 24, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(SpikeTrapDamage(c.level), std::make_pair(c.lo, c.hi));
    }
}

TEST_F(BoardEffects, SpikesAndBatsHurtWithinTheirRanges) {
    struct Case {
        const char* name;
        // The bounds hold for one enemy hurt once. For the bats of level 2 they are 4 * 2 + 5 = 13
        // and 6 * 2 + 5 = 17, the same figures the effect is given.
        int lo, hi;
        std::function<eng::Routine(EffectRun)> effect;
    } cases[] = {
        {"spike trap, level 1", 12, 24, [](EffectRun r) { return TriggerSpikeTrap(r, 1); }},
        {"bats, level 2", 13, 17, [](EffectRun r) { return BatCall(r, 4 * 2 + 5, 6 * 2 + 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout({"EEEEEE", "EEEEEE", "SHSHSH", "HSHSHS", "PGPGPG", "GPGPGP"});
        // Twelve enemies with 1000 health each: the hardest blow here is 24, so nobody dies and
        // every loss can be read from the health that is left.
        std::vector<Enemy*> enemies = Sturdy(1000);
        Play(c.effect(Run()));
        int hurt = 0;
        for (Enemy* e : enemies) {
            // An enemy that was not picked has lost nothing and would fail the lower bound, so it
            // is left out of the range check.
            if (e->Health == 1000) continue;
            ++hurt;
            EXPECT_GE(1000 - e->Health, c.lo);
            EXPECT_LE(1000 - e->Health, c.hi);
        }
        // About half of the twelve are hit.
        EXPECT_GT(hurt, 1);
        EXPECT_LT(hurt, 12);
        EXPECT_EQ(sm->GetState(), GameState::None);
    }
}

TEST_F(BoardEffects, AnEnemyThatReducesTrapsHalvesTheSpikes) {
    Layout({"EEEEEE", "EEEEEE", "SHSHSH", "HSHSHS", "PGPGPG", "GPGPGP"});
    std::vector<Enemy*> enemies = Sturdy(1000);
    // One enemy with the skill is enough for all twelve: the loop below expects the halved range,
    // 12 / 2 = 6 to 24 / 2 = 12, from every enemy that was hurt.
    enemies[0]->skills.push_back(SpecialEnemySkills::ReduceTrapDamage);
    Play(TriggerSpikeTrap(Run(), 1));
    for (Enemy* e : enemies)
        if (e->Health != 1000) {
            EXPECT_GE(1000 - e->Health, 6);
            EXPECT_LE(1000 - e->Health, 12);
        }
}

TEST_F(BoardEffects, MissilesNeverStrikeAnEnemyTheyKilled) {
    Layout({"SHSHSH", "HSHSHS", "SHEHSH", "HSHSHS", "PGPGPG", "GPGPGP"});
    // Five health against 50 damage: the first missile kills, and the additional ones are left
    // with a dead target on a board that has no other enemy.
    Enemy* lone = Sturdy(5)[0];
    grusk.AdditionalMagicMissiles = 2;
    const int kills = grusk.Kills;
    // The recorder must exist before the effect plays, because it is read afterwards for the
    // number of damage lines.
    EventRecorder heard(sm->events);
    Play(DamageStrongestEnemyByMagicMissile(Run(), 50));
    EXPECT_EQ(grusk.Kills, kills + 1);
    int damageLines = 0;
    for (const GameEvent& e : heard.events())
        if (const auto* line = std::get_if<ev::EnemyLogLine>(&e);
            line && line->field == "combat_log_skill_damage")
            ++damageLines;
    EXPECT_EQ(damageLines, 1);
    // Row 3, column 2 is where the enemy stood. The pointer is only compared, never followed, as
    // the enemy is dead by now.
    EXPECT_NE(sm->shapes(3, 2), lone);
}

TEST_F(BoardEffects, TheBombCentreStaysInsideTheBoard) {
    // rows[0] is the top row: the lone enemy stands in a corner cell of the board.
    struct Case {
        // The centre is the enemy's cell moved into rows and columns 1 to 4, so that a square of
        // three fits into 0 to 5: a corner at 0,5 becomes 1,4, while 3,2 stays as it is.
        int row, column, centreRow, centreColumn;
    } cases[] = {{0, 0, 1, 1}, {5, 5, 4, 4}, {0, 5, 1, 4}, {3, 2, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        Layout({"SHSHSH", "HSHSHS", "SHSHSH", "HSHSHS", "PGPGPG", "GPGPGP"});
        sm->InstantiateAndPlaceNewShape(c.row, c.column, TileType::Enemy, false);
        // The pair comes as column first and row second, the reverse of the order used for placing
        // tiles.
        const auto [x, y] = BombCentre(Run());
        EXPECT_EQ(x, c.centreColumn);
        EXPECT_EQ(y, c.centreRow);
    }
}

TEST_F(BoardEffects, TheBombHurtsABossTenTimesTheWeaponTile) {
    Layout({"SHSHSH", "HSHSHS", "SHEHSH", "HSHSHS", "PGPGPG", "GPGPGP"});
    // The health is far above the blast's damage, so the boss survives and the loss can be
    // compared exactly.
    Enemy* boss = Sturdy(100000)[0];
    boss->Config->IsBoss = true;
    const int expected = 10 * grusk.GetWeaponTileDamage();
    Play(NukeRandom3x3Tiles(Run(), false));
    // The boss stays (its cell may have fallen into the blast's hole).
    const std::vector<Shape*> left = sm->shapes.GetAll();
    // The boss is looked for by its address over the whole board, because its old cell may hold
    // another tile now.
    EXPECT_NE(std::find(left.begin(), left.end(), boss), left.end());
    EXPECT_EQ(100000 - boss->Health, expected);
    // Everything else of the square went and the board is whole again.
    EXPECT_TRUE(sm->shapes.AllTilesSet());
}

TEST_F(BoardEffects, EffectsWithoutATargetDoNothingAndGiveTheStateBack) {
    const std::pair<const char*, std::function<eng::Routine(EffectRun)>> effects[] = {
        {"volley", [](EffectRun r) { return VolleyOfArrows(r, 1, 72); }},
        {"axes", [](EffectRun r) { return ThrowAxes(r, 5, 3); }},
        {"bats", [](EffectRun r) { return BatCall(r, 9, 11); }},
        {"mind control", [](EffectRun r) { return ForceEnemiesToAttackAdjacentEnemies(r); }},
        {"missiles", [](EffectRun r) { return DamageStrongestEnemyByMagicMissile(r, 20); }},
        {"smash", [](EffectRun r) { return Smash(r); }},
        {"banish", [](EffectRun r) { return BanishUndeadAndSummoned(r); }},
        {"shrink", [](EffectRun r) { return ShrinkABoss(r); }},
        {"shields", [](EffectRun r) { return CollectAllShields(r); }},
        {"alchemy",
         [](EffectRun r) { return TransformTiles(r, TileType::Diamond, TileType::Gold, 0.5f, 1); }},
        {"repair", [](EffectRun r) { return RepairShieldsAndSwords(r); }},
        {"lightning without a pick",
         [](EffectRun r) { return DamageSelectedRowByLightning(r, 10); }},
        {"enchanting without a pick", [](EffectRun r) { return EnchantASword(r); }},
    };
    for (const auto& [name, effect] : effects) {
        SCOPED_TRACE(name);
        // Only swords, potions and gold: no enemy to hit, no shield to collect, no diamond to
        // change and nothing broken to repair. The board is laid afresh for each effect, so one
        // that did change it cannot spoil the next case.
        Layout({"SSSSSS", "SSSSSS", "PPPPPP", "PPPPPP", "GGGGGG", "GGGGGG"});
        // Taken after the layout and before the effect; comparing it later shows that no cell
        // changed its kind.
        const std::vector<std::string> before = sm->board.Picture();
        Play(effect(Run()));
        EXPECT_EQ(sm->board.Picture(), before);
        EXPECT_EQ(sm->GetState(), GameState::None);
    }
}

TEST_F(BoardEffects, TheEnemySpellsChangeTheBoardAsCast) {
    Layout({"EHSHSH", "HSHSHS", "SHSHSH", "HSHSHS", "PGPGPG", "GPGPGP"});
    // The top left cell, as the first string is row 5. These spells are plain calls whose effect
    // is there when they return, so no routine has to be played.
    Enemy& caster = *static_cast<Enemy*>(At(5, 0));
    Spell_IceStorm(Run(), caster);
    int frozen = 0;
    for (Shape* s : sm->shapes.GetAll()) frozen += s->IsFrozen ? 1 : 0;
    // Only a lower bound is checked for the number of frozen tiles, but the caster itself must
    // stay out of its own storm.
    EXPECT_GT(frozen, 0);
    EXPECT_FALSE(caster.IsFrozen);

    const int health = grusk.Health_ACT;
    Spell_ConeOfIce(Run(), caster);
    EXPECT_EQ(grusk.Health_ACT, health - 5);
    EXPECT_TRUE(grusk.HasStatusEffect(StatusEffectType::SkillsFrozen));

    // Shuffling may move tiles but neither add nor remove any, so the count is taken just before
    // it.
    const size_t tiles = sm->shapes.GetAll().size();
    Spell_ShuffleAllTiles(Run());
    EXPECT_EQ(sm->shapes.GetAll().size(), tiles);
    EXPECT_TRUE(sm->shapes.AllTilesSet());

    Spell_Earthquake(Run());
    EXPECT_TRUE(sm->shapes.AllTilesSet());
}

TEST_F(BoardEffects, TheCollectAndChangeSkillsLeaveTheBoardAsTheyShould) {
    // A chance below zero leaves no roll that could succeed, which keeps random bonuses out of the
    // collecting effects.
    grusk.ArmorBonusChance = grusk.GoldBonusChance = grusk.PotionBonusChance = -1;
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::function<eng::Routine(EffectRun)> effect;
        TileType counted;
        // How many of the tiles counted beforehand are still on the board. With six shields, a
        // chance of 0 and a minimum of 1, one shield turns and 6 - 1 = 5 are left.
        int left;
    } cases[] = {
        {"every shield goes",
         {"HRHRHS", "SSSSSS", "PPPPPP", "PPPPPP", "GGGGGG", "GGGGGG"},
         [](EffectRun r) { return CollectAllShields(r); },
         TileType::Shield,
         0},
        {"every coin goes",
         {"HHHHHH", "SSSSSS", "PPPPPP", "PPPPPP", "GDGGSG", "SSSSSS"},
         [](EffectRun r) { return CollectAllCoins(r); },
         TileType::Diamond,
         0},
        {"at least one shield turns",
         {"HHHHHH", "SSSSSS", "PPPPPP", "PPPPPP", "GGGGGG", "GGGGGG"},
         [](EffectRun r) { return TransformTiles(r, TileType::Shield, TileType::Sword, 0, 1); },
         TileType::Shield,
         5},
        {"the broken are whole",
         {"RBRBRB", "SSSSSS", "PPPPPP", "PPPPPP", "GGGGGG", "GGGGGG"},
         [](EffectRun r) { return RepairShieldsAndSwords(r); },
         TileType::SwordBroken,
         0},
        {"the board is dealt anew",
         {"SSSSSS", "SSSSSS", "PPPPPP", "PPPPPP", "GGGGGG", "GGGGGG"},
         [](EffectRun r) { return RemoveAllShapes(r); },
         TileType::Potion,
         0},
        {"flight leaves no enemy",
         {"EEEEEE", "SSSSSS", "PPPPPP", "PPEPPP", "GGGGGG", "GGGGGG"},
         [](EffectRun r) { return RemoveAllShapesWithoutNewMonsters(r); },
         TileType::Enemy,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lay and not Layout, because some of these boards contain broken shields.
        Lay(c.board);
        // The tiles of that kind that were there before, by their numbers (new ones may
        // fall in).
        std::vector<int> before;
        // Tiles are remembered by id and not by kind, so a potion that falls in later is not taken
        // for an old one. A changed tile counts as gone too: the six shields give 5 only if the
        // new sword carries another id.
        for (const Shape* t : sm->shapes.GetAllOfType(c.counted)) before.push_back(t->id);
        Play(c.effect(Run()));
        long left = 0;
        for (const Shape* t : sm->shapes.GetAll())
            left += std::count(before.begin(), before.end(), t->id);
        EXPECT_EQ(left, c.left);
        EXPECT_TRUE(sm->shapes.AllTilesSet());
        EXPECT_EQ(sm->GetState(), GameState::None);
    }
}

TEST_F(BoardEffects, ShieldsBeyondTheArmourMaximumBecomeLoot) {
    grusk.ArmorBonusChance = -1;
    Layout({"HHHSSS", "SSSSSS", "PPPPPP", "PPPPPP", "GGGGGG", "GGGGGG"});
    // With the armour already full, all three shields of the top row are surplus and turn into
    // loot at 10 each, which makes the 30 expected below.
    grusk.Armor_ACT = grusk.Armor_MAX;
    const int armor = grusk.Armor_ACT, loot = grusk.LootValue;
    Play(CollectAllShields(Run()));
    EXPECT_EQ(grusk.Armor_ACT, armor);
    EXPECT_EQ(grusk.LootValue - loot, 30);
}

TEST_F(BoardEffects, TheIceWandNeverFreezesAnEnemyImmuneToIce) {
    Layout({"EEEEEE", "EEEEEE", "PPPPPP", "PPPPPP", "GGGGGG", "GGGGGG"});
    std::vector<Enemy*> enemies = Sturdy(100);
    for (Enemy* e : enemies) e->immunities.push_back(Immunity::Ice);
    // Immune enemies may still be reached by the wand. What must not appear is a frozen effect in
    // their lists, which the cast by type looks for.
    Play(FreezeEnemiesAndTiles(Run()));
    for (Enemy* e : enemies)
        for (const auto& effect : e->statusEffects)
            EXPECT_EQ(dynamic_cast<const EnemyEffect::EnemyFrozen*>(effect.get()), nullptr);
}

TEST_F(BoardEffects, MagicSwordsStopWhenNoTileIsLeftForThem) {
    // Thirty-five enemies and one sword: three magic swords are asked for, but only the last cell
    // can take one. The effect has to stop there instead of searching on or replacing an enemy.
    Layout({"EEEEEE", "EEEEEE", "EEEEEE", "EEEEEE", "EEEEEE", "EEEEES"});
    SpawnMagicSwords(Run(), 3);
    EXPECT_EQ(sm->shapes.GetAllOfType(TileType::SwordMagic).size(), 1u);
}

TEST_F(BoardEffects, AxesReachEveryCandidateBeforeAnyTakesASecond) {
    Layout({"SHSHSH", "HSHSHS", "SEHESH", "HSHSHS", "PGPGPG", "GPGPGP"});
    std::vector<Enemy*> enemies = Sturdy(1000);
    EventRecorder heard(sm->events);
    // Five axes of 10 damage for two enemies: each gets two before one of them gets a third.
    Play(ThrowAxes(Run(), 10, 5));
    std::vector<int> hits;
    // Without armour each axe takes exactly 10, so the lost health divided by 10 is the number of
    // hits. Sorting removes the question of which enemy took the fifth axe.
    for (Enemy* e : enemies) hits.push_back((1000 - e->Health) / 10);
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, (std::vector<int>{2, 3}));
    bool earned = false;
    for (const GameEvent& e : heard.events())
        if (const auto* a = std::get_if<ev::AchievementEarned>(&e))
            earned |= a->code == "HOW_DID_YOU_DO_THAT";
    EXPECT_TRUE(earned);
}

TEST_F(BoardEffects, ABombThatKillsNineIsMastered) {
    // Wherever the blast falls, its nine cells hold nine weak enemies.
    Layout({"EEEEEE", "EEEEEE", "EEEEEE", "EEEEEE", "EEEEEE", "EEEEEE"});
    // One health each, so whatever the blast deals kills all nine in its square and the condition
    // for the award does not hang on the damage.
    Sturdy(1);
    EventRecorder heard(sm->events);
    Play(NukeRandom3x3Tiles(Run(), false));
    bool mastered = false;
    for (const GameEvent& e : heard.events())
        if (const auto* a = std::get_if<ev::AchievementEarned>(&e))
            mastered |= a->code == "BOMB_MASTER";
    EXPECT_TRUE(mastered);
    EXPECT_EQ(sm->GetState(), GameState::None);
}

TEST_F(BoardEffects, AnExplosiveIsThrownOnlyWhenTheTurnWaitsForThePlayer) {
    struct Case {
        const char* name;
        int explosives;
        GameState state;
        bool thrown;
        // The stock after the call: a refused throw costs nothing, so the busy board keeps both of
        // its explosives.
        int left;
    } cases[] = {
        {"one in stock", 1, GameState::None, true, 0},
        {"none in stock", 0, GameState::None, false, 0},
        {"while the board is busy", 2, GameState::Animating, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout({"SHSHSH", "HSHSHS", "SHEHSH", "HSHSHS", "PGPGPG", "GPGPGP"});
        grusk.NumberOfConsumableExplosives = c.explosives;
        sm->SetState(c.state);
        // Filled only when the explosive is thrown. In the two refused cases it stays empty and is
        // played all the same, which must change nothing.
        eng::Routine thrown;
        EXPECT_EQ(ThrowConsumableExplosive(Run(), thrown), c.thrown);
        Play(std::move(thrown));
        EXPECT_EQ(grusk.NumberOfConsumableExplosives, c.left);
        // Each case ends in the state it began with: a thrown explosive gives None back, and a
        // refusal leaves Animating alone.
        EXPECT_EQ(sm->GetState(), c.state);
        EXPECT_TRUE(sm->shapes.AllTilesSet());
        // The busy case leaves the state at Animating, so it is reset before anything else uses
        // the board.
        sm->SetState(GameState::None);
    }
}

TEST_F(BoardEffects, AChestTakesTheTileOfARandomCell) {
    Layout({"SSSSSS", "SSSSSS", "PPPPPP", "PPPPPP", "GGGGGG", "GGGGGG"});
    CheckAndSpawnChestAtRandomLocation(Run());
    // The chest replaces a tile instead of being added: there is exactly one, and no cell is
    // empty.
    EXPECT_EQ(sm->shapes.GetAllOfType(TileType::Chest).size(), 1u);
    EXPECT_TRUE(sm->shapes.AllTilesSet());
}

TEST_F(BoardEffects, WisdomTurnsCollectedPotionsIntoExperience) {
    // Three health a potion; the quotient by 0.3 is taken in single precision.
    struct Case {
        std::vector<std::string> board;
        // 0.3 in single precision is slightly more than 0.3. For one potion 3 / 0.3 still rounds
        // to 10, but for three 9 / 0.3 comes to about 29.999998 and is cut to 29. Double precision
        // or a plain factor of ten would give 30 and break the second case.
        int xp;
    } cases[] = {
        {{"SSSSSS", "SSSSSS", "HHHHHH", "HHHHHH", "GGGGGG", "GGGGGP"}, 10},
        {{"SSSSSS", "SSSSSS", "HHHHHH", "HHHHHH", "GGGGGG", "GGGPPP"}, 29},
    };
    grusk.PotionBonusChance = -1;
    grusk.PotionEfficiency = 3;
    // Added once for both cases. While it lasts the healing goes into experience, so the health
    // must not move.
    grusk.AddStatusEffect(StatusEffectType::WisdomPotions);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        Layout(c.board);
        const int xp = grusk.XP, health = grusk.Health_ACT;
        Play(CollectAllPotions(Run()));
        EXPECT_EQ(grusk.XP - xp, c.xp);
        EXPECT_EQ(grusk.Health_ACT, health);
    }
}

// A scene of its own, for two runs of one seed side by side.
struct SideScene final : BoardFixture {
    // The test framework's base class leaves TestBody pure, so this empty one is what allows the
    // fixture to be created as an ordinary object, twice in one test.
    void TestBody() override {}
    std::vector<std::string> Volley(bool headless) {
        Layout({"EEEEEE", "SHEHSH", "HSHESS", "EHSHSE", "PGPGPG", "GPGPGP"});
        for (Shape* s : sm->shapes.GetAllOfType(TileType::Enemy)) {
            auto* e = static_cast<Enemy*>(s);
            // Weak enemies fall to the arrows, so the final picture also contains the tiles that
            // refilled the gaps. Both ways of playing must therefore draw their random numbers in
            // the same order.
            e->Health = 3;
            e->Armor = 0;
        }
        SceneEffectBoard board(*sm);
        if (headless) {
            // The presenter may live in this block because RunInline finishes the routine before
            // it returns.
            InstantPresenter instant;
            eng::RunInline(VolleyOfArrows({sm->turnContext(), &board, &instant}, 1, 72));
        } else {
            auto& view = sm->gameObject().AddComponent<BoardEffectView>(*sm);
            view.Play(VolleyOfArrows(view.Run(), 1, 72));
            // Shown in the scene, the volley has only begun when Play returns, and the frames
            // below carry it on.
            EXPECT_EQ(sm->GetState(), GameState::Animating);
            int frames = 0;
            // Ends when the effect gives the state back, or after 1200 frames if it never does.
            for (; frames < 60 * 20 && sm->GetState() != GameState::None; ++frames) world.Step(0);
            // The arrows took their time to land.
            EXPECT_GT(frames, 10);
        }
        return sm->board.Picture();
    }
};

TEST(BoardEffectsSideBySide, AVolleyEndsInTheSameBoardHeadlessAndShown) {
    SideScene headless, shown;
    const auto a = headless.Volley(true);
    const auto b = shown.Volley(false);
    EXPECT_EQ(a, b);
    // Some enemy fell to the arrows.
    EXPECT_NE(a[0], "EEEEEE");
}

}  // namespace
}  // namespace grusk::test
