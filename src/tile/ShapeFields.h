// The saved fields of the plain tile record, shared by the tile's writer and reader and by
// the enemy tile, whose record begins with the same keys.
#pragma once

#include <string_view>

#include "core/TileType.h"
#include "engine/core/Json.h"
#include "tile/Shape.h"

namespace grusk::tilefields {

inline bool IsKnownTileType(TileType t) {
    return TileTypeFromInt(static_cast<int>(t)).has_value();
}
inline bool IsBoardSize(int n) {
    return n >= 1 && n <= 6;
}

/// A reference to a scene object, written as an identity that nothing reads back: a
/// run-time identity would mean nothing to a later run. The outline's place holds the
/// tile's board number; a loaded board numbers its tiles afresh.
struct ObjectIdentity {
    bool none = false;
    eng::json::OrderedJson Write(const int& id) const { return {{"instanceID", none ? 0 : id}}; }
    void Read(const eng::json::OrderedJson&, std::string_view, int&) const {}
};

/// The tile as saved; the writer and the reader both walk this list.
inline constexpr auto kShapeFields = [](auto& s, auto&& field) {
    field("Type", s.Type, IsKnownTileType);
    field("Age", s.Age);
    field("Width", s.Width, IsBoardSize);
    field("Height", s.Height, IsBoardSize);
    field("Fixed", s.Fixed);
    field("CanBeMoved", s.CanBeMoved);
    field("MarkedForDeletion", s.MarkedForDeletion);
    field("IsMimic", s.IsMimic);
    field("IsFrozen", s.IsFrozen);
    field("HasThorns", s.HasThorns);
    field("outline", s.id, ObjectIdentity{});
    field("moving", s.moving);
};

}  // namespace grusk::tilefields
