/*
 * Runs the working parts of the equipment screens: the list of power-ups for the chosen class and
 * gear, the scavengers' chest, the fortune cookie, two quest displays, pad navigation over six
 * buttons and a layout that fits columns to the window. For the list, Rows gathers plain entries
 * from the skills and items, and Show turns them into objects. The chest holds its haul in
 * CurrentResult between Collect and CollectResult, and the currencies are credited only in the
 * second step. Widgets are reached through references looked up at each use, and a missing one is
 * passed over.
 */
#include "screens/equipment/EquipmentParts.h"

#include <algorithm>
#include <chrono>

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "items/Item.h"
#include "items/LootManager.h"
#include "player/ItemFamilies.h"
#include "player/MonsterClassFactory.h"
#include "player/Skill.h"
#include "progression/Quest.h"
#include "progression/QuestManager.h"
#include "scene/QuestsAndEvents.h"
#include "scene/SkillTexts.h"
#include "scene/SpriteManager.h"
#include "screens/equipment/UnlockablesScreen.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/GameStyle.h"

namespace grusk {

// --- the power-ups --------------------------------------------------------------------------

namespace {
// Takes a copy, so the caller's text keeps its breaks. Each break becomes a space, which keeps the
// words on either side apart.
std::string OnOneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}
}  // namespace

std::vector<PowerUpEntry> AvailablePowerupsDisplay::SkillRows(MonsterClass mc, Unlockables* unlocks,
                                                              const SpriteLoader& load) {
    std::vector<std::unique_ptr<Skill::iSkill>> skills;
    Skill::InitSkills(skills, false);
    std::vector<PowerUpEntry> rows;
    // A skill must pass all three tests: it is meant for this list, fits the class and has been
    // unlocked.
    for (const auto& skill : skills) {
        if (!skill->ListInAvailablePowerUps() || !skill->SupportsClass(mc) ||
            !skill->HasBeenUnlocked(unlocks))
            continue;
        PowerUpEntry e;
        e.Title = SkillTexts::Name(*skill);
        e.Description = OnOneLine(SkillTexts::NextLevel(*skill));
        if (load) e.PowerupImage = load(SkillTexts::PicturePath(*skill));
        rows.push_back(std::move(e));
    }
    // Sorted by the displayed name, so the order follows the language. Equal names keep the order
    // InitSkills gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const PowerUpEntry& x, const PowerUpEntry& y) {
        return TextLess(x.Title, y.Title);
    });
    return rows;
}

std::vector<PowerUpEntry> AvailablePowerupsDisplay::ItemRows(Item& item, LootUpgradeList* lootList,
                                                             const Classes::iMonsterClass& cls,
                                                             const SpriteLoader& load) {
    using Kind = PowerUpEntry::Kind;
    std::vector<PowerUpEntry> rows;
    // Comes first because the header below reads the item's name and sprite.
    item.UpdateSpriteAndName();
    rows.push_back({Kind::Header, item.itemName, {}, {}, load ? item.GetSprite(load) : nullptr});
    if (const ItemBonus* start = item.GetStartBonus())
        rows.push_back({Kind::Bonus, i18n::GetByProperty("available_powerups_starting_with"),
                        start->GetDescription(), "*", nullptr});
    rows.push_back(
        {Kind::Header, i18n::GetByProperty("available_powerups_purchasable"), {}, {}, nullptr});
    // Each share becomes one row: `firstIndex` picks the bonus in the pool whose description
    // stands for it, and the percentage is shown without decimals.
    for (const auto& share : Equipment::PoolShares(item.possibleShopBonus))
        rows.push_back({Kind::Bonus,
                        {},
                        item.possibleShopBonus[share.firstIndex].GetDescription(),
                        i18n::CurrentCulture().Format(share.percent, "n0") + "%",
                        nullptr});
    if (!lootList || lootList->powerUps.empty()) return rows;
    rows.push_back({Kind::Header, i18n::GetByProperty("available_powerups_loot"), {}, {}, nullptr});
    // A reference, so the sort below reorders the loot manager's own list and not a copy.
    auto& bonuses = lootList->powerUps;
    std::stable_sort(bonuses.begin(), bonuses.end(), [](const LootBonus& x, const LootBonus& y) {
        return TextLess(x.GetName(), y.GetName());
    });
    for (const LootBonus& bonus : bonuses) {
        // A bonus with no required subcategory suits any item; otherwise the item's own must
        // match.
        if (bonus.requiredSubCategory != ItemSubCategory::None &&
            bonus.requiredSubCategory != item.subcategory)
            continue;
        // The class has its own say, so the same item can list different loot for two classes.
        if (!cls.CanUseLootBonus(bonus.type)) continue;
        rows.push_back({Kind::PowerUp,
                        bonus.GetName(),
                        bonus.GetDescription(),
                        {},
                        load ? load(LootManager::IconPath(bonus.icon)) : nullptr});
    }
    return rows;
}

