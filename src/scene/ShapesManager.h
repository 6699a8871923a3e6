// The controller of the game scene. It holds the board model (`board`: the tiles, the grid
// `shapes` and the chain being drawn, `selectedPieces`) and the turn state, runs the
// start-up of the scene, keeps one view object per tile, and reads the player's pointer,
// touch and gamepad input once per frame to start, grow, back up, cut, drop and release
// chains in both input modes. A released chain that is long enough sets the state to
// Animating and goes to the turn resolution. Nothing reaches it through a global: the
// scene hands it to whatever needs it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/EnemyType.h"
#include "core/GameSpeedConfig.h"
#include "core/GameState.h"
#include "core/MusicScene.h"
#include "core/SoundEffects.h"
#include "core/TileType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "player/GameEvents.h"
#include "scene/BoardInput.h"
#include "tile/board/BoardModel.h"
#include "tile/board/ShapesArray.h"
#include "turn/ChainAttack.h"
#include "turn/TurnContext.h"

namespace eng {
class GameObject;
class Prefs;
class Sprite;
class Text;
}  // namespace eng

namespace grusk {

class Achievements;
class Item;
struct ItemBonus;
struct LootBonus;
class BehaviourBoard;
class BoardFiller;
class CloseOnEscape;
class Colors;
class CombatLog;
class DifficultyAI;
class GameManager;
class GameScreen;
class LineDragging;
class Enemy;
class EnemyBoard;
class Monster;
class PoolingManager;
class PrefabManager;
class Shape;
class TileView;
struct ChainContext;
struct Prefab;
class Unlockables;
class SaveGameManager;
struct StoredRunScore;
enum class SpecialEnemySkills;
namespace Quests {
class Quest;
class QuestManager;
}  // namespace Quests
namespace Skill {
class ActiveSkill;
class iSkill;
struct SkillContext;
}  // namespace Skill
namespace online {
class CloudProgress;
}

class ShapesManager;
/// The board's side of its enemies (ShapesManagerPopulation.cpp): hits become sounds and
/// floating texts, a boss killed in one hit counts for the quest, earned achievements go out
/// as events.
std::shared_ptr<EnemyBoard> MakeEnemyBoard(ShapesManager& sm);
/// The scene's filler of the board (ShapesManagerPopulation.cpp): the controller's
/// population rules, each new tile with its view.
std::unique_ptr<BoardFiller> MakeBoardFiller(ShapesManager& sm);
class TurnPresenter;
/// The turn of a released chain played in this scene (the flow of turn/TurnFlow.h over the
/// controller's context, with its dialogs and focus); `presenter` must outlive it.
eng::Routine PlayTurn(ShapesManager& sm, std::vector<Shape*> chain, TurnPresenter& presenter);
/// The enemy phase alone over the controller's context.
eng::Routine EnemyPhase(ShapesManager& sm, TurnPresenter& presenter);

class ShapesManager final : public eng::Component {
  public:
    enum class InputMode { DRAG = 0, SELECT = 1 };

    static constexpr float TOUCH_DURATION_FOR_INFO = 0.5f;
    static constexpr int MAXIMUM_MATCH_LENGTH_WHEN_WEBBED = 7;
    /// Seconds the gamepad focus must rest on a tile before a held "Fire1" takes it.
    static constexpr float kGamepadDwell = 0.08f;
    /// Seconds the pointer must rest on a tile inside the chain to cut the chain there.
    static constexpr float kCutRestTime = 1.0f;

    ShapesManager();
    ~ShapesManager() override;

    // --- board and turn ---------------------------------------------------------------------
    /// The board model; `shapes` and `selectedPieces` are its grid and chain.
    BoardModel board;
    ShapesArray& shapes = board.shapes;
    std::vector<Shape*>& selectedPieces = board.chain;
    /// The turn's state; `GetState`, `startedTurn` and `IncreaseAgeOfNewEnemies` are its
    /// fields.
    TurnState turnState;
    /// World size of one cell; cell (row, column) lies at this object's position plus
    /// (column * x, row * y).
    eng::Vec2 ShapeSize{1.28f, 1.28f};
    bool& IncreaseAgeOfNewEnemies = turnState.increaseAgeOfNewEnemies;
    /// Raised when an active skill is used; cleared by the input step once the board is
    /// whole again in state None.
    bool saveWhenRunningAgain = false;
    const Quests::Quest* CurrentQuest = nullptr;

    // --- input and chain --------------------------------------------------------------------
    InputMode selectedInputMode = InputMode::SELECT;
    float touchTime = 0;
    bool touchedMultiple = false;
    bool autoFinishSelection = false;
    /// Cell (column, row) of the tile last pointed at or focused; (-1, -1) after a drop.
    int LastSelectedColumn = 0, LastSelectedRow = 0;
    /// In help mode a press shows a tile's details instead of starting a chain.
    bool IsHelpMode = false;

