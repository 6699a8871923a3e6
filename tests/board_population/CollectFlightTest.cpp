// Where collected tiles fly, the path they take and their way back into the tile pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "PopulationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/SplinePath.h"
#include "progression/Quest.h"
#include "scene/BoardEffectView.h"
#include "scene/SceneTurnPresenter.h"
#include "scene/TileView.h"
#include "turn/TileChanges.h"
#include "turn/effects/BoardChanges.h"

namespace grusk::test {
namespace {

// Sends tiles off the board and follows their views through the flight, the short wait at the goal
// and the return to the pool. Some tests drag a real chain across the top row, others take out one
// tile and start its flight directly, and the goal tests read the events instead of the positions.
// Time advances in fixed frames, so a test idles for the flight's length to see the arrival and
// for a little longer to see the tile pooled. Views are fetched before the tiles leave, because
// afterwards their cells no longer lead to them.
class CollectFlight : public PopulationFixture {
  protected:
    CollectFlight() {
        // Every label answers with the same point, so a flight to any counter has a known end.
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
    /// The tile in the cell leaves the board flying to the goal, as a rule sends it.
    void SendOff(int row, int column, ev::FlightGoal goal, bool straight = false) {
        TurnContext turn = sm->turnContext();
        Shape* tile = At(row, column);
        // Taking the tile off the board may drop its last owner, so this handle keeps it alive
        // until the flight has been started.
        const auto keep = sm->board.Share(tile);
        sm->shapes.Remove(tile);
        TileChanges::FlyOff(turn, *tile, ev::TextAnchor::GoldLabel, goal, straight);
    }
    /// The tile's sprite renderer (the bare templates draw none, so one is added).
    static eng::SpriteRenderer& RendererOf(eng::GameObject& go) {
        auto* r = go.GetComponent<eng::SpriteRenderer>();
        return r ? *r : go.AddComponent<eng::SpriteRenderer>();
    }
    // Whole frames at 60 a second plus two spare ones, so that the moment asked for has surely
    // passed: 1.5 seconds gives 90 + 2 = 92 frames.
    int FramesOf(float seconds) { return static_cast<int>(seconds * 60.0f) + 2; }

    eng::Vec3 counter{-7, 9, 0};
};

TEST_F(CollectFlight, TheFourPointPathStaysInsideTheBoxBetweenStartAndTarget) {
    const eng::Vec3 from{3, -1, 2}, to{-4, 5, 0};
    // The two middle points are drawn at random, so the bounds are checked over twenty paths.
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
            // The middle points lie at depth 0 even though this path starts at 2.
            EXPECT_EQ(path[k].z, 0.0f);
        }
    }
}

TEST_F(CollectFlight, AChainsTileSwervesThroughItsPathsPointsAnEffectsFliesStraight) {
    const float d = sm->timings.CollectAnimationDuration;
    for (const bool straight : {false, true}) {
        SCOPED_TRACE(straight);
        Layout({"GGGHSH", "PHPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"});
        eng::GameObject& go = ObjectAt(5, 0);
        // The pool's template tells which sorting layer the tile has when it is not flying.
        const Prefab* gold = pool->TemplateOf(&go);
        ASSERT_NE(gold, nullptr);
        eng::SpriteRenderer& r = RendererOf(go);
        const eng::Vec3 from = go.transform().position();
        // The flight draws the same waypoints from the cosmetic stream as this does.
        const eng::Random before = world.cosmeticRandom();
        std::vector<eng::Vec3> nodes = sm->FlightPath(from, counter);
        world.cosmeticRandom() = before;
        // An effect's tile has just the two ends, so the loop below makes a single step of the
        // whole duration.
        if (straight) nodes = {from, counter};
        SendOff(5, 0, ev::FlightGoal::Counter, straight);

        // The spline passes each node at its share of the way; the flight keeps an even pace.
        const eng::SplinePath path(nodes, false);
        float elapsed = 0;
        for (size_t i = 1; i < nodes.size(); ++i) {
            // The moment the flight should pass this node. The frame length is set to the time
            // still missing, so one step lands exactly on it.
            const float at = path.NodeParameter(i) * d;
            world.clock().SetFixedStep(at - elapsed);
            world.Step(0);
            elapsed = at;
            EXPECT_LT((go.transform().position() - nodes[i]).Length(), 0.05f) << "node " << i;
        }
        // Back to sixty frames a second, which FramesOf counts on.
        world.clock().SetFixedStep(1.0 / 60.0);
        // Only a chain's tiles fly above the HUD.
        EXPECT_EQ(r.sortingLayerName(), straight ? gold->sortingLayer : "Dialogs");
        // Lets the tile finish its wait at the goal before the next round lays out a new board.
        Idle(FramesOf(0.2f));
    }
}

TEST_F(CollectFlight, CollectedTilesArriveLingerAndGoBackToThePool) {
    // With the extra particles off, a landed tile stays visible for a moment before it is pooled,
    // and this test needs to see that moment.
    sm->AdditionalParticles = false;
    const std::vector<eng::GameObject*> views = CollectTopThree("GGGHSH");
    const Prefab* gold = pool->TemplateOf(views[0]);
    ASSERT_NE(gold, nullptr);
    // Counted while the three tiles are still in the air, so their return shows as at least three
    // more idle ones.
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
        // A pooled view must let go of its tile, or it would still point at a shape that has left
        // the board.
        EXPECT_EQ(v->GetComponent<TileView>()->shape, nullptr);
    }
    EXPECT_GE(pool->IdleCount(gold), idleBefore + 3);
}