std::vector<PowerUpEntry> AvailablePowerupsDisplay::Rows(const Equipment::Choices& choices,
                                                         Unlockables* unlocks, LootManager& loot,
                                                         const SpriteLoader& load) {
    using Kind = PowerUpEntry::Kind;
    // The lists must exist and carry the current language before ItemRows sorts and prints their
    // names.
    loot.InitLists();
    loot.Retranslate();
    auto cls = Classes::MonsterClassFactory::CreateClass(choices.selectedClass);
    // A choice that yields no class falls back to Newbie. `mc` is taken from the object made, so
    // skills and items follow the fallback, while the heading uses the choice itself.
    if (!cls) cls = Classes::MonsterClassFactory::CreateClass(MonsterClass::Newbie);
    const MonsterClass mc = cls->GetId();
    std::vector<PowerUpEntry> rows;
    // This heading must stay the first row: Show puts the class picture on the front entry.
    rows.push_back({Kind::Header,
                    ClassName(choices.selectedClass),
                    ClassDescription(choices.selectedClass),
                    {},
                    nullptr});
    rows.push_back(
        {Kind::Header, i18n::GetByProperty("available_powerups_skills"), {}, {}, nullptr});
    for (auto& e : SkillRows(mc, unlocks, load)) rows.push_back(std::move(e));

    struct Family {
        std::string_view key;
        ItemIdentifier id;
    };
    // The keys are compared with the stored choice as text. A choice that matches none adds no
    // weapon, and the list goes on with the armour.
    static constexpr Family kWeapons[] = {
        {"CLUBS", ItemIdentifier::Club},     {"SWORDS", ItemIdentifier::Sword},
        {"AXES", ItemIdentifier::Axe},       {"DAGGERS", ItemIdentifier::Dagger},
        {"SPEARS", ItemIdentifier::Polearm}, {"STAFFS", ItemIdentifier::Staffs}};
    // The items are owned here and last until the rows are built; the loot lists are only pointed
    // to and belong to the manager.
    std::vector<std::pair<std::unique_ptr<Item>, LootUpgradeList*>> items;
    for (const auto& f : kWeapons)
        if (f.key == choices.selectedWeapon)
            items.emplace_back(ItemManager::CreateWeapon(f.id, ItemType::Weapon, mc),
                               &loot.WeaponUpgrades);
    // Anything but "MAGICIAN" counts as metal, and the same answer picks both the armour and the
    // head piece.
    const bool metal = choices.selectedArmor != "MAGICIAN";
    items.emplace_back(
        metal ? ItemManager::CreateArmor_Metal(mc) : ItemManager::CreateArmor_Mage(mc),
        &loot.ArmorUpgrades);
    // Only a Guardian starts with its off-hand.
    if (mc == MonsterClass::Guardian)
        items.emplace_back(
            choices.selectedOffhand == "SHIELD"
                ? ItemManager::CreateOffhand_Shield(mc)
                : ItemManager::CreateWeapon(ItemIdentifier::Club, ItemType::Shield, mc),
            &loot.ShieldUpgrades);
    items.emplace_back(metal ? ItemManager::CreateHead_Metal(mc) : ItemManager::CreateHead_Mage(mc),
                       &loot.HeadUpgrades);
    // The sections come in the order the items were added: weapon, armour, a Guardian's off-hand,
    // head. An item that could not be made is left out together with its loot.
    for (auto& [item, list] : items)
        if (item)
            for (auto& e : ItemRows(*item, list, *cls, load)) rows.push_back(std::move(e));
    return rows;
}

