// Which tile may follow which, the shortest chain by class, and board geometry.
#include "BoardFixture.h"
#include "enemies/Enemy.h"
#include "engine/tween/Tweens.h"
#include "player/SkillEffect.h"
#include "scene/TileView.h"
#include "turn/GameValues.h"

namespace grusk::test {
namespace {

// Builds small boards and checks the rules for joining tiles into a chain, the geometry of big and
// fixed tiles, strict reading of saved data, and the timing of tile effects. A layout's last
// string is row 0, so At(row, column) counts rows from the bottom. Tests then change tiles
// directly and question the board through sm. Class, skill effect and selection sit on the shared
// grusk_ and sm, so they are set before the question they affect.
class ChainRules : public BoardFixture {};

struct FollowCase {
    char from, to;
    bool allowed;
};

TEST_F(ChainRules, WhichTileMayFollowWhich) {
    // Pairs are ordered: from is held, to wants to follow. The rule does not carry over a middle
    // tile: S then L and L then G pass, yet S then G fails.
    const FollowCase cases[] = {
        {'S', 'L', true},  {'L', 'G', true},  {'H', 'O', true},  {'O', 'S', false},
        {'O', 'L', false}, {'S', 'G', false}, {'G', 'S', false}, {'P', 'X', true},
        {'H', 'B', false}, {'T', 'D', true},  {'B', 'E', true},  {'E', 'M', true},
        {'P', 'H', false}, {'C', 'G', true},  {'E', 'P', false},
    };
    for (const auto& c : cases) {
        Layout({std::string(1, c.from) + c.to});
        EXPECT_EQ(At(0, 0)->CanBeMatchedWith(At(0, 1)), c.allowed) << c.from << " then " << c.to;
    }
    Layout({"H"});
    // With no next tile the answer must be false, not a read through the null pointer.
    EXPECT_FALSE(At(0, 0)->CanBeMatchedWith(nullptr));
}

TEST_F(ChainRules, ShieldThenBrokenShieldIsOneFamily) {
    // The shield family holds both shields; the table above checks across families.
    Layout({"HH"});
    At(0, 1)->Type = TileType::ShieldBroken;
    EXPECT_TRUE(At(0, 0)->CanBeMatchedWith(At(0, 1)));
}

TEST_F(ChainRules, GoldAfterAnAttackNeedsMoreThanTwoEnemiesInTheChain) {
    Skill::SkillEffect e;
    e.CanCollectGoldAfterAttack = true;
    grusk_->SetSkillEffect(e);
    Layout({"EEEG"});
    // The selection is set before each call of ChainRules(), because the count of enemies comes
    // from it: two refuse the gold, three admit it.
    sm->selectedPieces = Chain({{0, 0}, {0, 1}});
    EXPECT_FALSE(At(0, 1)->CanBeMatchedWith(At(0, 3), sm->ChainRules()));
    sm->selectedPieces = Chain({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_TRUE(At(0, 2)->CanBeMatchedWith(At(0, 3), sm->ChainRules()));
    EXPECT_FALSE(At(0, 3)->CanBeMatchedWith(At(0, 2), sm->ChainRules()));  // gold then enemy
    sm->selectedPieces.clear();
}

struct LengthCase {
    MonsterClass cls;
    char first;
    int minimum;
};

TEST_F(ChainRules, ShortestChainByClassAndFirstTile) {
    const LengthCase cases[] = {
        {MonsterClass::Newbie, 'S', 3},  {MonsterClass::Warrior, 'S', 2},
        {MonsterClass::Warrior, 'B', 2}, {MonsterClass::Warrior, 'M', 2},
        {MonsterClass::Warrior, 'E', 2}, {MonsterClass::Warrior, 'G', 3},
        {MonsterClass::Thief, 'G', 2},   {MonsterClass::Thief, 'D', 2},
        {MonsterClass::Thief, 'C', 2},   {MonsterClass::Thief, 'T', 2},
        {MonsterClass::Thief, 'S', 3},   {MonsterClass::Guardian, 'H', 3},
    };
    for (const auto& c : cases) {
        grusk_->SetClass(c.cls);
        Layout({std::string(1, c.first)});
        // One selected tile is enough here, since the minimum depends on the class and the first
        // tile.
        sm->selectedPieces = {At(0, 0)};
        EXPECT_EQ(sm->GetMinimumOfSelectionLength(), c.minimum)
            << static_cast<int>(c.cls) << " " << c.first;
    }
    // The loop leaves the class at Guardian, and an empty selection still gets the ordinary 3. A
    // null first tile gets ten million, a length no drag on this board can reach.
    sm->selectedPieces.clear();
    EXPECT_EQ(sm->GetMinimumOfSelectionLength(), 3);
    sm->selectedPieces = {nullptr};
    EXPECT_EQ(sm->GetMinimumOfSelectionLength(), 10'000'000);
    sm->selectedPieces.clear();
}

TEST_F(ChainRules, TwoSwordsResolveOnlyForAWarrior) {
    for (MonsterClass cls : {MonsterClass::Newbie, MonsterClass::Warrior}) {
        grusk_->SetClass(cls);
        Layout({"SSG"});
        // The drag runs on over the gold without taking it, so the release above column 2 judges a
        // chain of two.
        Drag({{0, 0}, {0, 1}, {0, 2}});
        EXPECT_EQ(sm->selectedPieces.size(), 2u) << "gold never follows a sword";
        Release(0, 2);
        // Two swords meet the Warrior's minimum of 2 and start a turn; the Newbie needs 3, so
        // nothing starts. The idle frames below let the Warrior's turn end.
        EXPECT_EQ(sm->GetState(),
                  cls == MonsterClass::Warrior ? GameState::Animating : GameState::None);
        Idle(60);
        EXPECT_EQ(sm->GetState(), GameState::None);
    }
}

TEST_F(ChainRules, BigTileNeighboursBySpans) {
    Layout({"SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS"});
    Shape* big = At(4, 2);
    // Row and Column name the top left cell of a big tile: from row 4, column 2, a size of 2
    // covers rows 4 and 3 and columns 2 and 3.
    big->Width = big->Height = 2;
    // Distance is measured from the covered cells, not from the anchor. Row 2, column 4 touches
    // the corner at 3,3 although it is two away from 4,2; row 1 is two below row 3, and column 5
    // is two right of column 3.
    struct Near {
        int row, column;
        bool neighbour;
    } cases[] = {{2, 4, true}, {1, 4, false}, {5, 1, true}, {5, 5, false}, {3, 1, true}};
    for (auto c : cases) {
        Shape* other = At(c.row, c.column);
        EXPECT_EQ(big->Neighbours(*other), c.neighbour) << c.row << "," << c.column;
        EXPECT_EQ(other->Neighbours(*big), c.neighbour) << "symmetric " << c.row << "," << c.column;
    }
}

TEST_F(ChainRules, TilesBetweenAndCollapsePastAFixedTile) {
    Layout({"GSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "HSSPSS"});
    // The two ends are left out, so adjacent tiles have nothing between them; a diagonal from 0,0
    // to 3,3 passes 1,1 and 2,2.
    EXPECT_TRUE(sm->shapes.GetTilesBetween(*At(0, 0), *At(0, 1)).empty());
    EXPECT_EQ(sm->shapes.GetTilesBetween(*At(0, 0), *At(0, 3)), Chain({{0, 1}, {0, 2}}));
    EXPECT_EQ(sm->shapes.GetTilesBetween(*At(0, 0), *At(3, 3)), Chain({{1, 1}, {2, 2}}));

    // Column 0 from the bottom: empty, empty, fixed, a, b, c.
    Shape* fixedTile = At(2, 0);
    fixedTile->Fixed = true;
    Shape *a = At(3, 0), *b = At(4, 0), *c = At(5, 0);
    sm->shapes.Remove(At(0, 0));
    sm->shapes.Remove(At(1, 0));
    // The fixed tile holds row 2 and the others pass it in order: a falls from 3 to 0, b from 4 to
    // 1, c from 5 to 3. The longest fall, 3 rows, is what MaxDistance reports.
    AlteredShapesInfo info = sm->shapes.Collapse({0});
    EXPECT_EQ(At(0, 0), a);
    EXPECT_EQ(At(1, 0), b);
    EXPECT_EQ(At(2, 0), fixedTile);
    EXPECT_EQ(At(3, 0), c);
    EXPECT_EQ(At(4, 0), nullptr);
    EXPECT_EQ(info.MaxDistance, 3);
    // A tile stores its own Row beside its place in the grid, and the two must move together.
    EXPECT_EQ(a->Row, 0);
}

TEST_F(ChainRules, BoardCellsWriteBigTilesOnceAndReadBackStrictly) {
    Layout({"SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS"});
    Shape* big = At(4, 2);
    big->Width = big->Height = 2;
    // Setting the size does not fill the grid, so the other three covered cells are pointed at the
    // same tile by hand.
    sm->shapes(3, 2) = sm->shapes(3, 3) = sm->shapes(4, 3) = big;
    std::string text = sm->shapes.ToSaveString();
    size_t bigLines = 0;
    for (size_t p = text.find("<BIG>"); p != std::string::npos; p = text.find("<BIG>", p + 1))
        ++bigLines;
    // The tile's record stands once, at its anchor, as column, row, width and height (2:4:2:2);
    // the other three cells give the three markers.
    EXPECT_EQ(bigLines, 3u);
    EXPECT_NE(text.find("2:4:2:2|Sword|"), std::string::npos);

    // The position takes two numbers or four, never three, and the kind's name is case-sensitive.
    // Size counts against the border too: column 5 with width 2 would reach column 6, and row 0
    // with height 2 would reach row -1, because height runs downwards.
    struct LineCase {
        const char* line;
        bool ok;
    } cases[] = {
        {"3:2|Sword|{}", true},       {"3:2:1|Sword|{}", false},   {"3:2:1:1|sword|{}", false},
        {"3:x:1:1|Sword|{}", false},  {"3:2:1:1|Sword", false},    {"9:2:1:1|Sword|{}", false},
        {"5:5:2:1|Shield|{}", false}, {"0:0:1:2|Enemy|{}", false},
    };
    for (auto c : cases) {
        bool isBig = false;
        std::string error;
        auto cell = ShapesArray::ParseCellLine(c.line, isBig, error);
        EXPECT_EQ(cell.has_value(), c.ok) << c.line << " " << error;
    }
    bool isBig = false;
    std::string error;
    auto cell = ShapesArray::ParseCellLine("3:2|Sword|{}", isBig, error);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->column, 3);
    EXPECT_EQ(cell->row, 2);
    EXPECT_EQ(cell->width, 1);
}

TEST_F(ChainRules, SavedRecordsRefuseKindsAndSizesOutOfRange) {
    Layout({"SE"});
    Shape* sword = At(0, 0);
    // Bad fields are skipped one by one and the call still succeeds, so the kind and the 1 by 1
    // size stay as laid out.
    ASSERT_TRUE(sword->FromSaveString("{\"Type\":99,\"Width\":9,\"Height\":0,\"Age\":2}"));
    EXPECT_EQ(sword->Type, TileType::Sword);
    EXPECT_EQ(sword->Width, 1);
    EXPECT_EQ(sword->Height, 1);
    EXPECT_EQ(sword->Age, 2) << "the fields in range are read";

    // An enemy cell whose kind has no kind object (Warrior 4, or out of range) is unreadable
    // as a whole: the enemy stays as it was.
    auto* enemy = dynamic_cast<Enemy*>(At(0, 1));
    ASSERT_NE(enemy, nullptr);
    // Comparing the whole saved form reveals a half-applied record: the first one also carries a
    // Health of 4 that must not stick.
    const std::string before = enemy->ToSaveString();
    for (const char* record : {R"({"TypeOfEnemy":300,"Health":4})", R"({"TypeOfEnemy":4})",
                               R"({"TypeOfEnemy":-1})", R"({"TypeOfEnemyToUnlock":4})"}) {
        EXPECT_FALSE(enemy->FromSaveString(std::string(record) + "###----,----,----")) << record;
        EXPECT_EQ(enemy->ToSaveString(), before) << record;
    }

    GameValues values;
    // A wave list drops its bad entries, here 200 and -1, and keeps the rest in order.
    ASSERT_TRUE(values.FromSaveString("{\"Turn\":3,\"currentWave\":[1,200,-1,67]}"));
    EXPECT_EQ(values.Turn, 3);
    EXPECT_EQ(values.currentWave, (std::vector<EnemyType>{EnemyType::Hunter, EnemyType::BigDemon}));
}

TEST_F(ChainRules, StrongestEnemiesAndTheAgeOfANemesis) {
    Layout({"SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "ESESSS"});
    auto* weak = dynamic_cast<Enemy*>(At(0, 0));
    auto* strong = dynamic_cast<Enemy*>(At(0, 2));
    ASSERT_TRUE(weak && strong);
    weak->Damage = strong->Damage = 2;
    weak->Health = 3;
    strong->Health = 5;
    // Damage is equal, so health 5 goes before health 3. Asking for three when two enemies exist
    // returns just the two.
    EXPECT_EQ(sm->shapes.GetStrongestEnemies(3, world.random()),
              (std::vector<Enemy*>{strong, weak}));
    EXPECT_EQ(sm->shapes.GetStrongestEnemy(world.random()), strong);

    // The first call takes the age from 39 to 40 and reports false, the second takes it to 41 and
    // reports true.
    weak->Age = 39;
    const int swordAge = At(1, 0)->Age;
    EXPECT_FALSE(sm->shapes.IncreaseAges()) << "40 turns are not enough for NEMESIS";
    EXPECT_EQ(At(1, 0)->Age, swordAge + 1);
    EXPECT_TRUE(sm->shapes.IncreaseAges());
}

TEST_F(ChainRules, IceAndThornsComeOffTheirTile) {
    Layout({"SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "HSSSSS"});
    Shape* tile = At(0, 0);
    TileView* view = sm->ViewOf(tile);
    ASSERT_NE(view, nullptr);
    const eng::Vec3 home = view->transform().position();
    // An ObjectRef reads as null once its object is destroyed, which lets the checks below ask
    // about objects that may be gone.
    const eng::ObjectRef ice = world.CreateObject("Ice").ref();
    const eng::ObjectRef thorns = world.CreateObject("Thorns").ref();
    tile->IsFrozen = tile->HasThorns = true;
    view->FrozenEffect = ice;
    view->ThornEffect = thorns;

    sm->UnfreezeTile(*tile);
    EXPECT_FALSE(tile->IsFrozen);
    EXPECT_TRUE(view->Tween.IsActive()) << "the ice shakes off";
    // Half a second passes here and 70 frames in all by the second check, so the two stand on
    // either side of the one-second mark.
    Idle(30);
    EXPECT_NE(ice.get(), nullptr) << "the ice stays for a second";
    Idle(40);
    EXPECT_EQ(ice.get(), nullptr);
    EXPECT_NEAR(view->transform().position().x, home.x, 1e-5f);

    sm->RemoveThornsOfTile(*tile);
    Idle();
    EXPECT_FALSE(tile->HasThorns);
    EXPECT_EQ(thorns.get(), nullptr);

    // A new animation completes the running one; a reset stops it where it is.
    auto& tweens = eng::Tweens::Of(world);
    view->SetTween(tweens.Scale(view->transform(), 2.0f, 1.0f));
    // The second call jumps the first animation to its end, so the scale is 2 before any frame has
    // run.
    view->SetTween(tweens.Scale(view->transform(), 3.0f, 1.0f));
    EXPECT_FLOAT_EQ(view->transform().localScale().x, 2.0f);
    view->ResetLooks();
    // 70 frames outlast the one-second animation towards 3, so a scale still at 2 proves that the
    // reset stopped it.
    Idle(70);
    EXPECT_FLOAT_EQ(view->transform().localScale().x, 2.0f);
}

// A collected tile flies for as long as the game speed makes a collection, not the
// speed-1 duration.
TEST_F(ChainRules, ACollectedTileFliesForTheGameSpeedsDuration) {
    Layout({"SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS", "SSSSSS"});
    sm->timings = GameSpeedConfig::FromSetting(1.0f);  // the fastest: half the time
    Shape* tile = At(0, 0);
    // The reference is taken while the tile is still in its cell, since the lookup goes by row and
    // column.
    const eng::ObjectRef flying = ObjectAt(0, 0).ref();
    sm->shapes.Remove(tile);
    sm->MoveAndDestroyShape(tile, {5, 5, 0});
    // Duration plus a tenth of a second, in frames at 60 a second, plus two spare: 0.4 seconds
    // would give 30 + 2 = 32.
    const int frames = static_cast<int>((sm->timings.CollectAnimationDuration + 0.1f) * 60) + 2;
    Idle(frames);
    EXPECT_EQ(flying.get(), nullptr) << "gone after " << frames << " frames";
}

}  // namespace
}  // namespace grusk::test