TEST_F(CollectFlight, AFlownTileIsReusedClean) {
    // The particles are left at their default here, so the tile goes to the pool on landing, with
    // no wait.
    const std::vector<eng::GameObject*> views = CollectTopThree("GGGHSH");
    eng::GameObject& flown = *views[0];
    const Prefab* gold = pool->TemplateOf(&flown);
    ASSERT_NE(gold, nullptr);
    // What the flight and a life on the board may leave behind: the flight's layer, a chest's
    // growth, a tint, a tilt, an effect played on the tile.
    eng::SpriteRenderer* r = &RendererOf(flown);
    r->SetSortingLayerName("Dialogs");
    r->SetSortingOrder(20);
    r->SetColor(eng::Color(1, 0, 0, 0.5f));
    flown.transform().SetLocalScale({4, 4, 4});
    flown.transform().SetLocalEulerAngles({10, 5, 30});
    // Held as a reference that turns null once the object is gone, so its removal can be tested
    // later.
    eng::ObjectRef leftover = world.CreateObject("Effect on the tile", &flown).ref();
    // One less than the present children, because the effect just hung on the tile is not one of
    // its own parts.
    const size_t parts = flown.transform().children().size() - 1;
    // With the extra particles on, it goes as it arrives.
    Idle(FramesOf(sm->timings.CollectAnimationDuration));
    ASSERT_FALSE(flown.activeSelf());

    // The oldest idle tile of the template is handed out next; flush that list up to it.
    eng::GameObject* again = nullptr;
    // Bounds the loop: after this many requests each tile that was idle at the start has been
    // handed out once, the flown one among them.
    const size_t idle = pool->IdleCount(gold);
    for (size_t i = 0; i < idle && again != &flown; ++i)
        again = pool->Instantiate(gold, {1, 2, 0}, sm->ShapeContainer.get());
    ASSERT_EQ(again, &flown);
    world.Step(0);
    EXPECT_TRUE(flown.activeSelf());
    EXPECT_EQ(flown.parent(), sm->ShapeContainer.get());
    EXPECT_EQ(r->sortingLayerName(), gold->sortingLayer);
    EXPECT_EQ(r->sortingOrder(), gold->sortingOrder);
    EXPECT_EQ(r->maskInteraction(), gold->mask);
    EXPECT_EQ(r->color(), eng::Color::White());
    EXPECT_EQ(flown.transform().localScale(), gold->localScale);
    EXPECT_EQ(flown.transform().localEulerAngles(), eng::Vec3(0, 0, 0));
    // Children added during the tile's last life are removed, while the parts it was built with
    // are kept; the next check counts those.
    EXPECT_EQ(leftover.get(), nullptr) << "nothing hung on the old tile comes along";
    EXPECT_EQ(flown.transform().children().size(), parts) << "its own parts stay";
}

