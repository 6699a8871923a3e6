/*
 * Draws the cards of the shop and the loot bag, hands the picked card to the turn controller and
 * sells a fresh draw for Fez. A panel draws into `offers`, writes each card to the offer panel of
 * the same index, then links the buttons for the gamepad. Done reads the pick back out of `offers`
 * by `selectedIndex`, so both must stay untouched from the pick until then. RerollButton takes the
 * price and calls back into its panel through `reroll`; through `shownChanged` the panel relinks
 * when the button comes or goes.
 */
#include "screens/ShopDialogs.h"

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"
#include "items/Item.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "screens/OfferPanel.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

std::shared_ptr<eng::Sprite> Picture(eng::World& world, const std::string& path) {
    return LoadPicture(world, path);
}

}  // namespace

// --- the reroll button ----------------------------------------------------------------------

int RerollButton::FezHeld() const {
    // Counts as zero Fez while the controller or its game manager is not set.
    return shapesManager && shapesManager->gameManager ? shapesManager->gameManager->GetFez() : 0;
}

void RerollButton::UpdateCost() {
    const GameManager* gm = shapesManager ? shapesManager->gameManager : nullptr;
    // Both panels count in the same `rerollsUsed`, so a reroll in one also raises the price in the
    // other. Without a run the price is that of the first reroll.
    cost = Fez::RerollCost(gm ? gm->values.rerollsUsed : 0);
    if (eng::Text* t = CostText.get())
        t->text = i18n::Replace(i18n::GetByProperty("reroll_cost"),
                                i18n::CurrentCulture().Format(static_cast<long long>(cost), "n0"));
}

void RerollButton::Start() {
    lock.timeLeft = 0;
    UpdateCost();
}

void RerollButton::OnEnable() {
    // The other panel may have used a reroll since this one was last shown, so the price is worked
    // out again on each enabling.
    UpdateCost();
}

void RerollButton::Update() {
    const int fez = FezHeld();
    lock.Tick(world().clock().deltaTime());
    if (eng::Button* b = ToHide.get()) {
        const bool shown = Fez::SpendLock::Shown(fez, cost);
        // Acts only on a change; otherwise the links would be rebuilt every frame. The callback
        // comes after SetActive because FixNavigation looks at whether the button is active.
        if (b->gameObject().activeSelf() != shown) {
            b->gameObject().SetActive(shown);
            if (shownChanged) shownChanged();
        }
        // Set every frame, since the lock runs down with time and the Fez held can change without
        // a press.
        b->SetInteractable(lock.Clickable(fez, cost));
    }
}

bool RerollButton::ReduceFezCount() {
    GameManager* gm = shapesManager ? shapesManager->gameManager : nullptr;
    // The press is tested again here, so a call that does not come through the button is held to
    // the same lock and price.
    if (!gm || !lock.Clickable(FezHeld(), cost)) return false;
    lock.Press();
    // The order matters: the old `cost` is charged first, then the counter goes up, and only then
    // is the next price worked out. With the prices 2, 4, 8, the first press takes 2 and leaves 4
    // on the button; pricing earlier would charge the 4 at once.
    gm->AddFez(-cost);
    shapesManager->events.Emit(ev::AchievementEarned{Achievements::ALEA_IACTA_EST});
    gm->values.rerollsUsed += 1;
    UpdateCost();
    if (reroll) reroll();
    return true;
}

// --- the shop -------------------------------------------------------------------------------

void ShopPanel::RandomizeOfferedPowerUps() {
    // Cleared before anything is drawn, so without run values or a Grusk every card below counts
    // as empty, and a `selectedIndex` of -1 makes Done hand nothing over.
    offers = {};
    choiceMade_ = false;
    selectedIndex = -1;
    Monster* m = shapesManager ? shapesManager->monster : nullptr;
    if (GameValues* v = Values(); v && m) offers = Offers::OpenShop(*m, *v, world().random());
    const auto load = [this](const std::string& path) { return Picture(world(), path); };
    for (size_t i = 0; i < items.size(); ++i) {
        OfferPanel* panel = items[i].get();
        if (!panel) continue;
        ShopOffer& card = offers[i];
        if (card.Empty()) {
            // An empty card keeps its place in the row, with nothing on it to take.
            panel->Show(nullptr, {}, {});
            panel->SetActiveHint(false, {});
            if (eng::Button* b = panel->button.get()) b->gameObject().SetActive(false);
            continue;
        }
        // An item already held is shown as it will be after the purchase, with the picture and
        // name of its next level. A new item is shown as it is, with the hint that it is new.
        if (card.levelUp) {
            panel->Show(card.item->GetSpriteOfNextLevel(load), card.item->GetLevelUpName(),
                        card.bonus.GetDescription());
            panel->SetActiveHint(false, {});
        } else {
            panel->Show(card.item->GetSprite(load), card.item->GetCurrentName(),
                        card.bonus.GetDescription());
            panel->SetActiveHint(true, i18n::GetByProperty("shop_new_hint"));
        }
    }
    // Comes after the loop, because the links depend on which card buttons are active by then.
    LayOutOfferCards(items);
    FixNavigation();
}

