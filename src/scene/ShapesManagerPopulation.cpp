// How tiles enter and leave the board: the first board, single tiles, the refill of emptied
// columns, the chain-of-three guarantee, the kinds and start effects of new enemies, spawning,
// summoning and removing enemies, the big enemy, tile decorations and the board queries.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/Constants.h"
#include "core/Resistance.h"
#include "enemies/DifficultyAI.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "player/CombatLog.h"
#include "player/Monster.h"
#include "player/StatusEffect.h"
#include "progression/Achievements.h"
#include "progression/CaveUpgradeType.h"
#include "progression/Quest.h"
#include "progression/Unlockables.h"
#include "scene/Colors.h"
#include "scene/GameManager.h"
#include "scene/PoolingManager.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "scene/SpriteManager.h"
#include "scene/TileView.h"
#include "scene/XPTextMerge.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "tile/Shape.h"
#include "turn/BoardFiller.h"
#include "turn/BoardRules.h"
#include "turn/ContextEnemyBoard.h"
#include "turn/Kills.h"
#include "turn/Population.h"
#include "turn/TileChanges.h"
#include "turn/TurnFlow.h"
#include "turn/effects/Volleys.h"
#include "turn/enemyphase/EnemyAttacks.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk {

namespace {

using BoardRules::AsEnemy;

// A null shape counts as not big, so callers may pass an empty cell. One side longer than 1 is
// enough: a 2x1 tile is big, a 1x1 tile is not.
bool IsBig(const Shape* s) {
    return s && (s->Width > 1 || s->Height > 1);
}

}  // namespace

// --- building and refilling -------------------------------------------------------------------

void ShapesManager::InitializeSpawnPositions() {
    // The grid is replaced by an empty one here, so calling this drops every tile it held.
    // ShowTileLooks therefore runs DestroyAllShapes first when the board is cleared.
    shapes = ShapesArray{};
    eng::Vec3 o = transform().position();
    // Each column gets a point one cell above its top row. Row 0 lies at the origin and rows count
    // upwards, so the last row is Rows - 1 and height Rows is the first place outside the board.
    for (int c = 0; c < ShapesArray::Columns; ++c)
        SpawnPositions[static_cast<size_t>(c)] = {
            o.x + ShapeSize.x * static_cast<float>(c),
            o.y + ShapeSize.y * static_cast<float>(ShapesArray::Rows), 0};
}

void ShapesManager::InitializeVariables() {
    if (gameManager) gameManager->values.Turn = 0;
}

void ShapesManager::InitializeShapes() {
    // The rules work on a TurnContext built anew for each call. The thin methods in this part of
    // the class all do the same: take a context, hand it on by name and return what the rule
    // returns, so that the decisions stay out of the scene.
    TurnContext turn = turnContext();
    Population::InitializeBoard(turn);
}

TileType ShapesManager::GetRandomTile() {
    TurnContext turn = turnContext();
    return Population::RandomTile(turn);
}

TileType ShapesManager::GetRandomTileWithoutEnemies() {
    TurnContext turn = turnContext();
    return Population::RandomTileWithoutEnemies(turn);
}

// Builds the picture of a tile the rules already hold, and ties the two together: the view shares
// ownership of the shape, and views_ maps the shape's address to the object so that ViewOf and
// ObjectOf can find it. An enemy is also given the board it reports to. The grid is not touched,
// so placing the tile in a cell is the caller's job.
TileView& ShapesManager::MakeView(Shape& tile, eng::Vec3 position, bool* reused) {
    const Prefab* prefab =
        prefabManager ? prefabManager->GetTilePrefab(tile.Type, tile.Width, tile.Height) : nullptr;
    Prefab bare;
    if (!prefab) {
        bare.name = std::string("Tile ") + std::string(TileTypeName(tile.Type));
        bare.isTile = true;
        bare.tileType = tile.Type;
        bare.width = tile.Width;
        bare.height = tile.Height;
        prefab = &bare;
    }
    bool fromPool = false;
    eng::GameObject* parent = ShapeContainer.get();
    eng::GameObject* go = poolingManager && prefab != &bare
                              ? poolingManager->Instantiate(prefab, position, parent, &fromPool)
                              : &prefab->Make(world(), position, parent);
    auto* view = go->GetComponent<TileView>();
    // An object made from the bare prefab, or from any other without a TileView, gets one here, so
    // the method can return a reference in every case.
    if (!view) view = &go->AddComponent<TileView>();
    view->shape = board.Share(&tile);
    view->controller = gameObject().GetRef<ShapesManager>();
    views_[&tile] = go->ref();
    if (auto* enemy = AsEnemy(&tile)) enemy->board = enemyBoard_;
    if (prefabManager && tile.Type != TileType::Enemy) prefabManager->ApplyTileset(*go, tile.Type);
    // The caller needs to know whether the object came from the pool, because a reused one has
    // already been through the first-time setup at the end of ShowNewTile.
    if (reused) *reused = fromPool;
    return *view;
}

Shape* ShapesManager::PlaceNewShape(int row, int column, TileType type, int width, int height,
                                    bool duringLoading) {
    TurnContext turn = turnContext();
    return Population::PlaceNewShape(turn, row, column, type, width, height, duringLoading);
}

AlteredShapesInfo ShapesManager::CreateNewShapesInSpecificColumns(
    const std::vector<int>& columns, const TileSelectorDelegate& selector) {
    TurnContext turn = turnContext();
    return Population::CreateNewShapesInColumns(turn, columns, selector);
}

AlteredShapesInfo ShapesManager::CollapseAndRefill(const std::vector<int>& columns) {
    TurnContext turn = turnContext();
    return Population::CollapseAndRefill(turn, columns);
}

// Turns the rules' news of a made tile into a picture. The start position depends on where it was
// made: in its cell, above its column, or at the zero vector for any other value. A tile from
// above starts Rows cells over its goal: one bound for row 3 starts at row height Rows + 3, so
// tiles of one column keep their spacing as they fall.
void ShapesManager::ShowNewTile(const ev::TileMade& made) {
    Shape& s = *made.tile;
    eng::Vec3 at;
    if (made.where == ev::TileMade::Where::Cell)
        at = positionOfShape(s.Row, s.Column);
    else if (made.where == ev::TileMade::Where::AboveColumn)
        at =
            SpawnPositions[static_cast<size_t>(std::clamp(s.Column, 0, ShapesArray::Columns - 1))] +
            eng::Vec3(0, ShapeSize.y * static_cast<float>(s.Row), 0);
    bool reused = false;
    TileView& view = MakeView(s, at, &reused);
    eng::GameObject* go = &view.gameObject();
    // Enemies stand upright. Other tiles copy the lean of the tile named by leanOf while that one
    // still has an object, else they take the lean carried by the event.
    if (s.Type != TileType::Enemy) {
        const eng::GameObject* like = made.leanOf ? ObjectOf(made.leanOf) : nullptr;
        go->transform().SetLocalRotation(like ? like->transform().localRotation() : made.lean);
    }
    if (made.growSeconds > 0) {
        // Grows in from nothing; a big tile is drawn over all its cells.
        const Prefab* prefab =
            prefabManager ? prefabManager->GetTilePrefab(s.Type, s.Width, s.Height) : nullptr;
        eng::Vec3 full =
            IsBig(&s) ? eng::Vec3(static_cast<float>(s.Width), static_cast<float>(s.Height), 2)
            : prefab  ? prefab->localScale
                      : eng::Vec3(1, 1, 1);
        go->transform().SetLocalScale({0, 0, 0});
        auto& tweens = eng::Tweens::Of(world());
        // A pooled object may still have animations from its last use. They are dropped without
        // being completed, since a leftover scale tween would fight with the growth started next.
        tweens.KillTweensOf(go->ref(), false);
        view.SetGrowIn(
            tweens.Scale(go->transform(), full, made.growSeconds).SetEase(eng::Ease::ElasticOut));
    }
    // Both steps belong to a newly built object. A pooled one had them on its first use, so
    // repeating them would run the creation callback twice for the same object.
    if (!reused) {
        if (onTileCreated) onTileCreated(*go);
        view.KeepPartsAsMade();
    }
}

