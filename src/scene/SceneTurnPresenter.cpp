/*
 * Connects the turn rules to the scene: the presenter shows a step's events, and
 * ControllerTurnScene passes the turn's requests on to the ShapesManager. A chain enters through
 * FindMatchesAndCollapse, which builds the presenter, then PlayTurn adds the scene half and awaits
 * the rules' own PlayTurn. Falling tiles end up in MoveAndAnimate, which moves their views to the
 * cells the board already holds for them.
 */
#include "scene/SceneTurnPresenter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "scene/EnemyStrikeView.h"
#include "scene/ShapesManager.h"
#include "scene/TileView.h"
#include "tile/Shape.h"
#include "turn/RunEnd.h"

namespace grusk {

// This is a plain function, not a coroutine: strikes and background falls are started during the
// call itself, and only a foreground fall gives the caller something to wait for.
eng::Routine SceneTurnPresenter::Play(std::vector<GameEvent> events) {
    // The enemy phase hands the step's whole damage to the presenter alone.
    for (const GameEvent& e : events)
        if (const auto* struck = std::get_if<ev::EnemiesStruck>(&e))
            ShowEnemiesStruck(sm_, *struck);
    // A step reports at most one fall; a step without one is shown by the listeners alone.
    for (GameEvent& e : events)
        if (auto* fell = std::get_if<ev::TilesFell>(&e)) {
            if (!fell->inBackground) return Fall(std::move(*fell));
            // The turn goes on while they fall.
            std::vector<Shape*> tiles;
            // A tile larger than one cell can be reached through several cells, so it is collected
            // once: a 2x2 tile listed by its four cells gives one entry.
            for (const auto& cell : fell->cells)
                if (Shape* s = sm_.shapes.At(cell.row, cell.column);
                    s && std::find(tiles.begin(), tiles.end(), s) == tiles.end())
                    tiles.push_back(s);
            sm_.MoveAndAnimateTiles(tiles, fell->rows);
            return {};
        }
    return {};
}

// The event is taken by value so that it lives in the coroutine's frame. Views are held as Refs
// because one may be destroyed while the fall is still playing.
eng::Routine SceneTurnPresenter::Fall(ev::TilesFell fell) {
    std::vector<eng::Ref<TileView>> tiles;
    for (const auto& cell : fell.cells)
        if (TileView* v = sm_.ViewOf(sm_.shapes.At(cell.row, cell.column))) {
            eng::Ref<TileView> ref = v->gameObject().GetRef<TileView>();
            if (std::find(tiles.begin(), tiles.end(), ref) == tiles.end()) tiles.push_back(ref);
        }
    co_await sm_.MoveAndAnimate(std::move(tiles), fell.seconds);
}

eng::Routine SceneTurnPresenter::Wait(float seconds) {
    co_await eng::WaitSeconds{seconds};
}

// The condition is tested before the first wait, so an empty or already false one ends the routine
// without spending a frame.
eng::Routine SceneTurnPresenter::WaitWhile(std::function<bool()> open) {
    while (open && open()) co_await eng::NextFrame{};
}

eng::Routine ShapesManager::FindMatchesAndCollapse(std::vector<Shape*> totalMatches) {
    // Only one resolution at a time: the controller starts one only from None or
    // SelectionStarted, and the state stays away from None until the next turn starts.
    SceneTurnPresenter presenter(*this);
    // The presenter is passed by reference and lives in this coroutine's frame, so the turn has to
    // be awaited here and not started on its own.
    co_await PlayTurn(*this, std::move(totalMatches), presenter);
}

eng::Routine PlayTurn(ShapesManager& sm, std::vector<Shape*> chain, TurnPresenter& presenter) {
    ControllerTurnScene scene(sm);
    co_await PlayTurn(sm.turnContext(), std::move(chain), presenter, scene);
}

eng::Routine EnemyPhase(ShapesManager& sm, TurnPresenter& presenter) {
    co_await EnemyPhase(sm.turnContext(), presenter);
}

void ShapesManager::StartNewTurn() {
    TurnContext turn = turnContext();
    ControllerTurnScene scene(*this);
    // The qualification is needed: inside the member function a bare StartNewTurn would find the
    // member and hide the free function.
    grusk::StartNewTurn(turn, scene);
}

// --- the scene's half of a turn -------------------------------------------------------------

bool ControllerTurnScene::AnyMenuOpen() const {
    return sm_.IsAnyMenuOpen();
}

bool ControllerTurnScene::AnyFezUsingMenuOpen() const {
    return sm_.IsAnyFezUsingMenuOpen();
}

bool ControllerTurnScene::OpenDueDialog() {
    return sm_.CheckAndSetPowerUpStates();
}

eng::Routine ControllerTurnScene::ShowUnlockFeature(std::string id) {
    return sm_.ShowUnlockFeature(std::move(id));
}

eng::Routine ControllerTurnScene::ShowUnlockBlueprint(std::string key) {
    return sm_.ShowUnlockBlueprint(std::move(key));
}

eng::Routine ControllerTurnScene::ShowUnlockedEnemies() {
    return sm_.ShowUnlockedEnemies();
}

eng::Routine ControllerTurnScene::CheckQuest() {
    return sm_.CheckQuest();
}

// Starts the check as a separate routine, so the caller goes on at once, whereas CheckQuest
// returns one to be awaited.
void ControllerTurnScene::StartQuestCheck() {
    sm_.StartRoutine(sm_.CheckQuest());
}

// Returns the focus to the cell of the last chained tile, if one is remembered; a column of -1
// means none. With onlyWhenFree, a focus on an active object is left alone, while one on an
// inactive object counts as free.
void ControllerTurnScene::FocusLastChained(bool onlyWhenFree) {
    if (sm_.LastSelectedColumn < 0 || !sm_.input) return;
    if (onlyWhenFree) {
        eng::GameObject* focus = sm_.input->GetFocus();
        if (focus && focus->activeInHierarchy()) return;
    }
    if (!ShapesArray::OnBoard(sm_.LastSelectedRow, sm_.LastSelectedColumn)) return;
    if (eng::GameObject* go = sm_.ObjectOf(sm_.shapes(sm_.LastSelectedRow, sm_.LastSelectedColumn)))
        sm_.input->SetFocus(go);
}

void ControllerTurnScene::ForgetLastChained() {
    sm_.LastSelectedColumn = sm_.LastSelectedRow = -1;
}

// What is built here lasts until ResolutionEnds resets it, so the two calls must be paired.
void ControllerTurnScene::ResolutionBegins() {
    resolving_.emplace(sm_);
}

void ControllerTurnScene::ResolutionEnds() {
    resolving_.reset();
}

void ControllerTurnScene::GameOver() {
    sm_.ShowGameOverScreens();
}

void ControllerTurnScene::Retired() {
    sm_.StartRoutine(sm_.ShowRetireScreen());
}

void ControllerTurnScene::ScoreStored(const StoredRunScore& score) {
    sm_.ScoreStored(score);
}

void ControllerTurnScene::UploadProgress() {
    sm_.UploadProgressWhenSignedIn();
}

void ControllerTurnScene::Refresh(TurnContext& turn) {
    // The whole context is replaced, so anything the caller had set in it by hand is overwritten.
    turn = sm_.turnContext();
}

eng::Routine ShapesManager::MoveAndAnimate(std::vector<eng::Ref<TileView>> tiles, float duration) {
    std::vector<eng::Vec3> from;
    // A view that is already gone still gets an entry, which keeps from[i] matched to tiles[i].
    for (auto& t : tiles) from.push_back(t ? t->transform().position() : eng::Vec3{});
    // The target is worked out anew on each frame, so a tile whose row or column changes on the
    // way heads for its new cell.
    auto target = [this](const TileView& v) {
        if (!v.shape) return v.transform().position();
        const Shape& s = *v.shape;
        eng::Vec2 off = s.GetPositionOffset();
        return positionOfShape(s.Row, s.Column) +
               eng::Vec3(off.x * ShapeSize.x, off.y * ShapeSize.y, 0);
    };
    for (float t = 0; t < duration;) {
        co_await eng::NextFrame{};
        t += static_cast<float>(world().clock().deltaTime());
        // Progress is the share of the duration elapsed, capped at 1 so a long frame cannot
        // overshoot: 0.2 s of 0.5 s gives 0.4, and 0.6 s gives 1.
        float k = std::min(1.0f, t / duration);
        for (size_t i = 0; i < tiles.size(); ++i)
            if (TileView* v = tiles[i].get())
                v->transform().SetPosition(eng::Vec3::Lerp(from[i], target(*v), k));
    }
    // With a duration of zero the loop never runs, and this step alone puts the tiles in place,
    // without waiting a frame.
    for (auto& t : tiles)
        if (TileView* v = t.get()) v->transform().SetPosition(target(*v));
}

}  // namespace grusk
