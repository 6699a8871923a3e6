// The game scene's presenter of the turn flow: the tiles of a refill fall to their cells
// for the fall's duration, and the flow's pauses are waits of game time. Everything else of
// a step (sounds, log lines, texts) is played by the scene's listeners as it happens.
// `ControllerTurnScene` is the scene's half of a turn that the flow asks for: the
// controller's dialogs, pop-ups, quest dialogs, focus and end screens.
#pragma once

#include <optional>

#include "scene/ShapesManager.h"
#include "turn/TurnFlow.h"

namespace grusk {

class ShapesManager;

class SceneTurnPresenter final : public TurnPresenter {
  public:
    explicit SceneTurnPresenter(ShapesManager& sm) : sm_(sm) {}
    eng::Routine Play(std::vector<GameEvent> events) override;
    eng::Routine Wait(float seconds) override;
    eng::Routine WaitWhile(std::function<bool()> open) override;

  private:
    eng::Routine Fall(ev::TilesFell fell);
    ShapesManager& sm_;
};

class ControllerTurnScene final : public TurnScene {
  public:
    explicit ControllerTurnScene(ShapesManager& sm) : sm_(sm) {}
    bool AnyMenuOpen() const override;
    bool AnyFezUsingMenuOpen() const override;
    bool OpenDueDialog() override;
    eng::Routine ShowUnlockFeature(std::string id) override;
    eng::Routine ShowUnlockBlueprint(std::string key) override;
    eng::Routine ShowUnlockedEnemies() override;
    eng::Routine CheckQuest() override;
    void StartQuestCheck() override;
    void FocusLastChained(bool onlyWhenFree) override;
    void ForgetLastChained() override;
    void ResolutionBegins() override;
    void ResolutionEnds() override;
    void GameOver() override;
    void Retired() override;
    void ScoreStored(const StoredRunScore& score) override;
    void UploadProgress() override;
    void Refresh(TurnContext& turn) override;

  private:
    ShapesManager& sm_;
    std::optional<ShapesManager::ResolutionScope> resolving_;
};

}  // namespace grusk
