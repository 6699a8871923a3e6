/*
 * Leaves the game scene for the menu, the equipment screen or a fresh game, and opens the high
 * scores. Both exits call the optional `beforeSceneChange` just before LoadScene, while the old
 * scene and its camera can still be drawn.
 */
#include "scene/GameScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "progression/Unlockables.h"
#include "scene/GameManager.h"
#include "shell/audio/AudioManager.h"

namespace grusk {

void GameScreen::ExitGame() {
    if (saveRun) saveRun();
    if (auto* audio = world().TryGet<AudioManager>())
        audio->PlayRandomUISound(SoundEffects::SceneChange, 1.0f);
    if (beforeSceneChange) beforeSceneChange();
    world().scenes().LoadScene("mainMenu");
}

void GameScreen::ResetLevel() {
    Unlockables* u = unlockables;
    const int fez = game ? game->FezCount : 0;
    // Until the equipment screen is part of the game, a new Vigrun starts straight away.
    const bool equipment = world().scenes().Has("equipment");
    // The equipment scene must be registered, and there must be something to choose: unlocked
    // equipment or classes, or at least one Fez. A null `unlockables` with a FezCount of 0 goes
    // straight to mainGame.
    if (equipment && ((u && (u->HasUnlockedEquipment() || u->HasUnlockedClasses())) || fez > 0)) {
        if (auto* audio = world().TryGet<AudioManager>())
            audio->PlayRandomUISound(SoundEffects::SceneChange, 1.0f);
        if (beforeSceneChange) beforeSceneChange();
        world().scenes().LoadScene("equipment");
    } else {
        if (beforeSceneChange) beforeSceneChange();
        world().scenes().LoadScene("mainGame");
    }
}

void GameScreen::ShowHighScores() {
    if (openHighScores) {
        openHighScores();
        return;
    }
    if (auto* panel = highScorePanel.get()) {
        panel->SetActive(true);
        panel->transform().SetPosition({0, 0, 0});
    }
}

}  // namespace grusk
