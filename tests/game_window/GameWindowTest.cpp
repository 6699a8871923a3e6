// The game in a headless window as a player meets it: the board and the side panel fit
// windows of several shapes and refit in the frame the window changes size, and a turn and
// the settings panel are played by gamepad alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ranges>

#include "GameSceneWindow.h"
#include "WindowShapes.h"
#include "enemies/Enemy.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "items/Item.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "scene/GameHud.h"
#include "scene/GameManager.h"
#include "scene/GameScreen.h"
#include "scene/SaveGameManager.h"
#include "scene/ShapesManager.h"
#include "scene/SpriteManager.h"
#include "scene/TileView.h"
#include "screens/Scenes.h"
#include "screens/ShopDialogs.h"
#include "shell/menus/SettingsDialog.h"
#include "shell/visual/AnimatedCounter.h"
#include "tile/Shape.h"

namespace grusk {
namespace {

namespace fs = std::filesystem;

// The comparisons are strict, so rectangles that share just an edge count as apart: with a ending
// at x = 10 and b starting there, 10 < 10 fails and the answer is false.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The constructor opens the game window before a test body runs, and a test may call Open again to
// start the game anew or in another size. Such a test must read sm and other scene pointers afresh
// afterwards. Since a constructor cannot make fatal assertions, the bodies begin by checking sm.
class GameWindow : public ::testing::Test, protected test::GameSceneWindow {
  protected:
    // Tests that use the literals 1280 and 720 rely on this default size.
    GameWindow() : GameWindow({1280, 720}) {}
    explicit GameWindow(std::pair<int, int> shape) { Open(shape.first, shape.second); }
    void Open(int width, int height) { GameSceneWindow::Open(width, height, 7, "grusk_window_"); }

