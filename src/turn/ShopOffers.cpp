/*
 * Fills the cards of the shop and of the loot choice and keeps them the same when they are opened
 * again. `OpenShop` and `OpenLoot` draw a set, then either restore the offers kept in the run
 * values or store the new ones there. A stored card is two keys, the item's first look and the
 * bonus identifier, which the restore functions look up again on the Grusk. A card whose item or
 * bonus cannot be found becomes blank, so a card with an item also has its bonus.
 */
#include "turn/ShopOffers.h"

#include <vector>

#include "engine/core/Random.h"
#include "items/Item.h"
#include "items/LootManager.h"
#include "player/Monster.h"

namespace grusk::Offers {

namespace {

// An item without looks gives the empty key, which stands for a blank card in the stored list.
std::string FirstLook(const Item& item) {
    return item.spriteNames.empty() ? std::string() : item.spriteNames.front();
}

// The equipped item whose first look is the stored key, in slot order helmet, armour,
// weapon, off-hand, shoes, ring.
//
// The key is the family's first look, so a main weapon and an off-hand weapon of one family
// share it, and a stored offer for either comes back on the main weapon (the first of the
// two in slot order). The run save's offers hold nothing else that could tell them apart,
// and saves already written rely on that format; both come from one family's pool, so the
// bonus still fits the item it lands on.
Item* EquippedWithFirstLook(const Monster& grusk, const std::string& key) {
    // Without this test, a blank card would match an equipped item that has no looks.
    if (key.empty()) return nullptr;
    for (const auto& item : grusk.items)
        if (item && FirstLook(*item) == key) return item.get();
    return nullptr;
}

// The stored list has one entry per card and leaves blank cards empty, so entry i belongs to card
// i when it is restored.
template <class Offer>
std::vector<OfferedShopItem> StoreCards(const std::array<Offer, kOfferCards>& offers) {
    std::vector<OfferedShopItem> stored(kOfferCards);
    for (size_t i = 0; i < offers.size(); ++i)
        if (const Item* item = offers[i].item)
            stored[i] = OfferedShopItem{FirstLook(*item), offers[i].bonus.GetIdentifier()};
    return stored;
}

// Removes what it takes, so two cards cannot get the same candidate. `from` must not be empty.
// With 6 candidates the index has to be 0 to 5, so `Range` must leave out its upper bound. The
// order of the others is kept.
template <class T>
T TakeAt(std::vector<T>& from, eng::Random& random) {
    const auto i = static_cast<size_t>(random.Range(0, static_cast<int>(from.size())));
    T taken = from[i];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
    return taken;
}

}  // namespace

// One candidate per item type: the held item, to be improved, or a random possible one for an
// empty slot. The cards therefore show different types.
ShopOffers DrawShop(const Monster& grusk, int wave, eng::Random& random) {
    std::vector<Item*> candidates;
    for (ItemType t : {ItemType::Weapon, ItemType::Helmet, ItemType::Armor, ItemType::Shield,
                       ItemType::Shoes, ItemType::Pet}) {
        Item* held = grusk.GetItem(t);
        candidates.push_back(held ? held : grusk.GetRandomItemFromPossibleItemList(t, random));
    }
    ShopOffers offers;
    // `TakeAt` is called without a test for emptiness, so `kOfferCards` must not exceed the six
    // candidates.
    for (ShopOffer& card : offers) card.item = TakeAt(candidates, random);
    const ShopRuleContext rules = grusk.ShopRules(wave);
    for (ShopOffer& card : offers) {
        if (!card.item) continue;
        const ItemBonus* bonus = nullptr;
        // A filled slot put its held item among the candidates, so this test also tells that the
        // card's item is the equipped one.
        card.levelUp = grusk.GetItem(card.item->itemType) != nullptr;
        if (card.levelUp)
            bonus = card.item->GetRandomShopBonus(
                rules, [&grusk](ItemBonusType k) { return grusk.GetItemBonusLevel(k); }, random);
        else
            bonus = card.item->GetStartBonus();
        // An item for which no bonus was found is taken off the card again; the card stays blank
        // and is not drawn anew.
        if (bonus)
            card.bonus = *bonus;
        else
            card = {};
    }
    return offers;
}

// Loot improves held items only, so empty slots give no candidate. With two items held, at most
// two cards are filled and the others stay blank.
LootOffers DrawLoot(const Monster& grusk, const LootManager& loot, int wave, eng::Random& random) {
    std::vector<Item*> candidates;
    for (ItemType t : {ItemType::Helmet, ItemType::Weapon, ItemType::Armor, ItemType::Shoes,
                       ItemType::Shield, ItemType::Pet})
        if (Item* held = grusk.GetItem(t)) candidates.push_back(held);
    LootOffers offers;
    for (LootOffer& card : offers)
        if (!candidates.empty()) card.item = TakeAt(candidates, random);
    const LootRuleContext rules = grusk.LootRules(wave);
    for (LootOffer& card : offers) {
        if (!card.item) continue;
        const LootBonus* bonus =
            loot.GetRandomBonusFor(card.item->category, card.item->subcategory, rules, random);
        if (bonus) {
            card.bonus = *bonus;
            card.category = ItemCategoryToString(card.item->category);
        } else {
            card = {};
        }
    }
    return offers;
}

std::vector<OfferedShopItem> Store(const ShopOffers& offers) {
    return StoreCards(offers);
}
std::vector<OfferedShopItem> Store(const LootOffers& offers) {
    return StoreCards(offers);
}

// One filled card is enough. A list of blank cards counts as nothing stored, so the next opening
// keeps its fresh draw.
bool HasStored(const std::vector<OfferedShopItem>& stored) {
    for (const OfferedShopItem& e : stored)
        if (!e.ItemIdentifier.empty()) return true;
    return false;
}

// Equipped items are searched before possible ones, as an improvement and a new item take their
// bonus from different places. The loop stops at the shorter list, and cards beyond the stored
// entries stay blank.
ShopOffers RestoreShop(const Monster& grusk, const std::vector<OfferedShopItem>& stored) {
    ShopOffers offers;
    for (size_t i = 0; i < offers.size() && i < stored.size(); ++i) {
        ShopOffer& card = offers[i];
        if (Item* held = EquippedWithFirstLook(grusk, stored[i].ItemIdentifier)) {
            card.item = held;
            card.levelUp = true;
            bool found = false;
            for (const ItemBonus& b : held->possibleShopBonus)
                if (b.GetIdentifier() == stored[i].BonusIdentifier) {
                    card.bonus = b;
                    found = true;
                    break;
                }
            // An equipped item without the stored bonus blanks the card; the search does not go on
            // to the possible items.
            if (!found) card = {};
            continue;
        }
        Item* possible = stored[i].ItemIdentifier.empty()
                             ? nullptr
                             : grusk.GetPossibleItem(stored[i].ItemIdentifier);
        // The stored bonus identifier is not compared here, because `DrawShop` gives a new item
        // its start bonus and no other.
        if (possible && possible->GetStartBonus()) {
            card.item = possible;
            card.bonus = *possible->GetStartBonus();
        }
    }
    return offers;
}

LootOffers RestoreLoot(const Monster& grusk, const LootManager& loot,
                       const std::vector<OfferedShopItem>& stored) {
    LootOffers offers;
    for (size_t i = 0; i < offers.size() && i < stored.size(); ++i) {
        Item* held = EquippedWithFirstLook(grusk, stored[i].ItemIdentifier);
        // A null bonus covers both an item no longer equipped and a bonus not found, so the one
        // test below handles both.
        const LootBonus* bonus =
            held ? loot.GetBonusFor(*held, stored[i].BonusIdentifier) : nullptr;
        if (!bonus) continue;
        offers[i].item = held;
        offers[i].bonus = *bonus;
        offers[i].category = ItemCategoryToString(held->category);
    }
    return offers;
}

ShopOffers OpenShop(const Monster& grusk, GameValues& values, eng::Random& random) {
    // Drawn even when stored offers will replace it, so that `random` moves on in both cases.
    // Drawing only when needed would change the numbers that later callers get after a reload.
    ShopOffers drawn = DrawShop(grusk, values.CurrentWave, random);
    if (HasStored(values.offeredShopItems)) return RestoreShop(grusk, values.offeredShopItems);
    // The stored list is not emptied here: while it holds a card, opening again shows the same
    // offers.
    values.offeredShopItems = Store(drawn);
    return drawn;
}

LootOffers OpenLoot(const Monster& grusk, const LootManager& loot, GameValues& values,
                    eng::Random& random) {
    // As in `OpenShop`, the draw comes before the test so that it uses up its random numbers
    // either way.
    LootOffers drawn = DrawLoot(grusk, loot, values.CurrentWave, random);
    if (HasStored(values.offeredPowerUps)) return RestoreLoot(grusk, loot, values.offeredPowerUps);
    values.offeredPowerUps = Store(drawn);
    return drawn;
}

}  // namespace grusk::Offers
