// The scene object of one tile: it draws the model tile it shares (`shape`), runs the one
// animation a tile has at a time, holds the decorations (ice, thorns, the boss background)
// and an enemy's number labels, and tells the model when its picture moves. Rules never
// reach it; the board controller makes, moves and gives back views.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace grusk {

class Shape;
class ShapesManager;
struct Prefab;

class TileView final : public eng::Component {
  public:
    /// The model tile drawn here; shared, so a tile flying off the board is still drawn.
    std::shared_ptr<Shape> shape;
    /// The controller whose chain lifts the tile; may be empty in a test.
    eng::Ref<ShapesManager> controller;

    /// The one animation running on the tile.
    eng::Tween Tween;
    eng::ObjectRef FrozenEffect;
    eng::ObjectRef ThornEffect;
    /// The background object that marks a boss (a child of the tile), if any.
    eng::ObjectRef bossEffect;
    /// The kind's extra look (the gnome's burning fuse), a child of the tile, if any.
    eng::ObjectRef ExtraEffect;
    /// An enemy's health, armour and damage numbers (children of the tile); empty until the
    /// enemy display shows them.
    eng::ObjectRef healthText;
    eng::ObjectRef armorText;
    eng::ObjectRef damageText;

    /// Completes the running animation, then keeps `tw` as the running one.
    void SetTween(eng::Tween tw);
    /// Off while the tile grows in: the pointer passes through it, so a chain cannot start
    /// on a tile that is not yet there. Read from the grow-in itself, so a grow-in that is
    /// completed, killed or dies with the tile can never leave it untouchable.
    bool collidersEnabled() const { return !growIn_.IsActive(); }
    void SetGrowIn(eng::Tween growIn) { growIn_ = std::move(growIn); }
    /// The tile is part of the controller's chain.
    bool InChain() const;

    /// Back to a fresh tile's looks: no decorations, no animation, nothing hung on it since
    /// it was made.
    void ResetLooks();
    /// Takes the children the new tile has now (its look) as its own parts; whatever is hung
    /// on it later (an effect played on the tile) is cleared with its decorations.
    void KeepPartsAsMade();
    /// The ice shakes off and breaks (`thaw`, may be null), with its sound a second later.
    void PlayUnfreeze(const Prefab* thaw);
    /// The thorns wither away (`gone`, may be null).
    void PlayThornsWither(const Prefab* gone);
    /// An enemy's display, once a frame: makes its three numbers when it has none, writes
    /// health, armour and effective damage when they changed (the damage red for an enemy
    /// that ignores armour), and keeps one visual per status effect, showing the end visual
    /// of each that ended. A tile that is no enemy drops the numbers and visuals.
    void UpdateEnemyDisplay();
    /// Gives the enemy numbers that carry a font selector the look of the big-numbers
    /// setting: decorated with a thin outline when it is on, else the plain enemy-number look.
    void SetUsedFont();

    void Start() override;
    /// Tells the model whether the picture moved since the previous frame.
    void Update() override;
    void OnDestroy() override;

  private:
    eng::Routine PlayIceBreakingSound();
    void MakeEnemyNumbers();
    void DropEnemyDisplay();
    int oldHealth_ = -1, oldArmor_ = -1, oldDamage_ = -1;
    bool madeNumbers_ = false;
    /// The visual of each status effect, by the effect's serial.
    std::vector<std::pair<int, eng::ObjectRef>> effectVisuals_;
    eng::Vec3 oldPosition_{};
    eng::Tween growIn_;
    /// The children the tile was made with; unknown until `KeepPartsAsMade`.
    std::optional<std::vector<eng::ObjectRef>> parts_;
};

}  // namespace grusk
