/*
 * Runs the board of the game scene: it turns each frame's input into a chain of tiles and hands a
 * finished chain to the routine that resolves it. Update reads the input once, finds the tile
 * pointed at, grows or cuts selectedPieces and starts FindMatchesAndCollapse; LateUpdate then uses
 * the same input for Escape and the pause panel. What a press means depends on state_, and a chain
 * may already be drawn while a turn still plays, to be resolved afterwards. The board holds the
 * tiles and views_ maps each to its scene object, so removing a tile has to clear both. Turn code
 * gets at all this through the pointers that turnContext bundles.
 */
#include "scene/ShapesManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/Utilities.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBehaviour.h"
#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/CredentialStore.h"
#include "engine/tween/Tweens.h"
#include "online/QuarnellGamesService.h"
#include "player/ActiveSkill.h"
#include "player/Monster.h"
#include "progression/QuestManager.h"
#include "scene/DragAssist.h"
#include "scene/GameManager.h"
#include "scene/GameScreen.h"
#include "scene/LineDragging.h"
#include "scene/PrefabManager.h"
#include "scene/SaveGameManager.h"
#include "scene/TileView.h"
#include "shell/audio/AudioManager.h"
#include "shell/input/CloseOnEscape.h"
#include "tile/BoardGeometry.h"
#include "tile/Shape.h"
#include "turn/BoardFiller.h"
#include "turn/ShopOffers.h"
#include "turn/enemyphase/ContextBehaviourBoard.h"
#include "turn/enemyphase/Vines.h"