    // --- target pick ------------------------------------------------------------------------
    /// The skill that asked for the pick (its cooldown comes back when the pick is aborted).
    Skill::ActiveSkill* TargetSelectionSkill = nullptr;
    /// The run save; without it every start builds a new board and nothing is saved.
    SaveGameManager* saveGameManager = nullptr;
    Shape* SelectedTarget = nullptr;
    TileType SelectedTargetLimitedTo = TileType::Enemy;
    /// True: only tiles of `SelectedTargetLimitedTo` qualify; false: only tiles of others.
    bool SelectedTargetTypeInclusive = false;
    GameState SelectedTargetPreviousState = GameState::None;
    /// Set by the dialogs when the pick is cancelled.
    bool TargetSelectionAborted = false;
    /// Shown exactly while a target is to be picked.
    eng::ObjectRef SelectTargetHint;

    // --- preview (ChainPreview.cpp) ---------------------------------------------------------
    /// Gold, loot and experience the chain would bring, as last previewed; -1 until the
    /// first preview.
    int oldGoldDragTextValue = -1, oldLootDragTextValue = -1, oldXPDragTextValue = -1;
    /// The preview text beside the board (a text label); may be empty.
    eng::ObjectRef DamageDragText;
    eng::Color DragColor_Armor{0.75f, 0.75f, 0.8f, 1}, DragColor_Loot{0.74f, 0.49f, 0.25f, 1},
        DragColor_Gold{1, 0.91f, 0.32f, 1}, DragColor_Damage{0.93f, 0.15f, 0.14f, 1},
        DragColor_Heal{0.93f, 0.34f, 0.45f, 1};

    /// The chain's damage against each enemy (turn/ChainAttack.h).
    using DamageSummary = grusk::DamageSummary;
    /// What the damage summary reads of the Grusk and the run (turn/ChainAttack.h).
    using DamageInputs = grusk::DamageInputs;
    DamageInputs GetDamageInputs() const;
    /// The damage summary of the tiles in chain order (missing entries skipped); 0 without
    /// a Grusk.
    DamageSummary GetDamage(const std::vector<Shape*>& objects, bool includeSpeedBonus) const;
    static DamageSummary ComputeDamage(const std::vector<Shape*>& objects, bool includeSpeedBonus,
                                       const DamageInputs& inputs);
    /// Every tile lies in the row of the first.
    static bool IsSlashing(const std::vector<Shape*>& chain);
    /// Every later tile lies in the column of the first, strictly below it.
    static bool IsHacking(const std::vector<Shape*>& chain);
    bool IsSlashing() const { return IsSlashing(selectedPieces); }
    bool IsHacking() const { return IsHacking(selectedPieces); }
    /// An enemy on the board that is not frozen, will attack and is a tank.
    bool IsThereATank() const;
    /// A young enemy that has not woken yet takes the sneak-attack bonus.
    static bool CanBeDamagedBySneakAttack(const Enemy& enemy);
    /// Marks each enemy of the chain that the chain would kill (only tanks while a tank
    /// protects the others).
    void UpdateDamageKillsEnemyIndicator();
    void ResetKillsEnemyIndicator();
    void ResetKillsEnemyIndicator(const std::vector<Shape*>& chain);
    bool IsKillIndicatorVisible(const Shape* enemy) const;
    void SetKillIndicatorVisible(const Shape* enemy, bool visible);
    /// Armour of the chain's shields up to the missing armour, and ten loot per point over.
    void GetSelectedArmorAndLoot(int& armorGain, int& lootGain) const;
    int GetSelectedGold() const;
    int GetPotentialHealthGain() const;
    int GetPotentialXPGain() const;
    /// Rebuilds the preview text and the preview values (hidden and 0 outside a selection).
    void UpdateDamageDragText();
    /// The kill marks, then the text.
    void RefreshPreview();

    // --- settings (ApplyGameConfig) ---------------------------------------------------------
    /// The settings the turn's rules read; the names below are its fields.
    TurnSettings settings;
    GameSpeedConfig& timings = settings.timings;
    bool& AdditionalParticles = settings.additionalParticles;
    bool& BloodAndGore = settings.bloodAndGore;
    bool& UseEvents = settings.useEvents;

    /// What the rules of this scene report; the scene's listeners and the HUD hear it here.
    EventFanOut events;

