/*
 * Runs the equipment screen by keeping the `choices` member, the preference store and the widgets
 * in step. Start reads the stored choices; after that a change enters through SetTo or Randomize,
 * and both then call UpdateButtons followed by UpdateDescriptions. That order matters, because
 * UpdateButtons may repair `choices`, and the texts and portrait must show the repaired values.
 * The Fez count and the readiness of the quest are polled in Update instead, and LateUpdate
 * handles leaving with Escape or Cancel. Widgets are held as references that may be empty, so a
 * partly built screen still works.
 */
#include "screens/equipment/EquipmentScreen.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "player/GruskSetUp.h"
#include "player/Monster.h"
#include "player/MonsterClassFactory.h"
#include "progression/Unlockables.h"
#include "scene/SpriteManager.h"
#include "screens/equipment/EquipmentParts.h"
#include "screens/equipment/SlotMachineView.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/input/CloseOnEscape.h"
#include "shell/menus/DollMaker.h"
#include "shell/menus/GameStyle.h"
#include "shell/menus/ManagerCreation.h"
#include "shell/menus/MessageBox.h"
#include "shell/menus/MessageBoxView.h"

namespace grusk {

using Equipment::Group;

namespace {

// The cast to unsigned char is required: std::tolower has undefined behaviour for a negative char,
// which a non-ASCII byte can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void SetText(const eng::Ref<eng::Text>& r, const std::string& s) {
    if (eng::Text* t = r.get()) t->text = s;
}

// Ties a stored choice value to the text keys of its title and description. A table is needed
// because the keys don't follow from the value: SPEARS takes its title from
// "unlockable_polearms_title".
struct ChoiceTexts {
    std::string_view value;
    const char* title;
    const char* description;
};
// Weapon, armour and off-hand values share this one table, so a value must be unique across the
// three groups. Classes are absent because their keys are built from the class key itself.
constexpr ChoiceTexts kChoiceTexts[] = {
    {"CLUBS", "unlockable_clubs_title", "equipment_description_clubs"},
    {"AXES", "unlockable_axes_title", "equipment_description_axes"},
    {"DAGGERS", "unlockable_daggers_title", "equipment_description_daggers"},
    {"SPEARS", "unlockable_polearms_title", "equipment_description_spears"},
    {"SWORDS", "unlockable_swords_title", "equipment_description_swords"},
    {"STAFFS", "unlockable_staffs_title", "equipment_description_staffs"},
    {"METAL", "armor_metal_title", "equipment_description_armor_metal"},
    {"MAGICIAN", "unlockable_mage_clothes_title", "equipment_description_armor_magician"},
    {"SHIELD", "item_category_shield", "equipment_description_offhand_shield"},
    {"WEAPON", "unlockable_ambidextrous_title", "equipment_description_offhand_weapon"},
};

// Matches the exact, case-sensitive value. An unlisted value gives nullptr, and UpdateDescriptions
// then leaves that group's texts as they were.
const ChoiceTexts* TextsOf(std::string_view value) {
    for (const auto& t : kChoiceTexts)
        if (t.value == value) return &t;
    return nullptr;
}

}  // namespace

// The key is lowered to fit the text names: "WARRIOR" becomes "class_warrior_name".
std::string ClassName(std::string_view key) {
    return i18n::GetByProperty("class_" + Lower(key) + "_name");
}

std::string ClassDescription(std::string_view key) {
    return i18n::GetByProperty("class_" + Lower(key) + "_description");
}

// The text lookup lowers the key, but the progress tests below compare it as given, so the key
// must be in upper case for progress to appear.
std::string ClassLockedText(std::string_view key, const Unlockables& unlocks, bool colour) {
    std::string text = i18n::GetByProperty("class_" + Lower(key) + "_to_unlock");
    const auto& stats = unlocks.statsCounter;
    std::string progress;
    // Progress is added for these three classes, and not while their counters are zero. A WARRIOR
    // needs just one of the two counters above zero, but both are shown: 12 kills and no boss
    // kills pass "12" and "0".
    if (key == "ADVENTURER" && stats.MaximumWave > 0)
        progress = i18n::Replace(i18n::GetByProperty("class_progress_wave"), stats.MaximumWave);
    else if (key == "WARRIOR" && (stats.TotalKills > 0 || stats.TotalBossKills > 0))
        progress = i18n::Replace(i18n::GetByProperty("class_progress_kills"),
                                 std::vector<std::string>{std::to_string(stats.TotalKills),
                                                          std::to_string(stats.TotalBossKills)});
    else if (key == "GUARDIAN" && stats.HighestArmorValue > 0)
        progress =
            i18n::Replace(i18n::GetByProperty("class_progress_armor"), stats.HighestArmorValue);
    // Without `colour` the progress still follows after a blank line, just without the markup
    // tags.
    if (!progress.empty())
        text += colour ? "\n\n<color=#ffff55>" + progress + "</color>" : "\n\n" + progress;
    return text;
}