namespace grusk {

namespace {
bool AreNeighbors(const Shape* a, const Shape* b) {
    return Utilities::AreNeighbors(a, b);
}
bool InStraightLineAndNotNeighbours(const Shape* a, const Shape* b) {
    return Utilities::InStraightLineAndNotNeighbours(a, b);
}
}  // namespace

// The behaviour host is given a function rather than a finished context, so each use builds a new
// one and sees the Grusk, quest and managers set at that moment, not those of construction time.
ShapesManager::ShapesManager()
    : enemyBoard_(MakeEnemyBoard(*this)),
      filler_(MakeBoardFiller(*this)),
      behaviourHost_(std::make_unique<ContextBehaviourBoard>([this] { return turnContext(); })) {
    events.Add(tileLooks_);
    MakeBonusTextTemplates();
}

ShapesManager::~ShapesManager() = default;

void ShapesManager::Awake() {}

void ShapesManager::OnDestroy() {
    // The game over's slow motion ends with the scene: the next one runs at normal speed.
    if (state_ == GameState::GameOver) world().clock().SetTimeScale(1.0f);
    // The views outlive the controller by the rest of the frame; they must not call back.
    for (auto& [tile, ref] : views_)
        if (auto* v = ref.get() ? ref.get()->GetComponent<TileView>() : nullptr) v->controller = {};
    views_.clear();
}

void ShapesManager::SetState(GameState st) {
    turnState.Set(st);
}

int ShapesManager::TryToGrowVinesAt(Shape* tile) {
    TurnContext turn = turnContext();
    // The namespace prefix is needed: without it the name would find this member function, which
    // hides the free function of the same name.
    return grusk::TryToGrowVinesAt(turn, tile);
}

void ShapesManager::GrowVines() {
    TurnContext turn = turnContext();
    grusk::GrowVines(turn);
}

// Builds a new bundle of non-owning pointers on each call. Several point into this object, so a
// context must not outlive it. Values, files and prefs are null without a game manager, and the
// skill slots are null without a Grusk.
TurnContext ShapesManager::turnContext() {
    TurnContext c;
    c.grusk = monster;
    c.values = gameManager ? &gameManager->values : nullptr;
    c.events = &events;
    c.random = &world().random();
    c.unlockables = unlockables;
    c.quest = CurrentQuest;
    c.board = &board;
    c.turn = &turnState;
    c.settings = &settings;
    c.cosmetic = &world().cosmeticRandom();
    c.director = difficultyAI;
    // The Grusk's own slots: the ones the HUD shows and the mana potions shorten.
    c.activeSkills = monster ? &monster->cachedActiveSkills : nullptr;
    c.filler = filler_.get();
    c.behaviours = behaviourHost_.get();
    c.enemyBoard = &enemyBoard_;
    c.files = gameManager ? gameManager->files : nullptr;
    c.prefs = gameManager ? gameManager->prefs : nullptr;
    c.calendar = world().TryGet<eng::Calendar>();
    return c;
}

float ShapesManager::Now() const {
    return static_cast<float>(world().clock().time());
}
float ShapesManager::DeltaTime() const {
    return static_cast<float>(world().clock().deltaTime());
}

// --- start-up -------------------------------------------------------------------------------

void ShapesManager::Start() {
    LogInWhenAsked();
    UpdateReceivingDamageText();
    if (questManager && prefs)
        CurrentQuest = questManager->GetQuest(prefs->GetInt("CURRENT_QUEST_ID", 0));
    // The quest values come back before a wave is drawn and before the save is loaded, so both
    // steps already find them restored.
    if (gameManager && gameManager->files)
        gameManager->values.questValues.Restore(*gameManager->files);
    // The first wave decides which kinds may stand on the first board (a quest may ban
    // peasants), so it is drawn before the board is built.
    if (gameManager && gameManager->values.currentWave.empty()) gameManager->GetNewWave();
    // A saved Vigrun continues where it was left; otherwise (no save, or an unreadable one,
    // which Load has put aside without touching the scene) a new board is built and saved.
    LoadOutcome loaded = LoadOutcome::None;
    // An exception while loading counts as an unreadable save, so the start goes on with a new
    // board instead of stopping halfway.
    try {
        if (saveGameManager) loaded = saveGameManager->Load();
    } catch (const std::exception& e) {
        eng::Log::Error("Failed to load it, restart a new game (exception)");
        eng::Log::Error(e.what());
        loaded = LoadOutcome::Unreadable;
    }
    // Everything but a full load ends here, including a missing save manager. Tiles that a broken
    // load may have placed are cleared first, so that the new board is filled from empty.
    if (loaded != LoadOutcome::Loaded) {
        DestroyAllShapes();
        filler_->InitializeShapes();
        if (saveGameManager) saveGameManager->Save();
    }
    if (auto* audio = world().TryGet<AudioManager>()) audio->SetScene(MusicScene::Game, true);
    ApplyGameConfig();
    // Checked for a loaded board as well as a new one, since either could stand without a possible
    // match and leave the player no move.
    if (!filler_->CouldMatchAny3Tiles()) filler_->SpawnNewTilesUntilCombinationPossible();
    // The turn the board stands in has begun (a new one, or the saved one).
    if (gameManager) startedTurn = gameManager->values.Turn;
    // A Vigrun left with the shop or the loot bag open continues in it, with the same cards.
    if (loaded == LoadOutcome::Loaded && gameManager &&
        (Offers::HasStored(gameManager->values.offeredShopItems) ||
         Offers::HasStored(gameManager->values.offeredPowerUps)))
        CheckAndSetPowerUpStates();
}

void ShapesManager::LogInWhenAsked() {
    auto& service = QuarnellGamesService::GetInstance(world());
    // Signs in only when nobody is signed in yet and the LOGIN preference is exactly 1; a missing
    // preference reads as 0 and means no.
    if (service.Authenticated() || !prefs || prefs->GetInt("LOGIN", 0) != 1) return;
    // The account's secrets live in the protected credential store, never in the preferences.
    auto* store = world().TryGet<eng::CredentialStore>();
    // Without a credential store both strings stay empty, so that case ends in the same abort as
    // missing credentials.
    std::string email = store ? store->Read("USERNAME") : std::string();
    std::string password = store ? store->Read("PASSWORD") : std::string();
    if (email.empty() || password.empty()) {
        eng::Log::Info("Aborting login as the credentials are empty");
        return;
    }
    // Neither success nor failure is reported back; a successful sign-in sets the held user.
    StartRoutine(service.LogIn(std::move(email), std::move(password), nullptr, nullptr));
}

void ShapesManager::ApplyInputMode() {
    // Only the value 1 selects SELECT. A missing preference, or any other number, gives DRAG.
    int mode = prefs ? prefs->GetInt("InputMode", 0) : 0;
    selectedInputMode = mode == 1 ? InputMode::SELECT : InputMode::DRAG;
}

void ShapesManager::ApplyGameConfig() {
    ApplyInputMode();
    // The two switches read their numbers differently: extra particles need exactly 1, while gore
    // is on for any positive value. A stored 2 therefore turns the particles off but leaves the
    // gore on.
    AdditionalParticles = prefs ? prefs->GetInt("ExtraParticles", 1) == 1 : true;
    BloodAndGore = prefs ? prefs->GetInt("BloodAndGore", 1) > 0 : true;
    timings = GameSpeedConfig::FromSetting(prefs ? prefs->GetFloat("GameSpeed", 1.0f) : 1.0f);
    UseEvents = prefs ? prefs->GetInt("UseEvents", 1) == 1 : true;
    // A new tileset choice repaints the board at once.
    if (prefabManager) {
        prefabManager->ReloadSelectedTilesetSetting(prefs);
        for (Shape* s : shapes.GetAll())
            if (eng::GameObject* go = ObjectOf(s)) prefabManager->ApplyTileset(*go, s->Type);
    }
    if (refitBoard) refitBoard();
}

void ShapesManager::ConsiderEventCard() {
    auto* card = eventCardSelection.get();
    if (!card || !UseEvents || !monster || monster->Health_ACT <= 0) return;
    // The roll is made last, so the game's random sequence advances only when a card could be
    // shown at all. A roll of 0.2 shows the card, a roll of 0.3 does not.
    if (world().random().Value() <= 0.25f) card->SetActive(true);
}

namespace {
bool PanelShown(const eng::ObjectRef& ref) {
    auto* go = ref.get();
    return go && go->activeInHierarchy();
}
}  // namespace

// Info panels are not counted here. Update and LateUpdate ask for them separately, because a menu
// drops the chain being drawn while an info panel keeps it.
bool ShapesManager::IsAnyMenuOpen() const {
    for (const auto& ref : menuPanels)
        if (PanelShown(ref)) return true;
    return IsAnyFezUsingMenuOpen() || PanelShown(pausePanel) || PanelShown(eventCardSelection);
}

bool ShapesManager::IsInfoPanelShown() const {
    return std::any_of(infoPanels.begin(), infoPanels.end(), PanelShown);
}

bool ShapesManager::IsAnyFezUsingMenuOpen() const {
    return PanelShown(lootPanel) || PanelShown(shopPanel) || PanelShown(levelUpPanel);
}

void ShapesManager::PlayClickSound() {
    if (auto* audio = world().TryGet<AudioManager>()) audio->PlayRandomClickSound();
}

void ShapesManager::UpdateReceivingDamageText() {
    const bool damage = state_ == GameState::DamageAnimation;
    // The sign is left out at game speeds above 1.25, but the amount below is shown at every
    // speed.
    const bool show = damage && timings.GameSpeedFactor <= 1.25f;
    auto* sign = ReceivingDamageText.get();
    auto* amount = ReceivingDamageAmountText.get();
    if (sign) {
        const bool wasShown = sign->activeSelf();
        sign->SetActive(show);
        // The pop-in starts only on the change from hidden to shown. Update calls this method
        // frame after frame, and without the check each call would set the scale back to zero and
        // start another tween.
        if (show && !wasShown) {
            sign->transform().SetLocalScale({0, 0, 0});
            eng::Tweens::Of(world())
                .Scale(sign->transform(), {1, 1, 1}, timings.DamageAnimationDuration * 0.8f)
                .SetEase(eng::Ease::BounceOut);
        }
    }
    if (amount) {
        amount->SetActive(damage);
        // Outside the damage animation the amount is put back on the sign, so that it starts from
        // there the next time it is shown.
        if (!damage && sign) amount->transform().SetPosition(sign->transform().position());
    }
}

// --- helpers --------------------------------------------------------------------------------

bool ShapesManager::InChain(const Shape* s) const {
    return s && std::find(selectedPieces.begin(), selectedPieces.end(), s) != selectedPieces.end();
}

// --- views ----------------------------------------------------------------------------------

TileView* ShapesManager::ViewOf(const Shape* shape) const {
    // A null tile, a tile without an entry and a tile whose object is destroyed all give null, so
    // callers need a single check.
    auto it = shape ? views_.find(shape) : views_.end();
    if (it == views_.end()) return nullptr;
    eng::GameObject* go = it->second.get();
    return go && !go->isDestroyed() ? go->GetComponent<TileView>() : nullptr;
}

eng::GameObject* ShapesManager::ObjectOf(const Shape* shape) const {
    TileView* v = ViewOf(shape);
    return v ? &v->gameObject() : nullptr;
}

// Goes from object to tile and back again: the board must still own the tile, and the tile's
// current view must be this one. An object left over from a tile that has gone, or that now has
// another view, gives null. A null object is allowed.
Shape* ShapesManager::ShapeOf(eng::GameObject* go) const {
    TileView* v = go ? go->GetComponent<TileView>() : nullptr;
    Shape* s = v ? v->shape.get() : nullptr;
    return s && board.Owns(s) && ViewOf(s) == v ? s : nullptr;
}

void ShapesManager::ForgetTile(const Shape* shape, const TileView* view) {
    // Acts only while the given view is still the tile's own, so a late call from an old view
    // cannot remove a tile that has since been given a new one.
    if (!shape || ViewOf(shape) != view) return;
    views_.erase(shape);
    std::erase(killMarks_, shape);
    if (SelectedTarget == shape) SelectedTarget = nullptr;
    board.Forget(shape);
}

TileView* ShapesManager::DetachView(Shape* shape) {
    // The view is looked up before its entry is erased, since the lookup goes through that entry.
    // The chain is not touched here; RemoveFromScene ends it beforehand. The result may be null.
    TileView* v = ViewOf(shape);
    views_.erase(shape);
    std::erase(killMarks_, shape);
    if (SelectedTarget == shape) SelectedTarget = nullptr;
    board.Forget(shape);
    return v;
}

// The context points at the live chain instead of a copy, so build it where it is needed rather
// than keeping it.
ChainContext ShapesManager::ChainRules() const {
    return {&selectedPieces, gameManager && gameManager->CanMatchAfterEnemiesWithGold(3)};
}

eng::GameObject* ShapesManager::DefaultPointerTest(eng::Vec2 p) const {
    // The tiles' box colliders: each tile covers its cells where it stands now. While a
    // chain is dragged (from the frame after its first tile), a box's corners count only
    // where the drag assist leaves them on.
    const bool dragging = selectedInputMode == InputMode::DRAG && !selectedPieces.empty() &&
                          (state_ == GameState::None || state_ == GameState::SelectionStarted);
    for (Shape* s : shapes.GetAll()) {
        TileView* v = ViewOf(s);
        if (!v || !v->isActiveAndEnabled() || !v->collidersEnabled()) continue;
        // Half the size of the tile's box. A tile two cells wide gets 0.5 * 2 = 1 cell width to
        // each side of its centre. The first tile in board order that contains the point wins.
        const eng::Vec2 half{ShapeSize.x * 0.5f * static_cast<float>(s->Width),
                             ShapeSize.y * 0.5f * static_cast<float>(s->Height)};
        const bool corners = !dragging || DragAssist::ExtraAreaOn(*s, shapes, selectedPieces);
        if (DragAssist::Touches(p, v->transform().position().xy(), half, corners))
            return &v->gameObject();
    }
    return nullptr;
}

eng::GameObject* ShapesManager::PointerTest(eng::Vec2 p) const {
    return pointerTest ? pointerTest(p) : DefaultPointerTest(p);
}

// Has to follow every change of the chain. It asks the same gold question as ChainRules, with the
// same 3, so that the tiles shown as matching agree with those the chain accepts.
void ShapesManager::RefreshChainLooks() {
    bool picking = state_ == GameState::SelectTarget;
    shapes.DisableNonMatchingTiles(&selectedPieces, picking, SelectedTargetLimitedTo,
                                   SelectedTargetTypeInclusive,
                                   gameManager && gameManager->CanMatchAfterEnemiesWithGold(3));
}

bool ShapesManager::HasFear() const {
    return monster && monster->HasStatusEffect(StatusEffectType::Fear);
}

void ShapesManager::PlayFearEffect() {
    if (auto* audio = world().TryGet<AudioManager>())
        audio->PlayRandomPlayerActionSound(SoundEffects::FearActive);
}

void ShapesManager::RepairFocus() {
    if (!input) return;
    eng::GameObject* focus = input->GetFocus();
    if (!focus || focus->activeInHierarchy()) return;
    // A focused tile that went: the focus goes to the tile that stands in its cell now.
    TileView* v = focus->GetComponent<TileView>();
    const Shape* s = v ? v->shape.get() : nullptr;
    // The focus stays where it is when the view has no tile any more or the tile's cell is off the
    // board. If the cell is empty now, the focus falls back to the tile at row 0, column 0.
    if (!s || !ShapesArray::OnBoard(s->Row, s->Column)) return;
    if (eng::GameObject* now = ObjectOf(shapes(s->Row, s->Column)))
        input->SetFocus(now);
    else if (eng::GameObject* corner = ObjectOf(shapes(0, 0)))
        input->SetFocus(corner);
}

// --- the input step -------------------------------------------------------------------------

void ShapesManager::Update() {
    SlowDownTimeIfGameOver();
    if (checkQuestNextFrame) {
        // Cleared before the routine starts: a new request made while it starts then survives for
        // the next frame instead of being wiped.
        checkQuestNextFrame = false;
        StartRoutine(CheckQuest());
    }
    // Read before any of the early returns below, because the target pick and LateUpdate work from
    // this same snapshot.
    in_ = input ? input->Read() : BoardInput{};
    RefreshSkillTextValues();
    auto* escape = world().TryGet<CloseOnEscape>();
    const bool drag = selectedInputMode == InputMode::DRAG;

    if (auto* hint = SelectTargetHint.get()) hint->SetActive(state_ == GameState::SelectTarget);
    if (state_ == GameState::SelectTarget) {
        // A target pick takes the whole frame: no chain, menu or details handling runs until it
        // ends.
        ConsiderTargetSelection();
        return;
    }
    if (IsInfoPanelShown()) return;
    if (state_ == GameState::None && shapes.AllTilesSet()) saveWhenRunningAgain = false;

    // Comes before the pointing step, since a gamepad press acts on the focused tile and would
    // otherwise find one that has left the board.
    RepairFocus();
    if (in_.cancelPressed && !selectedPieces.empty()) {
        AbortSelection(true);
        // LateUpdate sees this same press, but with the chain already empty. Without the mark it
        // would go on to open the pause panel.
        if (escape) escape->IgnoreInput = true;
    }
    if (in_.f1Pressed && screen) screen->ShowHighScores();
    if (IsAnyMenuOpen()) {
        if (!selectedPieces.empty()) AbortSelection(true);
        return;
    }
    if (gameManager) {
        auto* wavePanel = gameManager->WaveCompletedPanel.get();
        if (wavePanel && wavePanel->activeInHierarchy()) return;
    }

    // Pointing.
    bool diagonalDrag = false;
    // In drag mode a held pointer is tested in every frame. When it is between tiles the last hit
    // is kept, so crossing a gap does not interrupt the chain.
    if (in_.middlePressed || in_.primaryPressed || (in_.primaryHeld && drag)) {
        if (eng::GameObject* go = PointerTest(in_.pointerWorld)) {
            hitGo_ = go->ref();
            if (input) input->SetFocus(go);
            if (Shape* s = ShapeOf(go)) {
                LastSelectedColumn = s->Column;
                LastSelectedRow = s->Row;
            }
        }
    } else {
        // Set for drags that follow the focus instead of the pointer; DraggingDuringSelection then
        // makes a tile wait before it joins.
        diagonalDrag = drag;
        if (in_.fire1Pressed || (in_.fire1Held && drag) || in_.fire3Pressed ||
            (in_.fire3Held && drag)) {
            eng::GameObject* focus = input ? input->GetFocus() : nullptr;
            Shape* s = ShapeOf(focus);
            hitGo_ = s ? focus->ref() : eng::ObjectRef{};
            if (s) {
                LastSelectedColumn = s->Column;
                LastSelectedRow = s->Row;
            }
        } else if (!in_.primaryReleased && !in_.fire1Released) {
            // An idle frame forgets the hit, so that a later press beside the tiles does not act
            // on an old one. The frame of a release still keeps it.
            hitGo_ = {};
        }
    }

    // Details request.
    if (in_.middlePressed || in_.fire3Pressed ||
        (IsHelpMode && (in_.primaryPressed || in_.fire1Pressed))) {
        // The chain being drawn stays: it goes on once the details are closed.
        if (eng::GameObject* go = hitGo_.get()) showTileInfoOfGameObject(go);
        // Returns even when no tile was hit, so in help mode a press does not go on to start a
        // chain.
        return;
    }

    // The board may have changed since the last frame, so the chain is checked before anything
    // below builds on it.
    if (!selectedPieces.empty()) ValidateSelection();

    // A click stores only its first tile, and the state follows here. This also picks up a chain
    // begun during the resolution of another: it waits in selectedPieces until the state is None
    // again, and then becomes the running selection.
    if (state_ == GameState::None && !selectedPieces.empty()) {
        SetState(GameState::SelectionStarted);
        UpdateDamageDragText();
    }
    if (state_ == GameState::SelectionStarted || !selectedPieces.empty()) {
        if (!selectedPieces.empty()) {
            if (!drag) {
                if (in_.primaryPressed || in_.fire1Pressed) {
                    touchTime = Now();
                    DraggingDuringSelection(false);
                }
                bool gamepad = input && input->GamePadEnabled();
                // A long press on a lone tile shows its details and drops it. The size is read
                // after the press above was handled, because that call may already have finished
                // or emptied the chain.
                if ((in_.primaryReleased || in_.fire1Released) && selectedPieces.size() == 1 &&
                    Now() - touchTime > TOUCH_DURATION_FOR_INFO && !touchedMultiple && !gamepad) {
                    eng::GameObject* under = PointerTest(in_.pointerWorld);
                    if (under && selectedPieces[0] && under == ObjectOf(selectedPieces[0])) {
                        showTileInfoOfGameObject(under);
                        AbortSelection(false);
                    }
                }
            } else if (in_.primaryReleased || in_.fire1Released) {
                // A release while the board is still busy cannot resolve the chain yet. The flag
                // remembers it, and the check at the end of Update finishes the chain once the
                // state allows it.
                if (state_ == GameState::SelectionStarted)
                    FinishedSelection();
                else
                    autoFinishSelection = true;
            } else if (in_.secondaryPressed || in_.fire2Pressed) {
                AbortSelection(true);
                if (escape) escape->IgnoreInput = true;
            } else if (in_.primaryHeld) {
                DraggingDuringSelection(diagonalDrag);
            } else if (in_.fire1Held) {
                DraggingDuringSelection(diagonalDrag);
            }
        }
    } else {
        // With no chain there is nothing left to finish, so an old flag must not end the next
        // chain at its first tile. A press here starts a chain even while a turn is playing.
        autoFinishSelection = false;
        if (in_.primaryPressed || in_.fire1Pressed) ClickedDuringNormalState(hitGo_.get());
    }

    if (autoFinishSelection &&
        (state_ == GameState::None || state_ == GameState::SelectionStarted)) {
        // Cleared before the call, because FinishedSelection sets it again when a resolution is
        // still running and the chain has to wait longer.
        autoFinishSelection = false;
        FinishedSelection();
    }
    UpdateReceivingDamageText();
}

void ShapesManager::LateUpdate() {
    if (IsInfoPanelShown()) return;  // its Escape closes the panel, keeping the chain
    auto* escape = world().TryGet<CloseOnEscape>();
    bool pressed = in_.escapePressed || in_.cancelPressed;
    if (pressed && !selectedPieces.empty()) {
        AbortSelection(true);
        if (escape) escape->IgnoreInput = true;
        return;
    }
    bool ignore = escape && escape->ShouldIgnoreInput();
    // Escape does not open the pause panel once the run is over, nor during a target pick, where
    // the same key calls the pick off.
    if (ignore || !pressed || IsTerminal(state_) || state_ == GameState::SelectTarget) return;
    auto* pause = pausePanel.get();
    // The pause panel itself counts as an open menu, so its own state is tested first: an open one
    // can be closed, while a closed one opens only when no other menu is up.
    if (pause && (pause->activeSelf() || !IsAnyMenuOpen())) pause->SetActive(!pause->activeSelf());
}

// --- the chain ------------------------------------------------------------------------------

void ShapesManager::ClickedDuringNormalState(eng::GameObject* go) {
    // A null object gives no tile, so past this check the object can be used. A tile that is
    // already leaving the board cannot start a chain.
    Shape* s = ShapeOf(go);
    if (!s || s->MarkedForDeletion) return;
    if ((s->Type == TileType::Enemy || s->IsSword(false)) && HasFear()) {
        PlayFearEffect();
        return;
    }
    selectedPieces = {s};
    if (lineDragging) lineDragging->StartNewLineAt(go->transform().position());
    RefreshChainLooks();
    RefreshPreview();
    touchTime = Now();
    touchedMultiple = false;
}

namespace {
// Why a tile did not join the chain, for a player's report of a refused chain.
void LogRefusal(const Shape* last, const Shape* shape, std::string_view reason) {
    if (!eng::Log::DebugOn() || !shape) return;
    auto cell = [](const Shape* s) {
        return s ? std::string(TileTypeName(s->Type)) + " (" + std::to_string(s->Row) + "," +
                       std::to_string(s->Column) + ")"
                 : std::string("nothing");
    };
    eng::Log::Debug("The chain refuses " + cell(shape) + " after " + cell(last) + ": " +
                    std::string(reason));
}
}  // namespace

void ShapesManager::DraggingDuringSelection(bool diagonalHack) {
    const bool drag = selectedInputMode == InputMode::DRAG;
    eng::GameObject* go = hitGo_.get();
    if (!go) return;
    // With focus-driven drags a tile counts only after the focus has rested on it for
    // kGamepadDwell, so tiles it merely crosses do not join. The first frame on a tile sets the
    // timer to zero and adds nothing.
    if (diagonalHack && !in_.primaryPressed) {
        if (go != draggingFixDiagonalObject_.get()) {
            draggingFixDiagonalObject_ = go->ref();
            timeOnObject_ = 0;
            return;
        }
        timeOnObject_ += DeltaTime();
        if (timeOnObject_ < kGamepadDwell) return;
    }
    Shape* s = ShapeOf(go);
    // Going back to the second-last tile takes off the last: with A, B, C chained, returning to B
    // leaves A, B. It stands before the limit and the fear checks so that neither can block a
    // retreat.
    if (selectedPieces.size() > 1 && s && s == selectedPieces[selectedPieces.size() - 2]) {
        RemoveLastOneFromSelection();
        return;
    }
    const Shape* last = selectedPieces.empty() ? nullptr : selectedPieces.back();
    if (s && s->MarkedForDeletion) {
        LogRefusal(last, s, "the tile is leaving the board");
        return;
    }
    int m = getMaximumLengthOfMatch(static_cast<int>(selectedPieces.size()));
    // Only tiles outside the chain are refused at the limit. Chained ones pass, so a chain of full
    // length can still be cut or finished.
    if (m > 0 && static_cast<int>(selectedPieces.size()) >= m && s && !InChain(s)) {
        LogRefusal(last, s, "the chain is at its longest");
        return;
    }
    if (s && (s->Type == TileType::Enemy || s->IsSword(false)) && HasFear()) {
        LogRefusal(last, s, "the Grusk's fear keeps it from attacking");
        PlayFearEffect();
        return;
    }
    if (!drag && !selectedPieces.empty() && s) {
        // Tested before the first tile, because in a chain of one they are the same and the press
        // should finish it. Among A, B, C, D, pressing D finishes, A drops the chain and B cuts it
        // to A, B; C was already handled above as the second-last.
        if (s == selectedPieces.back()) {
            if (state_ == GameState::SelectionStarted)
                FinishedSelection();
            else
                autoFinishSelection = true;
            return;
        }
        if (s == selectedPieces.front()) {
            AbortSelection(false);
            return;
        }
        if (InChain(s)) {
            while (!selectedPieces.empty() && selectedPieces.back() != s)
                RemoveLastOneFromSelection();
            autoFinishSelection = false;
        }
    }
    if (s) {
        AddToSelection(s);
        autoFinishSelection = false;
    }
}

void ShapesManager::AddToSelection(Shape* shape) {
    if (!shape) {
        lastMiddleHoverObject_ = nullptr;
        return;
    }
    if (selectedPieces.empty()) {
        lastMiddleHoverObject_ = nullptr;
        return;
    }
    Shape* last = selectedPieces.back();
    if (InChain(shape)) {
        if (shape == last) return;
        // Moving onto another chained tile restarts the timer, so passing over the chain's middle
        // cuts nothing; only a rest longer than kCutRestTime does.
        if (shape != lastMiddleHoverObject_) {
            lastMiddleHoverObject_ = shape;
            middleHoverTime_ = 0;
        }
        middleHoverTime_ += DeltaTime();
        if (middleHoverTime_ > kCutRestTime) {
            // The cut takes the rested tile too: with A, B, C, D and a rest on B, its index 1 is
            // the length kept, which leaves A. B can join again in the next frame as A's
            // neighbour. The search starts at the second tile, so resting on the first cuts
            // nothing.
            auto it = std::find(selectedPieces.begin() + 1, selectedPieces.end(), shape);
            if (it != selectedPieces.end()) {
                size_t keep = static_cast<size_t>(it - selectedPieces.begin());
                while (selectedPieces.size() > keep) RemoveLastOneFromSelection();
            }
            lastMiddleHoverObject_ = nullptr;
        }
        return;
    }
    if (AreNeighbors(last, shape)) {
        // Set even when the tile is then refused: the finger has moved to a second tile, so the
        // release no longer counts as a long press on one.
        touchedMultiple = true;
        if (!last || !last->CanBeMatchedWith(shape, ChainRules())) {
            LogRefusal(last, shape, "the two tiles do not chain");
            return;
        }
        selectedPieces.push_back(shape);
        AddLine(last, shape);
        RefreshChainLooks();
        RefreshPreview();
        return;
    }
    if (InStraightLineAndNotNeighbours(last, shape)) {
        // A fast drag can skip tiles. When the new tile lies in a straight line from the last one,
        // the tiles between them are chained along with it.
        std::vector<Shape*> between = shapes.GetTilesBetween(*last, *shape);
        int m = getMaximumLengthOfMatch(static_cast<int>(selectedPieces.size()));
        // Counts the chain, the tiles between and the target: with 2 chained and 1 between, the
        // result would be 2 + 1 + 1 = 4. A limit of -1 means none.
        if (m != -1 && m < static_cast<int>(selectedPieces.size() + between.size() + 1)) {
            LogRefusal(last, shape, "the chain would grow past its longest");
            lastMiddleHoverObject_ = nullptr;
            return;
        }
        const Shape* before = last;
        const ChainContext rules = ChainRules();
        // Every link is tested, each tile against the one before it, before any is added. One
        // refusal then leaves the chain as it was, instead of half extended.
        for (Shape* b : between) {
            if (!b || InChain(b) || !before->CanBeMatchedWith(b, rules)) {
                LogRefusal(last, shape, "a tile between them does not chain");
                lastMiddleHoverObject_ = nullptr;
                return;
            }
            before = b;
        }
        if (!before->CanBeMatchedWith(shape, rules)) {
            LogRefusal(before, shape, "the two tiles do not chain");
            lastMiddleHoverObject_ = nullptr;
            return;
        }
        const Shape* from = last;
        for (Shape* b : between) {
            selectedPieces.push_back(b);
            AddLine(from, b);
            from = b;
        }
        selectedPieces.push_back(shape);
        AddLine(from, shape);
        RefreshChainLooks();
        RefreshPreview();
        return;
    }
    LogRefusal(last, shape, "not a neighbour of the chain's last tile, nor in line with it");
    lastMiddleHoverObject_ = nullptr;
}

void ShapesManager::RemoveLastOneFromSelection() {
    if (!selectedPieces.empty()) {
        // The mark is removed while the tile is still at the end of the chain; after the pop it
        // could not be found here. The line goes back one step too, to keep the drawing in pace
        // with the tiles.
        SetKillIndicatorVisible(selectedPieces.back(), false);
        selectedPieces.pop_back();
    }
    if (lineDragging) lineDragging->MoveBack();
    RefreshChainLooks();
    if (selectedPieces.empty() && state_ == GameState::SelectionStarted) SetState(GameState::None);
    RefreshPreview();
}

void ShapesManager::ValidateSelection() {
    bool ok = !selectedPieces.empty() && selectedPieces.front();
    int m = getMaximumLengthOfMatch(static_cast<int>(selectedPieces.size()));
    // The limit can appear while a chain is being drawn, when the Grusk becomes webbed, so a chain
    // that was allowed before can be too long now.
    if (ok && m != -1 && static_cast<int>(selectedPieces.size()) > m) ok = false;
    for (size_t i = 0; ok && i < selectedPieces.size(); ++i) {
        const Shape* s = selectedPieces[i];
        // A tile in motion or a gap between two links means that the board shifted under the
        // chain, and the whole chain is dropped rather than repaired.
        if (!s || s->moving)
            ok = false;
        else if (i > 0 && !AreNeighbors(selectedPieces[i - 1], s))
            ok = false;
    }
    if (!ok) AbortSelection(true);
}

void ShapesManager::AbortSelection(bool fullAbort) {
    // A partial abort first looks at the touches: if one rests on a chained tile past the first,
    // the chain is cut there and kept. In drag mode this takes a second finger, since the first
    // one draws.
    if (!fullAbort) {
        const bool drag = selectedInputMode == InputMode::DRAG;
        const auto& t = in_.touchesWorld;
        std::optional<eng::Vec2> at;
        if (!drag && !t.empty()) at = t[0];
        if (drag && t.size() >= 2) at = t[1];
        if (at) {
            if (eng::GameObject* go = PointerTest(*at)) {
                hitGo_ = go->ref();
                Shape* s = ShapeOf(go);
                if (s && !selectedPieces.empty() && s != selectedPieces.front()) {
                    auto it = std::find(selectedPieces.begin() + 1, selectedPieces.end(), s);
                    if (it != selectedPieces.end()) {
                        size_t keep = static_cast<size_t>(it - selectedPieces.begin());
                        while (selectedPieces.size() > keep) RemoveLastOneFromSelection();
                        return;
                    }
                }
            }
        }
    }
    if (lineDragging) lineDragging->ResetLine();
    ResetKillsEnemyIndicator();
    selectedPieces.clear();
    RefreshChainLooks();
    // Only a running selection goes back to None. Other states, such as Animating, belong to the
    // turn in progress and must survive the loss of a chain.
    if (state_ == GameState::SelectionStarted) SetState(GameState::None);
    UpdateDamageDragText();
    autoFinishSelection = false;
    LastSelectedColumn = LastSelectedRow = -1;
}

void ShapesManager::FinishedSelection() {
    bool gamepad = input && input->GamePadEnabled();
    // A long press on a lone tile shows its details and then goes on below, where the chain is
    // cleared if it is too short to resolve.
    if (selectedPieces.size() == 1 && Now() - touchTime > TOUCH_DURATION_FOR_INFO &&
        !touchedMultiple && !gamepad)
        showTileInfoOfHitObject();
    // The callers here come only with the state None or SelectionStarted, so setting None for a
    // chain that is too short does not cut off a running turn.
    if (selectedPieces.empty() ||
        static_cast<int>(selectedPieces.size()) < GetMinimumOfSelectionLength()) {
        ResetKillsEnemyIndicator();
        SetState(GameState::None);
        UpdateDamageDragText();
    } else if (IsTerminal(state_)) {
        // The Vigrun is over: a chain drawn since is not resolved.
        AbortSelection(true);
        return;
    } else if (resolutionsRunning_ > 0) {
        // One resolution at a time: the chain is kept and resolved once the turn has started.
        autoFinishSelection = true;
        return;
    } else {
        // No cell was pointed at when the chain was drawn through SelectGameObjectAt, so its last
        // tile stands in for it.
        if (LastSelectedColumn < 0 && selectedPieces.back()) {
            LastSelectedColumn = selectedPieces.back()->Column;
            LastSelectedRow = selectedPieces.back()->Row;
        }
        SetState(GameState::Animating);
        UpdateDamageDragText();
        // The chain is handed over before the resolution starts: its tiles then leave the
        // board as collected, not as the drop of a chain still being drawn, which would
        // forget the last chained cell that the focus returns to.
        std::vector<Shape*> chain = std::move(selectedPieces);
        // A moved-from vector is valid but its content is unspecified; the clear makes certain
        // that the next chain starts empty.
        selectedPieces.clear();
        if (lineDragging) lineDragging->ResetLine();
        RefreshChainLooks();
        StartRoutine(FindMatchesAndCollapse(std::move(chain)));
        return;
    }
    if (lineDragging) lineDragging->ResetLine();
    selectedPieces.clear();
    RefreshChainLooks();
}

// Entry for input that names a cell instead of a point. While a chain is drawn, its last tile
// finishes it, the second-last steps back and others try to join; an empty cell is passed on as
// null and adds nothing.
void ShapesManager::SelectGameObjectAt(int row, int column) {
    if (!ShapesArray::OnBoard(row, column)) return;
    Shape* s = shapes(row, column);
    if (state_ == GameState::SelectionStarted) {
        if (!selectedPieces.empty() && s == selectedPieces.back())
            FinishedSelection();
        else if (selectedPieces.size() > 1 && s == selectedPieces[selectedPieces.size() - 2])
            RemoveLastOneFromSelection();
        else
            AddToSelection(s);
    } else if (state_ == GameState::None && s) {
        ClickedDuringNormalState(ObjectOf(s));
    } else if (state_ == GameState::SelectTarget && s) {
        // The board cursor's press picks a target as a click on the cell would.
        if (eng::GameObject* go = ObjectOf(s)) hitGo_ = go->ref();
        if (QualifiesAsTarget(*s)) SelectedTarget = s;
    }
}

int ShapesManager::GetMinimumOfSelectionLength() const {
    if (selectedPieces.empty()) return 3;
    const Shape* first = selectedPieces.front();
    // A chain without a usable first tile gets a minimum that no chain can reach, so it is thrown
    // away instead of resolved.
    if (!first) return 10'000'000;
    if (!monster) return 3;
    return monster->GetClass().GetMinimumOfSelectionLength(first->Type);
}

// Gives -1 for no limit, and callers must test for that before comparing lengths. The current
// length passed in plays no part in the result.
int ShapesManager::getMaximumLengthOfMatch(int) const {
    return monster && monster->HasStatusEffect(StatusEffectType::Webbed)
               ? MAXIMUM_MATCH_LENGTH_WHEN_WEBBED
               : -1;
}

// --- tile details and the target pick -------------------------------------------------------

void ShapesManager::showTileInfoOfGameObject(eng::GameObject* go) {
    Shape* s = ShapeOf(go);
    if (s && onShowTileDetails) onShowTileDetails(*s);
}

void ShapesManager::showTileInfoOfHitObject() {
    // Tests the pointer again instead of using the stored hit, so the details belong to the tile
    // under the pointer now.
    if (eng::GameObject* go = PointerTest(in_.pointerWorld)) {
        hitGo_ = go->ref();
        showTileInfoOfGameObject(go);
    }
}

bool ShapesManager::QualifiesAsTarget(const Shape& s) const {
    // Inclusive means only the given type, exclusive means everything else. Limited to Enemy, an
    // inclusive pick accepts an enemy (true == true), while an exclusive one refuses it (true ==
    // false) and accepts a sword (false == false).
    return (s.Type == SelectedTargetLimitedTo) == SelectedTargetTypeInclusive;
}

void ShapesManager::BeginTargetSelection(TileType type, bool inclusive) {
    // The state is saved before it changes, so that EndTargetSelection can restore it. Each begin
    // needs its own end: a second begin in between would save SelectTarget itself as the state to
    // return to.
    SelectedTargetPreviousState = state_;
    SelectedTarget = nullptr;
    SelectedTargetLimitedTo = type;
    SelectedTargetTypeInclusive = inclusive;
    SetState(GameState::SelectTarget);
    shapes.DisableNonMatchingTiles(nullptr, state_ == GameState::SelectTarget, type, inclusive);
    TargetSelectionAborted = false;
}

void ShapesManager::EndTargetSelection() {
    SetState(SelectedTargetPreviousState);
    shapes.DisableNonMatchingTiles(nullptr, false, SelectedTargetLimitedTo,
                                   SelectedTargetTypeInclusive);
}

// Puts the cooldown back to zero, so a skill whose target pick was called off can be used again at
// once.
void ShapesManager::AbortedSelectionRecoverSkill() {
    if (TargetSelectionSkill) TargetSelectionSkill->cooldownRemaining = 0;
}

void ShapesManager::ConsiderTargetSelection() {
    // Escape, a right click or the pad's B call the pick off; the skill costs nothing.
    if (in_.escapePressed || in_.cancelPressed || in_.secondaryPressed || in_.fire2Pressed) {
        AbortTargetSelectionNow();
        if (auto* escape = world().TryGet<CloseOnEscape>()) escape->IgnoreInput = true;
        return;
    }
    if (in_.primaryPressed) {
        eng::GameObject* go = PointerTest(in_.pointerWorld);
        if (!go) return;
        hitGo_ = go->ref();
        if (Shape* s = ShapeOf(go)) {
            // A tile that does not qualify still takes the focus and the hit, but an earlier pick
            // stays as it was.
            if (QualifiesAsTarget(*s)) SelectedTarget = s;
            if (input) input->SetFocus(go);
        }
    } else if (in_.fire1Pressed) {
        eng::GameObject* focus = input ? input->GetFocus() : nullptr;
        Shape* s = ShapeOf(focus);
        hitGo_ = s ? focus->ref() : eng::ObjectRef{};
        if (s && QualifiesAsTarget(*s)) SelectedTarget = s;
    }
    ShowPickUnderPointer();
}

// --- board ----------------------------------------------------------------------------------

eng::Vec3 ShapesManager::positionOfShape(int row, int column) const {
    // The controller's own position is the centre of the cell at row 0, column 0, and rows grow
    // upwards in y. Row 2, column 3 lies 3 tile widths along x and 2 tile heights along y from it.
    eng::Vec3 o = transform().position();
    return {o.x + ShapeSize.x * static_cast<float>(column),
            o.y + ShapeSize.y * static_cast<float>(row), 0};
}

Shape* ShapesManager::InstantiateAndPlaceNewShape(int row, int column, TileType type,
                                                  bool duringLoading) {
    return PlaceNewShape(row, column, type, 1, 1, duringLoading);
}

void ShapesManager::RemoveFromScene(Shape* shape) {
    if (!shape) return;
    // Comes first, while the tile still has its cell and view, because ending the chain refreshes
    // lines, marks and looks. Losing one tile drops the whole chain, since its links would no
    // longer join up.
    if (InChain(shape)) AbortSelection(true);
    shapes.Remove(shape);
    if (TileView* v = DetachView(shape)) GiveBackToPool(v->gameObject());
}

void ShapesManager::DestroyAllShapes() {
    for (Shape* s : shapes.GetAll())
        if (s)
            if (TileView* v = DetachView(s)) GiveBackToPool(v->gameObject());
    // Runs after the loop, which needs the tiles to find the views it gives back to the pool.
    board.Clear();
    views_.clear();
}

void ShapesManager::AddLine(const Shape* from, const Shape* to) {
    eng::GameObject* a = ObjectOf(from);
    eng::GameObject* b = ObjectOf(to);
    // A line hangs between the transforms of two scene objects, so no line is drawn when either
    // tile has no view.
    if (lineDragging && a && b) lineDragging->AddLineFromTo(a->transform(), b->transform());
}

}  // namespace grusk
