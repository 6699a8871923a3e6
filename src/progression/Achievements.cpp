#include "progression/Achievements.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "shell/menus/Notification.h"

namespace grusk {

namespace {

// A toast stays this long, and the next one follows after the same time.
constexpr float kToastSeconds = 4.0f;

}  // namespace

void Achievements::UnlockAchievement(std::string_view code) {
    if (IsUnlocked(code)) return;
    pending_.emplace_back(code);
    if (reportOnline) reportOnline(code);
}

bool Achievements::IsUnlocked(std::string_view code) const {
    return std::find(pending_.begin(), pending_.end(), code) != pending_.end();
}

void Achievements::PlayAchievementUnlocked(std::string code, std::string title,
                                           std::string description,
                                           std::shared_ptr<eng::Sprite> image) {
    achievementsToUnlock.push_back(
        {std::move(code), std::move(title), std::move(description), std::move(image)});
    if (!runningAchievementDisplay && routineHost)
        routineHost->StartRoutine(PlayQueuedAchievements());
}

eng::Routine Achievements::PlayQueuedAchievements() {
    if (!routineHost) co_return;
    eng::World* world = &routineHost->world();
    runningAchievementDisplay = true;
    while (!achievementsToUnlock.empty()) {
        AchievementToUnlock next = std::move(achievementsToUnlock.front());
        achievementsToUnlock.pop_front();
        if (eng::Canvas* canvas = gameCanvas.get())
            if (eng::GameObject* toast = world->Instantiate(toastTemplate, &canvas->gameObject())) {
                if (auto* notification = toast->GetComponentInChildren<Notification>(true))
                    notification->ShowAchievement(next.title, next.description, next.image);
                world->Destroy(toast, kToastSeconds);
            }
        co_await eng::WaitSeconds{kToastSeconds};
    }
    runningAchievementDisplay = false;
}

}  // namespace grusk
