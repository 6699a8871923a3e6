// The localisation object is made by the scene's creation object once for the process:
// every scene may carry the creation object, and later scenes find the one that survived.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "engine/core/Resources.h"
#include "shell/audio/AudioManager.h"
#include "shell/menus/ManagerCreation.h"

namespace grusk::testing {
namespace {

TEST(ManagerCreation, MakesEachManagerOnceAcrossScenes) {
    LogCapture log;
    eng::World world;
    world.Emplace<eng::Resources>(ResourceRoot());
    i18n::RegisterTemplate(world);
    AudioManager::RegisterTemplate(world);
    int built = 0;
    world.scenes().Register("menu", [&](eng::World& w) {
        ++built;
        w.CreateObject("Creation")
            .AddComponent<ManagerCreation>(
                std::vector<std::string>{"i18n", "AudioManager"},
                std::vector<std::string>{i18n::kTag, AudioManager::kTag});
    });
    world.scenes().LoadScene("menu");
    world.Step(1.0 / 60);
    i18n* first = i18n::instance();
    ASSERT_NE(first, nullptr);
    AudioManager* audio = AudioManager::instance;
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(i18n::Get(i18n::Key::MAIN_MENU_PLAY).empty(), false);
    // The western fonts were there for the first switch.
    ASSERT_NE(first->GetFont(i18n::FontAssetType::Plain), nullptr);

    world.scenes().LoadScene("menu");
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(i18n::instance(), first);
    EXPECT_EQ(world.TryGet<i18n>(), first) << "the scenes reach it through the world";
    EXPECT_EQ(world.FindGameObjectsWithTag(i18n::kTag).size(), 1u);
    EXPECT_EQ(AudioManager::instance, audio);
    EXPECT_EQ(world.FindGameObjectsWithTag(AudioManager::kTag).size(), 1u);
}

}  // namespace
}  // namespace grusk::testing