TEST_F(CollectFlight, ManaPotionsFlyToTheSkillButtonsAndAnUnlockingChestToTheMiddleGrowing) {
    sm->AdditionalParticles = false;  // so they linger where they arrived
    const std::vector<eng::GameObject*> views = CollectTopThree("NNNHSH");
    Idle(FramesOf(sm->timings.CollectAnimationDuration));
    for (eng::GameObject* v : views)
        EXPECT_LT((v->transform().position() - sm->CenterOfSkillButtons()).Length(), 1e-3f);

    Layout({"CGGHSH", "PHPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"});
    eng::GameObject& chest = ObjectAt(5, 0);
    // Taken before the flight, because the growth is measured against it: each axis ends 3 larger.
    const eng::Vec3 scale = chest.transform().localScale();
    auto* picture = chest.GetComponent<eng::SpriteRenderer>();
    if (!picture) picture = &chest.AddComponent<eng::SpriteRenderer>();  // tests draw no pictures
    auto small = std::make_shared<eng::Sprite>();
    // The name matters: it is the path the finer picture is asked for by.
    small->name = "Tiles/chest";
    picture->SetSprite(small);
    std::string asked;
    // Stands in for loading the finer picture and records the path, so the test can check both the
    // request and the swap.
    sm->hiresChest = [&asked](const std::string& path) {
        asked = path;
        auto fine = std::make_shared<eng::Sprite>();
        fine->name = path + " (fine)";
        return fine;
    };
    SendOff(5, 0, ev::FlightGoal::ScreenCentre);
    Idle(FramesOf(sm->timings.CollectAnimationDuration));
    // The middle of the screen is the world's origin, so the distance from it is simply the
    // position's length.
    EXPECT_LT(chest.transform().position().Length(), 1e-3f);
    EXPECT_LT((chest.transform().localScale() - scale - eng::Vec3(3, 3, 3)).Length(), 1e-3f);
    EXPECT_EQ(asked, "Tiles/chest");
    ASSERT_TRUE(picture->sprite());
    EXPECT_EQ(picture->sprite()->name, "Tiles/chest (fine)") << "the finer picture as it grows";
}

TEST_F(CollectFlight, EachCollectedKindFliesToItsOwnGoalAndAQuestTakesWhatItCollects) {
    using Type = Quests::Effect::EffectType;
    using Goal = std::pair<ev::TextAnchor, ev::FlightGoal>;
    constexpr auto kIcon = ev::FlightGoal::Icon, kQuest = ev::FlightGoal::QuestIcon;
    const Goal gold{ev::TextAnchor::GoldLabel, kIcon}, loot{ev::TextAnchor::LootLabel, kIcon},
        armour{ev::TextAnchor::ArmorLabel, kIcon};
    // One collected chain: the top row, the quest in force if there is one, how many armour points
    // are still free, and the goals in the order the tiles fly off.
    struct Case {
        const char* top;
        std::optional<Type> quest;
        int armourRoom;
        std::vector<Goal> goals;
    } cases[] = {
        {"GGGHSH", {}, 0, {gold, gold, gold}},
        {"DDDHSH", {}, 0, {gold, gold, gold}},
        {"TTTHSH", {}, 0, {gold, gold, gold}},
        {"GGGHSH", Type::NO_GOLD_TOWARDS_SHOP, 0, std::vector(3, Goal{gold.first, kQuest})},
        {"TTTHSH", Type::NO_GOLD_TOWARDS_SHOP, 0, {gold, gold, gold}},
        {"HHHGSG", {}, 1, {armour, loot, loot}},
        {"HHHGSG", {}, 0, {loot, loot, loot}},
        {"HHHGSG",
         Type::NO_SHIELDS_TOWARDS_LOOT,
         1,
         {armour, {loot.first, kQuest}, {loot.first, kQuest}}},
        {"HHHGSG", Type::NO_GOLD_TOWARDS_SHOP, 0, {loot, loot, loot}},
        {"PPPHSH",
         {},
         0,
         std::vector(3, Goal{ev::TextAnchor::HealthLabel, ev::FlightGoal::Counter})},
        {"NNNHSH",
         {},
         0,
         std::vector(3, Goal{ev::TextAnchor::XPLabel, ev::FlightGoal::SkillButtons})},
        {"LLLHSH",
         {},
         0,
         std::vector(3, Goal{ev::TextAnchor::HealthLabel, ev::FlightGoal::BelowTheBoard})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.top) + " room " + std::to_string(c.armourRoom) +
                     (c.quest ? " with a quest" : ""));
        // The manager holds a plain pointer to this local quest, which is why the pointer is
        // cleared at the end of each round.
        Quests::Quest quest;
        if (c.quest) quest.Effects = {Quests::Effect::Of(*c.quest)};
        sm->CurrentQuest = &quest;
        grusk_->Armor_MAX = 10;
        // Room 1 gives 9 of 10 armour: the first shield fills the last point and the other two go
        // to the loot, or to the quest when it collects them. Room 0 sends all three past the
        // armour.
        grusk_->Armor_ACT = 10 - c.armourRoom;
        // Starts listening before the chain is let go, because the flights are announced as the
        // tiles leave.
        EventRecorder recorder(sm->events);
        CollectTopThree(c.top);
        std::vector<Goal> goals;
        for (const GameEvent& e : recorder.Take())
            if (const auto* f = std::get_if<ev::TileFlewOff>(&e))
                goals.emplace_back(f->to, f->goal);
        EXPECT_EQ(goals, c.goals);
        // Time for the tiles to land and be pooled before the next case replaces the board.
        Idle(FramesOf(3.0f));
        sm->CurrentQuest = nullptr;
    }
}