// The grid is settled first and the pictures follow. The returned distance is the longest fall in
// rows, which lets a caller such as SpawnBigEnemyAt wait until the animation is over.
int ShapesManager::FillThoseColumnsWithRandomTiles(const std::vector<int>& columns) {
    AlteredShapesInfo info = CollapseAndRefill(columns);
    MoveAndAnimateTiles(info.AlteredShapes(), info.MaxDistance);
    return info.MaxDistance;
}

// Moves the pictures to where the grid already says the tiles are. All tiles of one call share one
// duration, taken from the distance: with a distance of 3, a tile that falls a single row also
// takes three times MoveAnimationMinDuration, so the whole group lands together. Null entries are
// skipped.
void ShapesManager::MoveAndAnimateTiles(const std::vector<Shape*>& tiles, int distance) {
    auto& tweens = eng::Tweens::Of(world());
    for (Shape* s : tiles) {
        if (!s) continue;
        // This comes before the checks for a killed enemy and a missing object, so a chain through
        // a shifted tile is broken off even when the tile itself is not animated.
        AbortSelectionIfTileShuffled(s);
        if (auto* e = AsEnemy(s); e && e->Killed()) continue;
        // The offset is counted in cells and scaled to world units here. It is added to the cell's
        // position for tiles whose picture is not centred on the cell they are registered at.
        eng::Vec2 off = s->GetPositionOffset();
        eng::Vec3 target = positionOfShape(s->Row, s->Column) +
                           eng::Vec3(off.x * ShapeSize.x, off.y * ShapeSize.y, 0);
        eng::GameObject* go = ObjectOf(s);
        if (!go) continue;
        // One animation per tile: a new move completes the running one first.
        tweens.KillTweensOf(go->ref(), true);
        // With no distance the duration would be zero, so the tile is put in place at once without
        // a tween.
        if (distance <= 0) {
            go->transform().SetPosition(target);
            continue;
        }
        tweens
            .Move(go->transform(), target,
                  Constants::MoveAnimationMinDuration * static_cast<float>(distance))
            .SetEase(eng::Ease::Linear);
    }
}

void ShapesManager::RemoveTile(Shape* shape) {
    if (!shape) return;
    // The columns are read while the tile is still whole. After RemoveFromScene it may no longer
    // exist, and the refill at the end needs to know where the gaps are.
    std::vector<int> columns = shape->GetColumns();
    if (eng::GameObject* go = ObjectOf(shape))
        eng::Tweens::Of(world()).KillTweensOf(go->ref(), true);
    shapes.Remove(shape);
    RemoveFromScene(shape, false);
    FillThoseColumnsWithRandomTiles(columns);
}

void ShapesManager::RemoveFromScene(Shape* shape, bool fExplosion) {
    if (!shape) return;
    TurnContext turn = turnContext();
    TileChanges::Remove(turn, *shape, fExplosion);
}

// The visual half of a removal, reached from ShowTileLooks. It also serves as the fallback for
// taken, eaten and flying tiles that have no view or no target. A chain holding the tile is
// aborted first, while the tile can still be found in it.
void ShapesManager::PlayRemoval(Shape* shape, bool fExplosion) {
    if (InChain(shape)) AbortSelection(true);
    TileView* view = ViewOf(shape);
    if (!view) {
        DetachView(shape);
        return;
    }
    PlayWayOut(*view, shape, fExplosion);
}

// Plays the end of a tile and then returns its object. With fExplosion an enemy shakes and
// shrinks, and a sword turns by 90 degrees while shrinking. In every other case the object goes
// back at once. The shape is not read after DetachView, so it needs to live only until then.
void ShapesManager::PlayWayOut(TileView& view, Shape* shape, bool fExplosion) {
    eng::GameObject& go = view.gameObject();
    eng::ObjectRef ref = go.ref();
    eng::Ref<PoolingManager> pool = poolingManager
                                        ? poolingManager->gameObject().GetRef<PoolingManager>()
                                        : eng::Ref<PoolingManager>();
    // This may run a whole animation later, when the object or the pool could be gone, so it holds
    // references that are checked again instead of raw pointers. Without a pool the world destroys
    // the object.
    auto giveBack = [ref, pool] {
        eng::GameObject* o = ref.get();
        if (!o) return;
        // Back in the pool the object draws no tile until it is handed out again.
        if (auto* v = o->GetComponent<TileView>()) v->shape.reset();
        if (PoolingManager* p = pool.get())
            p->Destroy(o);
        else
            o->world().Destroy(o);
    };
    auto& tweens = eng::Tweens::Of(world());
    tweens.KillTweensOf(ref, false);
    const float d = Constants::SwordCollectAnimationDuration;
    // The kind of tile is read before DetachView below, because the choice of animation after that
    // point must not depend on the shape still being alive.
    const bool enemy = shape->Type == TileType::Enemy;
    const bool sword = shape->IsSword(false);
    if (fExplosion && enemy && BloodAndGore) {
        const Prefab* fx = prefabManager && prefabManager->ExplosionPrefabs.size() > 1
                               ? prefabManager->ExplosionPrefabs[1].get()
                               : nullptr;
        if (fx) world().Destroy(&fx->Make(world(), go.transform().position(), nullptr), 0.5f);
        BloodBurst(*shape, go.transform().position());
    }
    // From here on the tile is no longer the board's; its view only plays its way out.
    DetachView(shape);
    if (fExplosion && enemy) {
        tweens.ShakePosition(go.transform(), d, {0.5f, 0.5f, 0});
        // Shake and shrink last equally long, so one completion callback is enough: when the scale
        // reaches zero, the shake is over too and the object can be handed back.
        tweens.Scale(go.transform(), 0.0f, d).OnComplete(giveBack);
    } else if (fExplosion && sword) {
        tweens.Rotate(go.transform(), go.transform().rotation() - 90.0f, d)
            .SetEase(eng::Ease::QuadIn);
        tweens.Scale(go.transform(), 0.0f, d).SetEase(eng::Ease::QuadIn).OnComplete(giveBack);
    } else {
        giveBack();
    }
}

void ShapesManager::BloodExplosion(Shape& shape) {
    if (eng::GameObject* tile = ObjectOf(&shape)) BloodBurst(shape, tile->transform().position());
}

