#include "board/TurnSequenceScene.h"

#include "board/EndOfRunPanel.h"
#include "board/GameScreen.h"
#include "board/ShapesManager.h"
#include "board/StandInDialogs.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "shell/audio/AudioManager.h"
#include "shell/menus/GameStyle.h"

namespace grusk {

void BuildTurnSequenceUi(eng::World& world, ShapesManager& sm, GameManager& gm,
                         GameScreen& screen) {
    const eng::UiStyle style = GameStyle();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Turn dialogs", {1920, 1080}, 1, 11);
    AddFocusFrame(canvas.gameObject());
    BuildStandInDialogs(canvas.gameObject(), style, sm);

    // A new Vigrun goes through the equipment screen once there is one; until then straight
    // into a new game scene, so the way on never leads nowhere.
    auto newVigrun = [&world, ref = screen.gameObject().GetRef<GameScreen>()] {
        if (!world.scenes().Has("equipment"))
            world.scenes().LoadScene("mainGame");
        else if (auto* s = ref.get())
            s->ResetLevel();
    };
    std::function<void()> toTheCave;
    if (world.scenes().Has("showcave"))
        toTheCave = [&world] { world.scenes().LoadScene("showcave"); };
    sm.gameOverPanel =
        BuildEndOfRunPanel(canvas.gameObject(), style, false, &gm, newVigrun, toTheCave).ref();
    sm.retirementPanel =
        BuildEndOfRunPanel(canvas.gameObject(), style, true, &gm, newVigrun, toTheCave).ref();

    // While an end panel is shown the board takes no chain.
    sm.menuPanels.push_back(sm.gameOverPanel);
    sm.menuPanels.push_back(sm.retirementPanel);

    sm.switchMusic = [](MusicScene scene, bool playNow) {
        if (AudioManager::instance) AudioManager::instance->SetScene(scene, playNow);
    };
    sm.playUISound = [](SoundEffects effect) {
        if (AudioManager::instance) AudioManager::instance->PlayRandomUISound(effect, 1.0f);
    };
}

}  // namespace grusk
