// The families' data: slot kind, category, translation lists, the looks in level order
// (text index, sprite, the unlock a look waits for) and the shop pool of each family, in
// identifier order. Kept apart from the creators, which turn a row into an item.
#pragma once

#include <span>

#include "core/ItemEnums.h"
#include "items/ItemBonus.h"

namespace grusk::ItemManager {

enum class Gate { None, Rat, Witch };

struct LookRow {
    int text;
    const char* sprite;
    Gate gate = Gate::None;
};

struct PoolRow {
    ItemBonusType kind;
    int value;
    int cap = -1;
    /// The entry is in the pool only for a class that takes this kind (-1: for every class).
    int onlyForClassTaking = -1;
};

struct FamilyRow {
    ItemIdentifier id;
    ItemType slot;  // the weapons are made in the slot kind they are given
    ItemCategory category;
    ItemSubCategory sub;
    const char* names;
    const char* descriptions;
    const char* folder;
    std::span<const LookRow> looks;
    std::span<const PoolRow> pool;
};

/// The thirteen rows; the row of an identifier is at its index.
std::span<const FamilyRow> FamilyRows();

}  // namespace grusk::ItemManager
