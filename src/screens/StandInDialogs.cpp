/*
 * Puts one plain modal window with a text and a single button in the place of each of six dialogs.
 * Three of them also carry a StandInPowerUpDialog, whose RandomizeOfferedPowerUps settles on a
 * default choice, keeps it in private fields and writes it to the pop-up. A press closes the
 * pop-up and then passes those fields to the done handler of that kind. The draw therefore has to
 * run before Choose on each opening, or an empty or earlier choice is handed over.
 */
#include "screens/StandInDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "items/Item.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {

void SetText(const eng::Ref<eng::Text>& ref, const std::string& value) {
    if (eng::Text* t = ref.get()) t->text = value;
}

// The first equipped item, the weapon first.
Item* FirstItem(const Monster& m) {
    for (ItemType t : {ItemType::Weapon, ItemType::Armor, ItemType::Shield, ItemType::Helmet,
                       ItemType::Shoes, ItemType::Pet})
        if (Item* item = m.GetItem(t)) return item;
    return nullptr;
}

}  // namespace

void StandInPopUp::Fill(const std::string& h, const std::string& t, const std::string& body,
                        const std::string& b) {
    SetText(heading, h);
    SetText(title, t);
    SetText(text, body);
    SetText(button, b);
}

void StandInPopUp::Close() {
    gameObject().SetActive(false);
}

void StandInPowerUpDialog::RandomizeOfferedPowerUps() {
    // Forgets the previous draw, so a choice that finds nothing this time is handed over as
    // nothing and not as the old skill or item.
    skill_ = nullptr;
    item_ = nullptr;
    itemBonus_ = {};
    lootBonus_ = {};
    // A Grusk found here also means `board` is set; the calls to board->world() below rely on
    // that, as they are reached only with `m` not null.
    Monster* m = board ? board->monster : nullptr;
    std::string heading, body;
    const std::string nothing = i18n::GetByProperty("pending_dialog_nothing");
    switch (kind) {
        case Kind::LevelUp: {
            if (m) {
                auto ready = m->GetSkillsReadyForLevelup(m->MakeSkillContext());
                // Takes the first skill in the order given. With none ready `skill_` stays null,
                // the text says so, and Choose passes the null on.
                if (!ready.empty()) skill_ = ready.front();
            }
            heading = i18n::GetByProperty("pending_dialog_levelup_title");
            body = i18n::Replace(i18n::GetByProperty("pending_dialog_levelup_text"),
                                 skill_ ? std::string(skill_->ClassName()) : nothing);
            break;
        }
        case Kind::Shop: {
            const int wave =
                board && board->gameManager ? board->gameManager->values.CurrentWave : 0;
            // The list order is the priority. If the weapon has no bonus to offer but the armour
            // has, the armour is chosen and the later slots are not asked.
            for (ItemType t : {ItemType::Weapon, ItemType::Armor, ItemType::Shield,
                               ItemType::Helmet, ItemType::Shoes, ItemType::Pet}) {
                Item* item = m ? m->GetItem(t) : nullptr;
                if (!item) continue;
                const ItemBonus* bonus = item->GetRandomShopBonus(
                    m->ShopRules(wave), [m](ItemBonusType k) { return m->GetItemBonusLevel(k); },
                    board->world().random());
                if (!bonus) continue;
                item_ = item;
                // The bonus is copied into the dialog, so the choice does not depend on the
                // pointer by the time the button is pressed.
                itemBonus_ = *bonus;
                // Leaves the loop over the slots, not the switch: the search for a new item and
                // the texts still follow.
                break;
            }
            // Nothing held can be improved: an item for an empty slot, when one is possible.
            for (ItemType t : {ItemType::Weapon, ItemType::Armor, ItemType::Shield,
                               ItemType::Helmet, ItemType::Shoes, ItemType::Pet}) {
                // Passes over everything once an item is chosen, and otherwise over filled slots.
                // A slot that yields no item leaves `item_` null, so the next empty slot is tried.
                // A new item goes out with the default `itemBonus_`.
                if (item_ || !m || m->GetItem(t)) continue;
                item_ = m->GetRandomItemFromPossibleItemList(t, board->world().random());
            }
            heading = i18n::GetByProperty("pending_dialog_shop_title");
            // The three texts follow from the two loops: no item at all, an item already in its
            // slot and so improved by the bonus, or an item whose slot is still empty and so new.
            if (!item_)
                body = i18n::GetByProperty("pending_dialog_shop_empty");
            else if (m && m->GetItem(item_->itemType))
                body = i18n::Replace(
                    i18n::GetByProperty("pending_dialog_shop_text"),
                    std::vector<std::string>{item_->GetCurrentName(), itemBonus_.GetDescription()});
            else
                body = i18n::Replace(i18n::GetByProperty("pending_dialog_shop_new_item"),
                                     item_->GetCurrentName());
            break;
        }
        case Kind::Loot: {
            item_ = m ? FirstItem(*m) : nullptr;
            lootBonus_.type = LootBonusType::HealthIncrease;
            // A fixed bonus of 5 with no random draw; the same number serves as value and as
            // maximum.
            lootBonus_.value = lootBonus_.maxValue = 5;
            lootBonus_.name = i18n::GetByProperty("pending_loot_bonus_health");
            heading = i18n::GetByProperty("pending_dialog_loot_title");
            body =
                i18n::Replace(i18n::GetByProperty("pending_dialog_loot_text"),
                              std::vector<std::string>{lootBonus_.GetName(),
                                                       item_ ? item_->GetCurrentName() : nothing});
            break;
        }
    }
    // The title line is left empty, as the heading already names the dialog.
    if (StandInPopUp* p = popUp.get())
        p->Fill(heading, {}, body, i18n::GetByProperty("pending_dialog_take"));
}

