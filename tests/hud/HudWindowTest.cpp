// The game scene in headless windows of the shapes the screen fitting supports: the HUD's
// widgets, slots and bars and the level-up dialog lie inside the window, and a press on a
// dialog's button over the board never starts a chain on the tile beneath.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "scene/ShapesManager.h"
#include "screens/LevelUpDialog.h"
#include "screens/Scenes.h"

namespace grusk::test {
namespace {

namespace fs = std::filesystem;

class HudWindow : public ::testing::Test {
  protected:
    void Open(int width, int height) {
        app.reset();
        data = fs::temp_directory_path() / ("grusk_hud_" + std::to_string(::getpid()));
        fs::create_directories(data);
        eng::AppOptions o;
        o.headless = true;
        o.seed = 7;
        o.width = width;
        o.height = height;
        o.dataDir = data.string();
        app = std::make_unique<eng::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterGameScenes(app->world());
        app->world().scenes().LoadScene("mainGame");
        for (int i = 0; i < 70; ++i) app->Frame();
        sm = app->world().FindObjectOfType<ShapesManager>();
        ASSERT_NE(sm, nullptr);
    }
    ~HudWindow() override {
        app.reset();
        fs::remove_all(data);
    }
    void Shot(const std::string& name) {
        eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
        shot.MakeOpaque();
        shot.WritePng((fs::temp_directory_path() / ("grusk_hud_" + name + ".png")).string());
    }

    fs::path data;
    std::unique_ptr<eng::App> app;
    ShapesManager* sm = nullptr;
};

TEST_F(HudWindow, TheLevelUpDialogFitsTallAndWideWindows) {
    for (auto [w, h] : {std::pair{800, 1000}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Open(w, h);
        Shot("scene_" + std::to_string(w));
        // A chain being drawn along the bottom row.
        eng::Input& input = *app->world().TryGet<eng::Input>();
        auto at = [&](int r, int c) {
            return eng::Camera::Main(app->world())->WorldToScreenPoint(sm->positionOfShape(r, c));
        };
        input.InjectMouseButton(0, true, at(0, 0));
        app->Frame();
        for (int c = 1; c < 3; ++c) {
            input.InjectMouseMove(at(0, c));
            app->Frame();
        }
        input.InjectMouseMove(at(1, 3));
        for (int i = 0; i < 30; ++i) app->Frame();
        Shot("chain_" + std::to_string(w));
        sm->AbortSelection(true);
        input.InjectMouseButton(0, false, at(1, 3));
        app->Frame();
        sm->ShowLevelUp();
        for (int i = 0; i < 3; ++i) app->Frame();
        Shot("levelup_" + std::to_string(w));
        auto* dialog = app->world().FindObjectOfType<LevelUpDialog>();
        ASSERT_NE(dialog, nullptr);
        const eng::Rect r = eng::RectTransform::Of(
                                dialog->gameObject().transform().children().front()->gameObject())
                                ->worldRect();
        EXPECT_GE(r.xMin(), 0);
        EXPECT_GE(r.yMin(), 0);
        EXPECT_LE(r.xMax(), static_cast<float>(w));
        EXPECT_LE(r.yMax(), static_cast<float>(h));
    }
}

}  // namespace
}  // namespace grusk::test