// Makes a blood effect whose amount grows with how far the hit went beyond the kill. It takes a
// position and not an object, so it does not depend on the tile's view.
void ShapesManager::BloodBurst(const Shape& shape, eng::Vec3 at) {
    const Prefab* burst = prefabManager && !prefabManager->ExplosionPrefabs.empty()
                              ? prefabManager->ExplosionPrefabs[0].get()
                              : nullptr;
    if (!burst) return;
    eng::GameObject& fx = burst->Make(world(), at, nullptr);
    // How far below zero the enemy's health went, in maximum healths.
    float overkill = 0;
    // A non-enemy, a living enemy or one without maximum health leaves the factor at 0 and the
    // particle counts unscaled. Health of -10 with a maximum of 20 gives 0.5, so a burst of 40
    // particles becomes 60.
    if (auto* e = dynamic_cast<const Enemy*>(&shape); e && e->Health <= 0 && e->MaxHealth > 0)
        overkill = -static_cast<float>(e->Health) / static_cast<float>(e->MaxHealth);
    for (eng::ParticleEmitter* drops : fx.GetComponentsInChildren<eng::ParticleEmitter>(true)) {
        // Emitters whose object name starts with "Sub" keep their own counts.
        if (drops->gameObject().name().rfind("Sub", 0) == 0) continue;
        // The counts are changed on the effect just made, not on its prefab, so one heavy kill
        // does not affect the next. The cap of 255 is applied before the conversion to int, which
        // keeps extreme overkill within range.
        for (eng::ParticleBurst& b : drops->bursts)
            b.count =
                static_cast<int>(std::min(255.0f, static_cast<float>(b.count) * (1 + overkill)));
    }
    world().Destroy(&fx, Constants::ExplosionDuration);
}

eng::Tween ShapesManager::MoveAndDestroyShape(Shape* shape, eng::Vec3 target) {
    return FlyAway(shape, target, Flight::Straight, 0.1f);
}

// Takes the tile off the board's books first and then lets its picture fly on alone. A null shape
// or one without a view gives an empty tween, so callers check IsActive before they attach
// anything. The object returns to the pool by time, after the flight plus the linger, and not
// through the tween, which leaves the completion callback free for the caller.
eng::Tween ShapesManager::FlyAway(Shape* shape, eng::Vec3 target, Flight flight, float linger) {
    TileView* view = shape ? DetachView(shape) : nullptr;
    if (!view) return {};
    eng::GameObject& go = view->gameObject();
    auto& tweens = eng::Tweens::Of(world());
    tweens.KillTweensOf(go.ref(), false);
    const bool swerving = flight != Flight::Straight;
    if (auto* r = go.GetComponent<eng::SpriteRenderer>()) {
        // Flies above the board and its masks; a chain's tiles above the HUD they fly to too.
        if (swerving) r->SetSortingLayerName("Dialogs");
        r->SetSortingOrder(20);
        r->SetMaskInteraction(eng::MaskInteraction::None);
    }
    // The flight takes as long as the game speed makes a collection.
    const float d = timings.CollectAnimationDuration;
    // Whatever lean the tile had on the board is turned back to upright over the flight.
    tweens.Rotate(go.transform(), 0.0f, d);
    if (flight == Flight::SwervingAndGrowing)
        tweens.Scale(go.transform(), go.transform().localScale() + eng::Vec3(3, 3, 3), d);
    eng::Tween move = swerving ? tweens.PathWorld(go.transform(),
                                                  FlightPath(go.transform().position(), target), d)
                               : tweens.Move(go.transform(), target, d);
    view->SetTween(move);
    GiveBackToPool(go, d + linger);
    return move;
}

std::vector<eng::Vec3> ShapesManager::FlightPath(eng::Vec3 from, eng::Vec3 to) {
    // Two waypoints drawn inside the box between start and target, so the tile swerves on
    // its way. Cosmetic draws, so the rules' stream stays put.
    eng::Random& looks = world().cosmeticRandom();
    auto between = [&looks](float a, float b) {
        return looks.Range(std::min(a, b), std::max(a, b));
    };
    // The path has four points: start, two waypoints, target. From (0, 0) to (4, 6) each waypoint
    // has x between 0 and 4 and y between 0 and 6. They are drawn independently, so the second may
    // lie behind the first and the tile can double back.
    std::vector<eng::Vec3> path{from};
    for (int i = 0; i < 2; ++i) {
        const float x = between(from.x, to.x);
        const float y = between(from.y, to.y);
        path.emplace_back(x, y, 0.0f);
    }
    path.push_back(to);
    return path;
}

// Ends an object's use, now or after a delay. With a delay its tweens are left running, since the
// delay is there to let them play. If the pool is missing or already destroyed, the world destroys
// the object instead.
void ShapesManager::GiveBackToPool(eng::GameObject& go, float seconds) {
    // Going at once, nothing of its last animation may move it while it waits in the pool.
    if (seconds <= 0) eng::Tweens::Of(world()).KillTweensOf(go.ref(), false);
    if (poolingManager && !poolingManager->gameObject().isDestroyed()) {
        if (seconds > 0)
            poolingManager->Destroy(&go, seconds);
        else
            poolingManager->Destroy(&go);
    } else {
        world().Destroy(&go, seconds);
    }
}

// Returns the columns left with gaps but does not refill them, so a caller can gather several
// removals before one refill. CheckIfEnemiesDiedAndRefillSlots does both steps together.
std::vector<int> ShapesManager::CheckIfEnemiesKilledThroughSomeEffect() {
    TurnContext turn = turnContext();
    return turn::RemoveTheDead(turn);
}

void ShapesManager::CheckIfEnemiesDiedAndRefillSlots() {
    FillThoseColumnsWithRandomTiles(CheckIfEnemiesKilledThroughSomeEffect());
}

// --- the chain-of-three guarantee -------------------------------------------------------------

bool ShapesManager::CouldMatchAny3Tiles() const {
    return BoardRules::CouldMatchAny3Tiles(shapes, HasFear(), ChainRules());
}

Shape* ShapesManager::HasMatchingTileAround(int x, int y, const Shape* tile1,
                                            const Shape* tile2) const {
    return BoardRules::HasMatchingTileAround(shapes, x, y, tile1, tile2, ChainRules());
}

// Tiles are replaced only when the board offers no chain of three, so a playable board stays
// untouched.
void ShapesManager::EnsurePossibleCombination() {
    if (!CouldMatchAny3Tiles()) SpawnNewTilesUntilCombinationPossible();
}

void ShapesManager::SpawnNewTilesUntilCombinationPossible() {
    TurnContext turn = turnContext();
    Population::GuaranteeChainOfThree(turn);
}

std::vector<Shape*> ShapesManager::GetSingleShapes() const {
    return BoardRules::GetSingleShapes(shapes, ChainRules());
}

// --- enemies --------------------------------------------------------------------------------

namespace {

// The translation field of the kind's name, for log lines that name the enemy.
std::string EnemyNameField(const Enemy& e) {
    // A translation key of "x" gives "enemy_x_name". A kind that is not configured gives an empty
    // field.
    auto kind = EnemyConfigurations::FindEnemyKind(e.TypeOfEnemy);
    return kind ? "enemy_" + std::string(kind->translationKey) + "_name" : std::string();
}

TextGender GenderOf(const Enemy& e) {
    // An unconfigured kind falls back to neutral, so the log line in SpawnEnemies still finds one
    // of its three wordings.
    auto kind = EnemyConfigurations::FindEnemyKind(e.TypeOfEnemy);
    return kind ? kind->gender : TextGender::NEUTRAL;
}

// Swaps the tile's sprite for that of the enemy's present kind. It has to be called after
// SetTypeTo, because it reads the kind from the enemy. A missing sprite manager, object, renderer
// or sprite leaves the picture as it was.
void ShowKindLook(const ShapesManager& sm, const Enemy& e) {
    eng::GameObject* go = sm.ObjectOf(&e);
    const auto* sprites = sm.world().TryGet<SpriteManager>();
    if (!sprites || !go) return;
    if (auto* r = go->GetComponent<eng::SpriteRenderer>())
        if (auto sprite = sprites->GetEnemySprite(e.TypeOfEnemy)) r->SetSprite(sprite);
}

// The rules' enemy board, with the floating texts this scene draws.
class SceneEnemyBoard final : public ContextEnemyBoard {
  public:
    // The context is asked for through a callback at the time of use, not stored, so it reflects
    // the turn as it then stands. The board holds a plain reference to the manager and must not be
    // used after the manager is gone.
    explicit SceneEnemyBoard(ShapesManager& sm)
        : ContextEnemyBoard([&sm] { return sm.turnContext(); }), sm_(sm) {}