TEST_F(CollectFlight, ABoardEffectsTentacleFliesToTheHealthBall) {
    // The T in row 3, column 2 is the one tile with no neighbour of its own kind, so exactly one
    // flight is expected.
    Layout({"SSSSSS", "SSSSSS", "SSTSSS", "SSSSSS", "PPPPPP", "PPPPPP"});
    SceneEffectBoard board{*sm};
    InstantPresenter presenter;
    EventRecorder recorder(sm->events);
    // The effect runs to its end inside this call, so the events can be read without stepping a
    // frame.
    eng::RunInline(BoardEffects::CollectSingleTiles({sm->turnContext(), &board, &presenter}));
    std::vector<std::pair<ev::TextAnchor, ev::FlightGoal>> goals;
    for (const GameEvent& e : recorder.Take())
        if (const auto* f = std::get_if<ev::TileFlewOff>(&e)) goals.emplace_back(f->to, f->goal);
    EXPECT_EQ(goals, (std::vector{std::pair{ev::TextAnchor::HealthLabel, ev::FlightGoal::Icon}}));
}

TEST_F(CollectFlight, ALandingTileSparklesOnlyWithTheExtraParticlesOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        sm->AdditionalParticles = on;
        CollectTopThree("GGGHSH");
        EXPECT_EQ(world.Find("CollectedEffect"), nullptr) << "nothing before they land";
        Idle(FramesOf(sm->timings.CollectAnimationDuration));
        // Checked in both directions: the sparkles must be there with the setting on and missing
        // with it off.
        EXPECT_EQ(world.Find("CollectedEffect") != nullptr, on);
        Idle(FramesOf(1.5f));
        EXPECT_EQ(world.Find("CollectedEffect"), nullptr) << "the sparkles go";
    }
}

TEST_F(CollectFlight, AChainedStoneBreaksWhereItStoodAndGoesAtOnce) {
    Layout({"OPPHSH", "PHPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"});
    eng::GameObject& stone = ObjectAt(5, 0);
    // The position is saved now, because the stone's view is back in the pool by the time the
    // broken rock is looked for.
    const eng::Vec3 at = stone.transform().position();
    sm->SetState(GameState::Animating);
    // The chain is handed over directly, without a drag. No frame runs before the checks below, so
    // the stone has to break within the routine's first stretch.
    sm->StartRoutine(sm->FindMatchesAndCollapse(Chain({{5, 0}, {5, 1}, {5, 2}})));
    EXPECT_FALSE(stone.activeSelf()) << "back in the pool at once";
    const eng::GameObject* rock = world.Find("DestroyRock");
    ASSERT_NE(rock, nullptr);
    EXPECT_LT((rock->transform().position() - at).Length(), 1e-3f);
    // 348 + 2 frames are about 5.83 seconds, just short of six. The 24 + 2 frames that follow
    // bring it to about 6.27, when the rock must be gone.
    Idle(FramesOf(5.8f));
    EXPECT_NE(world.Find("DestroyRock"), nullptr) << "for six seconds";
    Idle(FramesOf(0.4f));
    EXPECT_EQ(world.Find("DestroyRock"), nullptr);
}

}  // namespace
}  // namespace grusk::test