// --- the screen -----------------------------------------------------------------------------

void EquipmentSelection::Start() {
    if (started_) return;
    started_ = true;
    ShowPictures();
    NewName();
    // The choices must be read before UpdateButtons, which repairs them and marks the selected
    // buttons from them.
    choices = Equipment::Choices::Read(prefs);
    UpdateButtons();
    UpdateDescriptions();
    if (sounds.startMusic) sounds.startMusic();
}

// Pairs the buttons of a row with the group's options by position, so the views must be built in
// the order of Equipment::Options. The shorter of the two lists ends the loop.
void EquipmentSelection::ShowPictures() {
    auto* sprites = world().TryGet<SpriteManager>();
    if (!sprites) return;
    for (Group g : Equipment::kGroups) {
        const auto options = Equipment::Options(g);
        auto& views = groups[static_cast<size_t>(g)];
        for (size_t i = 0; i < views.size() && i < options.size(); ++i) {
            eng::UiImage* icon = views[i].icon.get();
            if (!icon) continue;
            const std::string_view v = options[i].value;
            std::shared_ptr<eng::Sprite> sprite;
            if (g == Group::Class) {
                // A class picture is found through the class's id, so a class object is made just
                // to ask for it. If none can be made, the sprite stays null and the icon is hidden
                // below.
                if (auto cls = Classes::MonsterClassFactory::CreateClass(v))
                    sprite = sprites->GetClassSprite(cls->GetId());
            } else if (g == Group::Weapon) {
                sprite = sprites->GetWeaponClassSprite(v);
            } else if (g == Group::Armor) {
                sprite = sprites->GetArmorClassSprite(v);
            } else {
                sprite = sprites->GetOffhandClassSprite(v);
            }
            icon->sprite = sprite;
            icon->gameObject().SetActive(sprite != nullptr);
        }
    }
    // A picture that is already set is kept. ExplainDisabled passes these two to the message box.
    if (!lockedSprite && sprites->load) lockedSprite = sprites->load("Icons/locked");
    if (!incompatibleSprite && sprites->load) incompatibleSprite = sprites->load("Icons/warning");
}

// The one path for a single changed choice. Storing must come before the updates, since the
// portrait is dressed from the preferences and not from `choices`.
void EquipmentSelection::SetTo(Group group, std::string_view value) {
    choices.Of(group) = std::string(value);
    Equipment::Store(prefs, group, value);
    UpdateButtons();
    UpdateDescriptions();
}

void EquipmentSelection::SetClassTo(const std::string& key) {
    SetTo(Group::Class, key);
}

void EquipmentSelection::SetWeaponTo(int value) {
    // An index that has no value falls back to the current weapon, so the selection stays and the
    // screen is simply redrawn. The armour and off-hand setters do likewise.
    SetTo(Group::Weapon, Equipment::ValueAt(Group::Weapon, value).value_or(choices.selectedWeapon));
}

void EquipmentSelection::SetArmorTo(int value) {
    SetTo(Group::Armor, Equipment::ValueAt(Group::Armor, value).value_or(choices.selectedArmor));
}

void EquipmentSelection::SetOffhandTo(int value) {
    SetTo(Group::Offhand,
          Equipment::ValueAt(Group::Offhand, value).value_or(choices.selectedOffhand));
}