    void Hurt(const Enemy& enemy, int lost, bool killed) override {
        // The rules' own handling comes first and also runs for a killing blow. Only the floating
        // text is left out then, as the removal has its own effects. A loss of 3 is shown as "-3".
        ContextEnemyBoard::Hurt(enemy, lost, killed);
        if (killed) return;
        if (eng::GameObject* go = sm_.ObjectOf(&enemy))
            sm_.ShowBonusText(go->transform().position(), {0, -0.2f, 0}, {0, -1, 0},
                              eng::Color(0.96f, 0.39f, 0.39f, 1), "-" + std::to_string(lost));
    }

    void PoisonCured(const Enemy& enemy) override {
        if (eng::GameObject* go = sm_.ObjectOf(&enemy))
            sm_.ShowBonusText(go->transform().position(), sm_.GetStandardBonusTextVector(1),
                              sm_.palette().PoisonColor,
                              i18n::GetByProperty("floating_poison_cured"));
    }

  private:
    ShapesManager& sm_;
};

}  // namespace

void ShapesManager::UpdateDifficultyMetric(bool addState) {
    TurnContext turn = turnContext();
    grusk::UpdateDifficultyMetric(turn, addState);
}

std::shared_ptr<EnemyBoard> MakeEnemyBoard(ShapesManager& sm) {
    return std::make_shared<SceneEnemyBoard>(sm);
}

bool ShapesManager::CanBeBoss(EnemyType kind) {
    // A kind without a configuration cannot be a boss.
    auto config = EnemyConfigurations::CreateConfigFor(kind);
    return config && config->CanSpawnAsBoss();
}

void ShapesManager::ConfigureEnemy(Enemy& enemy) {
    TurnContext turn = turnContext();
    Population::ConfigureEnemy(turn, enemy);
}

void ShapesManager::TriggerEnemiesStartEffects(Enemy& enemy, bool isNewEnemyEnteringFromAbove) {
    TurnContext turn = turnContext();
    Population::StartEffects(turn, enemy, isNewEnemyEnteringFromAbove);
}

// The enemy comes back without a cell of its own. Summon shows what has to follow: assign it a row
// and column, enter it in the grid, then trigger its start effects.
Enemy* ShapesManager::CreateNewEnemyOfType(EnemyType enemyType) {
    TurnContext turn = turnContext();
    return Population::NewEnemy(turn, enemyType);
}

// Replaces up to the given amount of random ordinary tiles by enemies of one kind. Big tiles,
// enemies, diamonds, chests and tentacles are spared. If fewer tiles qualify than asked for, it
// stops when they run out: with an amount of 5 and 3 candidates, 3 enemies appear.
void ShapesManager::SpawnEnemies(int amount, EnemyType enemy, bool fStrong) {
    std::vector<Shape*> candidates;
    for (int c = 0; c < ShapesArray::Columns; ++c)
        for (int r = 0; r < ShapesArray::Rows; ++r) {
            Shape* s = shapes(r, c);
            if (!s || IsBig(s)) continue;
            TileType t = s->Type;
            if (t == TileType::Enemy || t == TileType::Diamond || t == TileType::Chest ||
                t == TileType::Tentacle)
                continue;
            candidates.push_back(s);
        }
    // Picks and strength come from the rules' random stream, unlike the cosmetic draws used for
    // looks. Adding or leaving out a draw here changes every later result of that stream.
    eng::Random& rng = world().random();
    const bool highRisk = monster && monster->HasStatusEffect(StatusEffectType::HighRisk);
    for (int i = 0; i < amount && !candidates.empty(); ++i) {
        auto pick = candidates.begin() + rng.Range(0, static_cast<int>(candidates.size()));
        Shape* old = *pick;
        // The chosen tile leaves the list at once, so one call cannot pick the same cell twice.
        candidates.erase(pick);
        if (eng::GameObject* go = ObjectOf(old)) PlayVanishEffectAt(go->transform().position());
        AbortSelectionIfTileShuffled(old);
        // The cell is emptied before the enemy is placed in it. The old tile's row and column are
        // still read for that, so its view is detached and pooled only at the end of the pass.
        shapes.Remove(old);
        auto* e = AsEnemy(PlaceNewShape(old->Row, old->Column, TileType::Enemy, 1, 1, false));
        if (e) {
            // The tile was placed with whatever kind the population rules gave it, and this call
            // overrides that kind. The boss flag is passed as false, strength varies by up to a
            // tenth either way, and the difficulty factor is 0 when there is no game manager.
            e->SetTypeTo(enemy, gameManager ? gameManager->GetEnemyDifficultyFactor(fStrong) : 0.0f,
                         rng.Range(0.9f, 1.1f), false, highRisk, fStrong, IncreaseAgeOfNewEnemies,
                         &world().random());
            // Placed as a boss when the boss was due, it is now an enemy of the asked kind.
            if (TileView* v = ViewOf(e)) {
                if (auto* fx = v->bossEffect.get()) world().Destroy(fx);
                v->bossEffect = {};
            }
            ShowKindLook(*this, *e);
            if (combatLog)
                combatLog->AddNamed(CombatLog::TextType::Event,
                                    i18n::GenderSwitch(GenderOf(*e), "combat_log_enemy_spawns_male",
                                                       "combat_log_enemy_spawns_female",
                                                       "combat_log_enemy_spawns_neutral"),
                                    EnemyNameField(*e), CombatLog::Color::Blue);
        }
        if (TileView* v = DetachView(old)) GiveBackToPool(v->gameObject());
    }
}

// Draws a kind for each enemy separately, so one call can bring a mixed group. The candidates are
// gathered anew each time, and enemies placed by earlier passes no longer qualify.
void ShapesManager::SpawnEnemies(int amount, bool fStrong) {
    for (int i = 0; i < amount; ++i)
        SpawnEnemies(1, gameManager ? gameManager->GetSpecialEnemyFromWave() : EnemyType::Peasant,
                     fStrong);
}

// Clears one kind from the board without letting columns fall: each freed cell is filled on the
// spot. The fillers come from GetRandomTileWithoutEnemies, so the scan cannot run into a new enemy
// that this loop itself brought in.
void ShapesManager::RemoveEnemies(EnemyType enemy) {
    for (int c = 0; c < ShapesArray::Columns; ++c)
        for (int r = 0; r < ShapesArray::Rows; ++r) {
            auto* e = AsEnemy(shapes(r, c));
            if (!e || e->TypeOfEnemy != enemy) continue;
            if (eng::GameObject* go = ObjectOf(e)) PlayVanishEffectAt(go->transform().position());
            AbortSelectionIfTileShuffled(e);
            // The enemy's place and size are copied before it leaves the grid and loses its view.
            // Row is its top row and Column its left one: a 2x2 enemy at row 3, column 1 covers
            // rows 2 to 3 and columns 1 to 2, which makes four fillers.
            const int row = e->Row, column = e->Column, w = e->Width, h = e->Height;
            shapes.Remove(e);
            if (TileView* v = DetachView(e)) GiveBackToPool(v->gameObject());
            // Every cell the enemy covered gets a tile of its own.
            for (int rr = row - h + 1; rr <= row; ++rr)
                for (int cc = column; cc < column + w; ++cc)
                    if (ShapesArray::OnBoard(rr, cc) && !shapes(rr, cc))
                        PlaceNewShape(rr, cc, GetRandomTileWithoutEnemies(), 1, 1, false);
        }
}

