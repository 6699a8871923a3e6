// Where collected tiles fly, the path they take and their way back into the tile pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "PopulationFixture.h"
#include "engine/core/GameObject.h"
#include "scene/TileView.h"

namespace grusk::test {
namespace {

class CollectFlight : public PopulationFixture {
  protected:
    CollectFlight() {
        sm->hudAnchor = [this](ev::TextAnchor) { return std::optional<eng::Vec3>(counter); };
    }
    /// Draws and lets go the top row's first three tiles; returns their views.
    std::vector<eng::GameObject*> CollectTopThree(const std::string& top) {
        Layout({top, "PHPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"});
        std::vector<eng::GameObject*> views;
        for (int c = 0; c < 3; ++c) views.push_back(&ObjectAt(5, c));
        Drag({{5, 0}, {5, 1}, {5, 2}});
        Release(5, 2);
        return views;
    }
    int FramesOf(float seconds) { return static_cast<int>(seconds * 60.0f) + 2; }

    eng::Vec3 counter{-7, 9, 0};
};

TEST_F(CollectFlight, TheFourPointPathStaysInsideTheBoxBetweenStartAndTarget) {
    const eng::Vec3 from{3, -1, 2}, to{-4, 5, 0};
    for (int i = 0; i < 20; ++i) {
        const std::vector<eng::Vec3> path = sm->FlightPath(from, to);
        ASSERT_EQ(path.size(), 4u);
        EXPECT_EQ(path.front(), from);
        EXPECT_EQ(path.back(), to);
        for (size_t k = 1; k < 3; ++k) {
            EXPECT_GE(path[k].x, to.x);
            EXPECT_LE(path[k].x, from.x);
            EXPECT_GE(path[k].y, from.y);
            EXPECT_LE(path[k].y, to.y);
            EXPECT_EQ(path[k].z, 0.0f);
        }
    }
}

TEST_F(CollectFlight, CollectedTilesArriveAndGoBackToThePool) {
    const std::vector<eng::GameObject*> views = CollectTopThree("GGGHSH");
    const Prefab* gold = pool->TemplateOf(views[0]);
    ASSERT_NE(gold, nullptr);
    const size_t idleBefore = pool->IdleCount(gold);
    Idle(FramesOf(sm->timings.CollectAnimationDuration));
    for (eng::GameObject* v : views) {
        ASSERT_FALSE(v->isDestroyed());
        EXPECT_LT((v->transform().position() - counter).Length(), 1e-3f) << "arrived";
        EXPECT_TRUE(v->activeSelf()) << "still shown while it lingers";
    }
    Idle(FramesOf(0.2f));
    for (eng::GameObject* v : views) {
        ASSERT_FALSE(v->isDestroyed()) << "pooled, not destroyed";
        EXPECT_FALSE(v->activeSelf());
        EXPECT_EQ(v->GetComponent<TileView>()->shape, nullptr);
    }
    EXPECT_GE(pool->IdleCount(gold), idleBefore + 3);
}

TEST_F(CollectFlight, ManaPotionsFlyToTheSkillButtons) {
    const std::vector<eng::GameObject*> views = CollectTopThree("NNNHSH");
    Idle(FramesOf(sm->timings.CollectAnimationDuration));
    for (eng::GameObject* v : views)
        EXPECT_LT((v->transform().position() - sm->CenterOfSkillButtons()).Length(), 1e-3f);
}

}  // namespace
}  // namespace grusk::test
