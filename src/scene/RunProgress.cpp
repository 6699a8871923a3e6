#include "scene/RunProgress.h"

#include "player/Monster.h"
#include "scene/SceneTurnPresenter.h"
#include "scene/ShapesManager.h"
#include "turn/RunEnd.h"

namespace grusk {

bool EndVigrun(ShapesManager& board, GameManager& /*run*/) {
    if (IsTerminal(board.GetState()) || !board.monster) return false;
    if (board.monster->Health_ACT <= 0) {
        board.SetGameOver();
        return true;
    }
    // The way the wave break's choice retires: the claw's tentacles count as earned, all
    // earned ones are kept, then the Vigrun ends and the quest is checked once more.
    TurnContext turn = board.turnContext();
    ControllerTurnScene scene(board);
    turn::Retire(turn, scene, true);
    board.checkQuestNextFrame = true;
    return true;
}

}  // namespace grusk