namespace {

// Shared core of the summoning methods. It collects the tiles in the square around the given cell
// that pass the caller's test, and swaps a random one for a new enemy. A range of 1 looks at up to
// 8 neighbours, as the centre is left out. With no match it returns null before any effect or
// random draw.
Enemy* Summon(ShapesManager& sm, int column, int row, EnemyType kind, int range,
              const std::function<bool(const Shape&)>& candidate) {
    std::vector<Shape*> found;
    for (int dc = -range; dc <= range; ++dc)
        for (int dr = -range; dr <= range; ++dr) {
            if (dc == 0 && dr == 0) continue;
            Shape* s = sm.shapes.At(row + dr, column + dc);
            if (!s || IsBig(s) || !candidate(*s)) continue;
            if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
        }
    if (found.empty()) return nullptr;
    Shape* old =
        found[static_cast<size_t>(sm.world().random().Range(0, static_cast<int>(found.size())))];
    if (eng::GameObject* go = sm.ObjectOf(old)) sm.PlayVanishEffectAt(go->transform().position());
    Enemy* e = sm.CreateNewEnemyOfType(kind);
    if (eng::GameObject* go = sm.ObjectOf(e))
        go->transform().SetPosition(sm.positionOfShape(old->Row, old->Column));
    // The order matters here. The enemy must know its cell before it is entered in the grid, the
    // old tile must have left that cell first, and the start effects run once the enemy stands on
    // the board. The old tile is dropped last, as its row and column are needed until then.
    e->Assign(TileType::Enemy, old->Row, old->Column);
    sm.shapes.Remove(old);
    sm.shapes(e->Row, e->Column) = e;
    sm.TriggerEnemiesStartEffects(*e, false);
    sm.AbortSelectionIfTileShuffled(old);
    sm.RemoveFromScene(old);
    return e;
}

}  // namespace

Enemy* ShapesManager::SummonRandomOfTypeNextTo(int column, int row, EnemyType enemyType,
                                               int range) {
    return Summon(*this, column, row, enemyType, range, [](const Shape& s) {
        // Diamonds may be replaced here, whereas SpawnEnemies spares them. Big tiles are already
        // excluded inside Summon.
        return s.Type != TileType::Enemy && s.Type != TileType::Chest &&
               s.Type != TileType::Tentacle;
    });
}

Enemy* ShapesManager::SummonRandomOfTypeReplacingNextTo(int column, int row, EnemyType enemyType,
                                                        TileType toReplace, int range) {
    return Summon(*this, column, row, enemyType, range,
                  [toReplace](const Shape& s) { return s.Type == toReplace; });
}

Enemy* ShapesManager::SummonRandomElementalNextTo(int column, int row, int range) {
    return SummonRandomOfTypeNextTo(column, row, GetRandomElementalType(), range);
}

EnemyType ShapesManager::GetRandomElementalType() {
    // The upper bound is exclusive, so the draw is 0 or 1 and both elementals are equally likely.
    return world().random().Range(0, 2) == 0 ? EnemyType::FireElemental : EnemyType::EarthElemental;
}

// A routine that clears a rectangle, puts one big enemy there and waits until the refill has
// landed. Row and column name the top left cell, and the body reaches down and to the right.
eng::Routine ShapesManager::SpawnBigEnemyAt(int row, int column, int width, int height) {
    // Testing two opposite corners is enough for a rectangle. A 2x2 enemy at row 3, column 1 tests
    // (3, 1) and (2, 2). If either is off the board, the routine ends without changing anything.
    if (!ShapesArray::OnBoard(row, column) ||
        !ShapesArray::OnBoard(row - height + 1, column + width - 1))
        co_return;
    // The middle of the covered cells, measured from the top left one. For 2x2 that is half a cell
    // to the right and half a cell down.
    eng::Vec3 centre = positionOfShape(row, column) +
                       eng::Vec3(static_cast<float>(width - 1) * 0.5f * ShapeSize.x,
                                 static_cast<float>(height - 1) * -0.5f * ShapeSize.y, 0);
    if (prefabManager)
        if (const Prefab* fx = prefabManager->GetEffect(EffectPrefab::BigEnemyArrival))
            world().Destroy(&fx->Make(world(), centre, nullptr), 1.0f);
    for (int r = row - height + 1; r <= row; ++r)
        for (int c = column; c < column + width; ++c)
            if (Shape* s = shapes(r, c)) {
                // The tiles are removed without a refill, since the columns must not close up
                // before the big enemy occupies the space. A big tile met here leaves all its
                // cells at once, so the following cells read as empty and it is not removed twice.
                shapes.Remove(s);
                RemoveFromScene(s, false);
            }
    auto* e = AsEnemy(PlaceNewShape(row, column, TileType::Enemy, width, height, false));
    if (e) {
        // Set before the columns are refilled below, so that the collapse already sees the enemy
        // as fixed.
        e->Fixed = true;
        if (eng::GameObject* go = ObjectOf(e)) go->transform().SetPosition(centre);
        // The kind is forced, but boss state, high risk and strength are carried over from what
        // the placement decided, unlike in SpawnEnemies, where the caller's values win.
        e->SetTypeTo(EnemyType::BigDemon,
                     gameManager ? gameManager->GetEnemyDifficultyFactor(e->strong) : 0.0f,
                     world().random().Range(0.9f, 1.1f), e->IsBoss(), e->highRisk, e->strong,
                     IncreaseAgeOfNewEnemies, &world().random());
        e->HasBeenAwaken = true;
        ShowKindLook(*this, *e);
    }
    // All six columns are refilled, not just those under the enemy. The wait below uses the same
    // formula as MoveAndAnimateTiles, so the routine ends when the tiles have landed.
    int distance = FillThoseColumnsWithRandomTiles({0, 1, 2, 3, 4, 5});
    co_await eng::WaitSeconds{Constants::MoveAnimationMinDuration * static_cast<float>(distance)};
}

void ShapesManager::SpawnBigEnemyAtRandomPosition(EnemyType) {
    eng::Random& rng = world().random();
    // The upper bounds are exclusive: rows 1 to 5 and columns 0 to 4. A 2x2 body needs one row
    // below and one column to the right, so row 1 reaches down to row 0 and column 4 reaches to
    // column 5.
    int r = rng.Range(1, 6);
    int c = rng.Range(0, 5);
    StartRoutine(SpawnBigEnemyAt(r, c, 2, 2));
}

// --- decorations ----------------------------------------------------------------------------

namespace {

// Makes the effect as a child of the tile, so it moves with it. The prefab's own scale is noted
// before it is set to zero, as it is the size to grow back to. Without a prefab or tile the
// reference stays empty.
eng::ObjectRef GrowEffectOn(ShapesManager& sm, EffectPrefab which, eng::GameObject* tile) {
    const Prefab* p = sm.prefabManager ? sm.prefabManager->GetEffect(which) : nullptr;
    if (!p || !tile) return {};
    auto& fx = p->Make(sm.world(), tile->transform().position(), tile);
    eng::Vec3 full = fx.transform().localScale();
    fx.transform().SetLocalScale({0, 0, 0});
    eng::Tweens::Of(sm.world()).Scale(fx.transform(), full, 0.5f);
    return fx.ref();
}

}  // namespace

void ShapesManager::FreezeTile(Shape& shape) {
    // A second freeze would grow another ice effect and overwrite the reference to the first,
    // which could then no longer be reached through the view.
    if (shape.IsFrozen) return;
    if (TileView* v = ViewOf(&shape))
        v->FrozenEffect = GrowEffectOn(*this, EffectPrefab::Frozen, &v->gameObject());
    // Set whether or not there is a view, so the rules see the tile as frozen even when nothing is
    // drawn.
    shape.IsFrozen = true;
}

