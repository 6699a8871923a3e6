#include "screens/equipment/EquipmentParts.h"

#include <chrono>

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/Item.h"
#include "player/ItemFamilies.h"
#include "player/MonsterClassFactory.h"
#include "progression/Quest.h"
#include "progression/QuestManager.h"
#include "scene/QuestsAndEvents.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "shell/i18n/i18n.h"

namespace grusk {

// --- the power-ups --------------------------------------------------------------------------

std::string AvailablePowerupsDisplay::ItemLines(const Item& item) {
    std::string out = "<b>" + item.itemName + "</b>\n";
    if (const ItemBonus* start = item.GetStartBonus())
        out += "  " + i18n::GetByProperty("available_powerups_starting_with") + ": " +
               start->GetDescription() + "\n";
    const auto shares = Equipment::PoolShares(item.possibleShopBonus);
    if (!shares.empty())
        out += "  <color=#e8a038>" + i18n::GetByProperty("available_powerups_purchasable") +
               "</color>\n";
    for (const auto& s : shares)
        out += "  " + i18n::CurrentCulture().Format(s.percent, "n0") + "%  " +
               item.possibleShopBonus[s.firstIndex].GetDescription() + "\n";
    return out;
}

void AvailablePowerupsDisplay::Show(const Equipment::Choices& choices) {
    eng::Text* out = text.get();
    if (!out) return;
    const auto cls = Classes::MonsterClassFactory::CreateClass(choices.selectedClass);
    const MonsterClass mc = cls ? cls->GetId() : MonsterClass::Newbie;
    std::string s = "<b>" + ClassName(choices.selectedClass) + "</b>\n" +
                    ClassDescription(choices.selectedClass) + "\n\n";
    struct Family {
        std::string_view key;
        ItemIdentifier id;
    };
    static constexpr Family kWeapons[] = {
        {"CLUBS", ItemIdentifier::Club},     {"SWORDS", ItemIdentifier::Sword},
        {"AXES", ItemIdentifier::Axe},       {"DAGGERS", ItemIdentifier::Dagger},
        {"SPEARS", ItemIdentifier::Polearm}, {"STAFFS", ItemIdentifier::Staffs}};
    std::vector<std::unique_ptr<Item>> items;
    for (const auto& f : kWeapons)
        if (f.key == choices.selectedWeapon)
            items.push_back(ItemManager::CreateWeapon(f.id, ItemType::Weapon, mc));
    const bool metal = choices.selectedArmor == "METAL";
    items.push_back(metal ? ItemManager::CreateArmor_Metal(mc) : ItemManager::CreateArmor_Mage(mc));
    items.push_back(metal ? ItemManager::CreateHead_Metal(mc) : ItemManager::CreateHead_Mage(mc));
    // Only a Guardian starts with its off-hand.
    if (mc == MonsterClass::Guardian)
        items.push_back(
            choices.selectedOffhand == "SHIELD"
                ? ItemManager::CreateOffhand_Shield(mc)
                : ItemManager::CreateWeapon(ItemIdentifier::Club, ItemType::Shield, mc));
    for (auto& item : items) {
        if (!item) continue;
        item->UpdateSpriteAndName();
        s += ItemLines(*item) + "\n";
    }
    out->text = s;
}

// --- the scavengers -------------------------------------------------------------------------

void ScavengerChest::Start() {
    if (!clock)
        clock = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    scavengers_ = std::make_unique<ScavengerManager::Scavengers>(files, clock);
    scavengers_->Load();
}

void ScavengerChest::Update() {
    if (!scavengers_) return;
    const bool due = scavengers_->Due();
    if (eng::Text* t = timer.get()) {
        t->gameObject().SetActive(!due);
        const long long left = scavengers_->SecondsLeft();
        if (!due && left != oldTime_) {
            t->text = ScavengerManager::Countdown(left);
            oldTime_ = left;
        }
    }
    if (eng::UiImage* img = chestImage.get())
        img->color = due ? eng::Color(1, 1, 1, 1) : eng::Color(0.5f, 0.5f, 0.5f, 1);
    if (eng::Button* b = button.get()) b->SetInteractable(due);
}

void ScavengerChest::Collect() {
    if (!scavengers_) return;
    const auto haul = scavengers_->Collect(world().random(), moreFezes, higherFrequency);
    if (!haul) {
        sounds.Play(SoundEffects::UIBump);
        return;
    }
    sounds.Click();
    CurrentResult = haul;
    std::string lines;
    if (haul->Fezes > 0) lines += i18n::GetPlurals("scavenger_result_fezes").Get(haul->Fezes);
    if (haul->Tentacles > 0)
        lines += "\n" + i18n::GetPlurals("scavenger_result_tentacles").Get(haul->Tentacles);
    if (eng::Text* t = resultText.get()) t->text = lines;
    if (auto* d = resultDialog.get()) DialogLayer(*d).SetActive(true);
    oldTime_ = -1;
}

void ScavengerChest::CollectResult() {
    sounds.Click();
    if (CurrentResult && prefs) ScavengerManager::AddToCurrencies(*prefs, *CurrentResult);
    CurrentResult.reset();
    if (auto* d = resultDialog.get()) DialogLayer(*d).SetActive(false);
}

// --- the fortune cookie ---------------------------------------------------------------------

void FortuneCookieButton::ShowCookie() {
    sounds.Click();
    const auto texts = i18n::GetList("fortune_cookies");
    if (texts.empty()) return;
    if (!deck_) deck_ = std::make_unique<FortuneCookie::Deck>(files);
    const int id = deck_->GetCookieID(static_cast<int>(texts.size()), world().cosmeticRandom());
    if (eng::Text* t = cookieText.get()) t->text = texts[static_cast<size_t>(id) % texts.size()];
    if (auto* o = objectToShow.get()) DialogLayer(*o).SetActive(true);
}

// --- the pad's cursor ----------------------------------------------------------------------

int ItemSelection::Next(int index, Move move) {
    switch (move) {
        case Move::Down:
            return index >= 4 ? kLeaveDown : index + 2;
        case Move::Up:
            return index <= 1 ? kLeaveUp : index - 2;
        case Move::Left:
            return index % 2 == 1 ? index - 1 : index;
        case Move::Right:
            return index % 2 == 0 ? index + 1 : index;
    }
    return index;
}

void StoredQuestPanel::GetStoredQuest() {
    // A player who never chose starts with the first quest; -1 means none is chosen.
    const int id = prefs ? prefs->GetInt(Quests::kCurrentQuestIdKey, 0) : 0;
    SelectedQuest = id == -1 ? nullptr : QuestsOf(world()).GetQuest(id);
    if (SelectedQuest) {
        if (eng::Text* t = title.get()) t->text = SelectedQuest->GetName();
        if (eng::Text* t = description.get()) t->text = SelectedQuest->GetDescription();
    }
    if (eng::GameObject* go = panelDescription.get()) go->SetActive(SelectedQuest != nullptr);
    if (eng::GameObject* go = panelNewVigrun.get()) go->SetActive(SelectedQuest == nullptr);
}

void ItemSelection::Link(const std::vector<EquipmentSelection::ChoiceButton>& items,
                         eng::ObjectRef up, eng::ObjectRef down) {
    if (items.size() != 6) return;
    auto target = [&](int i, Move m) -> eng::ObjectRef {
        const int n = Next(i, m);
        if (n == kLeaveUp) return up;
        if (n == kLeaveDown) return down;
        eng::Button* b = items[static_cast<size_t>(n)].button.get();
        return b ? b->gameObject().ref() : eng::ObjectRef();
    };
    for (int i = 0; i < 6; ++i) {
        eng::Button* b = items[static_cast<size_t>(i)].button.get();
        if (!b) continue;
        auto& nav = b->navigation;
        nav.mode = eng::Navigation::Mode::Explicit;
        nav.selectOnUp = target(i, Move::Up);
        nav.selectOnDown = target(i, Move::Down);
        nav.selectOnLeft = target(i, Move::Left);
        nav.selectOnRight = target(i, Move::Right);
    }
}

// --- the fitting ----------------------------------------------------------------------------

void EquipmentFitting::LateUpdate() {
    eng::GameObject* parent = gameObject().parent();
    if (!parent || columns.empty()) return;
    const eng::Rect area = eng::RectTransform::Of(*parent)->rect();
    const float n = static_cast<float>(columns.size());
    const eng::Vec2 wide{columnSize.x * n + gap * (n - 1), columnSize.y};
    const eng::Vec2 tall{columnSize.x, columnSize.y * n + gap * (n - 1)};
    const float margin = 24;
    auto fit = [&](eng::Vec2 s) {
        return std::min((area.w - margin) / s.x, (area.h - margin) / s.y);
    };
    const bool sideBySide = fit(wide) >= fit(tall);
    const float scale = std::max(0.05f, fit(sideBySide ? wide : tall));
    gameObject().transform().SetLocalScale({scale, scale, 1});
    const eng::Vec2 total = sideBySide ? wide : tall;
    eng::RectTransform::Of(gameObject())->SetSizeDelta(total);
    for (size_t i = 0; i < columns.size(); ++i) {
        eng::GameObject* c = columns[i].get();
        if (!c) continue;
        const float k = static_cast<float>(i) - (n - 1) * 0.5f;
        eng::RectTransform::Of(*c)->SetAnchoredPosition(
            sideBySide ? eng::Vec2{k * (columnSize.x + gap), 0}
                       : eng::Vec2{0, -k * (columnSize.y + gap)});
    }
}

}  // namespace grusk
