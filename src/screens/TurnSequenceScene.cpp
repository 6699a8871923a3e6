/*
 * Creates the canvas of the turn dialogs, lets four builders fill it, and gives the shapes manager
 * two callbacks for music and interface sounds. Each callback looks the audio manager up when it
 * is called, so a world without one stays silent.
 */
#include "screens/TurnSequenceScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "scene/GameScreen.h"
#include "scene/ShapesManager.h"
#include "screens/FezSpending.h"
#include "screens/LevelUpDialog.h"
#include "screens/ShopDialogs.h"
#include "screens/StandInDialogs.h"
#include "shell/audio/AudioManager.h"
#include "shell/menus/GameStyle.h"

namespace grusk {

void BuildTurnSequenceUi(eng::World& world, ShapesManager& sm) {
    const eng::UiStyle style = GameStyle();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Turn dialogs", {1920, 1080}, 1, 11);
    AddFocusFrame(canvas.gameObject());
    BuildStandInDialogs(canvas.gameObject(), style, sm);
    BuildLevelUpDialog(canvas.gameObject(), style, sm);
    BuildShopDialogs(canvas.gameObject(), style, sm);
    BuildFezSpending(canvas.gameObject(), style, sm);

    // The callback holds the world by reference, so the world must outlive the manager's use of
    // it.
    sm.switchMusic = [&world](MusicScene scene, bool playNow) {
        if (auto* audio = world.TryGet<AudioManager>()) audio->SetScene(scene, playNow);
    };
    sm.playUISound = [&world](SoundEffects effect) {
        if (auto* audio = world.TryGet<AudioManager>()) audio->PlayRandomUISound(effect, 1.0f);
    };
}

}  // namespace grusk