void ShapesManager::UnfreezeTile(Shape& shape) {
    TurnContext turn = turnContext();
    TileChanges::Unfreeze(turn, shape);
}

void ShapesManager::RemoveThornsOfTile(Shape& shape) {
    TurnContext turn = turnContext();
    TileChanges::RemoveThorns(turn, shape);
}

namespace {

// Where a tile of an event is drawn: its view, else the cell's centre.
eng::Vec3 DrawnAt(const ShapesManager& sm, const Shape* tile, int row, int column) {
    // A tile in mid-animation is drawn away from its cell, so effects follow the picture where
    // there is one. The cell serves for tiles whose view is already gone.
    if (eng::GameObject* go = sm.ObjectOf(tile)) return go->transform().position();
    return sm.positionOfShape(row, column);
}

}  // namespace

// Handles the events that concern the run and the selection rather than a tile's looks. Each event
// is one alternative of a variant, so at most one branch applies.
void ShapesManager::AnswerRunEvents(const GameEvent& event) {
    if (const auto* strike = std::get_if<ev::StrikeDealt>(&event)) {
        if (onEnemyStrikes) onEnemyStrikes(*strike->enemy, strike->damage);
        return;
    }
    if (const auto* preview = std::get_if<ev::ChainPreviewChanged>(&event)) {
        if (preview->marksOnly)
            UpdateDamageKillsEnemyIndicator();
        else if (!selectedPieces.empty())
            RefreshPreview();
        return;
    }
    if (const auto* marks = std::get_if<ev::KillMarksCleared>(&event)) {
        for (const Shape* s : marks->tiles)
            if (s && s->Type == TileType::Enemy) SetKillIndicatorVisible(s, false);
        return;
    }
    if (std::holds_alternative<ev::TurnStarted>(event)) {
        CheckMusicSwitch();
        return;
    }
    // The branches above need no game manager and work without one. Those below all call it, so
    // the check stands between them.
    if (!gameManager) return;
    if (const auto* advanced = std::get_if<ev::TurnAdvanced>(&event)) {
        gameManager->TurnAdvanced(advanced->turn);
    } else if (const auto* fez = std::get_if<ev::FezEarned>(&event)) {
        gameManager->AddFez(fez->amount);
    } else if (std::holds_alternative<ev::BossDefeated>(event)) {
        // The claim and the wave's end were the rule's: the wave break starts beside
        // whatever killed the boss.
        gameManager->StartRoutine(gameManager->WaveBreak());
    }
}