void AvailablePowerupsDisplay::Show(const Equipment::Choices& choices) {
    // The rows of the last call go first, or each change of choice would add a second list below
    // the old one. A row already gone gives null and is skipped.
    for (const eng::ObjectRef& r : CreatedEntries)
        if (eng::GameObject* go = r.get()) world().Destroy(go);
    CreatedEntries.clear();
    // Stays empty when there is no sprite manager or it has no loader; the rows are then built
    // without pictures.
    SpriteLoader load;
    if (auto* sprites = world().TryGet<SpriteManager>(); sprites && sprites->load)
        load = sprites->load;
    entries = Rows(choices, unlockables, lootManager, load);
    // Rows knows only the path loader, so the class picture, which comes from the manager itself,
    // is added to the heading afterwards.
    if (!entries.empty()) {
        if (auto* sprites = world().TryGet<SpriteManager>())
            if (auto cls = Classes::MonsterClassFactory::CreateClass(choices.selectedClass))
                entries.front().PowerupImage = sprites->GetClassSprite(cls->GetId());
    }
    for (const PowerUpEntry& e : entries) AddRow(e);
}

void AvailablePowerupsDisplay::AddRow(const PowerUpEntry& e) {
    eng::GameObject* parent = list.get();
    // Without a list object nothing is drawn, though `entries` still holds the rows.
    if (!parent) return;
    const eng::UiStyle style = GameStyle();
    using Kind = PowerUpEntry::Kind;
    const bool header = e.kind == Kind::Header;
    // A heading alone takes 56, one with a description 150, and every other row 84. The layout
    // element repeats the height for the parent's layout.
    const float height = header ? (e.Description.empty() ? 56.0f : 150.0f) : 84.0f;
    eng::GameObject& row = eng::ui::CreateRect(*parent, "Row");
    eng::RectTransform::Of(row)->SetSizeDelta({800, height});
    row.AddComponent<eng::LayoutElement>().preferredHeight = height;
    // The picture covers 8 to 76 from the left, so text beside it starts at 86; without one it
    // starts at 12.
    const float textLeft = e.PowerupImage ? 86.0f : 12.0f;
    if (e.PowerupImage) {
        auto& picture = eng::ui::CreatePanel(row, "Picture", eng::UiStyle{}, {1, 1, 1, 1});
        picture.sprite = e.PowerupImage;
        picture.raycastTarget = false;
        eng::ui::PlaceByAnchors(picture.gameObject(), {0, 0.5f}, {0, 0.5f}, {8, -34}, {76, 34});
    }
    if (!e.Percentage.empty()) {
        eng::Text& pct = eng::ui::CreateText(row, "Percentage", e.Percentage, style,
                                             eng::TextAnchor::MiddleRight);
        pct.style.fontSize = 24;
        pct.color = style.accent;
        eng::ui::PlaceByAnchors(pct.gameObject(), {1, 0}, {1, 1}, {-110, 0}, {-8, 0});
    }
    // The percentage takes the strip from 110 to 8 before the right edge. Text stops at 118, 8
    // short of it, or runs to 8 when there is none.
    const float right = e.Percentage.empty() ? -8.0f : -118.0f;
    std::string body;
    if (!e.Title.empty()) body = "<b>" + e.Title + "</b>";
    // The break goes in only after a title, so a shop bonus, which has none, starts on the first
    // line.
    if (!e.Description.empty()) body += (body.empty() ? "" : "\n") + e.Description;
    eng::Text& text = eng::ui::CreateText(row, header ? "Header" : "Text", body, style,
                                          eng::TextAnchor::MiddleLeft);
    text.style.fontSize = header ? 26.0f : 20.0f;
    text.style.wrap = true;
    // Only section headings get the accent; the class heading has a description and keeps the
    // normal colour.
    if (header && e.Description.empty()) text.color = style.accent;
    eng::ui::PlaceByAnchors(text.gameObject(), {0, 0}, {1, 1}, {textLeft, 2}, {right, -2});
    CreatedEntries.push_back(row.ref());
}

