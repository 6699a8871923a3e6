// The turn as a flow of rule steps: what each step reports reaches the presenter before the
// flow goes on, the instant presenter plays a whole turn at once, and the scene's presenter
// lets the turn take exactly the fall's time.
#include <variant>

#include "BoardFixture.h"
#include "turn/TurnFlow.h"

namespace grusk::test {
namespace {

// Keeps what each Play was given and waits for nothing.
class RecordingPresenter final : public TurnPresenter {
  public:
    eng::Routine Play(std::vector<GameEvent> events) override {
        played.push_back(std::move(events));
        return {};
    }
    eng::Routine Wait(float) override { return {}; }
    eng::Routine WaitWhile(std::function<bool()>) override { return {}; }
    std::vector<std::vector<GameEvent>> played;
};

class TurnFlow : public BoardFixture {
  protected:
    TurnFlow() { Layout({"SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"}); }
    // Three potions down the left column, top first.
    std::vector<Shape*> Potions() { return Chain({{4, 0}, {2, 0}, {0, 0}}); }
};

TEST_F(TurnFlow, EachStepIsShownBeforeTheFlowGoesOnAndTheTurnEndsInNone) {
    // Not a chain the rules allow (the potions are not neighbours): the flow takes whatever
    // it is given, which keeps the refill to one column.
    RecordingPresenter presenter;
    sm->SetState(GameState::Animating);
    eng::RunInline(PlayTurn(*sm, Potions(), presenter));

    ASSERT_EQ(presenter.played.size(), 7u)
        << "the collect and refill step; the enemies' attacks, the vines and behaviours, the "
           "refill; the status effects, the ageing, the turn's end";
    std::vector<const ev::TileCollected*> collected;
    const ev::TilesFell* fell = nullptr;
    for (const GameEvent& e : presenter.played[0]) {
        if (const auto* t = std::get_if<ev::TileCollected>(&e)) collected.push_back(t);
        if (const auto* f = std::get_if<ev::TilesFell>(&e)) fell = f;
    }
    ASSERT_EQ(collected.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(collected[static_cast<size_t>(i)]->type, TileType::Potion);
        EXPECT_EQ(collected[static_cast<size_t>(i)]->row, 4 - 2 * i);
        EXPECT_EQ(collected[static_cast<size_t>(i)]->column, 0);
    }
    ASSERT_NE(fell, nullptr);
    EXPECT_TRUE(std::holds_alternative<ev::TilesFell>(presenter.played[0].back()))
        << "the fall ends the first step";
    EXPECT_EQ(fell->cells.size(), 6u) << "the whole left column moved or is new";
    EXPECT_GT(fell->rows, 0);
    EXPECT_FLOAT_EQ(fell->seconds, 0.1f * static_cast<float>(fell->rows));

    bool turnShown = false;
    for (const GameEvent& e : presenter.played.back())
        if (const auto* t = std::get_if<ev::TurnAdvanced>(&e)) turnShown = t->turn == 1;
    EXPECT_TRUE(turnShown);
    EXPECT_EQ(gm->values.Turn, 1);
    EXPECT_EQ(sm->GetState(), GameState::None);
    EXPECT_TRUE(sm->shapes.AllTilesSet());
    EXPECT_TRUE(sm->IncreaseAgeOfNewEnemies);
}

TEST_F(TurnFlow, TheScenesTurnLastsAsLongAsTheFallAndTheCollectPause) {
    EventRecorder recorder(sm->events);
    sm->SetState(GameState::Animating);
    sm->StartRoutine(sm->FindMatchesAndCollapse(Potions()));
    float seconds = -1;
    for (const GameEvent& e : recorder.events())
        if (const auto* fell = std::get_if<ev::TilesFell>(&e)) seconds = fell->seconds;
    ASSERT_GT(seconds, 0.0f);
    EXPECT_EQ(gm->values.Turn, 0) << "the first step only; the turn waits for the fall";
    int frames = 0;
    while (sm->GetState() != GameState::None && frames < 600) {
        Idle();
        ++frames;
    }
    // The potions healed, so the collect pause follows the fall.
    EXPECT_NEAR(frames, (seconds + sm->timings.CollectAnimationDuration) * 60.0f, 2.0f);
    EXPECT_EQ(gm->values.Turn, 1);
    for (Shape* s : sm->shapes.GetAll())
        EXPECT_NEAR(sm->ObjectOf(s)->transform().position().y, Where(s->Row, s->Column).y, 1e-4f)
            << "every tile stands in its cell after the fall";
}

}  // namespace
}  // namespace grusk::test
