// A game scene without a window: the turn controller, the run values, the HUD and the Grusk
// on a fresh world, with the scene's listeners of the rules' events, a board laid out from a
// picture, and input scripted frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/Unlockables.h"
#include "scene/BoardInput.h"
#include "scene/GameEventListeners.h"
#include "scene/GameHud.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "tile/Shape.h"

namespace grusk::test {

class ScriptedInput final : public BoardInputSource {
  public:
    BoardInput frame;
    eng::ObjectRef focus;
    bool gamePad = false;
    BoardInput Read() override { return frame; }
    eng::GameObject* GetFocus() const override { return focus.get(); }
    void SetFocus(eng::GameObject* o) override { focus = o ? o->ref() : eng::ObjectRef{}; }
    bool GamePadEnabled() const override { return gamePad; }
};

class BoardFixture : public ::testing::Test {
  protected:
    BoardFixture() : world(7) {
        world.clock().SetFixedStep(1.0 / 60.0);
        auto& root = world.CreateObject("Game");
        sm = &root.AddComponent<ShapesManager>();
        gm = &root.AddComponent<GameManager>();
        grusk_ = &grusk;
        sm->gameManager = gm;
        sm->monster = grusk_;
        sm->unlockables = &unlockables;
        sm->achievements = &achievements;
        sm->input = &input;
        gm->myself = grusk_;
        gm->shapes = sm;
        gm->events = &sm->events;
        grusk_->events = &sm->events;
        grusk_->run = gm;
        root.AddComponent<GameEventListeners>(*sm);
        hud = &root.AddComponent<GameHud>();
        hud->game = gm;
        hud->shapes = sm;
        hud->ListenTo(sm->events);
        world.Step(0);  // start-up: a random first board
        GrowIn();
    }

    /// Lets every tile finish growing in, so the pointer can touch it.
    void GrowIn() {
        auto& tweens = eng::Tweens::Of(world);
        for (Shape* s : sm->shapes.GetAll())
            if (eng::GameObject* go = sm->ObjectOf(s)) tweens.KillTweensOf(go->ref(), true);
    }

    /// Replaces the board: `rows[0]` is the top row. S sword, B broken sword, M magic
    /// sword, H shield, P potion, X poison, G gold, D diamond, C chest, T tentacle,
    /// E enemy, L chain, N mana potion, O stone.
    void Layout(const std::vector<std::string>& rows) {
        sm->DestroyAllShapes();
        for (size_t i = 0; i < rows.size(); ++i) {
            int row = static_cast<int>(rows.size() - 1 - i);
            for (size_t c = 0; c < rows[i].size(); ++c)
                sm->InstantiateAndPlaceNewShape(row, static_cast<int>(c), TypeOf(rows[i][c]),
                                                false);
        }
        world.Step(0);  // old tiles go, new tiles start
        GrowIn();
    }

    static TileType TypeOf(char ch) {
        switch (ch) {
            case 'S':
                return TileType::Sword;
            case 'B':
                return TileType::SwordBroken;
            case 'M':
                return TileType::SwordMagic;
            case 'H':
                return TileType::Shield;
            case 'P':
                return TileType::Potion;
            case 'X':
                return TileType::PotionPoison;
            case 'G':
                return TileType::Gold;
            case 'D':
                return TileType::Diamond;
            case 'C':
                return TileType::Chest;
            case 'T':
                return TileType::Tentacle;
            case 'E':
                return TileType::Enemy;
            case 'L':
                return TileType::Chain;
            case 'N':
                return TileType::PotionMana;
            default:
                return TileType::Stone;
        }
    }

    Shape* At(int row, int column) { return sm->shapes(row, column); }
    /// The scene object that draws the tile in a cell.
    eng::GameObject& ObjectAt(int row, int column) { return *sm->ObjectOf(At(row, column)); }
    eng::Vec2 Where(int row, int column) { return sm->positionOfShape(row, column).xy(); }

    /// One frame with the pointer on a cell.
    void Pointer(int row, int column, bool pressed, bool held, bool released) {
        input.frame = {};
        input.frame.pointerWorld = Where(row, column);
        input.frame.primaryPressed = pressed;
        input.frame.primaryHeld = held;
        input.frame.primaryReleased = released;
        world.Step(0);
    }
    void Press(int row, int column) { Pointer(row, column, true, true, false); }
    void Hold(int row, int column) { Pointer(row, column, false, true, false); }
    void Release(int row, int column) { Pointer(row, column, false, false, true); }
    /// A press-and-release in one frame (a click in SELECT mode).
    void Click(int row, int column) { Pointer(row, column, true, false, true); }
    void Idle(int frames = 1) {
        input.frame = {};
        for (int i = 0; i < frames; ++i) world.Step(0);
    }
    /// Draws a chain through the cells in DRAG mode, without releasing it.
    void Drag(const std::vector<std::pair<int, int>>& cells) {
        Press(cells[0].first, cells[0].second);
        for (size_t i = 1; i < cells.size(); ++i) Hold(cells[i].first, cells[i].second);
    }
    std::vector<Shape*> Chain(const std::vector<std::pair<int, int>>& cells) {
        std::vector<Shape*> out;
        for (auto [r, c] : cells) out.push_back(At(r, c));
        return out;
    }

    eng::World world;
    ScriptedInput input;
    Unlockables unlockables;
    Achievements achievements;
    Monster grusk;
    ShapesManager* sm = nullptr;
    GameManager* gm = nullptr;
    GameHud* hud = nullptr;
    Monster* grusk_ = nullptr;
};

}  // namespace grusk::test
