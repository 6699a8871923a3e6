// The game scene's side of the achievements, which outlive the scene: while this component
// lives, earned achievements are recorded in the scene's Vigrun, announced in its combat
// log, pictured from its sprites and toasted on its screen canvas (it is their toast host);
// when it goes, all of that is let go again and waiting toasts wait for the next game screen.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/Achievements.h"

namespace eng {
class Canvas;
}

namespace grusk {

class CombatLog;
class Unlockables;

/// The world's one achievements, made on first use: a service of the world, so they outlive
/// every scene.
Achievements& AchievementsOf(eng::World& world);

class GameAchievements final : public eng::Component, public AchievementToastHost {
  public:
    Achievements* achievements = nullptr;
    Unlockables* unlockables = nullptr;
    CombatLog* combatLog = nullptr;
    /// The game screen's canvas; each toast is made under it. Without one the toasts leave
    /// the queue at the same pace without being shown.
    eng::Ref<eng::Canvas> canvas;
    /// The toast template (its object or a child carries a `Notification`).
    std::string toastTemplate = "AchievementToast";

    /// Registers the toast template "AchievementToast" when the world has none: a panel at
    /// the top of the screen with the title and description.
    static void RegisterToastTemplate(eng::World& world);

    void Start() override;
    void OnDestroy() override;

    void RunToastRoutine(eng::Routine routine) override;
    /// Makes the toast under the canvas, fills it and destroys it `kToastSeconds` later.
    void ShowToast(const Achievements::AchievementToUnlock& toast) override;
};

}  // namespace grusk
