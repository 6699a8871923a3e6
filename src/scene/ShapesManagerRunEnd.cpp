// The end of a Vigrun: the game over and the retirement. Each stores the score (the local
// table and the online boards, or the queue for the next sign-in), the quest counters and the
// tentacles once, deletes the run save, uploads a signed-in player's lasting progress and
// shows its end screen; the states GameOver and Retired are never left, so a second call
// changes nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "items/Item.h"
#include "online/CloudSave.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/Unlockables.h"
#include "scene/GameManager.h"
#include "scene/RunProgress.h"
#include "scene/SaveGameManager.h"
#include "scene/ShapesManager.h"
#include "tile/Shape.h"

namespace grusk {

namespace {
void UploadProgressWhenSignedIn(ShapesManager& sm) {
    if (QuarnellGamesService::GetInstance(sm.world()).Authenticated())
        iCloudSave::Instance(sm.world()).Save(sm.cloudProgress);
}
}  // namespace

void ShapesManager::SetGameOver() {
    if (IsTerminal(state_)) return;
    SetState(GameState::GameOver);
    // The record keeps the tentacles saved so far; those earned since are stored after it.
    SaveCurrentScore();
    if (gameManager) gameManager->values.questValues.timesFailed += 1;
    StoreQuestProgress(0.4f);
    if (gameManager) gameManager->StoreAndSaveTentacles();
    if (saveGameManager) saveGameManager->Clear();
    UploadProgressWhenSignedIn(*this);
    if (playUISound) playUISound(SoundEffects::GameOverSound);
    const std::string& cause = gameManager ? gameManager->values.causeOfDeath : std::string();
    events.Emit(ev::LogText{
        CombatLog::TextType::Damage, "combat_log_died",
        cause.empty() ? std::string_view("cause_of_death_unknown") : std::string_view(cause),
        CombatLog::Color::Red});
    StartRoutine(ShowGameOver());
}

void ShapesManager::Retire() {
    if (IsTerminal(state_)) return;
    SetState(GameState::Retired);
    SaveCurrentScore();
    // A retirement keeps the whole progress towards the quest for the next Vigrun.
    StoreQuestProgress(1.0f);
    if (saveGameManager) saveGameManager->Clear();
    UploadProgressWhenSignedIn(*this);
    events.Emit(ev::AchievementEarned{Achievements::RETIREMENT});
    events.Emit(ev::LogText{CombatLog::TextType::Normal, "combat_log_retired", {}, {}});
    StartRoutine(ShowRetireScreen());
}

void ShapesManager::UseClawToCollectTentacles() {
    if (!unlockables || !gameManager ||
        !unlockables->hasUnlocked(CaveUpgrades::BonusType::TENTACLE_CLAW))
        return;
    int taken = 0;
    for (Shape* tentacle : shapes.GetAllOfType(TileType::Tentacle)) {
        if (eng::GameObject* go = ObjectOf(tentacle))
            PlayVanishEffectAt(go->transform().position());
        // The board is neither collapsed nor refilled: the Vigrun ends right after.
        RemoveFromScene(tentacle);
        gameManager->values.EarnedTentacles += 1;
        ++taken;
    }
    if (taken > 0)
        events.Emit(ev::LogLine{CombatLog::TextType::PlayerSkill, "combat_log_claw_tentacles",
                                taken, CombatLog::Color::Purple});
}

void ShapesManager::StoreQuestProgress(float percentage) {
    if (gameManager && gameManager->files)
        gameManager->values.questValues.Store(*gameManager->files, percentage);
}

void ShapesManager::SaveCurrentScore() {
    if (!monster || !gameManager) return;
    const Monster& m = *monster;
    const GameValues& v = gameManager->values;
    RunSummary run;
    run.monsterClass = static_cast<int>(m.MonsterClassID);
    for (int slot = 0; slot < 6; ++slot)
        if (const Item* item = m.GetItem(static_cast<ItemType>(slot)))
            run.items[static_cast<size_t>(slot)] =
                std::array<int, 3>{static_cast<int>(item->identifier), 1, 0};
    run.causeOfDeath = v.causeOfDeath;
    run.wave = v.CurrentWave;
    run.turn = v.Turn;
    run.kills = m.Kills;
    run.gold = m.TotalGold;
    run.loot = m.TotalLoot;
    run.level = m.Level;
    run.xp = m.XP;
    run.armor = m.Armor_MAX;
    run.health = m.Health_MAX;
    gameManager->CalculateScore();
    const std::string extras = Leaderboards::GenerateExtras(run);
    // Every finished Vigrun enters the local table too, with the same summary.
    lastAchievedRank = EnterLocalScoreTable(*this, *gameManager, extras);
    if (auto* boards = SocialControls::GetLeaderboardsObject(world()))
        boards->StoreScore(gameManager->GetScore(), run.monsterClass, extras);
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
