// The details panels: a details request while a chain is drawn shows the tile and keeps the
// chain, which goes on after Escape closes the panel; the press that closes the enemy
// introduction starts no chain; the panel loads a kind's portrait and releases it when it
// hides or shows another; and the kinds' colours.
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "enemies/Enemy.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/ConsumableButton.h"
#include "scene/SpriteManager.h"
#include "screens/EnemyIntroduction.h"
#include "screens/InfoPanels.h"
#include "tile/Shape.h"

namespace grusk::test {
namespace {

// Plays a running game scene through injected mouse and key events, then reads which panel is
// active, what the chain holds and which state the board is in. Frames run between an injected
// event and the check on it, so that the scene can handle the input first. The portrait test
// instead swaps the sprite manager's load and unload functions for recorders and calls the panel
// directly, and the colour test needs no scene at all.
class Panels : public GameScene {
  protected:
    /// Two neighbouring cells that start a chain, and a third cell elsewhere.
    bool FindPair(std::pair<int, int>& a, std::pair<int, int>& b) {
        // Goes row by row and takes the first horizontal pair, so c stops at 4 to keep the right
        // neighbour on the board. Without a match a and b keep their values.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c + 1 < 6; ++c) {
                Shape *s = sm->shapes.At(r, c), *t = sm->shapes.At(r, c + 1);
                // The null checks come first because the later terms dereference s. Enemies and
                // swords are passed over as the left cell; whether the right one fits is left to
                // CanBeMatchedWith.
                if (!s || !t || s->Type == TileType::Enemy || s->IsSword(false)) continue;
                if (s->CanBeMatchedWith(t)) {
                    a = {r, c};
                    b = {r, c + 1};
                    return true;
                }
            }
        return false;
    }
    bool Shown(const char* name) {
        eng::GameObject* go = world.Find(name);
        return go && go->activeInHierarchy();
    }
    void Key(const char* name) {
        // Press and release get a frame each, so the scene sees the key down in one frame and up
        // in the next.
        input.InjectKey(name, true);
        Frames(1);
        input.InjectKey(name, false);
        Frames(1);
    }
};

TEST_F(Panels, TileDetailsKeepTheChainBeingDrawn) {
    std::pair<int, int> a, b;
    ASSERT_TRUE(FindPair(a, b));
    // The left button stays down until the end of the test, so everything between happens in the
    // middle of a drag.
    input.InjectMouseButton(0, true, Screen(a.first, a.second));
    Frames(1);
    input.InjectMouseMove(Screen(b.first, b.second));
    Frames(1);
    ASSERT_EQ(sm->selectedPieces.size(), 2u);
    const std::vector<Shape*> chain = sm->selectedPieces;
    // The middle button asks for the details of a tile across the board.
    const int row = a.first == 5 ? 0 : 5;
    // The row differs from the chain's, so the cell cannot belong to it: a pair in row 2 gives (5,
    // 5), a pair in row 5 gives (0, 5).
    input.InjectMouseButton(2, true, Screen(row, 5));
    Frames(1);
    input.InjectMouseButton(2, false, Screen(row, 5));
    Frames(2);
    // The board decides what lies in that cell: an enemy opens the introduction, another tile the
    // tile details.
    EXPECT_TRUE(Shown("Tile details") || Shown("Enemy introduction"));
    EXPECT_EQ(sm->selectedPieces, chain) << "the details keep the chain";
    Key("escape");
    EXPECT_FALSE(Shown("Tile details") || Shown("Enemy introduction"));
    EXPECT_EQ(sm->selectedPieces, chain) << "Escape closes the panel, not the chain";
    EXPECT_EQ(sm->GetState(), GameState::SelectionStarted);
    input.InjectMouseMove(Screen(a.first, a.second));  // back onto the first tile
    Frames(2);
    EXPECT_EQ(sm->selectedPieces.size(), 1u) << "the chain answers the pointer again";
    input.InjectMouseButton(0, false, Screen(a.first, a.second));
    Frames(2);
}

TEST_F(Panels, ThePressThatClosesTheEnemyIntroductionStartsNoChain) {
    auto* intro = world.FindObjectOfType<EnemyIntroduction>(true);
    ASSERT_NE(intro, nullptr);
    for (auto mode : {ShapesManager::InputMode::SELECT, ShapesManager::InputMode::DRAG}) {
        sm->selectedInputMode = mode;
        intro->ShowDetails(nullptr, EnemyType::Knight, nullptr, "Knight", "", "");
        Frames(1);
        input.InjectMouseButton(0, true, Screen(2, 2));
        Frames(1);
        EXPECT_FALSE(intro->gameObject().activeSelf());
        // The button is still held, so in DRAG mode a press that had reached the board could now
        // grow a chain towards (2, 3).
        input.InjectMouseMove(Screen(2, 3));
        Frames(2);
        input.InjectMouseButton(0, false, Screen(2, 3));
        Frames(2);
        EXPECT_TRUE(sm->selectedPieces.empty());
        EXPECT_EQ(sm->GetState(), GameState::None);
    }
}

TEST_F(Panels, TheEnemyPortraitIsLoadedOnDemandAndReleased) {
    auto* sprites = world.FindObjectOfType<SpriteManager>();
    auto* intro = world.FindObjectOfType<EnemyIntroduction>(true);
    ASSERT_NE(sprites, nullptr);
    ASSERT_NE(intro, nullptr);
    std::vector<std::string> loaded, released;
    // Records each path and hands back a bare sprite named after it, so no image is read and the
    // order of loads can be compared.
    sprites->load = [&loaded](const std::string& path) {
        loaded.push_back(path);
        auto s = std::make_shared<eng::Sprite>();
        s->name = path;
        return s;
    };
    sprites->unload = [&released](const std::string& path) { released.push_back(path); };
    // There is no Hide between the two calls, so showing the Peasant has to give back the Knight's
    // portrait by itself.
    intro->ShowEnemy(EnemyType::Knight, *EnemyConfigurations::CreateConfigFor(EnemyType::Knight));
    intro->ShowEnemy(EnemyType::Peasant, *EnemyConfigurations::CreateConfigFor(EnemyType::Peasant));
    EXPECT_EQ(loaded,
              (std::vector<std::string>{SpriteManager::EnemyPortraitPath(EnemyType::Knight),
                                        SpriteManager::EnemyPortraitPath(EnemyType::Peasant)}));
    EXPECT_EQ(released, std::vector<std::string>{loaded[0]}) << "the replaced one is released";
    intro->Hide();
    EXPECT_EQ(released, loaded);
    // A kind without an enemy shows no figures.
    intro->ShowDetails(nullptr, EnemyType::Bard, nullptr, "Bard", "", "");
    EXPECT_FALSE(intro->StatusPanel.get()->activeSelf());
}

TEST_F(Panels, InHelpModeAConsumableTellsWhatItIs) {
    eng::Toggle* help = nullptr;
    for (auto* t : world.FindObjectsOfType<eng::Toggle>(true))
        if (t->gameObject().name() == "Help mode") help = t;
    ASSERT_NE(help, nullptr);
    help->SetIsOn(true);
    EXPECT_TRUE(sm->IsHelpMode);
    ConsumableButton* potion = nullptr;
    for (auto* c : world.FindObjectsOfType<ConsumableButton>(true))
        if (c->kind == ConsumableButton::Kind::Potion) potion = c;
    ASSERT_NE(potion, nullptr);
    const int health = sm->monster->Health_ACT;
    potion->Use();
    EXPECT_TRUE(Shown("Tile details"));
    auto* details = world.FindObjectOfType<TileDetails>();
    ASSERT_NE(details, nullptr);
    // The potion's own title proves that the panel, which also serves tiles, was filled for the
    // consumable.
    EXPECT_EQ(details->Header.get()->text, i18n::GetByProperty("consumable_potion_title"));
    EXPECT_EQ(sm->monster->Health_ACT, health) << "help mode only tells";
    help->SetIsOn(false);
    EXPECT_FALSE(sm->IsHelpMode);
}

TEST(EnemyColours, KindsWithOwnColoursAndTheDefaults) {
    const struct {
        EnemyType type;
        int header[3], background[3];
    } rows[] = {
        {EnemyType::Peasant, {70, 117, 166}, {121, 155, 190}},
        {EnemyType::Ninja, {38, 38, 38}, {26, 26, 26}},
        {EnemyType::NavalCaptain, {199, 193, 121}, {121, 24, 32}},
        {EnemyType::Jester, {40, 81, 40}, {168, 36, 36}},
    };
    // The rows hold channels from 0 to 255 while eng::Color holds fractions of 1: 70 is about
    // 0.2745 and is scaled back, with a tolerance for float rounding.
    for (const auto& r : rows) {
        const eng::Color h = EnemyIntroduction::GetHeaderColorFor(r.type);
        const eng::Color b = EnemyIntroduction::GetBackgroundColorFor(r.type);
        EXPECT_NEAR(h.r * 255, r.header[0], 1e-3);
        EXPECT_NEAR(h.g * 255, r.header[1], 1e-3);
        EXPECT_NEAR(h.b * 255, r.header[2], 1e-3);
        EXPECT_NEAR(b.r * 255, r.background[0], 1e-3);
        EXPECT_NEAR(b.g * 255, r.background[1], 1e-3);
        EXPECT_NEAR(b.b * 255, r.background[2], 1e-3);
    }
    // Both values fall back to the default colours, compared as fractions because 0.39 * 255 is
    // 99.45, no whole channel value.
    for (EnemyType t : {static_cast<EnemyType>(4), EnemyType::PlagueDoctor}) {
        const eng::Color h = EnemyIntroduction::GetHeaderColorFor(t);
        EXPECT_FLOAT_EQ(h.r, 0.39f);
        EXPECT_FLOAT_EQ(EnemyIntroduction::GetBackgroundColorFor(t).g, 0.486f);
    }
}

}  // namespace
}  // namespace grusk::test
