// The board effects in the game's own scene, in a headless window: the consumable explosive
// flies, blasts and gives the board back, and an enemy's earthquake leaves a whole board.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameSceneWindow.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "player/Monster.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "tile/Shape.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

class EffectWindow : public ::testing::Test, protected test::GameSceneWindow {
  protected:
    EffectWindow() { Open(1280, 720, 11, "grusk_effects_"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    void Shot(const char* name) {
        eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
        shot.MakeOpaque();
        EXPECT_TRUE(shot.WritePng((fs::temp_directory_path() / name).string()));
    }
};

TEST_F(EffectWindow, TheConsumableExplosiveFliesBlastsAndGivesTheBoardBack) {
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(sm->GetState(), GameState::None);
    sm->monster->NumberOfConsumableExplosives = 1;
    sm->ThrowConsumableExplosive();
    EXPECT_EQ(sm->monster->NumberOfConsumableExplosives, 0);
    EXPECT_EQ(sm->GetState(), GameState::Animating);
    Frames(10);
    // The dynamite is in the air.
    EXPECT_NE(app->world().Find("Effect_48"), nullptr);
    Shot("grusk_effect_dynamite.png");
    Frames(20);
    Shot("grusk_effect_blast.png");
    for (int i = 0; i < 600 && sm->GetState() != GameState::None; ++i) app->Frame();
    EXPECT_EQ(sm->GetState(), GameState::None);
    EXPECT_TRUE(sm->shapes.AllTilesSet());
}

TEST_F(EffectWindow, AnEarthquakeLeavesAWholeBoard) {
    ASSERT_NE(sm, nullptr);
    Enemy caster;
    sm->Spell_Earthquake(caster);
    Frames(6);
    Shot("grusk_effect_earthquake.png");
    Frames(120);
    EXPECT_TRUE(sm->shapes.AllTilesSet());
}

}  // namespace
}  // namespace grusk