    // --- collaborators, set by the scene (any may be null in a test) ------------------------
    GameManager* gameManager = nullptr;
    /// The high scores and the scene changes of the game screen.
    GameScreen* screen = nullptr;
    Monster* monster = nullptr;
    DifficultyAI* difficultyAI = nullptr;
    Unlockables* unlockables = nullptr;
    Achievements* achievements = nullptr;
    CombatLog* combatLog = nullptr;
    /// The colour table of floating texts.
    Colors* colors = nullptr;
    Quests::QuestManager* questManager = nullptr;
    eng::Prefs* prefs = nullptr;
    BoardInputSource* input = nullptr;
    LineDragging* lineDragging = nullptr;
    /// Parent of every tile object.
    eng::ObjectRef ShapeContainer;
    /// The panels and dialogs whose being shown counts as a menu open.
    std::vector<eng::ObjectRef> menuPanels;
    /// The details panels (a tile's, an enemy's, a stat's): while one is shown the board
    /// takes no input and keeps the chain being drawn, which goes on when the panel closes.
    std::vector<eng::ObjectRef> infoPanels;
    bool IsInfoPanelShown() const;
    eng::ObjectRef pausePanel;
    /// The dialogs that spend Fez (rerolls): they count as menus too.
    eng::ObjectRef lootPanel, shopPanel, levelUpPanel;
    /// The sign of the enemy phase's damage and its amount.
    eng::ObjectRef ReceivingDamageText, ReceivingDamageAmountText;
    /// The choice of event cards offered after a wave break.
    eng::ObjectRef eventCardSelection;
    /// The pointer's hit test: the object under a world point, or null. The default tests
    /// the tiles' boxes where they stand.
    std::function<eng::GameObject*(eng::Vec2 world)> pointerTest;
    /// Fits the board camera again to the player's board scale (the scene's fitter).
    std::function<void()> refitBoard;
    /// Called for every new tile object (the presentation adds its looks).
    std::function<void(eng::GameObject&)> onTileCreated;
    /// Where a HUD number stands in the world (the target of collected tiles); none without
    /// a HUD.
    std::function<std::optional<eng::Vec3>(ev::TextAnchor)> hudAnchor;
    /// Where an icon of the HUD stands: for `FlightGoal::Icon` the one beside the number
    /// (the health ball beside the health), for `FlightGoal::QuestIcon` the quest's; none
    /// without one (a collected tile then flies to the number).
    std::function<std::optional<eng::Vec3>(ev::FlightGoal, ev::TextAnchor)> hudIcon;
    /// The picture at `path` drawn fine enough for a chest that grows as it flies to the
    /// middle of the screen; none keeps the tile's own picture (set by the scene).
    std::function<std::shared_ptr<eng::Sprite>(const std::string& path)> hiresChest;
    /// Called when a tile needs its details shown (the tile details dialog).
    std::function<void(Shape&)> onShowTileDetails;
    /// Opens the information window with a picture (a resource path), a title, a text and a
    /// quote: a skill tells there why it was not used.
    std::function<void(const std::string& picture, const std::string& name,
                       const std::string& description, const std::string& quote)>
        onShowInfoWindow;

    /// The unlock state as the cloud save sees it (set by the scene; may be null).
    std::shared_ptr<online::CloudProgress> cloudProgress;

    // --- the enemy phase (each in its own file under board/enemyphase/) -----------------
    /// Every awake enemy acts on the Grusk: it charges, is distracted or strikes, then fires
    /// its special skills; returns the damage of the strikes dealt (0 when none).
    int EnemiesDealDamage();
    /// Fires the special skills of an enemy that just struck (anchor cell `row`, `col`; `obj`
    /// its own tile; `damageDealt` the strike's final damage, 0 when it did not land).
    /// Returns the columns of the tiles it took off the board, duplicates possible.
    std::vector<int> HandleEnemiesSpecialSkills(int row, int col, Shape& obj, Enemy& enemy,
                                                int damageDealt);
    /// The thorns of thorny tiles spread to their neighbours.
    void GrowVines();

    // --- the attack step (enemyphase/EnemyAttacks.cpp) -------------------------------------
    /// Told of every enemy that strikes, right before its special skills fire, with the
    /// strike's final damage (0 when blocked, deflected or too weak); may be empty.
    std::function<void(const Enemy& enemy, int damageDealt)> onEnemyStrikes;

    // --- the vines (enemyphase/Vines.cpp) --------------------------------------------------
    /// One try to grow thorns on a tile next to a thorny one: 1 when they grew, else 0. An
    /// empty cell, an enemy or a tile that has thorns already draws nothing.
    int TryToGrowVinesAt(Shape* tile);
    /// The behaviours of every enemy that will attack act; returns the longest time their
    /// animations need, in seconds.
    float EnemiesUpdateBehaviour();

    // --- kills (turn/Kills.h) -----------------------------------------------------------------
    /// `turn::KillEnemy` over this scene's turn. Always true.
    bool KilledEnemy(Enemy& enemy, int& xpGain);
    /// `turn::KillSingleEnemy`: a kill outside a chain, its experience given at once.
    bool KilledSingleEnemy(Enemy& enemy);
    /// The experience number flying from a kill to the HUD.
    void ShowGainedXPText(int gainedXP, eng::Vec3 position);
    /// `turn::StunAfterBossDefeat`, at the end of a boss's wave.
    void TriggerAdditionalBossDefeatedEffects();

