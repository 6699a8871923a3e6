/*
 * Holds the state changes, chain rule, texts and saving of a single board tile. The chain rule
 * reads the tile's type and the caller's context, while the neighbour test uses only anchor and
 * size, so a caller needing both must ask both. Saving and loading share one field table, and the
 * state comparison builds on the saved text, so a change to that table affects all three.
 */
#include "tile/Shape.h"

#include <algorithm>
#include <stdexcept>

#include "core/SavedFields.h"
#include "engine/core/Json.h"
#include "shell/i18n/i18n.h"
#include "tile/ShapeFields.h"

namespace grusk {

void Shape::Assign(TileType type, int row, int column) {
    Type = type;
    Row = row;
    Column = column;
}

std::vector<int> Shape::GetColumns() const {
    std::vector<int> cols;
    for (int c = Column; c < Column + Width; ++c) cols.push_back(c);
    return cols;
}

eng::Vec2 Shape::GetPositionOffset() const {
    // Rows count upward while a tile extends downward, hence the negative y: a 2x2 tile gives
    // (0.5, -0.5) and a single cell gives (0, 0).
    return {static_cast<float>(Width - 1) * 0.5f, static_cast<float>(Height - 1) * -0.5f};
}

bool Shape::Neighbours(const Shape& b) const {
    // Column spans [Column, Column + Width - 1], row spans [Row - Height + 1, Row]; the tiles
    // neighbour when both spans are at most one apart.
    bool columnsNear = b.Column + b.Width >= Column && b.Column <= Column + Width;
    // With Row 5 and Height 2 the tile covers rows 5 and 4, so a tile whose top is at row 3 still
    // touches and one at row 2 does not.
    bool rowsNear = b.Row >= Row - Height && b.Row - b.Height <= Row;
    return columnsNear && rowsNear;
}

bool Shape::CanBeMatchedWith(const Shape* other, const ChainContext& context) const {
    // The order of these early returns matters: a stone may follow any other kind of tile, but
    // nothing may follow a stone, not even a Chain tile.
    if (Type == TileType::Stone || !other) return false;
    if (other->Type == TileType::Stone || other->Type == TileType::Chain) return true;
    if (Type == TileType::Chain) return true;
    bool attacker = IsSwordFamily(Type) || Type == TileType::Enemy;
    if (attacker && other->IsValuable()) {
        // Without this flag the code falls through to the attacker rule below, which accepts only
        // swords and enemies.
        if (context.valuablesAfterEnemies) {
            int enemies = 0;
            if (context.chain)
                for (const Shape* s : *context.chain)
                    if (s && s->Type == TileType::Enemy) ++enemies;
            // Two enemies in the chain still refuse the valuable and a third allows it. Null
            // entries are not counted, and a missing chain counts as zero enemies.
            return enemies > 2;
        }
    }
    if (IsPotionFamily(Type)) return IsPotionFamily(other->Type);
    if (attacker) return IsSwordFamily(other->Type) || other->Type == TileType::Enemy;
    if (IsShieldFamily(Type)) return IsShieldFamily(other->Type);
    if (IsValuable()) return other->IsValuable();
    return false;
}

bool Shape::IsSameType(const Shape* other) const {
    if (!other) throw std::invalid_argument("otherShape");
    return other->Type == Type;
}

bool Shape::IsSword(bool onlyIntactSwords) const {
    if (Type == TileType::Sword || Type == TileType::SwordMagic) return true;
    return !onlyIntactSwords && Type == TileType::SwordBroken;
}

bool Shape::Unfreeze() {
    if (!IsFrozen) return false;
    IsFrozen = false;
    return true;
}

bool Shape::RemoveThorns() {
    if (!HasThorns) return false;
    HasThorns = false;
    return true;
}

// Leaves id, Type, Row and Column as they were, so a reused tile also needs Assign, which in turn
// does not touch size or decorations.
void Shape::Reset() {
    Fixed = false;
    Age = 0;
    Width = Height = 1;
    CanBeMoved = true;
    MarkedForDeletion = IsMimic = IsChestWithGold = false;
    IsFrozen = false;
    HasThorns = false;
    moving = false;
    disabled_ = outlineShown_ = false;
}

std::string Shape::GetName() const {
    return i18n::GetTileName(Type);
}

std::string Shape::GetDescription(const TileNumbers& grusk) const {
    // The count passed in is already multiplied, so the plural form is chosen for the final
    // number: weapon 3 asks for the form of 15 on a SwordMagic tile.
    auto plural = [](const char* field, int n) { return i18n::GetPlurals(field).Get(n, "G"); };
    auto text = [](const char* field) { return i18n::GetByProperty(field); };
    const int weapon = grusk.weapon, armor = grusk.armor, potion = grusk.potion, gold = grusk.gold;
    switch (Type) {
        case TileType::Sword:
            return plural("tile_description_sword", weapon);
        case TileType::SwordMagic:
            return plural("tile_description_sword_magic", weapon * 5);
        case TileType::SwordBroken:
            return text("tile_description_sword_broken");
        case TileType::Shield:
            return plural("tile_description_shield", armor) + "\n" +
                   plural("tile_description_shield_loot", armor * 10);
        case TileType::ShieldBroken:
            return text("tile_description_shield_broken");
        case TileType::Potion:
            return plural("tile_description_potion", potion);
        case TileType::PotionPoison:
            return plural("tile_description_potion_poison_damage", potion);
        case TileType::PotionEmpty:
            return text("tile_description_potion_empty");
        case TileType::PotionMana:
            return text("tile_description_potion_mana");
        case TileType::Gold:
            return plural("tile_description_gold", gold);
        case TileType::Diamond:
            return plural("tile_description_diamond", gold * 5);
        case TileType::Chest:
            return text("tile_description_chest");
        case TileType::Chain:
            return text("tile_description_chain");
        case TileType::Tentacle:
            return text("tile_description_tentacle");
        case TileType::Stone:
            return text("tile_description_stone");
        default:
            return text("tile_description_unknown");
    }
}

std::string Shape::GetStatusDescription() const {
    std::string out;
    if (IsFrozen) out += "\n" + i18n::GetByProperty("tile_status_frozen");
    if (HasThorns) out += "\n" + i18n::GetByProperty("tile_status_thorns");
    return out;
}

using tilefields::kShapeFields;

std::string Shape::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(*this, kShapeFields));
}

bool Shape::FromSaveString(const std::string& text) {
    auto j = eng::json::Parse<eng::json::OrderedJson>(text);
    // Text that does not parse or is not an object is refused before any field is written, so the
    // tile keeps its state.
    if (!j || !j->is_object()) return false;
    saved::ReadFields(*j, *this, kShapeFields);
    return true;
}

bool Shape::SameState(const Shape& o) const {
    // The cheap comparisons come first and spare building two strings when they differ.
    // ToSaveString is virtual, so whatever a derived tile adds to its saved text is compared too.
    return Row == o.Row && Column == o.Column && IsChestWithGold == o.IsChestWithGold &&
           ToSaveString() == o.ToSaveString();
}

}  // namespace grusk
