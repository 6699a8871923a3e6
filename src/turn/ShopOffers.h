// The four offers of the shop and of the loot bag between turns: how they are drawn, how
// they are kept in the run values while their panel is open (so a continued Vigrun shows the
// same cards, empty ones included) and restored. The panels show
// the cards; these rules decide what is on them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "items/ItemBonus.h"
#include "items/LootBonus.h"
#include "turn/GameValues.h"

namespace eng {
class Random;
}

namespace grusk {

class Item;
class LootManager;
class Monster;

inline constexpr int kOfferCards = 4;

/// A shop card: the next level of an equipped item with a bonus from its pool, or a new
/// item with its start bonus; empty without an item.
struct ShopOffer {
    Item* item = nullptr;
    ItemBonus bonus;
    /// The card offers the next level of the item in that slot (else a new item).
    bool levelUp = false;
    bool Empty() const { return item == nullptr; }
};
using ShopOffers = std::array<ShopOffer, kOfferCards>;

/// A loot card: a loot bonus for one equipped item, with the item's category label.
struct LootOffer {
    Item* item = nullptr;
    LootBonus bonus;
    std::string category;
    bool Empty() const { return item == nullptr; }
};
using LootOffers = std::array<LootOffer, kOfferCards>;

namespace Offers {

/// Six candidates, one per slot kind in enum order (the equipped item, else a random possible
/// one, else none); four drawn without replacement; a level-up card gets a random shop bonus,
/// a new item its start bonus; a card without a bonus is empty.
ShopOffers DrawShop(const Monster& grusk, int wave, eng::Random& random);
/// The equipped items (slots helmet, weapon, armour, shoes, off-hand, ring), up to four
/// drawn without replacement, each with a random eligible loot row.
LootOffers DrawLoot(const Monster& grusk, const LootManager& loot, int wave, eng::Random& random);

/// Four entries in card order: the item's first look and the bonus's identifier; an empty
/// card has an empty entry.
std::vector<OfferedShopItem> Store(const ShopOffers& offers);
std::vector<OfferedShopItem> Store(const LootOffers& offers);
/// True when at least one stored entry names an item.
bool HasStored(const std::vector<OfferedShopItem>& stored);
ShopOffers RestoreShop(const Monster& grusk, const std::vector<OfferedShopItem>& stored);
LootOffers RestoreLoot(const Monster& grusk, const LootManager& loot,
                       const std::vector<OfferedShopItem>& stored);

/// What a panel shows when it opens: the stored offers while there are any, else a new
/// draw, which is stored at once.
ShopOffers OpenShop(const Monster& grusk, GameValues& values, eng::Random& random);
LootOffers OpenLoot(const Monster& grusk, const LootManager& loot, GameValues& values,
                    eng::Random& random);

}  // namespace Offers

}  // namespace grusk
