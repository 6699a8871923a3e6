// The turn as a flow of rule steps: what each step reports reaches the presenter before the
// flow goes on, the instant presenter plays a whole turn at once, and the scene's presenter
// lets the turn take exactly the fall's time.
#include <variant>

#include "BoardFixture.h"
#include "board/TurnFlow.h"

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
    std::vector<std::vector<GameEvent>> played;
};

class TurnFlow : public BoardFixture {
  protected:
    TurnFlow() { Layout({"SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"}); }
    // Three potions down the left column, top first.
    std::vector<Shape*> Potions() { return Chain({{4, 0}, {2, 0}, {0, 0}}); }
};

TEST_F(TurnFlow, EachStepIsShownBeforeTheFlowGoesOnAndTheTurnEndsInNone) {
    // Not a chain the rules allow (the potions are not neighbours): the stand-in turn takes
    // whatever it is given, which keeps the refill to one column.
    RecordingPresenter presenter;
    sm->SetState(GameState::Animating);
    eng::RunInline(PlayStandInTurn(*sm, Potions(), presenter));

    ASSERT_EQ(presenter.played.size(), 2u) << "the collect and refill step, then the turn's end";
    const auto& first = presenter.played[0];
    ASSERT_EQ(first.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        const auto* t = std::get_if<ev::TileCollected>(&first[static_cast<size_t>(i)]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->type, TileType::Potion);
        EXPECT_EQ(t->row, 4 - 2 * i);
        EXPECT_EQ(t->column, 0);
    }
    const auto* fell = std::get_if<ev::TilesFell>(&first[3]);
    ASSERT_NE(fell, nullptr);
    EXPECT_EQ(fell->cells.size(), 6u) << "the whole left column moved or is new";
    EXPECT_GT(fell->rows, 0);
    EXPECT_FLOAT_EQ(fell->seconds, 0.1f * static_cast<float>(fell->rows));

    bool turnShown = false;
    for (const GameEvent& e : presenter.played[1])
        if (const auto* t = std::get_if<ev::TurnAdvanced>(&e)) turnShown = t->turn == 1;
    EXPECT_TRUE(turnShown);
    EXPECT_EQ(gm->values.Turn, 1);
    EXPECT_EQ(sm->GetState(), GameState::None);
    EXPECT_TRUE(sm->shapes.AllTilesSet());
    EXPECT_TRUE(sm->IncreaseAgeOfNewEnemies);
}

TEST_F(TurnFlow, TheScenesTurnLastsAsLongAsTheFall) {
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
    EXPECT_NEAR(frames, seconds * 60.0f, 1.0f);
    EXPECT_EQ(gm->values.Turn, 1);
    for (Shape* s : sm->shapes.GetAll())
        EXPECT_NEAR(sm->ObjectOf(s)->transform().position().y, Where(s->Row, s->Column).y, 1e-4f)
            << "every tile stands in its cell after the fall";
}

}  // namespace
}  // namespace grusk::test