// --- the scavengers -------------------------------------------------------------------------

void ScavengerChest::Start() {
    // A clock set before Start is kept; otherwise whole seconds of the system clock are used. It
    // has to be settled before the scavengers are made with it.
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
        // The text is rebuilt only when the number of seconds has changed, not on every frame.
        if (!due && left != oldTime_) {
            t->text = ScavengerManager::Countdown(left);
            oldTime_ = left;
        }
    }
    // Until the haul is due, the chest is drawn at half brightness and its button cannot be
    // pressed.
    if (eng::UiImage* img = chestImage.get())
        img->color = due ? eng::Color(1, 1, 1, 1) : eng::Color(0.5f, 0.5f, 0.5f, 1);
    if (eng::Button* b = button.get()) b->SetInteractable(due);
}

void ScavengerChest::Collect() {
    if (!scavengers_) return;
    const auto haul = scavengers_->Collect(world().random(), moreFezes, higherFrequency);
    // No haul means nothing was collected: the dialog stays closed and an earlier result is left
    // alone.
    if (!haul) {
        sounds.Play(SoundEffects::UIBump);
        return;
    }
    sounds.Click();
    // Only remembered here; the amounts reach the currencies in CollectResult, when the player
    // closes the dialog.
    CurrentResult = haul;
    std::string lines;
    if (haul->Fezes > 0) lines += i18n::GetPlurals("scavenger_result_fezes").Get(haul->Fezes);
    if (haul->Tentacles > 0)
        lines += "\n" + i18n::GetPlurals("scavenger_result_tentacles").Get(haul->Tentacles);
    if (eng::Text* t = resultText.get()) t->text = lines;
    if (auto* d = resultDialog.get()) DialogLayer(*d).SetActive(true);
    // Forgets the last countdown shown, so the new wait is written even if it starts at the same
    // number of seconds.
    oldTime_ = -1;
}

void ScavengerChest::CollectResult() {
    sounds.Click();
    // Credited first and cleared next, so a second press finds no result and adds nothing.
    if (CurrentResult && prefs) ScavengerManager::AddToCurrencies(*prefs, *CurrentResult);
    CurrentResult.reset();
    if (auto* d = resultDialog.get()) DialogLayer(*d).SetActive(false);
}

// --- the fortune cookie ---------------------------------------------------------------------

void FortuneCookieButton::ShowCookie() {
    sounds.Click();
    const auto texts = i18n::GetList("fortune_cookies");
    // Leaves before the deck is asked for a card, and keeps the remainder below from dividing by
    // zero.
    if (texts.empty()) return;
    // Made at the first press and kept, so later presses draw from the same deck.
    if (!deck_) deck_ = std::make_unique<FortuneCookie::Deck>(files);
    const int id = deck_->GetCookieID(static_cast<int>(texts.size()), world().cosmeticRandom());
    // The remainder keeps the number inside the list: 12 with 10 texts shows text 2.
    if (eng::Text* t = cookieText.get()) t->text = texts[static_cast<size_t>(id) % texts.size()];
    if (auto* o = objectToShow.get()) DialogLayer(*o).SetActive(true);
}

// --- the pad's cursor ----------------------------------------------------------------------

int ItemSelection::Next(int index, Move move) {
    // The six places form two columns and three rows: 0 1, 2 3, 4 5. Down from 3 gives 5, and down
    // from 4 or 5 leaves the grid. Left from 2 stays at 2, since sideways moves never leave it.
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
        // The texts are written only for a quest that was found; otherwise the old ones remain, in
        // the panel hidden below.
        if (eng::Text* t = title.get()) t->text = SelectedQuest->GetName();
        if (eng::Text* t = description.get()) t->text = SelectedQuest->GetDescription();
    }
    // Opposite conditions, so one of the two panels shows and the other is hidden. A stored number
    // that matches no quest counts as no choice.
    if (eng::GameObject* go = panelDescription.get()) go->SetActive(SelectedQuest != nullptr);
    if (eng::GameObject* go = panelNewVigrun.get()) go->SetActive(SelectedQuest == nullptr);
}

