/*
 * Joins the rules' board effects to the running scene, in both directions. The ShapesManager spell
 * methods lend the rules a SceneEffectBoard for one call, while BoardEffectView keeps its own
 * board and presenter for effects that run as routines. In return the view registers with the
 * controller's events, and Emit turns the kinds it knows into templates, tweens or a camera shake.
 * Tile events name a cell, not a tile, so the view acts on whatever sm_.shapes holds there when
 * the event arrives.
 */
#include "scene/BoardEffectView.h"

#include <cmath>

#include "core/EffectPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "scene/GameManager.h"
#include "scene/Prefab.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "scene/TileView.h"
#include "shell/visual/CameraShaker.h"
#include "tile/Shape.h"
#include "turn/effects/EnemySpells.h"
#include "turn/effects/Volleys.h"
#include "turn/enemyphase/BehaviourPass.h"
#include "turn/enemyphase/ContextBehaviourBoard.h"

namespace grusk {

namespace {

// An effect template at a world position (a child of `parent` when given), gone after
// `seconds`; nothing without the template.
eng::GameObject* ShowEffectTemplate(ShapesManager& sm, EffectPrefab effect, eng::Vec3 at,
                                    eng::GameObject* parent, float seconds) {
    const Prefab* p = sm.prefabManager ? sm.prefabManager->GetEffect(effect) : nullptr;
    if (!p) return nullptr;
    eng::GameObject& fx = p->Make(sm.world(), at, parent);
    // The removal is booked at once, so callers only dress the object and never free it. The
    // returned pointer must not be kept beyond `seconds`.
    sm.world().Destroy(&fx, seconds);
    return &fx;
}

}  // namespace

// --- the enemies' behaviours: the turn's own board operations over this scene's turn -------

float ShapesManager::EnemiesUpdateBehaviour() {
    TurnContext turn = turnContext();
    return RunBehaviourPass(turn);
}

float ShapesManager::SpitAcid(Enemy& enemy, int damage) {
    return behaviourHost_->SpitAcid(enemy, damage);
}

void ShapesManager::EnemyNukesHimself(Enemy& nukedenemy, int damage, int width, int height) {
    behaviourHost_->BlowUp(nukedenemy, damage, width, height);
}

// The four board spells are the rules' (turn/effects/EnemySpells.h); the scene lends them
// its board.
void ShapesManager::Spell_ShuffleAllTiles() {
    // The board lives on the stack for this call only, so nothing started by the spell may keep
    // its address. The presenter's place stays null, unlike in BoardEffectView::Run.
    SceneEffectBoard board(*this);
    BoardEffects::Spell_ShuffleAllTiles({turnContext(), &board, nullptr});
}

void ShapesManager::Spell_IceStorm(Enemy& caster) {
    SceneEffectBoard board(*this);
    BoardEffects::Spell_IceStorm({turnContext(), &board, nullptr}, caster);
}

// The caster is left unnamed because the rule for this spell takes none.
void ShapesManager::Spell_Earthquake(Enemy&) {
    SceneEffectBoard board(*this);
    BoardEffects::Spell_Earthquake({turnContext(), &board, nullptr});
}

void ShapesManager::Spell_ConeOfIce(Enemy& caster) {
    SceneEffectBoard board(*this);
    BoardEffects::Spell_ConeOfIce({turnContext(), &board, nullptr}, caster);
}

// --- the effect board over the scene -------------------------------------------------------

int SceneEffectBoard::Refill(const std::vector<int>& columns, RefillTiles tiles, bool collapse) {
    // Collapsing comes first, so the new tiles are made for the columns as the fall left them. A
    // tile that moved may be part of the player's selection, hence the abort check on each one.
    AlteredShapesInfo all;
    if (collapse) {
        all = sm_.shapes.Collapse(columns);
        for (Shape* s : all.AlteredShapes()) sm_.AbortSelectionIfTileShuffled(s);
    }
    const AlteredShapesInfo made = sm_.CreateNewShapesInSpecificColumns(columns, [this, tiles] {
        return tiles == RefillTiles::WithoutEnemies ? sm_.GetRandomTileWithoutEnemies()
                                                    : sm_.GetRandomTile();
    });
    // Fallen and new tiles go into one set so that they animate together, timed by the longer
    // fall: a collapse of 2 and new tiles at 3 give 3, which is also what the caller gets back.
    for (Shape* s : made.AlteredShapes()) all.AddObject(s);
    all.MaxDistance = std::max(all.MaxDistance, made.MaxDistance);
    sm_.MoveAndAnimateTiles(all.AlteredShapes(), all.MaxDistance);
    return all.MaxDistance;
}

void SceneEffectBoard::CalculateScore() {
    if (sm_.gameManager) sm_.gameManager->CalculateScore();
}

void SceneEffectBoard::UpdatePossibleReceivingDamage() {
    sm_.UpdateDifficultyMetric(false);
}

void SceneEffectBoard::BeginTargetSelection(TileType type, bool inclusive) {
    sm_.BeginTargetSelection(type, inclusive);
}

bool SceneEffectBoard::TargetSelectionFinished() const {
    return sm_.TargetSelectionFinished();
}

Shape* SceneEffectBoard::EndTargetSelection() {
    // The selection is closed before its result is read. An abort counts as no pick even if
    // SelectedTarget is still set, and having no pick gives the skill back. Clearing the target
    // afterwards keeps it from leaking into the next selection.
    sm_.EndTargetSelection();
    Shape* picked = sm_.TargetSelectionAborted ? nullptr : sm_.SelectedTarget;
    if (!picked) sm_.AbortedSelectionRecoverSkill();
    sm_.SelectedTarget = nullptr;
    return picked;
}

eng::Routine SceneEffectBoard::CheckQuest() {
    return sm_.CheckQuest();
}

eng::Routine SceneEffectBoard::ShowUnlockedEnemies() {
    return sm_.ShowUnlockedEnemies();
}

eng::Routine SceneEffectBoard::MarkBossAsDefeated() {
    return sm_.gameManager ? sm_.gameManager->MarkBossAsDefeated() : eng::Routine{};
}

// --- the looks -------------------------------------------------------------------------------

namespace {

EffectPrefab TemplateOf(ev::Missile missile) {
    switch (missile) {
        case ev::Missile::Arrow:
            return EffectPrefab::Arrow;
        case ev::Missile::Axe:
            return EffectPrefab::ThrownAxe;
        case ev::Missile::MagicMissile:
            return EffectPrefab::MagicMissile;
        case ev::Missile::Dynamite:
            break;
    }
    return EffectPrefab::ThrownDynamite;
}

// The signed angle, in degrees from the x axis, of the direction from one point to another.
float AngleFromTo(eng::Vec3 from, eng::Vec3 to) {
    // The result lies between -180 and 180: from (0, 0) to (1, 1) it is 45, straight down it is
    // -90. The factor turns radians into degrees.
    return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
}

}  // namespace

BoardEffectView::BoardEffectView(ShapesManager& controller)
    : sm_(controller), board_(controller), presenter_(controller) {
    // Registered in the body, after the board and the presenter are built, since events may arrive
    // from here on. The controller has to outlive the view, because OnDestroy calls back into it.
    sm_.events.Add(*this);
    connected_ = true;
}

void BoardEffectView::OnDestroy() {
    // The flag makes a second call harmless: the sink is removed once.
    if (connected_) sm_.events.Remove(*this);
    connected_ = false;
}

// The result points at this view's own members, so it is valid only as long as the view. Routines
// built from it belong in Play, which ties them to the same lifetime.
BoardEffects::EffectRun BoardEffectView::Run() {
    return {sm_.turnContext(), &board_, &presenter_};
}

void BoardEffectView::Play(eng::Routine routine) {
    StartRoutine(std::move(routine));
}

void BoardEffectView::ThrowConsumableExplosive() {
    eng::Routine thrown;
    // The routine is taken only when the rules accept the throw; on a refusal nothing starts.
    if (BoardEffects::ThrowConsumableExplosive(Run(), thrown)) Play(std::move(thrown));
}

void ShapesManager::ThrowConsumableExplosive() {
    // The throw runs on the scene's board-effect view, which plays its looks.
    if (auto* view = gameObject().GetComponent<BoardEffectView>()) view->ThrowConsumableExplosive();
}

// Takes fractions of a cell, unlike the whole cells of positionOfShape. Columns run along x and
// rows along y, so with cells of 1.5 units row 2, column 0.5 lies 0.75 across and 3 up from cell
// (0, 0).
eng::Vec3 BoardEffectView::BoardPoint(float row, float column) const {
    const eng::Vec3 o = sm_.positionOfShape(0, 0);
    return o + eng::Vec3(column * sm_.ShapeSize.x, row * sm_.ShapeSize.y, 0);
}

void BoardEffectView::Emit(const GameEvent& event) {
    auto& tweens = eng::Tweens::Of(world());
    if (const auto* shown = std::get_if<ev::EffectAtPoint>(&event)) {
        Show(*shown);
    } else if (const auto* thrown = std::get_if<ev::MissileThrown>(&event)) {
        Throw(*thrown);
    } else if (const auto* frozen = std::get_if<ev::TileFrozen>(&event)) {
        TileView* v = sm_.ViewOf(sm_.shapes.At(frozen->row, frozen->column));
        const Prefab* p =
            sm_.prefabManager ? sm_.prefabManager->GetEffect(EffectPrefab::Frozen) : nullptr;
        // A tile carries one ice effect at a time; freezing it again while the first is alive
        // changes nothing.
        if (!v || !p || v->FrozenEffect.get()) return;
        auto& fx = p->Make(world(), v->transform().position(), &v->gameObject());
        // The template's own scale is read before it is zeroed, since it is the size the ice grows
        // back to. As a child of the tile, the ice travels with it.
        const eng::Vec3 full = fx.transform().localScale();
        fx.transform().SetLocalScale({0, 0, 0});
        tweens.Scale(fx.transform(), full, 0.5f);
        v->FrozenEffect = fx.ref();
    } else if (const auto* shake = std::get_if<ev::CameraShook>(&event)) {
        eng::Camera* camera = eng::Camera::Main(world());
        if (auto* shaker = camera ? camera->gameObject().GetComponent<CameraShaker>() : nullptr)
            shaker->StartShaking(shake->strength);
    } else if (const auto* shaken = std::get_if<ev::TileJolted>(&event)) {
        if (TileView* v = sm_.ViewOf(sm_.shapes.At(shaken->row, shaken->column))) {
            if (shaken->wiggle)
                v->SetTween(tweens.ShakeRotation(v->transform(), 0.25f, {0, 0, 20}));
            else
                tweens.ShakePosition(v->transform(), 1.0f, {0.15f, 0.15f, 0}, true);
        }
    } else if (const auto* dealt = std::get_if<ev::TileDealt>(&event)) {
        TileView* v = sm_.ViewOf(sm_.shapes.At(dealt->row, dealt->column));
        if (!v) return;
        // The detour is drawn from the cosmetic stream, so looks never advance the rules' random
        // numbers. Dividing by the cell size cancels BoardPoint's multiplication, which makes each
        // draw an offset in world units around row and column 2.5: with cells of 1.5, a draw of 3
        // gives row 4.5, or 6.75 units, which is 3 beyond the middle's 3.75.
        eng::Random& looks = world().cosmeticRandom();
        const eng::Vec3 to = sm_.positionOfShape(dealt->row, dealt->column);
        std::vector<eng::Vec3> nodes{v->transform().position()};
        for (int i = 0; i < 2; ++i)
            nodes.push_back(
                BoardPoint(static_cast<float>(looks.Range(-6, 6)) / sm_.ShapeSize.y + 2.5f,
                           static_cast<float>(looks.Range(-6, 6)) / sm_.ShapeSize.x + 2.5f));
        nodes.push_back(to);
        // Earlier tweens have to end before the path starts, or two of them would write the tile's
        // position in the same frames.
        tweens.KillTweensOf(v->gameObject().ref(), true);
        v->SetTween(
            tweens.PathWorld(v->transform(), nodes, dealt->seconds).SetEase(eng::Ease::QuadIn));
    } else if (const auto* shrunk = std::get_if<ev::EnemyShrunk>(&event)) {
        if (TileView* v = sm_.ViewOf(sm_.shapes.At(shrunk->row, shrunk->column)))
            tweens.PunchScale(v->transform(), {-0.2f, -0.2f, 0}, 3.0f);
    }
}

void BoardEffectView::Show(const ev::EffectAtPoint& shown) {
    eng::Vec3 at = BoardPoint(shown.row, shown.column);
    // Falls back to the board point both when no HUD lookup is installed and when the lookup has
    // no place for the label.
    const auto anchor = [this](ev::TextAnchor a, eng::Vec3 fallback) {
        return sm_.hudAnchor ? sm_.hudAnchor(a).value_or(fallback) : fallback;
    };
    const eng::Vec3 buttons =
        BoardPoint(BoardEffects::kSkillButtonsRow, BoardEffects::kSkillButtonsColumn);
    switch (shown.place) {
        case ev::EffectPlace::SkillButtons:
            at = buttons;
            break;
        case ev::EffectPlace::ArmorIcon:
            at = anchor(ev::TextAnchor::ArmorLabel, at);
            break;
        case ev::EffectPlace::HealthBall:
            at = anchor(ev::TextAnchor::HealthLabel, at);
            break;
        case ev::EffectPlace::Board:
            break;
    }
    eng::GameObject* fx = ShowEffectTemplate(sm_, shown.effect, at, nullptr, shown.seconds);
    if (!fx) return;
    fx->transform().SetLocalRotation(shown.rotation);
    // This replaces the rotation set just above. The quarter turn is taken off because the cone's
    // picture points up at rotation 0: buttons straight above give 90 - 90 = 0, buttons to the
    // right give -90.
    if (shown.effect == EffectPrefab::ConeOfIce)
        // The cone points at the Grusk, beside the skill buttons.
        fx->transform().SetLocalRotation(AngleFromTo(at, buttons) - 90.0f);
    else if (shown.effect == EffectPrefab::RowLightning)
        // Across the whole row.
        fx->transform().SetLocalScale({7.0f, 1.0f, 1.0f});
}

void BoardEffectView::Throw(const ev::MissileThrown& thrown) {
    // The event's start is an offset from the skill buttons, not a cell of its own; its target is
    // a plain board position.
    const eng::Vec3 from = BoardPoint(BoardEffects::kSkillButtonsRow + thrown.fromRow,
                                      BoardEffects::kSkillButtonsColumn + thrown.fromColumn);
    eng::Vec3 to = BoardPoint(thrown.row, thrown.column);
    // The object exists from now on, so its lifetime has to cover the wait as well as the flight,
    // plus half a second at the target: a delay of 0.2 and a flight of 0.6 make 1.3.
    eng::GameObject* fx = ShowEffectTemplate(sm_, TemplateOf(thrown.missile), from, nullptr,
                                             thrown.delay + thrown.seconds + 0.5f);
    if (!fx) return;
    auto& tweens = eng::Tweens::Of(world());
    eng::Random& looks = world().cosmeticRandom();
    eng::Transform& t = fx->transform();
    const float angle = AngleFromTo(from, to);
    const float half = thrown.seconds * 0.5f, d = thrown.delay;
    // Unseen until it leaves.
    t.SetLocalScale({0, 0, 0});
    // Pops to full size in 0.01 seconds. The swelling tweens below start at d + 0.01 so that they
    // don't fight this one over the scale.
    tweens.Scale(t, 1.0f, 0.01f).SetDelay(d);
    switch (thrown.missile) {
        case ev::Missile::Arrow: {
            // It sticks a little short of the point, along its line, swelling as it rises.
            const float rad = angle / 57.29578f;
            // For a shot straight to the right the angle is 0, so only x shrinks, by 0.35.
            to = to - eng::Vec3(0.35f * std::cos(rad), 0.35f * std::sin(rad), 0);
            t.SetLocalRotation(angle);
            tweens.Scale(t, 2.2f, half).SetDelay(d + 0.01f);
            // Back to normal size 0.1 seconds before it lands: a flight of 0.6 shrinks from 0.3 to
            // 0.5. The floor keeps the duration above zero for flights of 0.2 or less.
            tweens.Scale(t, 1.0f, std::max(0.01f, half - 0.1f)).SetDelay(d + half);
            tweens.Move(t, to, thrown.seconds).SetDelay(d);
            break;
        }
        case ev::Missile::Axe: {
            // Whole turns plus a tilt of up to ten degrees, so the axe lands nearly as it started.
            // Draws of 4 and -1 give 4 - 360 - 720 = -1076, three turns and 4 degrees. The sum
            // stays negative, so the spin keeps one direction.
            const float spin =
                static_cast<float>(looks.Range(-10, 10) + 360 * looks.Range(-1, 1) - 720);
            tweens.Rotate(t, t.rotation() + spin, thrown.seconds).SetDelay(d);
            tweens.Scale(t, 1.0f + looks.Range(1.0f, 1.2f), half).SetDelay(d + 0.01f);
            tweens.Scale(t, 0.75f, half).SetDelay(d + half);
            tweens.Move(t, to, thrown.seconds).SetDelay(d);
            break;
        }
        case ev::Missile::Dynamite:
            // Unlike the axe, it may turn either way and stop at any angle.
            tweens.Rotate(t, static_cast<float>(looks.Range(-720, 720)), thrown.seconds)
                .SetDelay(d);
            tweens.Scale(t, 1.2f, half).SetDelay(d + 0.01f);
            tweens.Scale(t, 0.75f, half).SetDelay(d + half);
            tweens.Move(t, to, thrown.seconds).SetDelay(d);
            break;
        case ev::Missile::MagicMissile: {
            // A curve: out to one side of the straight line, then onto the enemy.
            const eng::Vec3 mid = (from + to) * 0.5f +
                                  eng::Vec3(looks.Range(-2.0f, 2.0f), looks.Range(0.5f, 2.0f), 0);
            // The middle point is pushed upwards by at least 0.5, so the path bends even when the
            // sideways draw is near zero.
            tweens.PathWorld(t, {from, mid, to}, thrown.seconds).SetDelay(d);
            break;
        }
    }
}

}  // namespace grusk