    // --- the board routines of enemy behaviours (turn/enemyphase/ContextBehaviourBoard.h) ----
    /// An enemy spits acid at the Grusk: armour first, loot too when it has none. Returns
    /// the seconds the spit takes.
    float SpitAcid(Enemy& enemy, int damage);
    /// A blast around the enemy's cell, `width` / 2 columns and `height` / 2 rows each way:
    /// every tile goes (a boss only takes the damage and stays if it lives), no rewards; the
    /// Grusk takes the damage through any armour. Nothing when the enemy's cell is empty.
    void EnemyNukesHimself(Enemy& nukedenemy, int damage, int width, int height);
    /// The casting enemies' other spells.
    void Spell_IceStorm(Enemy& caster);
    void Spell_ConeOfIce(Enemy& caster);
    void Spell_ShuffleAllTiles();
    void Spell_Earthquake(Enemy& caster);
    /// The consumable explosive's button of the HUD: one explosive is thrown at the board
    /// when the Grusk has one and the state is None (BoardEffectView.cpp).
    void ThrowConsumableExplosive();
    /// A press on the active-skill slot 0..3 (click, touch, key or the pad's cursor): uses its
    /// skill on the scene's board-effect view. False, with the refusal's sound, when the slot
    /// is empty, the board is busy or the skill may not be used now (ShapesManagerSkills.cpp).
    bool UseSkillInSlot(int slot);
    /// What the skill rules read of this scene now: the press and the slots' shown state ask
    /// the same (ShapesManagerSkills.cpp).
    Skill::SkillContext SkillContextNow();
    /// Hands the Grusk's skills what their texts read of this scene (spell bonus, axe and
    /// bomb damage), every frame, so every view of a skill shows today's numbers.
    void RefreshSkillTextValues();

    // --- run end (the rules' bookkeeping is turn/RunEnd.h) ----------------------------------
    /// Ends the Vigrun: the score goes to the online boards (or waits for the next sign-in)
    /// and, for a signed-in player, the lasting progress goes to the cloud.
    void SetGameOver();
    /// Enters the run's score into the local table and hands it to the score queue of the
    /// social object.
    void SaveCurrentScore();
    /// The scene's side of the end: the score to the online boards, the cloud copy, the
    /// game over's sound and panel.
    void ScoreStored(const StoredRunScore& stored);
    void UploadProgressWhenSignedIn();
    void ShowGameOverScreens();

    // --- turn sequence: the gate of dialogs, the next turn, the end (TurnSequence.cpp) ------
    /// The difficulty choice of the wave break and the event card: while either is shown the
    /// gate opens nothing.
    eng::ObjectRef difficultyOfWaveDialog, eventCard;
    /// The unlock pop-up and the two quest dialogs (each shown exactly while it is open).
    eng::ObjectRef UnlockScreen, QuestFinishedDialog, QuestSelectionDialog;
    /// The finished quest's own fields, when its dialog has them (a pop-up without them is
    /// filled as one text).
    eng::Ref<eng::Text> QuestFinishedQuestName, QuestFinishedQuestReward, QuestFinishedFlavorText,
        QuestFinishedButtonText;
    /// The end screens.
    eng::ObjectRef gameOverPanel, retirementPanel;
    /// Shows the end-of-run panel of the screens above the scene; false when the scene has
    /// none, and the plain panel objects above are shown instead.
    std::function<bool()> showEndOfRunPanel;
    /// The rank the finished Vigrun took in the local table (0 before the end).
    int lastAchievedRank = 0;
    /// Real seconds since the game over, and how long its slow motion lasts.
    float PlayingGameOverAnimationSince = 0, DurationForGameOverSlowdown = 4;
    /// Unix seconds of the last switch back to the calm music at once; -1 before the first.
    std::int64_t lastTimeGoodHealth = -1;
    /// The turn whose header the combat log shows last; -1 before the first.
    int& lastDisplayedTurn = turnState.lastDisplayedTurn;
    /// True while the newly unlocked kinds and classes are being shown.
    bool ShowingUnlockedEnemies = false;
    /// Set after a retirement: the quest is checked in the next frame.
    bool checkQuestNextFrame = false;
    /// Switches the music (the scene's audio); none in a test.
    std::function<void(MusicScene scene, bool playNow)> switchMusic;
    /// Plays a sound of the interface (the scene's audio); none in a test.
    std::function<void(SoundEffects effect)> playUISound;

