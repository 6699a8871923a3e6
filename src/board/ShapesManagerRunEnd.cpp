// The end of a Vigrun as far as the online services see it: the score and its summary go to
// the score queue, and a signed-in player's lasting progress goes to the cloud.
#include "board/GameManager.h"
#include "board/ShapesManager.h"
#include "engine/core/World.h"
#include "items/Item.h"
#include "online/CloudSave.h"
#include "online/QuarnellGamesService.h"
#include "online/Social.h"
#include "player/Monster.h"

namespace grusk {

void ShapesManager::SetGameOver() {
    if (IsTerminal(state_)) return;
    SetState(GameState::GameOver);
    SaveCurrentScore();
    if (QuarnellGamesService::GetInstance(world()).Authenticated())
        iCloudSave::Instance(world()).Save(cloudProgress);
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
    if (auto* boards = SocialControls::GetLeaderboardsObject(world()))
        boards->StoreScore(gameManager->GetScore(), run.monsterClass,
                           Leaderboards::GenerateExtras(run));
}

}  // namespace grusk
