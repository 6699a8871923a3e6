// One tile on the board: its kind, anchor cell, size, age and decorations (frozen, thorns),
// and the rule of which tile may follow which in a chain. A tile larger than one cell is
// anchored at its top-left cell and covers `Width` columns to the right and `Height` rows
// downward. The tile is a component of its scene object; what is drawn (tint, outline)
// follows the flags here, so the board can be tested without a window.
#pragma once

#include <string>
#include <vector>

#include "core/TileType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace grusk {

class PrefabManager;

class Shape : public eng::Component {
  public:
    Shape() = default;
    ~Shape() override = default;

    int Column = 0;
    /// Row of the anchor cell (the tile's top row); row 0 is the bottom of the board.
    int Row = 0;
    TileType Type = TileType::Sword;
    int Age = 0;
    int Width = 1;
    int Height = 1;
    /// Does not fall when the board collapses (big enemies).
    bool Fixed = false;
    bool CanBeMoved = true;
    bool MarkedForDeletion = false;
    bool IsMimic = false;
    bool IsChestWithGold = false;
    bool IsFrozen = false;
    bool HasThorns = false;
    /// The tile's position changed since the previous frame; a chain holding a moving tile
    /// is dropped.
    bool moving = false;
    eng::ObjectRef FrozenEffect;
    eng::ObjectRef ThornEffect;
    /// The one animation running on the tile.
    eng::Tween Tween;

    /// Sets the anchor cell and the type.
    void Assign(TileType type, int row, int column);
    /// The columns the tile covers, left to right.
    std::vector<int> GetColumns() const;
    /// The shift of a big tile's centre from its anchor cell's centre, in cells.
    eng::Vec2 GetPositionOffset() const;
    /// The two tiles' cells touch or overlap (diagonals count; a tile neighbours itself).
    bool Neighbours(const Shape& other) const;
    /// Whether `otherShape` may follow this tile in a chain (the rule is not symmetric).
    bool CanBeMatchedWith(const Shape* otherShape) const;
    /// Same `Type`; a missing tile throws std::invalid_argument naming "otherShape".
    bool IsSameType(const Shape* otherShape) const;
    bool IsValuable() const { return grusk::IsValuable(Type); }
    /// Sword or SwordMagic, and SwordBroken unless only intact swords count.
    bool IsSword(bool onlyIntactSwords) const;
    bool IsShield() const { return IsShieldFamily(Type); }
    bool IsPotion() const { return IsPotionFamily(Type); }
    /// Completes the running animation, then keeps `tw` as the running one.
    void SetTween(eng::Tween tw);
    /// Only when frozen: the ice shakes off and breaks, with its sound a second later.
    void Unfreeze();
    /// Only with thorns: they wither away.
    void RemoveThorns();
    /// Re-applies the chosen tileset's look (tiles of the tileset only).
    void ReloadSprite(const PrefabManager* prefabManager);

    // Operations an enemy tile overrides.
    /// Back to a fresh tile of the pool: size 1, age 0, no decorations.
    virtual void Reset();
    /// One more turn on the board.
    virtual void IncreaseAge() { ++Age; }
    /// The translated name of the tile's type.
    virtual std::string GetName() const;
    /// The translated description by type, with the Grusk's numbers filled in.
    virtual std::string GetDescription() const;
    /// Lines for frozen and thorns, each after a line break; empty otherwise.
    std::string GetStatusDescription() const;
    /// The quote line of the tile details (only enemies have one).
    virtual std::string GetQuote() const { return {}; }
    /// Greys the tile (it cannot join the chain) or lights it again.
    virtual void setDisabledState(bool disabled) { disabled_ = disabled; }
    /// Shows or hides the outline drawn around a highlighted tile.
    void SetOutlineState(bool state) { outlineShown_ = state; }
    /// The saved fields as one JSON object without spaces (the third part of a cell line).
    virtual std::string ToSaveString() const;
    /// Overwrites the saved fields present in the JSON text; false when it is no object.
    virtual bool FromSaveString(const std::string& text);

    bool isDisabled() const { return disabled_; }
    bool isOutlineShown() const { return outlineShown_; }
    /// Off while the tile grows in: the pointer passes through it, so a chain cannot start
    /// on a tile that is not yet there. Read from the grow-in itself, so a grow-in that is
    /// completed, killed or dies with the tile can never leave it untouchable.
    bool collidersEnabled() const { return !growIn_.IsActive(); }
    void SetGrowIn(eng::Tween growIn) { growIn_ = std::move(growIn); }

    void Start() override;
    /// Sets `moving` from the change of position since the previous frame.
    void Update() override;
    /// A tile that leaves the scene leaves the board and the chain too, so neither holds a
    /// reference to a destroyed tile.
    void OnDestroy() override;

  private:
    eng::Routine PlayIceBreakingSound();
    eng::Vec3 oldPosition_{};
    bool disabled_ = false;
    bool outlineShown_ = false;
    eng::Tween growIn_;
};

}  // namespace grusk