bool ShopPanel::CardHasOffer(int idx) const {
    // `idx` must be a card index, from 0 up to but not including kOfferCards.
    return !offers[static_cast<size_t>(idx)].Empty();
}

void ShopPanel::RemoveStoredItems() {
    // Drops only the cards kept in the run values. `offers` keeps its own, which is why Done can
    // call this first and still read the pick.
    if (GameValues* v = Values()) v->offeredShopItems.clear();
}

void ShopPanel::Done() {
    RemoveStoredItems();
    gameObject().SetActive(false);
    // When nothing was picked the panel just closes, and the controller gets no call from here.
    if (!shapesManager || selectedIndex < 0 || selectedIndex >= kOfferCards) return;
    // A copy, so the test after ShoppingDone still sees the picked bonus even if `offers` is drawn
    // anew during that call.
    const ShopOffer card = offers[static_cast<size_t>(selectedIndex)];
    shapesManager->ShoppingDone(card.item, card.bonus);
    // The cached skills are refreshed only after the bonus has been handed over, as a refresh
    // before that could not take it in.
    if (card.item && card.bonus.BonusType == ItemBonusType::IncreaseSpellDamage &&
        shapesManager->monster)
        shapesManager->monster->UpdateCachedSkills();
}

// Links the sheet button, the cards and the reroll button into one column. With cards 0 and 1
// active, 2 and 3 empty and the reroll button shown, card 0 leads down to card 1, card 1 down to
// the reroll button, and that one back up to card 1, the `last` active card.
void ShopPanel::FixNavigation() {
    eng::Button* sheet = CharacterSheetButton.get();
    RerollButton* r = rerollButton.get();
    // Stays null while the button is hidden, so no card links to a button that cannot be seen.
    eng::Button* reroll = r && ActiveButton(r->ToHide.get()) ? r->ToHide.get() : nullptr;
    std::array<eng::Button*, kOfferCards> card{};
    eng::Button* last = nullptr;
    for (size_t i = 0; i < card.size(); ++i) {
        card[i] = CardButton(items[i]);
        if (ActiveButton(card[i])) last = card[i];
    }
    Link(sheet, {}, RefOf(card[0]), RefOf(card[0]), RefOf(card[0]));
    for (size_t i = 0; i < card.size(); ++i) {
        if (!ActiveButton(card[i])) continue;
        eng::ObjectRef down;
        if (i + 1 < card.size() && ActiveButton(card[i + 1]))
            down = RefOf(card[i + 1]);
        else if (reroll)
            down = RefOf(reroll);
        Link(card[i], i == 0 ? RefOf(sheet) : RefOf(card[i - 1]), down, RefOf(reroll),
             RefOf(reroll));
    }
    Link(reroll, RefOf(last), {}, {}, {});
}

// --- the loot bag ---------------------------------------------------------------------------

void LootBag::Awake() {
    lootManager.InitLists();
}

void LootBag::RandomizeOfferedPowerUps() {
    offers = {};
    choiceMade_ = false;
    selectedIndex = -1;
    // Called before each draw, while InitLists runs only in Awake, so a language changed in
    // between reaches the cards.
    lootManager.Retranslate();
    Monster* m = shapesManager ? shapesManager->monster : nullptr;
    if (GameValues* v = Values(); v && m)
        offers = Offers::OpenLoot(*m, lootManager, *v, world().random());
    for (size_t i = 0; i < items.size(); ++i) {
        OfferPanel* panel = items[i].get();
        if (!panel) continue;
        const LootOffer& card = offers[i];
        if (card.Empty()) {
            // Unlike the shop, which keeps an empty card's place, the loot bag hides the whole
            // panel.
            panel->Hide();
            continue;
        }
        panel->Show(Picture(world(), LootManager::IconPath(card.bonus.icon)), card.bonus.GetName(),
                    card.bonus.GetDescription());
        panel->SetActiveHint(true, card.category);
    }
    LayOutOfferCards(items);
    FixNavigation();
}

bool LootBag::CardHasOffer(int idx) const {
    return !offers[static_cast<size_t>(idx)].Empty();
}

void LootBag::RemoveStoredItems() {
    // The loot cards have a list of their own in the run values; the shop's stored cards are not
    // touched.
    if (GameValues* v = Values()) v->offeredPowerUps.clear();
}