    /// Opens at most one of the level-up dialog, the shop and the loot bag, in that order,
    /// when its threshold is reached; true when one is open now. Nothing opens once the
    /// Vigrun is over or while the wave break's choice or an event card is shown.
    bool CheckAndSetPowerUpStates();
    void ShowLevelUp();
    void ShowShopping();
    void ShowLooting();
    /// The dialogs' done handlers: each applies the choice, then opens the next dialog due or
    /// lets the turn go on. A null choice takes nothing (the threshold is still spent).
    void LevelUpDone(Skill::iSkill* selectedBonus);
    void ShoppingDone(Item* itemToLevelUp, const ItemBonus& itemBonus);
    void LootingDone(Item* item, const LootBonus& bonus);
    /// The start of the next turn (TurnFlow.cpp): runs once a turn; a second call in the same
    /// turn only brings the state back to None.
    void StartNewTurn();
    /// The tense music when the next attack would be deadly, the calm one at half health.
    void CheckMusicSwitch();
    void DisplayCurrentTurnHeaderInCombatLog();
    /// The pop-ups of the enemy kinds and classes unlocked since the last run of it.
    eng::Routine ShowUnlockedEnemies();
    eng::Routine ShowUnlock(EnemyType kind);
    eng::Routine ShowUnlockClass(std::string classId);
    /// The pop-ups of what a chest unlocked: a feature (by its id), a cave blueprint (by key).
    eng::Routine ShowUnlockFeature(std::string id);
    eng::Routine ShowUnlockBlueprint(std::string key);
    /// Finishes the current quest when its goal is reached, with its dialogs.
    eng::Routine CheckQuest();
    void ShowQuestFinishedDialog(const Quests::Quest& quest);
    eng::Routine ShowQuestSelectionDialog();
    /// Ends the Vigrun by retirement: the score, the quest counters in full, the run save
    /// deleted, the cloud copy, the retirement screen.
    void Retire();
    eng::Routine ShowGameOver();
    eng::Routine ShowRetireScreen();
    /// The slow motion of the game over, once a frame.
    void SlowDownTimeIfGameOver();
    /// Some enemy stands on the board.
    bool HasEnemies() const;
    /// A pending target pick is given up (a dialog opens, a control asks it).
    void AbortTargetSelectionNow();
    void DisableSkillTargetSelection();
    /// How many turn resolutions are under way (0 or 1).
    int ResolutionsRunning() const { return resolutionsRunning_; }
    /// Counts a resolution for as long as it lives.
    struct ResolutionScope {
        explicit ResolutionScope(ShapesManager& sm) : sm_(sm) { ++sm_.resolutionsRunning_; }
        ~ResolutionScope() { --sm_.resolutionsRunning_; }
        ResolutionScope(const ResolutionScope&) = delete;
        ResolutionScope& operator=(const ResolutionScope&) = delete;

      private:
        ShapesManager& sm_;
    };
    /// The turn for which `StartNewTurn` ran last.
    int& startedTurn = turnState.startedTurn;

    // --- state ------------------------------------------------------------------------------
    GameState GetState() const { return turnState.state; }
    /// Sets the state, unless it is GameOver or Retired (these are never left).
    void SetState(GameState st);

    /// What a turn reads and changes, over this scene's parts (made anew on each call, so it
    /// always sees the collaborators as set now).
    TurnContext turnContext();

    // --- settings ---------------------------------------------------------------------------
    /// Re-reads the input mode, particles, gore, game speed and events settings, repaints
    /// the tiles in the chosen tileset and fits the board to the chosen board scale.
    void ApplyGameConfig();
    void ApplyInputMode();

    // --- menus ------------------------------------------------------------------------------
    bool IsAnyMenuOpen() const;
    /// The loot, shop or level-up panel is shown.
    bool IsAnyFezUsingMenuOpen() const;
    void PlayClickSound();
    /// Shows the damage sign exactly while the enemy phase deals damage (at game speeds up
    /// to 1.25); it pops in as it appears.
    void UpdateReceivingDamageText();
    /// After the wave-break choice: offers an event card with chance 1/4 when events are on
    /// and the Grusk lives.
    void ConsiderEventCard();
    void ToggleHelpMode(bool mode) { IsHelpMode = mode; }

    // --- target pick ------------------------------------------------------------------------
    /// Asks the player to pick a tile of (or, with `inclusive` false, not of) that type.
    void BeginTargetSelection(TileType type, bool inclusive);
    /// A tile was picked or the pick was aborted.
    bool TargetSelectionFinished() const { return TargetSelectionAborted || SelectedTarget; }
    /// Back to the state before the pick, with the board lit again.
    void EndTargetSelection();
    /// An aborted pick costs the skill no cooldown.
    void AbortedSelectionRecoverSkill();
    /// The input of a frame in SelectTarget: a press or "Fire1" on a tile that qualifies
    /// picks it.
    void ConsiderTargetSelection();
    /// Outlines what a press would pick now: the tile under the pointer (the focused tile in
    /// gamepad play) when it qualifies, and for the lightning every enemy of its row
    /// (ShapesManagerSkills.cpp).
    void ShowPickUnderPointer();
    /// Whether the tile may be picked in the current pick.
    bool QualifiesAsTarget(const Shape& s) const;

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
    /// The details of the object's tile; nothing for an object without one.
    void showTileInfoOfGameObject(eng::GameObject* go);
    /// The details of what lies under the pointer now.
    void showTileInfoOfHitObject();

    // --- board ------------------------------------------------------------------------------
    /// World position of a cell's centre.
    eng::Vec3 positionOfShape(int row, int column) const;
    /// Makes a tile of that type in the cell (an enemy is set up with the wave's kinds).
    Shape* InstantiateAndPlaceNewShape(int row, int column, TileType type, bool duringLoading);
    /// Takes a tile off the board and out of the scene.
    void RemoveFromScene(Shape* shape);