// Turns each board event into its picture. Some events carry a tile pointer, others only a cell,
// and the latter are resolved against the grid as it is now, so they must be handled before that
// cell gets another tile. Missing views and prefabs leave out the picture.
void ShapesManager::ShowTileLooks(const GameEvent& event) {
    auto effect = [this](EffectPrefab e) {
        return prefabManager ? prefabManager->GetEffect(e) : nullptr;
    };
    if (const auto* made = std::get_if<ev::TileMade>(&event)) {
        ShowNewTile(*made);
        return;
    }
    if (const auto* kind = std::get_if<ev::EnemyKindShown>(&event)) {
        auto* enemy = dynamic_cast<const Enemy*>(kind->tile);
        TileView* view = ViewOf(kind->tile);
        if (kind->boss && view && prefabManager && prefabManager->BossBackgroundPrefab) {
            auto& fx = prefabManager->BossBackgroundPrefab->Make(
                world(), view->transform().position(), &view->gameObject());
            // The background is a child of the tile and its reference is kept on the view, so
            // SpawnEnemies can remove it when the tile turns out not to be a boss after all.
            view->bossEffect = fx.ref();
        }
        if (enemy) ShowKindLook(*this, *enemy);
        return;
    }
    if (const auto* text = std::get_if<ev::TileText>(&event)) {
        // The text's travel varies by up to a tenth so that several at once do not move in step.
        // The draw is cosmetic and leaves the rules' stream alone.
        const float d = world().cosmeticRandom().Range(0.9f, 1.1f);
        const eng::Vec3 rise{0, text->sinking ? -d : d, 0};
        const std::string shown =
            text->plural
                ? i18n::GetPlurals(std::string(text->field)).Get(text->number)
                : i18n::Replace(i18n::GetByProperty(std::string(text->field)), text->number);
        eng::GameObject* tile = ObjectOf(text->tile);
        // A delayed text is given a reference to the tile and not a position, because the tile may
        // move or vanish in the meantime.
        if (text->delay > 0)
            StartRoutine(ShowBonusTextAfterSeconds(text->delay,
                                                   tile ? tile->ref() : eng::ObjectRef{}, {}, rise,
                                                   palette().Of(text->color), shown));
        else
            ShowBonusText(tile ? tile->transform().position() : eng::Vec3{}, rise,
                          palette().Of(text->color), shown);
        return;
    }
    if (const auto* shuffled = std::get_if<ev::TilesShuffled>(&event)) {
        for (const Shape* t : shuffled->tiles) AbortSelectionIfTileShuffled(t);
        return;
    }
    if (const auto* moved = std::get_if<ev::TilesMoved>(&event)) {
        // Each tile is moved on its own with its own number of rows. All of them fall at the same
        // speed, while a single call with one shared distance would make them land together.
        for (const auto& move : moved->moves) MoveAndAnimateTiles({move.tile}, move.rows);
        return;
    }
    if (std::holds_alternative<ev::BoardCleared>(event)) {
        DestroyAllShapes();
        InitializeSpawnPositions();
        return;
    }
    if (const auto* shown = std::get_if<ev::EffectShown>(&event)) {
        if (const Prefab* fx = effect(shown->effect)) {
            // An effect made as a child of the tile travels with it. Otherwise it stays where it
            // was made, even if the tile moves on.
            eng::GameObject* parent = shown->onTile ? ObjectOf(shown->tile) : nullptr;
            world().Destroy(
                &fx->Make(world(), DrawnAt(*this, shown->tile, shown->row, shown->column), parent),
                shown->seconds);
        }
        return;
    }
    if (const auto* puff = std::get_if<ev::VanishShown>(&event)) {
        PlayVanishEffectAt(DrawnAt(*this, puff->tile, puff->row, puff->column), puff->seconds);
        return;
    }
    if (const auto* shaken = std::get_if<ev::TileShaken>(&event)) {
        TileView* view = ViewOf(shaken->tile);
        if (!view) return;
        auto& tweens = eng::Tweens::Of(world());
        eng::Transform& t = view->transform();
        if (shaken->tremble) {
            view->SetTween(tweens.ShakePosition(t, 1.0f, {0.15f, 0.15f, 0.15f}));
        } else {
            // The hit shakes a surviving enemy's tile in scale and in rotation.
            view->SetTween(tweens.ShakeScale(t, 0.5f, {0.8f, 0.8f, 0.8f}));
            tweens.ShakeRotation(t, 0.5f, {10, 5, 30});
        }
        return;
    }
    if (const auto* blood = std::get_if<ev::BloodSplashed>(&event)) {
        if (eng::GameObject* go = ObjectOf(blood->tile))
            BloodBurst(*blood->tile, go->transform().position());
        return;
    }
    if (const auto* swapped = std::get_if<ev::TilesSwapped>(&event)) {
        AbortSelectionIfTileShuffled(swapped->a);
        AbortSelectionIfTileShuffled(swapped->b);
        auto& tweens = eng::Tweens::Of(world());
        // The targets are read from each tile's own row and column, so the event must arrive after
        // the rules have exchanged them.
        for (const Shape* s : {swapped->a, swapped->b})
            if (TileView* v = ViewOf(s))
                v->SetTween(tweens.Move(v->transform(), positionOfShape(s->Row, s->Column), 0.5f)
                                .SetEase(eng::Ease::BounceOut));
        return;
    }
    if (const auto* taken = std::get_if<ev::TileTaken>(&event)) {
        AbortSelectionIfTileShuffled(taken->tile);
        TileView* view = ViewOf(taken->tile);
        if (!view) {
            PlayRemoval(taken->tile, false);
            return;
        }
        // The tile flies into the taker and shrinks away; its view outlives its place on the
        // board only for that flight.
        eng::GameObject& go = view->gameObject();
        // The target is fixed at the start. A taker that moves during the flight is not followed.
        const eng::Vec3 target = DrawnAt(*this, taken->by, taken->by->Row, taken->by->Column);
        DetachView(taken->tile);
        auto& tweens = eng::Tweens::Of(world());
        tweens.KillTweensOf(go.ref(), false);
        view->SetTween(tweens.Move(go.transform(), target, Constants::AnimationDuration));
        tweens.Scale(go.transform(), 0.0f, Constants::AnimationDuration);
        GiveBackToPool(go, Constants::AnimationDuration + 0.1f);
        return;
    }
    if (const auto* eaten = std::get_if<ev::TileEaten>(&event)) {
        AbortSelectionIfTileShuffled(eaten->tile);
        TileView* view = ViewOf(eaten->tile);
        if (!view) {
            PlayRemoval(eaten->tile, true);
            return;
        }
        // It trots into the eater, then goes as a kill goes (without being one). The scene
        // may have gone meanwhile (a reload): then nothing is left to show.
        eng::GameObject& go = view->gameObject();
        const eng::Vec3 target = DrawnAt(*this, eaten->by, eaten->by->Row, eaten->by->Column);
        // The flight outlasts the tile's place on the board, and PlayWayOut reads the tile's kind
        // when the flight ends. This shared pointer, held by the callback, keeps the shape alive
        // until then.
        std::shared_ptr<Shape> keep = board.Share(eaten->tile);
        DetachView(eaten->tile);
        auto& tweens = eng::Tweens::Of(world());
        tweens.KillTweensOf(go.ref(), false);
        view->SetTween(tweens.Move(go.transform(), target, Constants::CollectAnimationDuration)
                           .OnComplete([controller = gameObject().GetRef<ShapesManager>(), keep,
                                        picture = go.GetRef<TileView>()] {
                               ShapesManager* m = controller.get();
                               TileView* v = picture.get();
                               if (m && v)
                                   m->PlayWayOut(*v, keep.get(), true);
                               else if (v)
                                   v->gameObject().world().Destroy(&v->gameObject());
                           }));
        return;
    }
    if (const auto* xp = std::get_if<ev::ExperienceGained>(&event)) {
        ShowGainedXPText(xp->xp, DrawnAt(*this, xp->from, xp->row, xp->column));
        return;
    }
    if (const auto* appeared = std::get_if<ev::TileAppeared>(&event)) {
        const Shape& s = *appeared->tile;
        // The new tile starts where the tile it replaces is drawn, which may be in mid-fall. If
        // that one has no picture, it starts in its own cell.
        if (eng::GameObject* go = ObjectOf(&s))
            go->transform().SetPosition(DrawnAt(*this, appeared->inPlaceOf, s.Row, s.Column));
        return;
    }
    if (const auto* thawed = std::get_if<ev::TileThawed>(&event)) {
        if (TileView* v = ViewOf(shapes.At(thawed->row, thawed->column)))
            v->PlayUnfreeze(effect(EffectPrefab::Thaw));
    } else if (const auto* withered = std::get_if<ev::ThornsWithered>(&event)) {
        if (TileView* v = ViewOf(shapes.At(withered->row, withered->column)))
            v->PlayThornsWither(effect(EffectPrefab::ThornsRemoved));
    } else if (const auto* grew = std::get_if<ev::ThornsGrew>(&event)) {
        if (TileView* v = ViewOf(shapes.At(grew->row, grew->column)))
            v->ThornEffect = GrowEffectOn(*this, EffectPrefab::Thorns, &v->gameObject());
    } else if (const auto* chest = std::get_if<ev::ChestOpened>(&event)) {
        if (eng::GameObject* tile = ObjectOf(shapes.At(chest->row, chest->column)))
            ShowBonusText(tile->transform().position(), GetStandardBonusTextVector(1),
                          palette().GoldBonusColor,
                          i18n::Replace(i18n::GetByProperty("floating_chest_unlock"), chest->name));
    } else if (const auto* removed = std::get_if<ev::TileRemoved>(&event)) {
        PlayRemoval(removed->tile, removed->explosion);
    } else if (const auto* flight = std::get_if<ev::TileFlewOff>(&event)) {
        const Shape& s = *flight->tile;
        // Stays empty when the goal is part of the HUD and no callback can locate it. The tile is
        // then simply removed below instead of flying to a wrong place.
        std::optional<eng::Vec3> target;
        switch (flight->goal) {
            case ev::FlightGoal::BelowTheBoard:
                target = positionOfShape(s.Row, s.Column) - eng::Vec3(0, 9, 0);
                break;
            case ev::FlightGoal::SkillButtons:
                target = CenterOfSkillButtons();
                break;
            case ev::FlightGoal::ScreenCentre:
                target = eng::Vec3(0, 0, 0);
                break;
            case ev::FlightGoal::Icon:
            case ev::FlightGoal::QuestIcon:
                // An icon is looked up first, and the general anchor stands in when the icon has
                // no position. Counters go straight to the anchor.
                if (hudIcon) target = hudIcon(flight->goal, flight->to);
                if (!target && hudAnchor) target = hudAnchor(flight->to);
                break;
            case ev::FlightGoal::Counter:
                if (hudAnchor) target = hudAnchor(flight->to);
                break;
        }
        if (!target || !ViewOf(&s)) {
            PlayRemoval(flight->tile, false);
        } else if (flight->straight) {
            MoveAndDestroyShape(flight->tile, *target);
        } else {
            // With the extra particles on, a tile goes as it arrives, in a burst of sparkles;
            // else it stays a moment.
            if (flight->goal == ev::FlightGoal::ScreenCentre) ShowHiresChest(s);
            eng::Tween move =
                FlyAway(flight->tile, *target,
                        flight->goal == ev::FlightGoal::ScreenCentre ? Flight::SwervingAndGrowing
                                                                     : Flight::Swerving,
                        AdditionalParticles ? 0.0f : 0.2f);
            const Prefab* landing = prefabManager ? prefabManager->CollectedPrefab.get() : nullptr;
            // An inactive tween would not report its end. The callback captures CollectedPrefab
            // itself and copies of the world reference and target, so it needs neither the manager
            // nor the tile once the flight is over.
            if (AdditionalParticles && landing && move.IsActive())
                move.OnComplete([fx = prefabManager->CollectedPrefab, &w = world(), at = *target] {
                    w.Destroy(&fx->Make(w, at, nullptr), 1.5f);
                });
        }
    }
}

// Exchanges the chest's picture for the one hiresChest finds under the same sprite name, and keeps
// the old one if there is none. It must run before FlyAway, which detaches the view this method
// looks up.
void ShapesManager::ShowHiresChest(const Shape& chest) {
    TileView* view = ViewOf(&chest);
    auto* picture = view ? view->gameObject().GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!hiresChest || !picture || !picture->sprite()) return;
    if (auto fine = hiresChest(picture->sprite()->name)) picture->SetSprite(std::move(fine));
}

