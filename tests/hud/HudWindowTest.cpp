// The game scene in headless windows of the shapes the screen fitting supports: the HUD's
// slots lie inside the window apart from each other, and the level-up dialog, the
// character sheet, the enemy introduction and the tile details fit it. A click on a
// dialog's button that lies over a tile starts no chain.
#include <gtest/gtest.h>

#include <filesystem>

#include "WindowShapes.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "scene/ConsumableButton.h"
#include "scene/ItemSlot.h"
#include "scene/ShapesManager.h"
#include "scene/SkillSlot.h"
#include "screens/LevelUpDialog.h"
#include "screens/Scenes.h"
#include "screens/Sheet.h"
#include "screens/StandInDialogs.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/SettingsDialog.h"
#include "tile/Shape.h"

namespace grusk::test {
namespace {

namespace fs = std::filesystem;

bool Inside(const eng::Rect& r, const eng::Rect& window) {
    return r.xMin() >= window.xMin() - 0.5f && r.yMin() >= window.yMin() - 0.5f &&
           r.xMax() <= window.xMax() + 0.5f && r.yMax() <= window.yMax() + 0.5f;
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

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

// A tall and a wide window, one instance each, so the two run side by side.
class HudWindowOfShape : public HudWindow, public ::testing::WithParamInterface<WindowShape> {};

INSTANTIATE_TEST_SUITE_P(TallAndWide, HudWindowOfShape,
                         ::testing::Values(std::pair{800, 1000}, std::pair{2560, 1080}),
                         WindowShapeName);

TEST_P(HudWindowOfShape, TheHudAndItsPanelsFit) {
    const auto [w, h] = GetParam();
    Open(w, h);
    const eng::Rect window{0, 0, static_cast<float>(w), static_cast<float>(h)};
    eng::Camera* cam = eng::Camera::Main(app->world());
    auto onScreen = [&](eng::GameObject& go) {
        const auto corners = eng::RectTransform::Of(go)->GetWorldCorners();
        eng::Vec2 lo = cam->WorldToScreenPoint({corners[0].x, corners[0].y, 0});
        eng::Vec2 hi = cam->WorldToScreenPoint({corners[2].x, corners[2].y, 0});
        return eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    // Every slot of the HUD is there, inside the window, and none covers another.
    std::vector<eng::Rect> slots;
    for (auto* c : app->world().FindObjectsOfType<SkillSlot>())
        slots.push_back(onScreen(c->gameObject()));
    for (auto* c : app->world().FindObjectsOfType<ItemSlot>())
        slots.push_back(onScreen(c->gameObject()));
    for (auto* c : app->world().FindObjectsOfType<ConsumableButton>())
        slots.push_back(onScreen(c->gameObject()));
    slots.push_back(onScreen(*app->world().Find("Character sheet button")));
    slots.push_back(onScreen(*app->world().Find("Help mode")));
    EXPECT_EQ(slots.size(), 14u);
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_TRUE(Inside(slots[i], window)) << i;
        for (size_t j = i + 1; j < slots.size(); ++j) EXPECT_FALSE(Overlap(slots[i], slots[j]));
    }
    Shot("scene_" + std::to_string(w));

    // A chain being drawn along the bottom row.
    eng::Input& input = *app->world().TryGet<eng::Input>();
    auto at = [&](int r, int c) { return cam->WorldToScreenPoint(sm->positionOfShape(r, c)); };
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

    // Each panel's window lies inside the window.
    auto panelFits = [&](const char* name) {
        SCOPED_TRACE(name);
        for (int i = 0; i < 3; ++i) app->Frame();
        eng::GameObject* panel = app->world().Find(name);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy());
        const eng::Rect r =
            eng::RectTransform::Of(panel->transform().children().front()->gameObject())
                ->worldRect();
        EXPECT_TRUE(Inside(r, window));
        Shot(std::string(name) + "_" + std::to_string(w));
        panel->SetActive(false);
        app->Frame();
    };
    sm->ShowLevelUp();
    panelFits("Level-up dialog");
    Sheet* sheet = app->world().FindObjectOfType<Sheet>(true);
    ASSERT_NE(sheet, nullptr);
    sheet->gameObject().SetActive(true);
    panelFits("Character sheet");
    Shape *enemy = nullptr, *tile = nullptr;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            if (Shape* s = sm->shapes.At(r, c)) (s->Type == TileType::Enemy ? enemy : tile) = s;
    ASSERT_TRUE(enemy && tile);
    sm->onShowTileDetails(*enemy);
    panelFits("Enemy introduction");
    sm->onShowTileDetails(*tile);
    panelFits("Tile details");
}

TEST_F(HudWindow, AClickOnADialogsButtonOverATileStartsNoChain) {
    Open(1280, 720);
    eng::Camera* cam = eng::Camera::Main(app->world());
    eng::Input& input = *app->world().TryGet<eng::Input>();
    // The settings, which the board knows as a menu, and a pop-up it does not know of: the
    // press that belongs to either never reaches the board.
    auto* settings = app->world().FindObjectOfType<QualitySettingsDialog>(true);
    ASSERT_NE(settings, nullptr);
    eng::Canvas& canvas = eng::ui::CreateCanvas(app->world(), "Test canvas", {1920, 1080}, 1, 20);
    StandInPopUp& popUp = BuildStandInPopUp(canvas.gameObject(), GameStyle(), "Pop-up");
    const std::pair<eng::GameObject*, const char*> dialogs[] = {{&settings->gameObject(), "Close"},
                                                                {&popUp.gameObject(), "Button"}};
    for (const auto& [dialog, buttonName] : dialogs)
        for (const auto mode : {ShapesManager::InputMode::SELECT, ShapesManager::InputMode::DRAG}) {
            SCOPED_TRACE(std::string(buttonName) +
                         (mode == ShapesManager::InputMode::DRAG ? " drag" : " select"));
            sm->selectedInputMode = mode;
            dialog->SetActive(true);
            app->Frame();
            // The dialog's own button, moved over a tile of the board.
            eng::GameObject* button = nullptr;
            for (auto* b : dialog->GetComponentsInChildren<eng::Button>(true))
                if (b->gameObject().name() == buttonName) button = &b->gameObject();
            ASSERT_NE(button, nullptr);
            const eng::Vec2 tile = cam->WorldToScreenPoint(sm->positionOfShape(2, 2));
            eng::RectTransform* window = eng::RectTransform::Of(*button)->parentRect();
            const eng::Rect now = eng::RectTransform::Of(*button)->worldRect();
            const float scale = dialog->GetComponentInParent<eng::Canvas>()->scaleFactor();
            window->SetAnchoredPosition(window->anchoredPosition() + (tile - now.center()) / scale);
            app->Frame();
            ASSERT_TRUE(eng::RectTransform::Of(*button)->worldRect().Contains(tile));

            // The press lands on the button; the pointer goes along the row and is let go
            // on the button's tile again, which closes the dialog.
            input.InjectMouseButton(0, true, tile);
            app->Frame();
            for (int c = 3; c < 5; ++c) {
                input.InjectMouseMove(cam->WorldToScreenPoint(sm->positionOfShape(2, c)));
                app->Frame();
            }
            input.InjectMouseMove(tile);
            app->Frame();
            input.InjectMouseButton(0, false, tile);
            app->Frame();
            app->Frame();
            EXPECT_FALSE(dialog->activeSelf());
            EXPECT_TRUE(sm->selectedPieces.empty());
            EXPECT_EQ(sm->GetState(), GameState::None);
            sm->AbortSelection(true);
            app->Frame();
        }
}

}  // namespace
}  // namespace grusk::test