    // --- views ------------------------------------------------------------------------------
    /// The view of a tile of the board (or one still flying off it); null without one.
    TileView* ViewOf(const Shape* shape) const;
    /// An unlocking chest's flight to the middle swaps its picture for the finer one.
    void ShowHiresChest(const Shape& chest);
    /// The scene object of that view; null without one.
    eng::GameObject* ObjectOf(const Shape* shape) const;
    /// The board's tile that the object draws; null for any other object, and for a tile
    /// that has left the board.
    Shape* ShapeOf(eng::GameObject* go) const;
    /// Called by a view that goes: a tile still on the board goes with it.
    void ForgetTile(const Shape* shape, const TileView* view);
    /// What the chain rule needs besides the two tiles, for the chain being drawn.
    ChainContext ChainRules() const;
    /// Destroys every tile and empties every cell.
    void DestroyAllShapes();
    BoardFiller& filler() { return *filler_; }
    /// Moves each tile to its cell in `duration` seconds (the fall after a refill).
    eng::Routine MoveAndAnimate(std::vector<eng::Ref<TileView>> tiles, float duration);

    // --- population, refill and spawning (ShapesManagerPopulation.cpp) ---------------------
    /// Chooses the kind of each new tile of a refill.
    using TileSelectorDelegate = std::function<TileType()>;
    /// Tile templates and the tile pool; without them tiles are plain objects made anew.
    PrefabManager* prefabManager = nullptr;
    PoolingManager* poolingManager = nullptr;
    /// Where the new tiles of each column start (the cell just above the top row).
    std::array<eng::Vec3, ShapesArray::Columns> SpawnPositions{};

    /// A new empty board and the spawn point of each column.
    void InitializeSpawnPositions();
    /// The first board of a new Vigrun: no enemy in rows 0 to 2, every tile aged 1.
    void InitializeShapes();
    /// Turn 0.
    void InitializeVariables();
    /// The kind of the next refill tile (the director's weights; Gold while treasure hunting).
    TileType GetRandomTile();
    /// Sword, Shield, Potion or Gold, each with chance 1/4 (Gold while treasure hunting).
    TileType GetRandomTileWithoutEnemies();
    /// Makes a tile of that kind and size in the cell from the pool, grows it in, configures
    /// a new enemy unless loading; the tile is put into every cell it covers.
    Shape* PlaceNewShape(int row, int column, TileType type, int width, int height,
                         bool duringLoading);
    /// Fills every empty cell of the columns with a new tile placed `Rows` cells above it;
    /// `MaxDistance` is the animation distance of the new tiles.
    AlteredShapesInfo CreateNewShapesInSpecificColumns(const std::vector<int>& columns,
                                                       const TileSelectorDelegate& selector);
    /// Collapses and refills the columns without animating; the distance of the refill is
    /// the result's `MaxDistance`.
    AlteredShapesInfo CollapseAndRefill(const std::vector<int>& columns);
    /// Collapses and refills the columns and lets the tiles fall; returns the distance.
    int FillThoseColumnsWithRandomTiles(const std::vector<int>& columns);
    /// Each tile moves to its cell in 0.1 x `distance` seconds (dead enemies stay).
    void MoveAndAnimateTiles(const std::vector<Shape*>& tiles, int distance);
    /// Takes one tile off the board and the scene and refills its columns.
    void RemoveTile(Shape* shape);
    /// Takes a tile (already off the board) out of the scene back into the pool, with the
    /// kill or sword animation when `fExplosion`.
    void RemoveFromScene(Shape* shape, bool fExplosion);
    /// The blood of a killed enemy splashing onto the tiles around it; the more it was
    /// overkilled, the more drops.
    void BloodExplosion(Shape& shape);
    /// Flies a collected tile (already off the board) to `target` and gives it back to the
    /// tile pool after.
    eng::Tween MoveAndDestroyShape(Shape* shape, eng::Vec3 target);
    /// The four points a collected tile flies through: its start, two points drawn inside
    /// the box between start and target (at depth 0), and the target.
    std::vector<eng::Vec3> FlightPath(eng::Vec3 from, eng::Vec3 to);
    /// Where the skill buttons sit, below the board's middle.
    eng::Vec3 CenterOfSkillButtons() const;
    /// Removes every dead enemy; returns the distinct freed columns in the order found.
    std::vector<int> CheckIfEnemiesKilledThroughSomeEffect();
    void CheckIfEnemiesDiedAndRefillSlots();
    /// Whether a chain of three can be drawn now (under Fear without swords and enemies).
    bool CouldMatchAny3Tiles() const;
    /// The first neighbour of cell (column x, row y), other than the two tiles, that can be
    /// chained with `tile1`.
    Shape* HasMatchingTileAround(int x, int y, const Shape* tile1, const Shape* tile2) const;
    void EnsurePossibleCombination();
    /// Replaces the bottom row (never a boss or a big enemy) until a chain of three is
    /// possible; bounded, with a fallback that always makes one.
    void SpawnNewTilesUntilCombinationPossible();
    /// The one-cell tiles that no neighbour can follow.
    std::vector<Shape*> GetSingleShapes() const;