// Without unlockables nothing can be judged as locked or usable, so the buttons keep their present
// state and `choices` goes unrepaired.
void EquipmentSelection::UpdateButtons() {
    if (!unlockables) return;
    // A stored choice that is locked, ruled out by the class or unknown gives way to the
    // first usable one of its group.
    Equipment::Repair(choices, *unlockables, prefs);
    for (Group g : Equipment::kGroups) {
        const auto data = Equipment::Buttons(g, choices, *unlockables);
        auto& views = groups[static_cast<size_t>(g)];
        for (size_t i = 0; i < views.size() && i < data.size(); ++i) {
            eng::Button* b = views[i].button.get();
            if (!b) continue;
            const bool enabled = data[i].enabled();
            if (enabled && data[i].selected) {
                b->colors.normal = b->colors.highlighted = b->colors.pressed = selectedColor;
            } else if (enabled) {
                b->colors.normal = b->colors.highlighted = eng::Color(1, 1, 1, 1);
                b->colors.pressed = selectedColor;
            } else {
                b->colors.normal = eng::Color(1, 1, 1, 1);
            }
            b->SetInteractable(enabled);
            // The two marks differ: a locked option gets the lock and the overlay, while an
            // unlocked one that the current choices rule out gets the overlay alone.
            if (auto* lock = views[i].lockMark.get()) lock->SetActive(!data[i].unlocked);
            if (auto* overlay = views[i].overlay.get()) overlay->SetActive(!enabled);
        }
    }
}

void EquipmentSelection::UpdateDescriptions() {
    SetText(classTitle, ClassName(choices.selectedClass));
    SetText(classDescription, ClassDescription(choices.selectedClass));
    // Pairs a chosen value with the two text widgets it fills. The class was handled above because
    // its keys are derived, not looked up in the table.
    const std::pair<const std::string*, std::pair<eng::Ref<eng::Text>*, eng::Ref<eng::Text>*>>
        fields[] = {{&choices.selectedWeapon, {&weaponTitle, &weaponDescription}},
                    {&choices.selectedArmor, {&armorTitle, &armorDescription}},
                    {&choices.selectedOffhand, {&offhandTitle, &offhandDescription}}};
    for (const auto& [value, texts] : fields)
        if (const ChoiceTexts* t = TextsOf(*value)) {
            SetText(*texts.first, i18n::GetByProperty(t->title));
            SetText(*texts.second, i18n::GetByProperty(t->description));
        }
    UpdatePortrait();
}

// Both are defined here because the header only forward-declares Monster, and destroying the
// unique_ptr to it needs the complete type.
EquipmentSelection::EquipmentSelection() = default;
EquipmentSelection::~EquipmentSelection() = default;

void EquipmentSelection::UpdatePortrait() {
    DollMaker* doll = portrait.get();
    if (!doll) return;
    // The same set-up as the Vigrun's Grusk, with its own draws: the screen's looks must
    // not move the world's random sequence.
    portraitGrusk_ = std::make_unique<Monster>();
    GruskSetUpInput input;
    // The set-up receives the preferences rather than `choices`, so a choice that hasn't been
    // stored yet would not show on the portrait.
    input.prefs = prefs;
    input.unlockables = unlockables;
    if (unlockables) input.boughtUpgrades = unlockables->BoughtBlueprints();
    // The fixed seed gives the same sequence at each redraw, so the draws don't differ merely
    // because the portrait was refreshed.
    eng::Random draws(7);
    SetUpNewGrusk(*portraitGrusk_, input, draws);
    // The previous Monster was destroyed when portraitGrusk_ was replaced, so the doll must be
    // pointed at the new one before it loads from it.
    doll->monster = portraitGrusk_.get();
    doll->LoadFromMonster();
    if (eng::UiImage* badge = portraitClass.get())
        if (auto* sprites = world().TryGet<SpriteManager>()) {
            badge->sprite = sprites->GetClassSprite(portraitGrusk_->GetClass().GetId());
            badge->gameObject().SetActive(badge->sprite != nullptr);
        }
}

