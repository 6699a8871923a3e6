// Every look an item family can give the Grusk has a row on the doll, so whatever a player
// wears shows on the portrait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/ItemFamilyRows.h"
#include "shell/menus/DollTable.h"

namespace grusk {
namespace {

TEST(DollLooks, EveryItemLookHasARowOnTheDoll) {
    const auto& table = DollItems();
    std::vector<std::string> missing;
    for (const auto& family : ItemManager::FamilyRows()) {
        const DollPosition place = DollPositionFromItemType(static_cast<int>(family.slot));
        for (const auto& look : family.looks) {
            const std::string key = KeyOfLook(look.sprite);
            if (!FindDollItem(table, key, place)) missing.push_back(key);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " looks without a doll row, first "
                                 << (missing.empty() ? "" : missing.front());
}

}  // namespace
}  // namespace grusk