    /// Rates the Grusk for the difficulty director with what the enemies on the board could
    /// deal now; `addState` records the rating (once a turn, at its start).
    void UpdateDifficultyMetric(bool addState);
    /// Gives a new enemy its kind (the due boss, a kind of the wave or a peasant) and runs
    /// its start effects.
    void ConfigureEnemy(Enemy& enemy);
    /// Whether a kind not yet unlocked may become a wave's boss: a kind the game has that
    /// answers `CanSpawnAsBoss` (animals, elementals, skeletons and big demons do not).
    static bool CanBeBoss(EnemyType kind);
    void TriggerEnemiesStartEffects(Enemy& enemy, bool isNewEnemyEnteringFromAbove);
    /// A new one-cell enemy object of that kind, not on the board.
    Enemy* CreateNewEnemyOfType(EnemyType enemyType);
    /// Turns up to `amount` random tiles (no enemy, diamond, chest or tentacle) into enemies.
    void SpawnEnemies(int amount, EnemyType enemy, bool fStrong);
    /// `amount` enemies of the wave's kinds.
    void SpawnEnemies(int amount, bool fStrong);
    /// Replaces every enemy of that kind by a tile without enemies.
    void RemoveEnemies(EnemyType enemy);
    /// Replaces a random tile within `range` of the cell by an enemy; null without one.
    Enemy* SummonRandomOfTypeNextTo(int column, int row, EnemyType enemyType, int range);
    Enemy* SummonRandomOfTypeReplacingNextTo(int column, int row, EnemyType enemyType,
                                             TileType toReplace, int range);
    Enemy* SummonRandomElementalNextTo(int column, int row, int range);
    EnemyType GetRandomElementalType();
    /// Puts a big demon of that size with its top-left cell at (row, column).
    eng::Routine SpawnBigEnemyAt(int row, int column, int width, int height);
    /// A 2 x 2 big demon at a random place (the kind given is not used).
    void SpawnBigEnemyAtRandomPosition(EnemyType enemy);

    void FreezeTile(Shape& shape);
    /// The ice goes, shaken off and broken with its sound (nothing unless frozen).
    void UnfreezeTile(Shape& shape);
    /// The thorns wither (nothing without thorns).
    void RemoveThornsOfTile(Shape& shape);
    /// False when the tile has thorns already.
    bool GrowThornsAtTile(Shape& shape);
    /// The vanish effect at the position, gone after `seconds`.
    void PlayVanishEffectAt(eng::Vec3 position, float seconds = 1.01f);
    /// A tile that is not an enemy leans by up to 10 degrees.
    void RandomlyRotateShape(Shape& shape);

    // Queries: cell by cell, rows from the bottom, columns from the left.
    Enemy* HasBoss() const;
    /// A living enemy has the skill, is mobile unless `ignoreImmobile` and will attack unless
    /// `ignoreSleeping`.
    bool AnyEnemyHasSkill(SpecialEnemySkills skill, bool ignoreImmobile, bool ignoreSleeping) const;
    bool HasEnemyWithSkill(SpecialEnemySkills skill, bool onlyWokeEnemies) const;
    int GetNumberOfEnemiesWithSkillAdjacentTo(int col, int row, SpecialEnemySkills skill) const;
    /// The orthogonal neighbours of the tile's anchor of that type: left, right, below, above.
    std::vector<Shape*> GetTilesAdjacentToOfType(const Shape& centerShape, TileType tileType) const;
    int GetNumberOfTilesAdjacentToOfType(int col, int row, TileType tile) const;
    int GetNumberOfTilesAdjacentToOfType(int col, int row, TileType tile,
                                         const std::vector<Shape*>& list) const;
    /// Every enemy once, at its anchor.
    std::vector<Enemy*> GetAllEnemies() const;
    Enemy* GetRandomEnemy();
    /// Enemies with `Armor` below the damage, once per cell they cover.
    std::vector<Enemy*> GetAllEnemiesWithArmorBelow(int damage) const;
    std::vector<Shape*> GetAllShapesSurrounding(int startX, int startY, int radiusX,
                                                int radiusY) const;
    /// The tile under a world position (halves round to even); null off the board.
    Shape* GetShapeAtWorld(eng::Vec3 position) const;
    bool HasBrokenTiles() const;
    int GetBombDamageToBoss() const;
    void AbortSelectionIfTileShuffled(const Shape* shuffledTile);

