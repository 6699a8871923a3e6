// The shop and the loot bag in the game scene: a pick is taken once, half a second later, and
// lands on the Grusk (a new item in its slot, a level, a loot bonus on an equipped item); the
// open offers survive a save and continue; a reroll costs Fez, locks its button and draws anew.
#include <set>

#include "../hud/GameSceneFixture.h"
#include "engine/ui/Button.h"
#include "items/Item.h"
#include "player/Monster.h"
#include "screens/OfferPanel.h"
#include "screens/ShopDialogs.h"

namespace grusk::test {
namespace {

// The finders pass true so that they also return a panel whose object is inactive, as the shop is
// again after a pick.
class ShopWindow : public GameScene {
  protected:
    ShopPanel* Shop() { return world.FindObjectOfType<ShopPanel>(true); }
    LootBag* Bag() { return world.FindObjectOfType<LootBag>(true); }
    // Gives the lowest index that holds an offer, or -1 when there is none; callers must rule out
    // -1 first, because the cast to size_t would turn it into a huge index.
    int FirstOffer(const ShopOffers& offers) {
        for (int i = 0; i < kOfferCards; ++i)
            if (!offers[static_cast<size_t>(i)].Empty()) return i;
        return -1;
    }
};

TEST_F(ShopWindow, APurchaseLandsInItsSlotOnceHalfASecondLater) {
    ASSERT_NE(Shop(), nullptr);
    Monster& grusk = *sm->monster;
    sm->gameManager->AddGold(sm->gameManager->GoldRequiredForUpdate());
    sm->ShowShopping();
    Frames(2);
    ASSERT_TRUE(Shop()->gameObject().activeSelf());
    EXPECT_EQ(sm->gameManager->values.offeredShopItems.size(), 4u);
    const ShopOffers offers = Shop()->offers;
    const int pick = FirstOffer(offers);
    ASSERT_GE(pick, 0);
    const ShopOffer card = offers[static_cast<size_t>(pick)];
    // The copied card holds a pointer to the item, not the item itself, so the level has to be
    // read into a number before the purchase can raise it.
    const int levelBefore = card.levelUp ? card.item->level : 0;
    const int gold = sm->monster->GetGold();

    Shop()->ButtonPressed(pick);
    Shop()->ButtonPressed(pick);  // a second click is not a second purchase
    for (const auto& panel : Shop()->items)
        EXPECT_FALSE(panel.get()->button.get()->IsInteractable());
    // The delay ends between these two waits: the shop is still open after 20 frames and closed
    // after 40.
    Frames(20);
    EXPECT_TRUE(Shop()->gameObject().activeSelf()) << "taken half a second after the click";
    Frames(20);
    EXPECT_FALSE(Shop()->gameObject().activeSelf());
    EXPECT_TRUE(sm->gameManager->values.offeredShopItems.empty());
    Item* held = grusk.GetItem(card.item->itemType);
    ASSERT_NE(held, nullptr);
    // A level-up raises the item in the slot by exactly one, so a second purchase from the second
    // click would fail here. A new item is recognised by its first sprite name, not by its
    // address.
    if (card.levelUp)
        EXPECT_EQ(held->level, levelBefore + 1);
    else
        EXPECT_EQ(held->spriteNames.front(), card.item->spriteNames.front());
    EXPECT_LT(sm->monster->GetGold(), gold);
}

TEST_F(ShopWindow, TheOpenOffersComeBackAfterAContinue) {
    sm->ShowLooting();
    Frames(2);
    const std::string saved = sm->gameManager->values.ToSaveString();
    const LootOffers bag = Bag()->offers;
    sm->gameManager->values = GameValues{};
    ASSERT_TRUE(sm->gameManager->values.FromSaveString(saved));
    // With the stored offers loaded back, this must show them again and not draw new ones. The
    // items can be compared by address because only the run's values were replaced, not the
    // Grusk's items.
    Bag()->RandomizeOfferedPowerUps();
    for (size_t i = 0; i < bag.size(); ++i) {
        EXPECT_EQ(Bag()->offers[i].item, bag[i].item) << i;
        EXPECT_EQ(Bag()->offers[i].bonus.GetIdentifier(), bag[i].bonus.GetIdentifier()) << i;
        // A card without an offer is hidden as a whole.
        EXPECT_EQ(Bag()->items[i].get()->gameObject().activeSelf(), !bag[i].Empty()) << i;
    }
    // The pick: the loot bonus goes onto the equipped item.
    int pick = -1;
    for (int i = 0; i < kOfferCards && pick < 0; ++i)
        if (!bag[static_cast<size_t>(i)].Empty()) pick = i;
    ASSERT_GE(pick, 0);
    Item* item = bag[static_cast<size_t>(pick)].item;
    const size_t lootBefore = item->lootBonus.size();
    const int valueBefore = item->lootBonus.empty() ? 0 : item->lootBonus.front().value;
    Bag()->ButtonPressed(pick);
    Frames(40);
    EXPECT_FALSE(Bag()->gameObject().activeSelf());
    // The bonus may arrive as a new entry, which makes the list longer, or raise the first entry's
    // value while the length stays the same; either counts as landed.
    EXPECT_TRUE(item->lootBonus.size() > lootBefore ||
                (!item->lootBonus.empty() && item->lootBonus.front().value > valueBefore));
}

TEST_F(ShopWindow, ARerollCostsFezLocksItsButtonAndDrawsAnew) {
    GameManager& gm = *sm->gameManager;
    // Seven Fez pay for two rerolls and no more as the price goes 2, 4, 8: 7 - 2 = 5, 5 - 4 = 1,
    // and 1 does not pay 8.
    gm.AddFez(7 - gm.GetFez());
    sm->ShowShopping();
    Frames(2);
    auto* reroll = Shop()->rerollButton.get();
    ASSERT_NE(reroll, nullptr);
    eng::Button* button = reroll->ToHide.get();
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(reroll->cost, 2);

    ASSERT_TRUE(reroll->ReduceFezCount());
    EXPECT_EQ(gm.GetFez(), 5);
    EXPECT_EQ(gm.values.rerollsUsed, 1);
    EXPECT_EQ(reroll->cost, 4);
    EXPECT_TRUE(gm.values.offeredShopItems.empty()) << "the stored offers go at once";
    Frames(2);
    EXPECT_FALSE(button->IsInteractable()) << "locked after the press";
    // The 5 Fez left would pay the price of 4, so this refusal comes from the lock.
    EXPECT_FALSE(reroll->ReduceFezCount());
    Frames(70);
    EXPECT_EQ(gm.values.offeredShopItems.size(), 4u) << "the new draw is stored";
    Frames(60);
    EXPECT_TRUE(button->IsInteractable());
    ASSERT_TRUE(reroll->ReduceFezCount());
    EXPECT_EQ(gm.GetFez(), 1);
    Frames(2);
    EXPECT_FALSE(button->gameObject().activeSelf()) << "hidden while the Fez do not pay 8";
}

TEST_F(ShopWindow, TheGamepadWalksTheCardsTheSheetAndTheReroll) {
    GameManager& gm = *sm->gameManager;
    gm.AddFez(10 - gm.GetFez());
    for (PricedOfferDialog* dialog :
         {static_cast<PricedOfferDialog*>(Shop()), static_cast<PricedOfferDialog*>(Bag())}) {
        if (dialog == Shop())
            sm->ShowShopping();
        else
            sm->ShowLooting();
        Frames(2);
        eng::Button* sheet = dialog->CharacterSheetButton.get();
        eng::Button* reroll = dialog->rerollButton.get()->ToHide.get();
        ASSERT_TRUE(reroll->gameObject().activeSelf());
        std::vector<eng::Button*> cards;
        // Cards without an offer are hidden, so just the visible ones are gathered; the links must
        // join the first and last of these, whichever places they have in the row.
        for (const auto& panel : dialog->items)
            if (eng::Button* b = panel.get()->button.get(); b->gameObject().activeInHierarchy())
                cards.push_back(b);
        ASSERT_FALSE(cards.empty());
        const bool shop = dialog == Shop();
        EXPECT_EQ(sheet->navigation.selectOnDown, cards.front()->gameObject().ref());
        EXPECT_EQ(cards.front()->navigation.selectOnUp, sheet->gameObject().ref());
        EXPECT_EQ(cards.back()->navigation.selectOnDown, reroll->gameObject().ref());
        EXPECT_EQ(cards.front()->navigation.selectOnRight, reroll->gameObject().ref());
        // The two dialogs differ here: left of the first card is the reroll in the shop, but the
        // character sheet in the loot bag.
        EXPECT_EQ(cards.front()->navigation.selectOnLeft,
                  (shop ? reroll : sheet)->gameObject().ref());
        EXPECT_EQ(reroll->navigation.selectOnUp, cards.back()->gameObject().ref());
        // Without the Fez for it the reroll goes, and so do the links to it.
        gm.AddFez(-gm.GetFez());
        Frames(2);
        EXPECT_FALSE(reroll->gameObject().activeSelf());
        EXPECT_FALSE(cards.back()->navigation.selectOnDown.get());
        // Closes the dialog and brings the Fez from 0 back to 10, so the loot bag starts with the
        // same total as the shop did.
        dialog->gameObject().SetActive(false);
        gm.AddFez(10);
    }
}

}  // namespace
}  // namespace grusk::test
