// The game screen's ways out and its high-score panel: back to the main menu, a new Vigrun
// (through the equipment screen when there is anything to choose there), the high scores.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace grusk {

class GameManager;
class Unlockables;

class GameScreen final : public eng::Component {
  public:
    /// The run (its Fez decide the way of a restart); the unlock state.
    const GameManager* game = nullptr;
    Unlockables* unlockables = nullptr;
    eng::ObjectRef highScorePanel;
    /// Opens the high scores (the scene that builds them sets it); unset shows the panel.
    std::function<void()> openHighScores;
    /// Writes the run save on the way back to the menu (deleted instead once it is over).
    std::function<void()> saveRun;
    /// Runs just before the scene changes (the screen transition takes its picture).
    std::function<void()> beforeSceneChange;

    void ShowHighScores();
    /// Back to the main menu. (The run save is kept or deleted on the way once it exists.)
    void ExitGame();
    /// A new Vigrun: through the equipment screen when there is anything to choose there,
    /// else straight into a new game scene.
    void ResetLevel();
};

}  // namespace grusk