    // --- floating texts (FloatingTexts.cpp) --------------------------------------------------
    /// Parent of the board's floating texts (the game canvas); none puts them at the root.
    eng::ObjectRef canvas;
    /// The template of a floating text placed in the world, and of one that moves with a
    /// scene object it is a child of. Every text is a new copy, never reused.
    std::shared_ptr<Prefab> BonusTextPrefab, BonusText3DPrefab;
    /// The colours of floating texts: the scene's table, or the starting colours without one.
    const Colors& palette() const;
    /// (0, u x factor, 0), u drawn from [0.9, 1.1]: the usual rise of a floating text.
    eng::Vec3 GetStandardBonusTextVector(float factor);
    /// A text at a world position that moves by `direction` over about two seconds and then
    /// goes.
    void ShowBonusText(eng::Vec3 position, eng::Vec3 direction, eng::Color color,
                       const std::string& message);
    void ShowBonusText(eng::Vec3 position, eng::Vec3 offset, eng::Vec3 direction, eng::Color color,
                       const std::string& message);
    /// The same as a child of `parent`, at and moving from its local position `offset`.
    eng::GameObject* ShowBonusText(eng::Transform& parent, eng::Vec3 offset, eng::Vec3 direction,
                                   eng::Color color, const std::string& message);
    /// Waits, then shows the text on `parent` (nothing when it has gone meanwhile).
    eng::Routine ShowBonusTextAfterSeconds(float seconds, eng::ObjectRef parent, eng::Vec3 offset,
                                           eng::Vec3 direction, eng::Color color, std::string text);

    // --- turn resolution --------------------------------------------------------------------
    /// Resolves a released chain: the turn flow (TurnFlow.h) played with the scene's
    /// presenter. Its first step runs inside the call, in the frame of the release.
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
    /// The looks of the board's tiles that the turn's rules report (`ShowTileLooks`).
    class TileLooks final : public EventSink {
      public:
        explicit TileLooks(ShapesManager& sm) : sm_(sm) {}
        void Emit(const GameEvent& event) override {
            sm_.ShowTileLooks(event);
            sm_.AnswerRunEvents(event);
        }

      private:
        ShapesManager& sm_;
    };
    /// The view of a new tile: where it first stands, its lean and its growing in.
    void ShowNewTile(const ev::TileMade& made);
    /// A tile's ice breaking, its thorns withering, a tile going out of the scene or flying
    /// off the board, effects, shakes and puffs at tiles, the views of tiles that appear.
    void ShowTileLooks(const GameEvent& event);
    /// What the run makes of a turn's reports: Fez and the end of a boss's wave.
    void AnswerRunEvents(const GameEvent& event);
    /// The view of a tile that leaves the board plays its way out (`RemoveFromScene`).
    void PlayRemoval(Shape* shape, bool fExplosion);
    /// The view of a tile plays its way out and goes back to the pool (the view may be
    /// detached from the tile already: an eaten enemy's after its trot).
    void PlayWayOut(TileView& view, Shape* shape, bool fExplosion);
    /// How a collected tile flies: straight (a board effect's), along `FlightPath` (a
    /// chain's) or along it growing by 3 (an unlocking chest's).
    enum class Flight { Straight, Swerving, SwervingAndGrowing };
    /// Flies the tile's view to `target`, turning upright, and gives it back to the pool
    /// `linger` seconds after it arrived.
    eng::Tween FlyAway(Shape* shape, eng::Vec3 target, Flight flight, float linger);
    /// The object goes back to the tile pool after `seconds` (at once for 0); without a pool
    /// it is destroyed.
    void GiveBackToPool(eng::GameObject& go, float seconds = 0);
    /// The blood of a killed enemy splashing from `at` onto the tiles around it.
    void BloodBurst(const Shape& shape, eng::Vec3 at);
    void MakeBonusTextTemplates();
    /// Signs in to the game service at start when the player asked to stay logged in.
    void LogInWhenAsked();
    bool InChain(const Shape* s) const;
    /// Makes a view object for a new model tile at a position: from the pool when it has
    /// one of the template, else anew. `reused` tells which.
    TileView& MakeView(Shape& tile, eng::Vec3 position, bool* reused);
    /// The tile has left the board: the model lets it go and the view no longer counts as
    /// the tile's (it may still fly and fade before it goes back to the pool).
    TileView* DetachView(Shape* shape);
    /// A piece of the drag line between two chained tiles.
    void AddLine(const Shape* from, const Shape* to);
    eng::GameObject* DefaultPointerTest(eng::Vec2 world) const;
    eng::GameObject* PointerTest(eng::Vec2 world) const;
    void RefreshChainLooks();
    bool HasFear() const;
    void PlayFearEffect();
    void RepairFocus();
    float Now() const;
    float DeltaTime() const;

    GameState& state_ = turnState.state;
    /// What the enemies on this board tell it and ask of it; each enemy holds it weakly.
    std::shared_ptr<EnemyBoard> enemyBoard_;
    BoardInput in_{};
    eng::ObjectRef hitGo_;
    eng::ObjectRef draggingFixDiagonalObject_;
    float timeOnObject_ = 0;
    Shape* lastMiddleHoverObject_ = nullptr;
    float middleHoverTime_ = 0;
    std::unique_ptr<BoardFiller> filler_;
    std::unique_ptr<BehaviourBoard> behaviourHost_;
    std::unordered_map<const Shape*, eng::ObjectRef> views_;
    std::vector<const Shape*> killMarks_;
    int resolutionsRunning_ = 0;
    TileLooks tileLooks_{*this};
};

}  // namespace grusk
