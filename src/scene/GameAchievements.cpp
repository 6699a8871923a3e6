/*
 * Connects the long-lived achievements to the running game scene. Start hands them the
 * unlockables, two callbacks and this component as toast host; OnDestroy takes the same things
 * back. In between, the achievements call RunToastRoutine and ShowToast on this host, and each
 * toast is built from the template that RegisterToastTemplate supplies.
 */
#include "scene/GameAchievements.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"
#include "player/CombatLog.h"
#include "progression/Unlockables.h"
#include "scene/SpriteManager.h"
#include "shell/menus/Notification.h"

namespace grusk {

Achievements& AchievementsOf(eng::World& world) {
    if (auto* a = world.TryGet<Achievements>()) return *a;
    return world.Emplace<Achievements>();
}

void GameAchievements::RegisterToastTemplate(eng::World& world) {
    // Makes repeated calls harmless and lets a template registered earlier under this name stand.
    if (world.HasTemplate("AchievementToast")) return;
    world.RegisterTemplate("AchievementToast", [](eng::World& w) -> eng::GameObject& {
        auto& toast = w.CreateObject("Achievement toast");
        toast.AddComponent<eng::RectTransform>();
        const eng::UiStyle style = eng::UiStyle::Default();
        eng::UiImage& panel =
            eng::ui::CreatePanel(toast, "Panel", style, eng::Color(0.12f, 0.1f, 0.16f, 0.92f));
        if (auto* rt = eng::RectTransform::Of(panel.gameObject())) {
            // Both anchors sit at the top centre, so the size delta is the panel's whole size, and
            // the pivot on its upper edge leaves a gap of 16 below the canvas top.
            rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            rt->SetPivot({0.5f, 1.0f});
            rt->SetSizeDelta({520, 110});
            rt->SetAnchoredPosition({0, -16});
        }
        eng::Text& title = eng::ui::CreateText(panel.gameObject(), "Title", "", style);
        eng::Text& body = eng::ui::CreateText(panel.gameObject(), "Body", "", style);
        if (auto* rt = eng::RectTransform::Of(title.gameObject())) {
            // The title takes the upper half and the body the lower. The anchors span the panel's
            // width, so -20 is a reduction: 520 becomes 500.
            rt->SetAnchors({0, 0.5f}, {1, 1});
            rt->SetSizeDelta({-20, 0});
        }
        if (auto* rt = eng::RectTransform::Of(body.gameObject())) {
            rt->SetAnchors({0, 0}, {1, 0.5f});
            rt->SetSizeDelta({-20, 0});
        }
        auto& n = panel.gameObject().AddComponent<Notification>();
        n.Title = title.gameObject().GetRef<eng::Text>();
        n.Body = body.gameObject().GetRef<eng::Text>();
        n.ToMove = panel.gameObject().ref();
        return toast;
    });
}

void GameAchievements::Start() {
    if (!achievements) return;
    achievements->unlockables = unlockables;
    // The log pointer is copied here, so combatLog must be set before Start; a later assignment
    // does not reach the callback.
    CombatLog* log = combatLog;
    achievements->announce = [log](std::string_view code) {
        if (log)
            log->AddNamed(CombatLog::TextType::Event, "achievement_unlocked_specific",
                          "Achievement_" + std::string(code) + "_title", CombatLog::Color::Yellow);
    };
    eng::World* w = &world();
    // The sprites are looked up on each call, so a SpriteManager that joins the world after Start
    // is still found.
    achievements->imageOf = [w](std::string_view code) -> std::shared_ptr<eng::Sprite> {
        const auto* sprites = w->TryGet<SpriteManager>();
        return sprites ? sprites->GetAchievement(code) : nullptr;
    };
    // Attached last, so that a toast begun from here on finds both callbacks in place.
    achievements->AttachToastHost(*this);
}

void GameAchievements::OnDestroy() {
    if (!achievements) return;
    // The achievements outlive this component, and their callbacks hold raw pointers to the
    // scene's log and to the world. Clearing them here keeps a later unlock from calling into a
    // scene that is gone.
    achievements->DetachToastHost(*this);
    achievements->unlockables = nullptr;
    achievements->announce = nullptr;
    achievements->imageOf = nullptr;
}

void GameAchievements::RunToastRoutine(eng::Routine routine) {
    StartRoutine(std::move(routine));
}

void GameAchievements::ShowToast(const Achievements::AchievementToUnlock& entry) {
    eng::Canvas* screen = canvas.get();
    if (!screen) return;
    eng::GameObject* toast = world().Instantiate(toastTemplate, &screen->gameObject());
    if (!toast) return;
    if (auto* notification = toast->GetComponentInChildren<Notification>(true))
        notification->ShowAchievement(entry.title, entry.description, entry.image);
    world().Destroy(toast, Achievements::kToastSeconds);
}

}  // namespace grusk