// Passes on exactly what the last draw stored, null pointers included. The panel is hidden before
// the handler runs, so a dialog the handler opens does not appear beneath it.
void StandInPowerUpDialog::Choose() {
    gameObject().SetActive(false);
    if (!board) return;
    switch (kind) {
        case Kind::LevelUp:
            board->LevelUpDone(skill_);
            break;
        case Kind::Shop:
            board->ShoppingDone(item_, itemBonus_);
            break;
        case Kind::Loot:
            board->LootingDone(item_, lootBonus_);
            break;
    }
}

StandInPopUp& BuildStandInPopUp(eng::GameObject& canvasObject, const eng::UiStyle& style,
                                const std::string& name) {
    // A dark layer over the whole canvas, with the window as its child, so hiding the layer hides
    // both.
    auto& layer = eng::ui::CreatePanel(canvasObject, name, style, eng::Color{0, 0, 0, 0.6f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    auto& screen = root.AddComponent<eng::UiScreen>();
    screen.modal = true;
    auto& popUp = root.AddComponent<StandInPopUp>();

    auto& window = eng::ui::CreatePanel(root, "Window", style, style.panel);
    eng::RectTransform::Of(window.gameObject())->SetSizeDelta({760, 440});
    auto& heading = eng::ui::CreateText(window.gameObject(), "Heading", "", style);
    heading.style.fontSize = style.fontSize * 1.4f;
    // Offsets count from the window's edges. In a height of 440 the heading takes 68 (16 to 84
    // below the top), the title 52 (88 to 140), and the text the 196 left between 144 below the
    // top and 100 above the bottom, where the button has its place.
    eng::ui::PlaceByAnchors(heading.gameObject(), {0, 1}, {1, 1}, {24, -84}, {-24, -16});
    auto& title = eng::ui::CreateText(window.gameObject(), "Title", "", style);
    eng::ui::PlaceByAnchors(title.gameObject(), {0, 1}, {1, 1}, {24, -140}, {-24, -88});
    auto& body = eng::ui::CreateText(window.gameObject(), "Text", "", style);
    eng::ui::PlaceByAnchors(body.gameObject(), {0, 0}, {1, 1}, {32, 100}, {-32, -144});
    eng::Button& button = eng::ui::CreateButton(window.gameObject(), "Button", "", style);
    auto* br = eng::RectTransform::Of(button.gameObject());
    br->SetAnchors({0.5f, 0}, {0.5f, 0});
    br->SetSizeDelta({360, 64});
    br->SetAnchoredPosition({0, 52});
    // Gives the gamepad a place to start, on the only button there is.
    screen.firstSelected = button.gameObject().ref();

    popUp.heading = heading.gameObject().GetRef<eng::Text>();
    popUp.title = title.gameObject().GetRef<eng::Text>();
    popUp.text = body.gameObject().GetRef<eng::Text>();
    // Fill writes the button's caption through this label, so `button` refers to a text and not to
    // the button itself.
    if (auto* label = button.gameObject().GetComponentInChildren<eng::Text>(true))
        popUp.button = label->gameObject().GetRef<eng::Text>();
    button.onClick.AddListener([ref = root.GetRef<StandInPopUp>()] {
        if (auto* p = ref.get()) p->Close();
    });
    // Hidden once complete. BuildStandInDialogs therefore passes `true` when it looks for the
    // button, so that inactive children are searched too.
    root.SetActive(false);
    return popUp;
}

void BuildStandInDialogs(eng::GameObject& canvasObject, const eng::UiStyle& style,
                         ShapesManager& sm) {
    // Adds the choice to a finished pop-up. Both components sit on the same root object, so the
    // controller needs just the one handle returned here.
    auto powerUp = [&](StandInPowerUpDialog::Kind kind, const char* name) {
        StandInPopUp& popUp = BuildStandInPopUp(canvasObject, style, name);
        eng::GameObject& root = popUp.gameObject();
        auto& dialog = root.AddComponent<StandInPowerUpDialog>();
        dialog.kind = kind;
        dialog.board = &sm;
        dialog.popUp = root.GetRef<StandInPopUp>();
        // The one button takes the choice (listeners run in order: the pop-up has closed).
        if (auto* button = root.GetComponentInChildren<eng::Button>(true))
            button->onClick.AddListener([ref = root.GetRef<StandInPowerUpDialog>()] {
                if (auto* d = ref.get()) d->Choose();
            });
        return root.ref();
    };
    sm.levelUpPanel = powerUp(StandInPowerUpDialog::Kind::LevelUp, "Level-up dialog");
    sm.shopPanel = powerUp(StandInPowerUpDialog::Kind::Shop, "Shop");
    sm.lootPanel = powerUp(StandInPowerUpDialog::Kind::Loot, "Loot bag");
    // This panel and the two quest panels get no choice component: their button only closes them,
    // and their texts have to come from a call to Fill.
    sm.UnlockScreen = BuildStandInPopUp(canvasObject, style, "Unlock pop-up").gameObject().ref();
    StandInPopUp& finished = BuildStandInPopUp(canvasObject, style, "Quest finished");
    sm.QuestFinishedDialog = finished.gameObject().ref();
    StandInPopUp& selection = BuildStandInPopUp(canvasObject, style, "Quest selection");
    sm.QuestSelectionDialog = selection.gameObject().ref();
    // Only these three join `menuPanels`; the level-up, shop and loot panels are reached through
    // their own handles.
    for (const eng::ObjectRef& ref :
         {sm.UnlockScreen, sm.QuestFinishedDialog, sm.QuestSelectionDialog})
        sm.menuPanels.push_back(ref);
}

}  // namespace grusk