void QuestPreview::ResetIcon() {
    const int id = prefs ? prefs->GetInt(Quests::kCurrentQuestIdKey, 0) : 0;
    const Quests::Quest* quest = QuestsOf(world()).GetQuest(id);
    std::string name = quest ? quest->GetName() : std::string();
    // Covers both a missing quest and one whose name is empty.
    if (name.empty()) name = i18n::GetByProperty("character_sheet_no_quest");
    if (eng::Text* t = nameOfTheQuest.get()) t->text = name;
    if (eng::UiImage* icon = questIcon.get()) {
        // Cleared first so the picture of an earlier quest cannot remain, and the icon is hidden
        // if no new one is found.
        icon->sprite = nullptr;
        const auto* sprites = world().TryGet<SpriteManager>();
        if (quest && sprites) icon->sprite = sprites->QuestPicture(quest->id);
        icon->gameObject().SetActive(icon->sprite != nullptr);
    }
    if (eng::GameObject* go = container.get()) go->SetActive(quest != nullptr);
}

void ItemSelection::Link(const std::vector<EquipmentSelection::ChoiceButton>& items,
                         eng::ObjectRef up, eng::ObjectRef down) {
    // The arithmetic in Next holds for six places only, so for any other number the buttons keep
    // the navigation they had.
    if (items.size() != 6) return;
    auto target = [&](int i, Move m) -> eng::ObjectRef {
        const int n = Next(i, m);
        if (n == kLeaveUp) return up;
        if (n == kLeaveDown) return down;
        eng::Button* b = items[static_cast<size_t>(n)].button.get();
        // A neighbour that no longer exists gives an empty reference, which leaves that direction
        // without a target.
        return b ? b->gameObject().ref() : eng::ObjectRef();
    };
    for (int i = 0; i < 6; ++i) {
        eng::Button* b = items[static_cast<size_t>(i)].button.get();
        if (!b) continue;
        auto& nav = b->navigation;
        // All four directions are set by hand. Button 1 gets `up` above, 3 below, 0 to the left
        // and itself to the right.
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
    // There is one gap fewer than columns. Three of 400 x 600 with a gap of 20 need 1240 x 600
    // side by side or 400 x 1840 stacked.
    const eng::Vec2 wide{columnSize.x * n + gap * (n - 1), columnSize.y};
    const eng::Vec2 tall{columnSize.x, columnSize.y * n + gap * (n - 1)};
    const float margin = 24;
    auto fit = [&](eng::Vec2 s) {
        // The tighter direction decides the scale. An area of 1304 x 744 leaves 1280 x 720 inside
        // the margin: side by side the three columns fit at about 1.03, stacked at about 0.39.
        return std::min((area.w - margin) / s.x, (area.h - margin) / s.y);
    };
    // The arrangement that can be drawn larger wins, and a tie goes to side by side.
    const bool sideBySide = fit(wide) >= fit(tall);
    // An area smaller than the margin would give a negative scale; the floor keeps it positive.
    const float scale = std::max(0.05f, fit(sideBySide ? wide : tall));
    gameObject().transform().SetLocalScale({scale, scale, 1});
    const eng::Vec2 total = sideBySide ? wide : tall;
    // The unscaled size, because the scale set above already applies to the whole object.
    eng::RectTransform::Of(gameObject())->SetSizeDelta(total);
    for (size_t i = 0; i < columns.size(); ++i) {
        eng::GameObject* c = columns[i].get();
        if (!c) continue;
        // Counts from the middle: three columns get -1, 0 and 1, two get -0.5 and 0.5. In the
        // example above that gives x of -420, 0 and 420. A missing column still keeps its place.
        const float k = static_cast<float>(i) - (n - 1) * 0.5f;
        // Stacked, the sign is turned because y grows upwards, so the first column comes out on
        // top.
        eng::RectTransform::Of(*c)->SetAnchoredPosition(
            sideBySide ? eng::Vec2{k * (columnSize.x + gap), 0}
                       : eng::Vec2{0, -k * (columnSize.y + gap)});
    }
}

}  // namespace grusk
