// One tile on the board: its kind, anchor cell, size, age and decorations (frozen, thorns),
// and the rule of which tile may follow which in a chain. A tile larger than one cell is
// anchored at its top-left cell and covers `Width` columns to the right and `Height` rows
// downward. A tile is plain data of the board model: the scene draws it through a
// `TileView`, so the board and its rules run without a world or a window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/TileType.h"
#include "engine/core/Math.h"

namespace grusk {

class Shape;

/// The Grusk's numbers that a tile's description shows.
struct TileNumbers final {
    int weapon = 0, armor = 0, potion = 0, gold = 0;
};

/// What the chain rule reads besides the two tiles: the chain drawn so far and whether a
/// gold-collection quest lets attackers go on to valuables after enough enemies.
struct ChainContext final {
    const std::vector<Shape*>* chain = nullptr;
    /// True when valuables may follow an attacker once the chain holds more than two enemies.
    bool valuablesAfterEnemies = false;
};

class Shape {
  public:
    Shape() = default;
    virtual ~Shape() = default;
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;

    /// A copy of the tile with everything it holds (an enemy copies as an enemy).
    virtual std::unique_ptr<Shape> Clone() const { return std::make_unique<Shape>(*this); }

    /// A number that tells the tiles of one board apart; given by the board model, kept by
    /// copies and the run save, never a pointer or an engine identity.
    int id = 0;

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
    /// The tile's picture moved since the previous frame (its view says so); a chain
    /// holding a moving tile is dropped.
    bool moving = false;

    /// Sets the anchor cell and the type.
    void Assign(TileType type, int row, int column);
    /// The columns the tile covers, left to right.
    std::vector<int> GetColumns() const;
    /// The shift of a big tile's centre from its anchor cell's centre, in cells.
    eng::Vec2 GetPositionOffset() const;
    /// The two tiles' cells touch or overlap (diagonals count; a tile neighbours itself).
    bool Neighbours(const Shape& other) const;
    /// Whether `otherShape` may follow this tile in a chain (the rule is not symmetric).
    bool CanBeMatchedWith(const Shape* otherShape, const ChainContext& context = {}) const;
    /// Same `Type`; a missing tile throws std::invalid_argument naming "otherShape".
    bool IsSameType(const Shape* otherShape) const;
    bool IsValuable() const { return grusk::IsValuable(Type); }
    /// Sword or SwordMagic, and SwordBroken unless only intact swords count.
    bool IsSword(bool onlyIntactSwords) const;
    bool IsShield() const { return IsShieldFamily(Type); }
    bool IsPotion() const { return IsPotionFamily(Type); }
    /// Only when frozen: the ice goes (the view shakes it off). True when it was frozen.
    bool Unfreeze();
    /// Only with thorns: they go (the view lets them wither). True when it had thorns.
    bool RemoveThorns();

    // Operations an enemy tile overrides.
    /// Back to a fresh tile of the pool: size 1, age 0, no decorations.
    virtual void Reset();
    /// One more turn on the board.
    virtual void IncreaseAge() { ++Age; }
    /// The translated name of the tile's type.
    virtual std::string GetName() const;
    /// The translated description by type, with the Grusk's numbers filled in.
    virtual std::string GetDescription(const TileNumbers& grusk) const;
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

    /// Same kind, cell, size, age, decorations and saved fields.
    bool SameState(const Shape& other) const;

  private:
    bool disabled_ = false;
    bool outlineShown_ = false;
};

}  // namespace grusk
