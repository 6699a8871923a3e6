// Newly unlocked achievements show their toasts on the game screen one after another, 4 s
// apart, and each toast goes 4 s after it came; toasts earned while no game screen hosts
// them wait for the next one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "progression/Achievements.h"
#include "scene/GameAchievements.h"
#include "shell/menus/Notification.h"

namespace grusk {
namespace {

TEST(AchievementToasts, QueuedAchievementsShowFourSecondsApartAndEachGoesAfterFourSeconds) {
    eng::World world;
    world.clock().SetFixedStep(1.0 / 60);
    auto& screen = eng::ui::CreateCanvas(world, "Game screen", {1280, 720});
    // The toast's panel carries the Notification, so its own close (3 s, gone 0.5 s later)
    // leaves the toast object to the queue's 4 s.
    std::vector<eng::ObjectRef> toasts;
    std::vector<eng::Ref<eng::Text>> titles;
    world.RegisterTemplate("AchievementToast", [&](eng::World& w) -> eng::GameObject& {
        auto& toast = w.CreateObject("Toast");
        auto& panel = w.CreateObject("Panel");
        panel.SetParent(&toast, false);
        auto& title = w.CreateObject("Title").AddComponent<eng::Text>();
        title.gameObject().SetParent(&panel, false);
        panel.AddComponent<Notification>().Title = title.gameObject().GetRef<eng::Text>();
        toasts.push_back(toast.ref());
        titles.push_back(title.gameObject().GetRef<eng::Text>());
        return toast;
    });

    Achievements achievements;
    auto& host = world.CreateObject("Game").AddComponent<GameAchievements>();
    host.achievements = &achievements;
    host.canvas = screen.gameObject().GetRef<eng::Canvas>();
    world.Step(1.0 / 60);  // the host starts and takes the toasts
    ASSERT_EQ(achievements.toastHost, &host);
    achievements.PlayAchievementUnlocked("FIRST_STEPS", "First steps", "Chose a quest", nullptr);
    achievements.PlayAchievementUnlocked("CLEANER", "Cleaner", "Cleared the board", nullptr);

    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    };
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->parent(), &screen.gameObject());
    EXPECT_EQ(titles[0]->text, "First steps");
    EXPECT_TRUE(achievements.runningAchievementDisplay);

    frames(239);  // 3.98 s
    EXPECT_TRUE(toasts[0]);
    EXPECT_EQ(toasts.size(), 1u);
    frames(1);  // 4 s: the first goes, the second comes
    EXPECT_FALSE(toasts[0]);
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(titles[1]->text, "Cleaner");
    EXPECT_TRUE(achievements.achievementsToUnlock.empty());

    frames(239);
    EXPECT_TRUE(toasts[1]);
    EXPECT_TRUE(achievements.runningAchievementDisplay);
    frames(1);
    EXPECT_FALSE(toasts[1]);
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_FALSE(achievements.runningAchievementDisplay);
}

TEST(AchievementToasts, WaitForTheNextHostAndLeaveAtTheSamePaceWithoutAScreen) {
    eng::World world;
    world.clock().SetFixedStep(1.0 / 60);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    };
    Achievements achievements;
    achievements.PlayAchievementUnlocked("FIRST_STEPS", "First steps", "", nullptr);
    achievements.PlayAchievementUnlocked("CLEANER", "Cleaner", "", nullptr);
    frames(300);
    EXPECT_EQ(achievements.achievementsToUnlock.size(), 2u) << "no host: the queue waits";

    // A host without a canvas: nothing is shown, the entries still leave 4 s apart.
    auto& first = world.CreateObject("Game").AddComponent<GameAchievements>();
    first.achievements = &achievements;
    frames(1);
    EXPECT_EQ(achievements.achievementsToUnlock.size(), 1u);
    EXPECT_TRUE(achievements.runningAchievementDisplay);

    // The host goes with its routine; the next one takes up what is left.
    world.Destroy(&first.gameObject());
    frames(300);
    EXPECT_EQ(achievements.toastHost, nullptr);
    EXPECT_FALSE(achievements.runningAchievementDisplay);
    EXPECT_EQ(achievements.achievementsToUnlock.size(), 1u);
    auto& next = world.CreateObject("Game").AddComponent<GameAchievements>();
    next.achievements = &achievements;
    frames(1);
    EXPECT_TRUE(achievements.achievementsToUnlock.empty());
    frames(240);
    EXPECT_FALSE(achievements.runningAchievementDisplay);
}

}  // namespace
}  // namespace grusk