bool ShapesManager::GrowThornsAtTile(Shape& shape) {
    TurnContext turn = turnContext();
    return TileChanges::GrowThorns(turn, shape);
}

void ShapesManager::PlayVanishEffectAt(eng::Vec3 position, float seconds) {
    if (!prefabManager || !prefabManager->VanishPrefab) return;
    world().Destroy(&prefabManager->VanishPrefab->Make(world(), position, nullptr), seconds);
}

void ShapesManager::RandomlyRotateShape(Shape& shape) {
    // Enemies return before the draw, so they use up no cosmetic number.
    if (shape.Type == TileType::Enemy) return;
    // Drawn even without a view, so the cosmetic stream moves on alike in every case.
    const float angle = world().cosmeticRandom().Range(-10.0f, 10.0f);
    if (eng::GameObject* go = ObjectOf(&shape)) go->transform().SetLocalRotation(angle);
}

eng::Vec3 ShapesManager::CenterOfSkillButtons() const {
    // The place is given in cells relative to cell (0, 0), so it shifts and scales together with
    // the board.
    return positionOfShape(0, 0) + eng::Vec3(BoardEffects::kSkillButtonsColumn * ShapeSize.x,
                                             BoardEffects::kSkillButtonsRow * ShapeSize.y, 0);
}

// --- queries --------------------------------------------------------------------------------

Enemy* ShapesManager::HasBoss() const {
    return BoardRules::HasBoss(shapes);
}

bool ShapesManager::AnyEnemyHasSkill(SpecialEnemySkills skill, bool ignoreImmobile,
                                     bool ignoreSleeping) const {
    return BoardRules::AnyEnemyHasSkill(shapes, skill, ignoreImmobile, ignoreSleeping);
}

bool ShapesManager::HasEnemyWithSkill(SpecialEnemySkills skill, bool onlyWokeEnemies) const {
    return BoardRules::HasEnemyWithSkill(shapes, skill, onlyWokeEnemies);
}

int ShapesManager::GetNumberOfEnemiesWithSkillAdjacentTo(int col, int row,
                                                         SpecialEnemySkills skill) const {
    return BoardRules::GetNumberOfEnemiesWithSkillAdjacentTo(shapes, col, row, skill);
}

std::vector<Shape*> ShapesManager::GetTilesAdjacentToOfType(const Shape& centre,
                                                            TileType tileType) const {
    return BoardRules::GetTilesAdjacentToOfType(shapes, centre, tileType);
}

int ShapesManager::GetNumberOfTilesAdjacentToOfType(int col, int row, TileType tile) const {
    return BoardRules::GetNumberOfTilesAdjacentToOfType(shapes, col, row, tile);
}

int ShapesManager::GetNumberOfTilesAdjacentToOfType(int col, int row, TileType tile,
                                                    const std::vector<Shape*>& list) const {
    return BoardRules::GetNumberOfTilesAdjacentToOfType(col, row, tile, list);
}

std::vector<Enemy*> ShapesManager::GetAllEnemies() const {
    return BoardRules::GetAllEnemies(shapes);
}

Enemy* ShapesManager::GetRandomEnemy() {
    std::vector<Enemy*> all = GetAllEnemies();
    // An empty board returns before the draw. Otherwise one number is taken from the rules'
    // stream, so a call made just for looks would alter later outcomes.
    if (all.empty()) return nullptr;
    return all[static_cast<size_t>(world().random().Range(0, static_cast<int>(all.size())))];
}

std::vector<Enemy*> ShapesManager::GetAllEnemiesWithArmorBelow(int damage) const {
    return BoardRules::GetAllEnemiesWithArmorBelow(shapes, damage);
}

std::vector<Shape*> ShapesManager::GetAllShapesSurrounding(int startX, int startY, int radiusX,
                                                           int radiusY) const {
    return BoardRules::GetAllShapesSurrounding(shapes, startX, startY, radiusX, radiusY);
}

// Finds the tile under a world position by reversing the cell layout: the distance from the origin
// divided by the cell size, rounded to the nearest cell. With cells 1.5 wide, an x of 3.2 from the
// origin gives 2.13 and so column 2.
Shape* ShapesManager::GetShapeAtWorld(eng::Vec3 position) const {
    eng::Vec3 o = transform().position();
    // Halves go to the even neighbour (the default rounding mode).
    float fc = std::nearbyint((position.x - o.x) / ShapeSize.x);
    float fr = std::nearbyint((position.y - o.y) / ShapeSize.y);
    // Guards the conversion to int, which is undefined for values that do not fit. Written as a
    // negated comparison it also turns away NaN, for which every comparison is false.
    if (!(std::fabs(fc) < 64.0f) || !(std::fabs(fr) < 64.0f)) return nullptr;
    return shapes.At(static_cast<int>(fr), static_cast<int>(fc));
}

bool ShapesManager::HasBrokenTiles() const {
    return BoardRules::HasBrokenTiles(shapes);
}

int ShapesManager::GetBombDamageToBoss() const {
    // Ten times the weapon's tile damage: a weapon dealing 7 gives 70. Without a monster there is
    // no weapon to count, so the result is 0.
    return monster ? 10 * monster->GetWeaponTileDamage() : 0;
}

void ShapesManager::AbortSelectionIfTileShuffled(const Shape* shuffledTile) {
    // A chain that does not include the tile goes on undisturbed. Null is accepted, so events
    // without a tile can be passed straight through.
    if (shuffledTile && InChain(shuffledTile)) AbortSelection(true);
}

// --- kills ----------------------------------------------------------------------------------

bool ShapesManager::KilledEnemy(Enemy& enemy, int& xpGain) {
    TurnContext turn = turnContext();
    // The gained experience comes back through xpGain, while the return value is true in every
    // case and says nothing about the outcome.
    turn::KillEnemy(turn, enemy, xpGain);
    return true;
}

bool ShapesManager::KilledSingleEnemy(Enemy& enemy) {
    TurnContext turn = turnContext();
    turn::KillSingleEnemy(turn, enemy);
    return true;
}

void ShapesManager::ShowGainedXPText(int gainedXP, eng::Vec3 position) {
    const std::optional<eng::Vec3> target =
        hudAnchor ? hudAnchor(ev::TextAnchor::XPLabel) : std::nullopt;
    // The text needs the XP label as its destination. Without an anchor callback, or when it finds
    // no label, no text is shown, and the experience itself is not affected by that.
    if (!target) return;
    ShowMergingXPText(*this, gainedXP, position, *target);
}

void ShapesManager::TriggerAdditionalBossDefeatedEffects() {
    TurnContext turn = turnContext();
    turn::StunAfterBossDefeat(turn);
}

// --- the enemy phase ------------------------------------------------------------------------

int ShapesManager::EnemiesDealDamage() {
    TurnContext turn = turnContext();
    return EnemiesStrike(turn);
}

std::vector<int> ShapesManager::HandleEnemiesSpecialSkills(int row, int col, Shape& obj,
                                                           Enemy& enemy, int damageDealt) {
    TurnContext turn = turnContext();
    return EnemySkills::FireSkills(turn, row, col, obj, enemy, damageDealt);
}

// --- the scene's filler ---------------------------------------------------------------------

std::unique_ptr<BoardFiller> MakeBoardFiller(ShapesManager& sm) {
    // The filler fetches a new context through the callback when it needs one. It holds the
    // manager by reference, so the manager has to outlive it.
    return std::make_unique<ModelFiller>([&sm] { return sm.turnContext(); });
}

}  // namespace grusk