// Expects the index of a disabled button and doesn't check this itself: an enabled weapon would be
// explained as incompatible. An index past the end is ignored without a sound.
void EquipmentSelection::ExplainDisabled(Group group, size_t index) {
    if (!unlockables) return;
    const auto data = Equipment::Buttons(group, choices, *unlockables);
    if (index >= data.size()) return;
    sounds.Play(SoundEffects::UIBump);
    std::string title, text;
    std::shared_ptr<eng::Sprite> picture = lockedSprite;
    if (group == Group::Class) {
        title = i18n::GetByProperty("class_locked_title");
        text = ClassLockedText(data[index].value, *unlockables, true);
    } else if (data[index].unlocked) {
        title = i18n::GetByProperty("equipment_not_compatible_title");
        text = i18n::GetByProperty("equipment_not_compatible_description");
        picture = incompatibleSprite;
    } else {
        title = i18n::GetByProperty(group == Group::Weapon  ? "weapon_locked_title"
                                    : group == Group::Armor ? "armor_locked_title"
                                                            : "offhand_locked_title");
        text = i18n::GetByProperty("kill_bosses_to_unlock");
    }
    if (showMessage) showMessage(title, text, picture);
}

void EquipmentSelection::Randomize() {
    sounds.Click();
    sounds.Play(SoundEffects::DiceRoll);
    // The choices draw from the world's main random sequence, whereas NewName uses the cosmetic
    // one and so leaves the main sequence alone.
    if (unlockables) Equipment::Randomize(choices, *unlockables, prefs, world().random());
    UpdateButtons();
    UpdateDescriptions();
    NewName();
}

void EquipmentSelection::NewName() {
    name = Equipment::NewName(prefs, world().cosmeticRandom());
    SetText(nameText, name.name);
}

// Returns true once the game scene has been requested, and false when the quest test refuses.
bool EquipmentSelection::StartGame() {
    if (!questSelected || questSelected()) {
        sounds.Play(SoundEffects::SceneChange);
        world().scenes().LoadScene("mainGame");
        return true;
    }
    sounds.Play(SoundEffects::UIBump);
    if (eng::Button* q = questButton.get()) {
        auto& t = q->gameObject().transform();
        eng::Tweens::Of(world()).ShakeRotation(t, 0.25f, {0, 0, 10});
    }
    return false;
}

void EquipmentSelection::Back() {
    world().scenes().LoadScene("mainMenu");
}

void EquipmentSelection::ShowBuffMachine() {
    // Missing preferences count as holding no Fez, so the machine stays closed.
    if (!prefs || Machine::Accounts(*prefs).fez() <= 0) {
        sounds.Play(SoundEffects::UIBump);
        return;
    }
    if (auto* d = slotMachineDialog.get()) {
        DialogLayer(*d).SetActive(true);
        // The dialog is hidden and shown again rather than rebuilt, so its view is refreshed on
        // opening.
        if (auto* view = d->GetComponent<SlotMachineView>()) view->Refresh();
    }
}

void EquipmentSelection::HideBuffMachine() {
    if (auto* d = slotMachineDialog.get()) DialogLayer(*d).SetActive(false);
}

void EquipmentSelection::ShowPossiblePowerups() {
    sounds.Click();
    if (auto* p = powerupsPanel.get()) {
        DialogLayer(*p).SetActive(true);
        if (auto* view = p->GetComponent<AvailablePowerupsDisplay>()) view->Show(choices);
    }
}

void EquipmentSelection::Update() {
    const int fez = prefs ? Machine::Accounts(*prefs).fez() : 0;
    if (eng::Button* b = slotMachineButton.get()) b->SetInteractable(fez > 0);
    // The count is formatted for the current culture: 1234 reads "1,234" where the comma groups
    // thousands.
    SetText(fezText,
            i18n::Replace(i18n::GetByProperty("equipment_fez_held"),
                          i18n::CurrentCulture().Format(static_cast<long long>(fez), "n0")));
    // Only the colour changes here. The button isn't disabled, so a press without a quest can
    // still reach StartGame and get its refusal.
    if (eng::Button* b = startButton.get())
        b->colors.normal =
            (!questSelected || questSelected()) ? startButtonActive : startButtonInactive;
}

void EquipmentSelection::LateUpdate() {
    auto* escape = world().TryGet<CloseOnEscape>();
    // Asked before the keys are read, so that a press to be ignored here doesn't also leave the
    // screen.
    if (escape && escape->ShouldIgnoreInput()) return;
    auto* input = world().TryGet<eng::Input>();
    if (!input || !(input->GetKeyDown("escape") || input->GetButtonDown("Cancel"))) return;
    sounds.Click();
    Back();
}

}  // namespace grusk