    eng::Input& input() { return *app->world().TryGet<eng::Input>(); }
    // The camera is looked up at each call, so the result follows the current scene and the
    // current fit of the board.
    eng::Vec2 ToScreen(eng::Vec3 world) {
        return eng::Camera::Main(app->world())->WorldToScreenPoint(world);
    }
    /// The board's outer corners on the screen.
    eng::Rect BoardOnScreen() {
        // Tile positions are taken as centres, so the outer edge lies half a tile further out.
        // Half the width serves for both axes, which supposes square tiles.
        const float half = sm->ShapeSize.x * 0.5f;
        // Rows count upward and columns to the right, so cell (0, 0) is the lower left corner and
        // (5, 5) the upper right of the 6 x 6 board. That order keeps the width and height below
        // positive.
        eng::Vec3 lo = sm->positionOfShape(0, 0), hi = sm->positionOfShape(5, 5);
        eng::Vec2 a = ToScreen({lo.x - half, lo.y - half, 0});
        eng::Vec2 b = ToScreen({hi.x + half, hi.y + half, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    eng::GameObject* Find(const char* name) { return app->world().Find(name); }

    /// The board and the side panel lie inside a w x h window and apart.
    void ExpectFits(int w, int h) {
        // Both rectangles are measured in window pixels from the same origin, which is what lets
        // them be compared with w, h and each other. In a 1280 x 720 window the height check asks
        // for more than 0.35 * 720 = 252 pixels.
        const eng::Rect board = BoardOnScreen();
        EXPECT_GE(board.xMin(), 0);
        EXPECT_GE(board.yMin(), 0);
        EXPECT_LE(board.xMax(), static_cast<float>(w));
        EXPECT_LE(board.yMax(), static_cast<float>(h));
        // The board fills a fair share of the window's short side.
        EXPECT_GT(board.h, 0.35f * static_cast<float>(std::min(w, h)));
        eng::GameObject* stats = Find("Stats");
        // A fatal assertion in a helper returns from the helper alone. The calling test is marked
        // failed but runs on after ExpectFits.
        ASSERT_NE(stats, nullptr);
        const eng::Rect panel = eng::RectTransform::Of(*stats)->worldRect();
        EXPECT_GE(panel.xMin(), 0);
        EXPECT_LE(panel.xMax(), static_cast<float>(w));
        EXPECT_LE(panel.yMax(), static_cast<float>(h));
        EXPECT_FALSE(Overlap(board, panel));
    }
};

// The window shapes the board, its panels and the cave must fit: tall, the usual, full HD and
// ultra-wide. Each shape is an instance of its own, so they run side by side.
class GameWindowOfShape : public GameWindow,
                          public ::testing::WithParamInterface<test::WindowShape> {
  protected:
    // The parameter is set before googletest constructs the fixture, so the window can open in the
    // wanted shape straight away instead of being resized later.
    GameWindowOfShape() : GameWindow(GetParam()) {}
};

// Each TEST_P of this fixture runs once per shape, TheCaveFits further down included. A new shape
// added here must therefore suit both the game and the cave.
INSTANTIATE_TEST_SUITE_P(EveryWindow, GameWindowOfShape,
                         ::testing::Values(std::pair{800, 1000}, std::pair{1280, 720},
                                           std::pair{1920, 1080}, std::pair{2560, 1080}),
                         test::WindowShapeName);

TEST_P(GameWindowOfShape, BoardAndPanelsFit) {
    const auto [w, h] = GetParam();
    ASSERT_NE(sm, nullptr);
    ExpectFits(w, h);
    // A look at the window with the settings open.
    eng::GameObject& settings =
        app->world().FindObjectOfType<QualitySettingsDialog>(true)->gameObject();
    settings.SetActive(true);
    // The dialog's rectangle is read after a few frames with the panel active, not in the moment
    // of its activation.
    for (int i = 0; i < 3; ++i) app->Frame();
    eng::GameObject* window = Find("Window");
    ASSERT_NE(window, nullptr);
    const eng::Rect dialog = eng::RectTransform::Of(*window)->worldRect();
    EXPECT_GE(dialog.xMin(), 0);
    EXPECT_GE(dialog.yMin(), 0);
    EXPECT_LE(dialog.xMax(), static_cast<float>(w));
    EXPECT_LE(dialog.yMax(), static_cast<float>(h));
    eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
    shot.MakeOpaque();
    // The size is part of the file name, as in grusk_fit_1280x720.png, so instances running side
    // by side do not write over one another's picture.
    const fs::path out = fs::temp_directory_path() /
                         ("grusk_fit_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    EXPECT_TRUE(shot.WritePng(out.string()));
    EXPECT_EQ(shot.width(), w);
}

// One running scene goes through the whole list, so each size is reached from the one before it,
// including jumps from wide to tall. A single frame lies between the new size and the check;
// adding frames here would hide a late refit.
TEST_F(GameWindow, AResizedWindowRefitsInTheSameFrame) {
    // Known phone and tablet sizes and odd ones, tall and wide.
    const std::pair<int, int> sizes[] = {{600, 700},   {1280, 540},  {1000, 720}, {1440, 720},
                                         {2220, 1080}, {1080, 1920}, {1024, 768}, {3120, 1440},
                                         {500, 900},   {1000, 1000}, {2160, 1856}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The window and the input are told the size separately, and both before the frame, so
        // that drawing and pointer positions agree on it.
        app->gameWindow()->SetSize(w, h);
        input().SetScreenSize(w, h);
        app->Frame();
        ExpectFits(w, h);
    }
}

/// Three cells (row, column) that form a chain on the board.
std::optional<std::array<std::pair<int, int>, 3>> ChainOfThree(const ShapesArray& b) {
    // This tries each start cell with each pair of steps to a neighbour, diagonals included, and
    // returns the first fit in row order. The steps can lead up to two cells off the board, to
    // indices from -2 to 7, so the search depends on At giving null there.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            for (int dr1 = -1; dr1 <= 1; ++dr1)
                for (int dc1 = -1; dc1 <= 1; ++dc1)
                    for (int dr2 = -1; dr2 <= 1; ++dr2)
                        for (int dc2 = -1; dc2 <= 1; ++dc2) {
                            // For example, r = 2, c = 3 with steps (1, 0) and (0, -1) gives a =
                            // (2, 3), m = (3, 3) and z = (3, 2).
                            std::pair<int, int> a{r, c}, m{r + dr1, c + dc1},
                                z{r + dr1 + dr2, c + dc1 + dc2};
                            Shape *sa = b.At(a.first, a.second), *sm = b.At(m.first, m.second),
                                  *sz = b.At(z.first, z.second);
                            // The offsets include (0, 0), which stays on the same tile, and a
                            // second step may undo the first, which makes z equal to a. Comparing
                            // the pointers drops both cases, leaving three different tiles.
                            if (!sa || !sm || !sz || sa == sm || sm == sz || sa == sz) continue;
                            // Just the first tile is tested for being an enemy or a sword; what
                            // may follow it is left to CanBeMatchedWith.
                            if (sa->Type == TileType::Enemy || sa->IsSword(false)) continue;
                            if (sa->CanBeMatchedWith(sm) && sm->CanBeMatchedWith(sz))
                                return std::array<std::pair<int, int>, 3>{a, m, z};
                        }
    return std::nullopt;
}

// The stages build on one another in a single game: the pad is plugged in, the settings are opened
// and closed, then a chain is drawn and the drawing mode changed. The menu must be closed again
// before the board part, or the pushes would go to the panel.
TEST_F(GameWindow, ATurnAndTheSettingsByGamepadAlone) {
    ASSERT_NE(sm, nullptr);
    constexpr int pad = 11;
    // With no pad known yet the hint must be absent, so that finding it below shows the new pad
    // brought it up.
    EXPECT_EQ(Find("Controller hint"), nullptr);
    input().InjectJoystickAdded(pad, "Test pad");
    app->Frame();
    // A pad plugged in while the game runs is greeted and works at once.
    ASSERT_NE(Find("Controller hint"), nullptr);
    EXPECT_TRUE(Find("Controller hint")->activeInHierarchy());
    // The press and the release get a frame each, so the game sees the button down before it goes
    // up.
    auto press = [&](SDL_GameControllerButton b) {
        input().InjectControllerButton(pad, b, true);
        app->Frame();
        input().InjectControllerButton(pad, b, false);
        app->Frame();
    };
    // Back opens the settings; B closes them once.
    QualitySettingsDialog* dialog = app->world().FindObjectOfType<QualitySettingsDialog>(true);
    ASSERT_NE(dialog, nullptr);
    press(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_TRUE(sm->IsAnyMenuOpen());
    // The pad walks the panel and A flips a setting.
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    auto* es = app->world().TryGet<eng::EventSystem>();
    ASSERT_NE(es->currentSelected(), nullptr);  // the focus is inside the panel
    EXPECT_TRUE(es->currentSelected()->activeInHierarchy());
    eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
    shot.MakeOpaque();
    shot.WritePng((fs::temp_directory_path() / "grusk_pad_settings.png").string());
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_FALSE(sm->IsAnyMenuOpen());

    // The board cursor walks to a chain; A held draws it, released plays the turn.
    auto chain = ChainOfThree(sm->shapes);
    ASSERT_TRUE(chain);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);  // the first push puts the cursor on the board
    // Without a focused tile the answer is (-1, -1), which equals no cell of the board, so walkTo
    // keeps pushing up and right from there.
    auto cell = [&]() -> std::pair<int, int> {
        Shape* s = sm->ShapeOf(sm->input->GetFocus());
        return s ? std::pair{s->Row, s->Column} : std::pair{-1, -1};
    };
    // Both axes are pushed in the same frame when both differ, so the cursor can go diagonally:
    // from (1, 1) to (3, 2) it takes up and right to (2, 2), then up. While A is held this
    // matters, because a detour over a side tile could join the chain. The guard ends the walk
    // after 16 tries if the target is not reached.
    auto walkTo = [&](std::pair<int, int> target) {
        for (int guard = 0; guard < 16 && cell() != target; ++guard) {
            auto [r, c] = cell();
            if (r < target.first)
                input().InjectControllerButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
            if (r > target.first)
                input().InjectControllerButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
            if (c < target.second)
                input().InjectControllerButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
            if (c > target.second)
                input().InjectControllerButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
            app->Frame();
            // All four directions are let go, whichever were pushed, so no held direction carries
            // the cursor on during the frames that follow.
            for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                           SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT})
                input().InjectControllerButton(pad, b, false);
            for (int i = 0; i < 8; ++i) app->Frame();
        }
        return cell() == target;
    };
    // The cursor reaches the first tile before A goes down, so the chain starts there and the way
    // to it is not drawn. The other two tiles are visited with A held.
    ASSERT_TRUE(walkTo((*chain)[0]));
    input().InjectControllerButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    for (int i = 0; i < 8; ++i) app->Frame();
    ASSERT_TRUE(walkTo((*chain)[1]));
    ASSERT_TRUE(walkTo((*chain)[2]));
    EXPECT_EQ(sm->selectedPieces.size(), 3u);
    input().InjectControllerButton(pad, SDL_CONTROLLER_BUTTON_A, false);
    // These frames give the released chain time to play out before the turn counter is read.
    for (int i = 0; i < 120; ++i) app->Frame();
    EXPECT_EQ(sm->gameManager->values.Turn, 1);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    // Start changes how chains are drawn and says so.
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_NE(Find("Input mode"), nullptr);
    EXPECT_EQ(sm->selectedInputMode, ShapesManager::InputMode::SELECT);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

TEST_F(GameWindow, EnemiesThatWillNotAttackKeepTheirEyesShut) {
    ASSERT_NE(sm, nullptr);
    // The count guards against an empty pass: if no enemy on the board were of the resting kind,
    // the loop would check nothing and still succeed.
    int enemies = 0;
    for (Shape* s : sm->shapes.GetAll()) {
        const auto* enemy = dynamic_cast<const Enemy*>(s);
        eng::GameObject* tile = sm->ObjectOf(s);
        if (!enemy || !tile || enemy->WillAttack()) continue;
        ++enemies;
        eng::GameObject* eyes = nullptr;
        // Several tiles can have an object named "Eyes", so a search by name would not tell whose
        // they are. The right one is recognised by its grandparent being this enemy's tile.
        for (eng::GameObject* o :
             app->world().FindObjectsOfType<eng::SpriteRenderer>(true) |
                 std::views::transform([](auto* r) { return &r->gameObject(); }))
            if (o->name() == "Eyes" && o->parent() && o->parent()->parent() == tile) eyes = o;
        ASSERT_NE(eyes, nullptr);
        EXPECT_TRUE(eyes->activeSelf());
        EXPECT_NE(eyes->GetComponent<eng::SpriteRenderer>()->sprite(), nullptr);
    }
    EXPECT_GT(enemies, 0);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// After the reset the test looks things up in the world instead of going through sm, which was
// taken from the scene being replaced. The transition must be there while the new scene already
// exists, and its object must be gone once it has run.
TEST_F(GameWindow, ANewVigrunIsCoveredByTheScreenTransition) {
    ASSERT_NE(sm, nullptr);
    ASSERT_NE(sm->screen, nullptr);
    sm->screen->ResetLevel();
    app->Frame();
    app->Frame();
    eng::GameObject* t = Find("Screen transition");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(app->world().FindObjectOfType<ShapesManager>(), nullptr);  // the new scene
    for (int i = 0; i < 150; ++i) app->Frame();
    EXPECT_EQ(Find("Screen transition"), nullptr);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

// Loading the cave leaves the game scene, so nothing taken from the board is used here. The parts
// are measured in the order of their names, and a missing part ends the test, which keeps rects[i]
// the rectangle of parts[i].
TEST_P(GameWindowOfShape, TheCaveFits) {
    const auto [w, h] = GetParam();
    const char* parts[] = {"Title",     "Tentacles",        "Fez",         "Back",  "Blueprints",
                           "Blueprint", "Convert tentacle", "Convert Fez", "Scores"};
    app->world().scenes().LoadScene("showcave");
    for (int i = 0; i < 5; ++i) app->Frame();
    std::vector<eng::Rect> rects;
    for (const char* name : parts) {
        eng::GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        const eng::Rect r = eng::RectTransform::Of(*o)->worldRect();
        EXPECT_GE(r.xMin(), 0) << name;
        EXPECT_GE(r.yMin(), 0) << name;
        EXPECT_LE(r.xMax(), static_cast<float>(w)) << name;
        EXPECT_LE(r.yMax(), static_cast<float>(h)) << name;
        // Comparing with the earlier rectangles covers each pair once, 36 pairs for the nine
        // parts.
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_FALSE(Overlap(rects[i], r)) << name << " and " << parts[i];
        // A tall window's height goes to the blueprints' list, not to an empty half.
        if (h > w && std::string(name) == "Blueprints") {
            // Of the shapes listed, 800 x 1000 is the one that gets here, and its list must be
            // taller than 700 pixels.
            EXPECT_GT(r.h, 0.7f * static_cast<float>(h));
        }
        rects.push_back(r);
    }
    eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
    shot.MakeOpaque();
    EXPECT_TRUE(shot.WritePng((fs::temp_directory_path() / ("grusk_cave_" + std::to_string(w) +
                                                            "x" + std::to_string(h) + ".png"))
                                  .string()));
}

TEST_F(GameWindow, PostProcessingFollowsTheSettingAndTheQualityAtOnce) {
    ASSERT_NE(sm, nullptr);
    QualitySettingsDialog* dialog = app->world().FindObjectOfType<QualitySettingsDialog>(true);
    dialog->gameObject().SetActive(true);
    app->Frame();
    eng::Camera* cam = eng::Camera::Main(app->world());
    // The dialog is hidden for the capture so that it cannot cover or shade the sampled pixel,
    // then shown again for the next change of setting. The pixel lies two in from the window's
    // edges on both axes.
    auto corner = [&] {
        dialog->gameObject().SetActive(false);
        app->Frame();
        eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
        dialog->gameObject().SetActive(true);
        app->Frame();
        return shot.GetPixel(2, shot.height() - 3);
    };
    EXPECT_FALSE(cam->postProcessing);  // off by default
    // This must be taken before the toggle is touched, as both later samples are judged against
    // it.
    const eng::Color plain = corner();
    dialog->postProcessingToggle.get()->SetIsOn(true);
    EXPECT_TRUE(cam->postProcessing);
    const eng::Color graded = corner();
    EXPECT_LT(graded.r + graded.g + graded.b, plain.r + plain.g + plain.b - 0.02f);
    // The lowest quality leaves the picture as drawn, and says so to the next start.
    dialog->dropdown.get()->SetValue(0);
    // The same margin of 0.02 on the summed channels separates the outcomes: a graded corner must
    // be darker by more than that, while this one must stay within it.
    const eng::Color low = corner();
    EXPECT_NEAR(low.r + low.g + low.b, plain.r + plain.g + plain.b, 0.02f);
    EXPECT_EQ(sm->prefs->GetInt("QualitySettings", -1), 0);
    // The player's wish for post-processing stays stored although the lowest quality leaves it
    // undrawn, so the two settings are kept apart.
    EXPECT_EQ(sm->prefs->GetInt("PostProcessing", 0), 1);
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

TEST_F(GameWindow, APressThatBeganOnADialogNeverReachesTheBoard) {
    ASSERT_NE(sm, nullptr);
    eng::GameObject& settings =
        app->world().FindObjectOfType<QualitySettingsDialog>(true)->gameObject();
    // Both modes are played in the same game, so each pass has to leave the board without a
    // selection for the next.
    for (const auto mode : {ShapesManager::InputMode::SELECT, ShapesManager::InputMode::DRAG}) {
        SCOPED_TRACE(mode == ShapesManager::InputMode::DRAG ? "drag" : "select");
        sm->selectedInputMode = mode;
        settings.SetActive(true);
        app->Frame();
        // The press lands on the open dialog over a tile; the dialog closes under it (as
        // its close button does), and the pointer goes up after moving along the board.
        const eng::Vec2 start = ToScreen(sm->positionOfShape(2, 2));
        input().InjectMouseButton(0, true, start);
        app->Frame();
        // The button is still down here. The moves and the release that follow reach the board
        // with no dialog in the way, and must still not count as a drawing.
        settings.SetActive(false);
        for (int c = 2; c < 5; ++c) {
            input().InjectMouseMove(ToScreen(sm->positionOfShape(2, c)));
            app->Frame();
        }
        input().InjectMouseButton(0, false, ToScreen(sm->positionOfShape(2, 4)));
        app->Frame();
        app->Frame();
        EXPECT_TRUE(sm->selectedPieces.empty());
        EXPECT_EQ(sm->GetState(), GameState::None);
        // The next press on the board draws as ever.
        input().InjectMouseButton(0, true, start);
        app->Frame();
        app->Frame();
        EXPECT_FALSE(sm->selectedPieces.empty());
        // The selection is dropped while the button is still down, so the release has no chain to
        // play. The second call after the release clears whatever that release itself may have
        // selected.
        sm->AbortSelection(true);
        input().InjectMouseButton(0, false, start);
        app->Frame();
        sm->AbortSelection(true);
        app->Frame();
    }
}

TEST_F(GameWindow, TheLootCounterShowsTheShareOfTheBagsNeedAndItemsHaveNames) {
    ASSERT_NE(sm, nullptr);
    Monster& grusk = *sm->monster;
    const int need = sm->gameManager->LootRequiredForUpdate();
    ASSERT_GT(need, 100) << "a need above 100 tells a share from the raw value";
    // Integer division may lose half a unit: a need of 151 gives 75, a share of 49.7 percent. With
    // a need above 100 that error stays below half a percent, inside both tolerances below.
    grusk.LootValue = need / 2;
    for (int i = 0; i < 120; ++i) app->Frame();
    const GameHud* hud = app->world().FindObjectOfType<GameHud>();
    ASSERT_NE(hud, nullptr);
    const auto* counter = hud->lootText.get()->GetComponent<AnimatedCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_NEAR(counter->GetAnimatedValue(), 50, 1);
    EXPECT_NEAR(hud->GetCurrentAnimatedLootFraction(0), 0.5f, 0.01f);
    // A gain floats up right of its number's row, clear of the number and its maximum.
    const auto from = hud->AnchorPosition(ev::TextAnchor::HealthLabel);
    ASSERT_TRUE(from);
    EXPECT_GT(from->x, hud->healthMaxText.get()->transform().position().x + 1.0f);
    // Every item the Grusk holds or may find is named by its look.
    int named = 0;
    // Empty slots are skipped, and the count afterwards makes sure that names were really checked.
    for (const auto& item : grusk.items)
        if (item) {
            EXPECT_NE(item->GetCurrentName(), Item::kDefaultName);
            EXPECT_FALSE(item->GetCurrentName().empty());
            ++named;
        }
    EXPECT_GE(named, 3);
}

TEST_F(GameWindow, BigEnemyNumbersAreBigger) {
    ASSERT_NE(sm, nullptr);
    std::vector<Enemy*> enemies = sm->GetAllEnemies();
    ASSERT_FALSE(enemies.empty());
    TileView* view = sm->ViewOf(enemies.front());
    ASSERT_NE(view, nullptr);
    auto size = [view] {
        return view->healthText.get()->GetComponent<eng::TextRenderer>()->fontSize();
    };
    const float plain = size();
    app->world().Get<eng::Prefs>().SetInt(QualitySettingsDialog::USE_BIG_NUMBERS, 1);
    // The view is told to take up the changed preference before its size is read again. Coming
    // back to exactly the first size shows that switching does not add up.
    view->SetUsedFont();
    EXPECT_GT(size(), plain * 1.2f);
    app->world().Get<eng::Prefs>().SetInt(QualitySettingsDialog::USE_BIG_NUMBERS, 0);
    view->SetUsedFont();
    EXPECT_FLOAT_EQ(size(), plain);
}

TEST_F(GameWindow, AnAchievementToastSlidesInAtTheBottomEdge) {
    ASSERT_NE(sm, nullptr);
    sm->events.Emit(ev::AchievementEarned{Achievements::CLEANER});
    for (int i = 0; i < 60; ++i) app->Frame();  // made, filled and slid in
    eng::GameObject* toast = Find("Achievement toast");
    ASSERT_NE(toast, nullptr);
    ASSERT_FALSE(toast->transform().children().empty());
    const eng::Rect panel =
        eng::RectTransform::Of(toast->transform().children().front()->gameObject())->worldRect();
    // A lower edge at or above 0 means the toast has slid in completely, and an upper edge of at
    // most 0.25 * 720 = 180 keeps it in the bottom quarter.
    EXPECT_GE(panel.yMin(), 0);
    EXPECT_LE(panel.yMax(), 0.25f * 720);
    EXPECT_GE(panel.xMin(), 0);
    EXPECT_LE(panel.xMax(), 1280);
}

TEST_F(GameWindow, ARestoredVigrunShowsEachEnemyInItsKindsLook) {
    ASSERT_NE(sm, nullptr);
    // A boss and a second kind on the board, then the Vigrun is kept and the game starts
    // again from the save.
    std::vector<Enemy*> enemies = sm->GetAllEnemies();
    ASSERT_GE(enemies.size(), 2u);
    // The first true makes this enemy the boss; the Hunter below gets false there, so exactly one
    // boss is expected after the restore.
    enemies[0]->SetTypeTo(EnemyType::Soldier, 0, 1, true, false, false, false,
                          &app->world().random());
    enemies[1]->SetTypeTo(EnemyType::Hunter, 0, 1, false, false, false, false,
                          &app->world().random());
    ASSERT_TRUE(app->world().TryGet<SpriteManager>());
    const auto soldier = app->world().TryGet<SpriteManager>()->GetEnemySprite(EnemyType::Soldier);
    // If both kinds had the same sprite, a restored enemy shown in the wrong look would go
    // unnoticed.
    ASSERT_NE(soldier, app->world().TryGet<SpriteManager>()->GetEnemySprite(EnemyType::Peasant));
    sm->saveGameManager->Save();
    // Opening again builds the game from the save, so the enemies are fetched anew below and the
    // pointers from before are left alone.
    Open(1280, 720);
    ASSERT_NE(sm, nullptr);
    int bosses = 0, kinds = 0;
    for (Enemy* e : sm->GetAllEnemies()) {
        eng::GameObject* go = sm->ObjectOf(e);
        ASSERT_NE(go, nullptr);
        const auto* look = go->GetComponent<eng::SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->sprite(),
                  app->world().TryGet<SpriteManager>()->GetEnemySprite(e->TypeOfEnemy))
            << EnemyTypeName(e->TypeOfEnemy);
        // This adds 1 for each enemy that is not a Peasant. It counts enemies, not different
        // kinds; the Soldier and the Hunter alone bring it to two.
        kinds += e->TypeOfEnemy != EnemyType::Peasant;
        if (e->IsBoss()) {
            ++bosses;
            EXPECT_TRUE(sm->ViewOf(e)->bossEffect.get()) << "the boss's background";
        }
    }
    EXPECT_EQ(bosses, 1);
    EXPECT_GE(kinds, 2);
    eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
    shot.MakeOpaque();
    EXPECT_TRUE(shot.WritePng((fs::temp_directory_path() / "grusk_restored_vigrun.png").string()));
}

TEST_F(GameWindow, ATallWindowShowsTheBoardAcrossWithTheHudAndLogAboveIt) {
    constexpr int w = 1080, h = 1920;
    for (const bool closer : {false, true}) {
        SCOPED_TRACE(closer ? "closer board" : "board");
        Open(w, h);
        ASSERT_NE(sm, nullptr);
        if (closer) {
            // The preference is written first because refitBoard is what applies it to the running
            // game. The board must then span more than 0.82 * 1080 = 885.6 pixels instead of
            // 777.6.
            app->world().Get<eng::Prefs>().SetInt("ZOOM_PLAYFIELD", 1);
            sm->refitBoard();
            app->Frame();
        }
        const eng::Rect board = BoardOnScreen();
        ExpectFits(w, h);
        EXPECT_GT(board.w, (closer ? 0.82f : 0.72f) * w);
        // The numbers and the log stand above the board, inside the window.
        for (const char* name : {"Health", "Loot", "Combat log title", "Turn", "Wave"}) {
            eng::GameObject* label = Find(name);
            ASSERT_NE(label, nullptr) << name;
            // These labels stand in the world, not on the window's canvas, so their positions go
            // through the camera before they are compared with the board.
            const eng::Vec2 at = ToScreen(label->transform().position());
            EXPECT_GT(at.x, 0) << name;
            EXPECT_LT(at.x, static_cast<float>(w)) << name;
            EXPECT_GT(at.y, board.yMax()) << name;
            EXPECT_LT(at.y, static_cast<float>(h)) << name;
        }
        eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
        shot.MakeOpaque();
        EXPECT_TRUE(shot.WritePng((fs::temp_directory_path() / "grusk_portrait.png").string()));
    }
}

TEST_F(GameWindow, F1ShowsTheHighScoresAndEscapeTakesThemAwayWithoutThePause) {
    ASSERT_NE(sm, nullptr);
    auto* screen = app->world().FindObjectOfType<GameScreen>();
    ASSERT_NE(screen, nullptr);
    eng::GameObject* records = screen->highScorePanel.get();
    ASSERT_NE(records, nullptr);
    EXPECT_FALSE(records->activeInHierarchy());
    auto key = [&](const char* name) {
        input().InjectKey(name, true);
        app->Frame();
        input().InjectKey(name, false);
        app->Frame();
        app->Frame();
    };
    key("f1");
    ASSERT_TRUE(records->activeInHierarchy());
    EXPECT_TRUE(sm->IsAnyMenuOpen()) << "the board takes no press under them";
    eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
    shot.MakeOpaque();
    EXPECT_TRUE(shot.WritePng((fs::temp_directory_path() / "grusk_game_records.png").string()));
    key("escape");
    EXPECT_FALSE(records->activeInHierarchy());
    // Escape can also bring up the pause, so one press must be used up by closing the scores.
    EXPECT_FALSE(sm->pausePanel.get()->activeSelf()) << "the press closed the scores alone";
}

}  // namespace
}  // namespace grusk

namespace grusk {
namespace {

TEST_F(GameWindow, AVigrunLeftInTheShopContinuesInItWithTheSameCards) {
    ASSERT_NE(sm, nullptr);
    // Adding the full requirement makes sure the gold covers it, whatever the Monster held before.
    sm->monster->Gold += sm->gameManager->GoldRequiredForUpdate();
    sm->ShowShopping();
    for (int i = 0; i < 3; ++i) app->Frame();
    auto* shop = app->world().FindObjectOfType<ShopPanel>(true);
    // The cards are kept as text because the offers belong to the scene that Open replaces. An
    // empty place is kept as an empty string, so the comparison by index also checks the order and
    // the gaps.
    std::vector<std::string> cards;
    for (const ShopOffer& card : shop->offers)
        cards.push_back(card.Empty() ? ""
                                     : card.item->GetCurrentName() + card.bonus.GetIdentifier());
    sm->saveGameManager->Save();
    Open(1280, 720);
    ASSERT_NE(sm, nullptr);
    shop = app->world().FindObjectOfType<ShopPanel>(true);
    ASSERT_TRUE(shop->gameObject().activeSelf()) << "the continued Vigrun is in the shop";
    for (size_t i = 0; i < cards.size(); ++i) {
        const ShopOffer& card = shop->offers[i];
        EXPECT_EQ(card.Empty() ? "" : card.item->GetCurrentName() + card.bonus.GetIdentifier(),
                  cards[i])
            << i;
    }
}

TEST_F(GameWindow, TheShopAndTheLootBagFitTheWindowWithTheirCards) {
    const std::pair<int, int> sizes[] = {{800, 1000}, {1920, 1080}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Open(w, h);
        ASSERT_NE(sm, nullptr);
        // Adding the difference sets the Fez to exactly 5 from any start: with 2 in hand it adds
        // 3.
        sm->gameManager->AddFez(5 - sm->gameManager->GetFez());
        for (const char* which : {"Shop", "Loot bag"}) {
            if (std::string(which) == "Shop")
                sm->ShowShopping();
            else
                sm->ShowLooting();
            for (int i = 0; i < 3; ++i) app->Frame();
            eng::GameObject* panel = Find(which);
            ASSERT_NE(panel, nullptr);
            auto* reroll = panel->GetComponentInChildren<RerollButton>(true);
            ASSERT_NE(reroll, nullptr);
            EXPECT_TRUE(reroll->ToHide.get()->gameObject().activeSelf()) << "5 Fez pay for it";
            const eng::Rect r = eng::RectTransform::Of(reroll->gameObject())->worldRect();
            EXPECT_GE(r.xMin(), 0);
            EXPECT_GE(r.yMin(), 0);
            EXPECT_LE(r.xMax(), static_cast<float>(w));
            EXPECT_LE(r.yMax(), static_cast<float>(h));
            eng::Image shot = app->world().TryGet<eng::RenderSystem>()->CaptureScreen();
            shot.MakeOpaque();
            EXPECT_TRUE(shot.WritePng(
                (fs::temp_directory_path() / ("grusk_" + std::string(which) + "_" +
                                              std::to_string(w) + "x" + std::to_string(h) + ".png"))
                    .string()));
            // The shop is hidden before the loot bag is shown, so the second picture and its
            // checks concern one panel.
            panel->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace grusk
