// The game scene's side of the achievements, which outlive the scene: while this component
// lives, earned achievements are recorded in the scene's Vigrun, announced in its combat
// log, pictured from its sprites and toasted on its screen canvas; when it goes, all of that
// is let go again and waiting toasts wait for the next game screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Canvas;
}

namespace grusk {

class Achievements;
class CombatLog;
class Unlockables;

class GameAchievements final : public eng::Component {
  public:
    Achievements* achievements = nullptr;
    Unlockables* unlockables = nullptr;
    CombatLog* combatLog = nullptr;
    eng::Ref<eng::Canvas> canvas;

    /// Registers the toast template "AchievementToast" when the world has none: a panel at
    /// the top of the screen with the title and description.
    static void RegisterToastTemplate(eng::World& world);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace grusk
