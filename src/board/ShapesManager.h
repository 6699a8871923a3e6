// The single controller of the game scene, reachable through `instance` while a game scene
// is loaded. It owns the board (`shapes`), the chain being drawn (`selectedPieces`) and the
// turn state, runs the start-up of the scene, and reads the player's pointer, touch and
// gamepad input once per frame to start, grow, back up, cut, drop and release chains in
// both input modes. A released chain that is long enough sets the state to Animating and
// goes to the turn resolution.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/BoardInput.h"
#include "board/ShapesArray.h"
#include "core/GameSpeedConfig.h"
#include "core/GameState.h"
#include "core/TileType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Prefs;
}  // namespace eng

namespace grusk {

class Achievements;
class BoardFiller;
class CloseOnEscape;
class CombatLog;
class DifficultyAI;
class GameManager;
class LineDragging;
class Monster;
class Shape;
class Unlockables;
namespace Quests {
class Quest;
class QuestManager;
}  // namespace Quests

class ShapesManager final : public eng::Component {
  public:
    enum class InputMode { DRAG = 0, SELECT = 1 };

    /// The controller of the loaded game scene; set at creation and start, cleared when the
    /// controller is destroyed.
    static ShapesManager* instance;

    static constexpr float TOUCH_DURATION_FOR_INFO = 0.5f;
    static constexpr int MAXIMUM_MATCH_LENGTH_WHEN_WEBBED = 7;
    /// Seconds the gamepad focus must rest on a tile before a held "Fire1" takes it.
    static constexpr float kGamepadDwell = 0.08f;
    /// Seconds the pointer must rest on a tile inside the chain to cut the chain there.
    static constexpr float kCutRestTime = 1.0f;

    ShapesManager();
    ~ShapesManager() override;

    // --- board and turn ---------------------------------------------------------------------
    ShapesArray shapes;
    std::vector<Shape*> selectedPieces;
    /// World size of one cell; cell (row, column) lies at this object's position plus
    /// (column * x, row * y).
    eng::Vec2 ShapeSize{1.28f, 1.28f};
    bool IncreaseAgeOfNewEnemies = false;
    const Quests::Quest* CurrentQuest = nullptr;

    // --- input and chain --------------------------------------------------------------------
    InputMode selectedInputMode = InputMode::SELECT;
    float touchTime = 0;
    bool touchedMultiple = false;
    bool autoFinishSelection = false;
    /// Cell (column, row) of the tile last pointed at or focused; (-1, -1) after a drop.
    int LastSelectedColumn = 0, LastSelectedRow = 0;
    bool IsHelpMode = false;

    // --- settings (ApplyGameConfig) ---------------------------------------------------------
    GameSpeedConfig timings;
    bool AdditionalParticles = true;
    bool BloodAndGore = false;
    bool UseEvents = false;

    // --- collaborators, set by the scene (any may be null in a test) ------------------------
    GameManager* gameManager = nullptr;
    Monster* monster = nullptr;
    DifficultyAI* difficultyAI = nullptr;
    Unlockables* unlockables = nullptr;
    Achievements* achievements = nullptr;
    CombatLog* combatLog = nullptr;
    const Quests::QuestManager* questManager = nullptr;
    eng::Prefs* prefs = nullptr;
    BoardInputSource* input = nullptr;
    LineDragging* lineDragging = nullptr;
    /// Parent of every tile object.
    eng::ObjectRef ShapeContainer;
    /// The panels and dialogs whose being shown counts as a menu open.
    std::vector<eng::ObjectRef> menuPanels;
    eng::ObjectRef pausePanel;
    /// The pointer's hit test: the object under a world point, or null. The default tests
    /// the tiles' boxes where they stand.
    std::function<eng::GameObject*(eng::Vec2 world)> pointerTest;
    /// Called for every new tile object (the presentation adds its looks).
    std::function<void(Shape&)> onTileCreated;
    /// Called when a tile needs its details shown (the tile details dialog).
    std::function<void(Shape&)> onShowTileDetails;

    // --- state ------------------------------------------------------------------------------
    GameState GetState() const { return state_; }
    /// Sets the state, unless it is GameOver or Retired (these are never left).
    void SetState(GameState st);

    // --- settings ---------------------------------------------------------------------------
    /// Re-reads the input mode, particles, gore, game speed and events settings.
    void ApplyGameConfig();
    void ApplyInputMode();

    // --- menus ------------------------------------------------------------------------------
    bool IsAnyMenuOpen() const;

    // --- the chain --------------------------------------------------------------------------
    /// Starts a chain at the tile of that object.
    void ClickedDuringNormalState(eng::GameObject* hitGo);
    /// Handles the object that the input points at while a chain exists.
    void DraggingDuringSelection(bool fUseDiagonalDraggingHack);
    /// Grows the chain by a tile, or by the tiles up to it on a straight line.
    void AddToSelection(Shape* shape);
    void RemoveLastOneFromSelection();
    /// Drops a chain that is no longer valid (a tile moved or went, webbed beyond 7).
    void ValidateSelection();
    /// Drops the chain, or with `fullAbort` false may cut it back at a touched tile.
    void AbortSelection(bool fullAbort);
    /// Releases the chain: resolves it when long enough, else drops it.
    void FinishedSelection();
    /// The board cursor's press on a cell.
    void SelectGameObjectAt(int row, int column);
    int GetMinimumOfSelectionLength() const;
    /// 7 while the Grusk is webbed, else -1 (no maximum).
    int getMaximumLengthOfMatch(int currentLength) const;
    /// The object under the input this frame (pointer or focus).
    eng::GameObject* hitGo() const { return hitGo_.get(); }

    // --- board ------------------------------------------------------------------------------
    /// World position of a cell's centre.
    eng::Vec3 positionOfShape(int row, int column) const;
    /// Makes a tile of that type in the cell (an enemy is set up with the wave's kinds).
    Shape* InstantiateAndPlaceNewShape(int row, int column, TileType type, bool duringLoading);
    /// Takes a tile off the board and out of the scene.
    void RemoveFromScene(Shape* shape);
    /// Destroys every tile and empties every cell.
    void DestroyAllShapes();
    BoardFiller& filler() { return *filler_; }
    /// Moves each tile to its cell in `duration` seconds (the fall after a refill).
    eng::Routine MoveAndAnimate(std::vector<eng::Ref<Shape>> tiles, float duration);

    // --- turn resolution --------------------------------------------------------------------
    /// Resolves a released chain. Until the turn rules exist this is a stand-in that only
    /// takes the chain off the board, refills it, waits for the fall, advances the turn
    /// and returns to None (see StandInTurnResolution.cpp).
    eng::Routine FindMatchesAndCollapse(std::vector<Shape*> totalMatches);

    // --- engine steps -----------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    /// The input step.
    void Update() override;
    /// The escape step.
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    bool InChain(const Shape* s) const;
    Shape* ShapeOf(eng::GameObject* go) const;
    eng::GameObject* DefaultPointerTest(eng::Vec2 world) const;
    eng::GameObject* PointerTest(eng::Vec2 world) const;
    void RefreshChainLooks();
    bool HasFear() const;
    void PlayFearEffect();
    void RepairFocus();
    float Now() const;
    float DeltaTime() const;

    GameState state_ = GameState::None;
    BoardInput in_{};
    eng::ObjectRef hitGo_;
    eng::ObjectRef draggingFixDiagonalObject_;
    float timeOnObject_ = 0;
    Shape* lastMiddleHoverObject_ = nullptr;
    float middleHoverTime_ = 0;
    std::unique_ptr<BoardFiller> filler_;
};

}  // namespace grusk