void LootBag::Done() {
    RemoveStoredItems();
    gameObject().SetActive(false);
    if (!shapesManager || selectedIndex < 0 || selectedIndex >= kOfferCards) return;
    const LootOffer card = offers[static_cast<size_t>(selectedIndex)];
    // A loot bonus goes to an item, so a card without one closes the panel and hands nothing over.
    if (!card.item) return;
    shapesManager->LootingDone(card.item, card.bonus);
    if (card.bonus.type == LootBonusType::IncreaseSpellDamage && shapesManager->monster)
        shapesManager->monster->UpdateCachedSkills();
}

// Collects the buttons that can be taken first and links them in order, so gaps are skipped: with
// cards 0 and 2 takable, 0 leads down to 2 and 2 back up to 0. With no card takable, the sheet
// button and the reroll button link straight to each other.
void LootBag::FixNavigation() {
    eng::Button* sheet = CharacterSheetButton.get();
    RerollButton* r = rerollButton.get();
    eng::Button* reroll = r && ActiveButton(r->ToHide.get()) ? r->ToHide.get() : nullptr;
    std::vector<eng::Button*> taking;
    for (const auto& panel : items)
        if (eng::Button* b = CardButton(panel); ActiveButton(b) && b->IsInteractable())
            taking.push_back(b);
    Link(sheet, {}, taking.empty() ? RefOf(reroll) : RefOf(taking.front()), {}, {});
    for (size_t i = 0; i < taking.size(); ++i) {
        const eng::ObjectRef up = i == 0 ? RefOf(sheet) : RefOf(taking[i - 1]);
        const eng::ObjectRef down = i + 1 < taking.size() ? RefOf(taking[i + 1]) : RefOf(reroll);
        Link(taking[i], up, down, RefOf(sheet), RefOf(reroll));
    }
    const eng::ObjectRef aboveReroll = taking.empty() ? RefOf(sheet) : RefOf(taking.back());
    Link(reroll, aboveReroll, {}, aboveReroll, {});
}

// --- building -------------------------------------------------------------------------------

namespace {

// Builds either panel; only the dialog type, the name and the text keys differ. The callbacks hold
// handles to the dialog and test them on each call, so they do nothing once it is destroyed. `sm`
// is held by reference and must outlive the panel.
template <class Dialog>
Dialog& BuildOfferDialog(eng::GameObject& canvasObject, const eng::UiStyle& style,
                         ShapesManager& sm, const char* name, const char* titleField,
                         const char* takeField) {
    eng::GameObject& root = BuildOfferLayer(canvasObject, style, name);
    auto& dialog = root.AddComponent<Dialog>();
    eng::GameObject& window =
        BuildOfferWindow(dialog, style, sm, titleField, takeField, 320,
                         [ref = root.template GetRef<Dialog>(), &sm](int i) {
                             // The loot bag's cards click as they are taken.
                             if (std::is_same_v<Dialog, LootBag> && sm.playUISound)
                                 sm.playUISound(SoundEffects::UIClick);
                             if (auto* d = ref.get()) d->ButtonPressed(i);
                         });

    eng::Button& reroll = BuildOfferFooterButton(window, style, "Reroll", {}, -22, {1, 0}, 320);
    // Sits on the window and not on the button it hides: on the button's own object its Update
    // would stop with the button, and nothing could show it again.
    auto& price = window.AddComponent<RerollButton>();
    price.shapesManager = &sm;
    price.ToHide = reroll.gameObject().template GetRef<eng::Button>();
    if (auto* label = reroll.gameObject().template GetComponentInChildren<eng::Text>(true))
        price.CostText = label->gameObject().template GetRef<eng::Text>();
    price.reroll = [ref = root.template GetRef<Dialog>()] {
        if (auto* d = ref.get()) d->StartReroll();
    };
    price.shownChanged = [ref = root.template GetRef<Dialog>()] {
        if (auto* d = ref.get()) d->FixNavigation();
    };
    dialog.rerollButton = window.template GetRef<RerollButton>();
    reroll.onClick.AddListener([ref = window.template GetRef<RerollButton>()] {
        if (auto* r = ref.get()) r->ReduceFezCount();
    });
    root.SetActive(false);
    return dialog;
}

}  // namespace

void BuildShopDialogs(eng::GameObject& canvasObject, const eng::UiStyle& style, ShapesManager& sm) {
    eng::World& world = canvasObject.world();
    // The stand-ins made before give their places on the controller to these panels.
    if (eng::GameObject* old = sm.shopPanel.get()) world.Destroy(old);
    if (eng::GameObject* old = sm.lootPanel.get()) world.Destroy(old);
    sm.shopPanel =
        BuildOfferDialog<ShopPanel>(canvasObject, style, sm, "Shop", "shop_title", "shop_take")
            .gameObject()
            .ref();
    sm.lootPanel = BuildOfferDialog<LootBag>(canvasObject, style, sm, "Loot bag", "loot_bag_title",
                                             "loot_bag_take")
                       .gameObject()
                       .ref();
}

}  // namespace grusk
