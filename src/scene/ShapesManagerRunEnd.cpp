// The end of a Vigrun in the game scene: the rules' bookkeeping (turn/RunEnd.h) over the
// controller's context, and what only the scene does: the score to the online boards, a
// signed-in player's progress to the cloud, the end screens.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "online/CloudSave.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "scene/GameManager.h"
#include "scene/SceneTurnPresenter.h"
#include "scene/ShapesManager.h"
#include "turn/RunEnd.h"

namespace grusk {

void ShapesManager::SetGameOver() {
    TurnContext turn = turnContext();
    ControllerTurnScene scene(*this);
    turn::GameOver(turn, scene);
}

void ShapesManager::Retire() {
    TurnContext turn = turnContext();
    ControllerTurnScene scene(*this);
    turn::Retire(turn, scene, false);
}

void ShapesManager::SaveCurrentScore() {
    TurnContext turn = turnContext();
    ControllerTurnScene scene(*this);
    turn::StoreScore(turn, scene);
}

void ShapesManager::ScoreStored(const StoredRunScore& stored) {
    lastAchievedRank = stored.rank;
    if (gameManager) gameManager->CalculateScore();
    if (auto* boards = SocialControls::GetLeaderboardsObject(world()))
        boards->StoreScore(stored.score, stored.monsterClass, stored.extras);
}

void ShapesManager::UploadProgressWhenSignedIn() {
    if (QuarnellGamesService::GetInstance(world()).Authenticated())
        iCloudSave::Instance(world()).Save(cloudProgress);
}

void ShapesManager::ShowGameOverScreens() {
    if (playUISound) playUISound(SoundEffects::GameOverSound);
    StartRoutine(ShowGameOver());
}

eng::Routine ShapesManager::ShowGameOver() {
    co_await eng::WaitSeconds{2.0f};
    if (!showEndOfRunPanel || !showEndOfRunPanel())
        if (eng::GameObject* panel = gameOverPanel.get()) panel->SetActive(true);
    co_await eng::NextFrame{};
}

eng::Routine ShapesManager::ShowRetireScreen() {
    co_await ShowUnlockedEnemies();
    while (ShowingUnlockedEnemies) co_await eng::NextFrame{};
    if (playUISound) playUISound(SoundEffects::Retirement);
    co_await eng::WaitSeconds{0.5f};
    if (!showEndOfRunPanel || !showEndOfRunPanel())
        if (eng::GameObject* panel = retirementPanel.get()) panel->SetActive(true);
    co_await eng::NextFrame{};
}

}  // namespace grusk
