// The vines: thorns spread from the tiles that were thorny before the pass to the tiles on
// their four sides, never onto or through an enemy, and a boxed-in thorny tile spreads
// nothing and draws nothing.
#include <gtest/gtest.h>

#include <set>

#include "EnemyAttackFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace grusk::test {
namespace {

class Vines : public EnemyAttackFixture {
  protected:
    std::set<const Shape*> Thorny() const {
        std::set<const Shape*> out;
        for (const Shape* s : sm->shapes.GetAll())
            if (s && s->HasThorns) out.insert(s);
        return out;
    }
    /// A tile on one of the four sides of a tile of `sources`.
    bool BesideOneOf(const Shape& s, const std::set<const Shape*>& sources) const {
        for (const Shape* src : sources) {
            const int dr = src->Row - s.Row, dc = src->Column - s.Column;
            if (std::abs(dr) + std::abs(dc) == 1) return true;
        }
        return false;
    }
};

TEST_F(Vines, ThornsSpreadOnlyFromTheTilesThornyBeforeThePassToTheirFourSides) {
    // Enemies in a ring around the middle; one thorny tile in a corner.
    Layout({"GSGSGH", "SGEEGS", "GEGGES", "SEGGEG", "GSEEGS", "HGSGSG"});
    At(0, 0)->HasThorns = true;
    int grownInAll = 0;
    for (int pass = 0; pass < 120; ++pass) {
        SCOPED_TRACE(pass);
        const std::set<const Shape*> before = Thorny();
        EventRecorder recorder(sm->events);
        sm->GrowVines();
        int grown = 0;
        for (const Shape* s : Thorny()) {
            if (before.count(s)) continue;
            ++grown;
            EXPECT_NE(s->Type, TileType::Enemy);
            EXPECT_TRUE(BesideOneOf(*s, before)) << "row " << s->Row << ", column " << s->Column;
        }
        int logged = 0;
        for (const GameEvent& e : recorder.Take())
            if (const auto* l = std::get_if<ev::LogLine>(&e);
                l && l->field == "combat_log_thorns_spread")
                logged += l->number;
        EXPECT_EQ(logged, grown) << "one line for a pass that grew, none otherwise";
        grownInAll += grown;
    }
    EXPECT_GT(grownInAll, 0);
    for (const Shape* s : sm->shapes.GetAllOfType(TileType::Enemy)) EXPECT_FALSE(s->HasThorns);
    // The enemies' ring keeps the middle free of thorns.
    for (auto [r, c] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}}) EXPECT_FALSE(At(r, c)->HasThorns);
}

TEST_F(Vines, AThornyTileBoxedInByTheEdgesAnEnemyAndABigEnemySpreadsNothing) {
    Layout({"GGGGGG", "GGGGGG", "GGGGGG", "GGGGGG", "EGGGGG", "GGGGGG"});
    // The big enemy covers rows 0 and 1 of columns 1 and 2, beside the corner.
    eng::RunInline(sm->SpawnBigEnemyAt(1, 1, 2, 2));
    ASSERT_EQ(At(0, 1)->Width, 2);
    ASSERT_EQ(At(1, 0)->Type, TileType::Enemy);
    At(0, 0)->HasThorns = true;
    const auto state = world.random().State();
    EventRecorder recorder(sm->events);
    for (int pass = 0; pass < 50; ++pass) sm->GrowVines();
    EXPECT_EQ(Thorny().size(), 1u);
    EXPECT_EQ(world.random().State(), state) << "no try on an enemy draws a number";
    EXPECT_TRUE(recorder.Take().empty()) << "nothing is written";
}

}  // namespace
}  // namespace grusk::test
