#include "screens/LevelUpDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "scene/SkillTexts.h"
#include "screens/OfferPanel.h"
#include "shell/i18n/FontSelector.h"
#include "shell/i18n/i18n.h"
#include "shell/input/Gamepad.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

// --- the offer ------------------------------------------------------------------------------

std::vector<Skill::iSkill*> LevelUpOffer::Draw(std::vector<Skill::iSkill*> pool,
                                               eng::Random& random) {
    std::vector<Skill::iSkill*> offer;
    while (!pool.empty() && static_cast<int>(offer.size()) < kPanels) {
        const int i = random.Range(0, static_cast<int>(pool.size()));
        offer.push_back(pool[static_cast<size_t>(i)]);
        pool.erase(pool.begin() + i);
    }
    return offer;
}

std::vector<std::string> LevelUpOffer::KeysOf(const std::vector<Skill::iSkill*>& offer) {
    std::vector<std::string> keys;
    for (const Skill::iSkill* s : offer)
        if (s) keys.push_back(s->GetNameForSavefile());
    return keys;
}

std::vector<Skill::iSkill*> LevelUpOffer::Restore(const std::vector<std::string>& keys,
                                                  const Monster& grusk) {
    std::vector<Skill::iSkill*> offer;
    for (const std::string& key : keys)
        for (const auto& s : grusk.skills)
            if (s && s->GetNameForSavefile() == key) offer.push_back(s.get());
    return offer;
}

// --- the dialog -----------------------------------------------------------------------------

namespace {
GameValues* ValuesOf(ShapesManager* sm) {
    return sm && sm->gameManager ? &sm->gameManager->values : nullptr;
}

eng::Button* ButtonOf(const eng::Ref<OfferPanel>& panel) {
    OfferPanel* p = panel.get();
    return p ? p->button.get() : nullptr;
}

bool Showing(const eng::Button* b) {
    return b && b->gameObject().activeInHierarchy();
}
}  // namespace

bool LevelUpDialog::HasStoredSkills() const {
    const GameValues* v = ValuesOf(shapesManager);
    return v && !v->offeredSkills.empty();
}

void LevelUpDialog::StoreSkills(const std::vector<Skill::iSkill*>& skills) {
    if (GameValues* v = ValuesOf(shapesManager)) v->offeredSkills = LevelUpOffer::KeysOf(skills);
}

std::vector<Skill::iSkill*> LevelUpDialog::RestoreStoredSkills() const {
    const GameValues* v = ValuesOf(shapesManager);
    const Monster* m = shapesManager ? shapesManager->monster : nullptr;
    if (!v || !m) return {};
    return LevelUpOffer::Restore(v->offeredSkills, *m);
}

void LevelUpDialog::RemoveStoredSkills() {
    if (GameValues* v = ValuesOf(shapesManager)) v->offeredSkills.clear();
}

void LevelUpDialog::RandomizeOfferedPowerUps() {
    Monster* m = shapesManager ? shapesManager->monster : nullptr;
    std::vector<Skill::iSkill*> offer;
    if (HasStoredSkills()) {
        offer = RestoreStoredSkills();
    } else if (m) {
        offer = LevelUpOffer::Draw(m->GetSkillsReadyForLevelup(m->MakeSkillContext()),
                                   world().random());
        StoreSkills(offer);
    }
    assignedBonus = {};
    choiceMade_ = false;
    selectedIndex = -1;
    const std::string active = i18n::GetByProperty("active"),
                      passive = i18n::GetByProperty("passive");
    for (size_t i = 0; i < items.size(); ++i) {
        OfferPanel* panel = items[i].get();
        if (!panel) continue;
        Skill::iSkill* s = i < offer.size() ? offer[i] : nullptr;
        assignedBonus[i] = s;
        if (!s) {
            panel->Hide();
            continue;
        }
        panel->SetActiveHint(true, s->IsActive() ? active : passive);
        panel->Show(LoadPicture(world(), SkillTexts::PicturePath(*s)), SkillTexts::Name(*s),
                    SkillTexts::NextLevel(*s));
    }
    LayOutOfferCards(items);
    FixNavigation();
}

void LevelUpDialog::DisableButtons() {
    for (const auto& panel : items)
        if (eng::Button* b = ButtonOf(panel)) b->SetInteractable(false);
}

void LevelUpDialog::ButtonPressed(int idx) {
    if (choiceMade_ || rerolling_ || idx < 0 || idx >= LevelUpOffer::kPanels) return;
    if (!assignedBonus[static_cast<size_t>(idx)]) return;
    choiceMade_ = true;
    DisableButtons();
    selectedIndex = idx;
    StartRoutine(DoneLater());
}

eng::Routine LevelUpDialog::DoneLater() {
    co_await eng::WaitSeconds{0.5f};
    Done();
}

void LevelUpDialog::Done() {
    RemoveStoredSkills();
    gameObject().SetActive(false);
    Skill::iSkill* chosen =
        selectedIndex >= 0 ? assignedBonus[static_cast<size_t>(selectedIndex)] : nullptr;
    if (shapesManager) shapesManager->LevelUpDone(chosen);
}

void LevelUpDialog::StartReroll() {
    if (rerolling_ || choiceMade_ || !payForReroll || !payForReroll()) return;
    StartRoutine(Reroll());
}

eng::Routine LevelUpDialog::Reroll() {
    rerolling_ = true;
    RemoveStoredSkills();
    if (playDiceSound) playDiceSound();
    co_await FoldCardsAndRedraw(items, [this] { RandomizeOfferedPowerUps(); });
    rerolling_ = false;
}

void LevelUpDialog::OnEnable() {
    if (gamepadOn && gamepadOn()) StartRoutine(SelectFirstCardNextFrame(items));
    FixNavigation();
}

void LevelUpDialog::FixNavigation() {
    auto ref = [](const eng::Selectable* s) {
        return s ? s->gameObject().ref() : eng::ObjectRef{};
    };
    auto set = [](eng::Selectable* s, eng::ObjectRef up, eng::ObjectRef down, eng::ObjectRef left,
                  eng::ObjectRef right) {
        if (!s) return;
        s->navigation.mode = eng::Navigation::Mode::Explicit;
        s->navigation.selectOnUp = up;
        s->navigation.selectOnDown = down;
        s->navigation.selectOnLeft = left;
        s->navigation.selectOnRight = right;
    };
    eng::Button* sheet = CharacterSheetButton.get();
    eng::Button* reroll = Showing(rerollButton.get()) ? rerollButton.get() : nullptr;
    eng::Button* respecB = Showing(respecButton.get()) ? respecButton.get() : nullptr;
    std::array<eng::Button*, LevelUpOffer::kPanels> choice{};
    eng::Button* last = nullptr;
    for (size_t i = 0; i < choice.size(); ++i) {
        eng::Button* b = ButtonOf(items[i]);
        const OfferPanel* p = items[i].get();
        choice[i] = b && p && p->gameObject().activeSelf() ? b : nullptr;
        if (choice[i]) last = choice[i];
    }
    set(sheet, {}, ref(choice[0]), ref(choice[0]), ref(choice[0]));
    for (size_t i = 0; i < choice.size(); ++i) {
        if (!choice[i]) continue;
        const eng::ObjectRef up = i == 0 ? ref(sheet) : ref(choice[i - 1]);
        eng::ObjectRef down;
        if (i + 1 < choice.size() && choice[i + 1])
            down = ref(choice[i + 1]);
        else if (reroll)
            down = ref(reroll);
        else if (respecB)
            down = ref(respecB);
        set(choice[i], up, down, ref(respecB), ref(reroll));
    }
    set(reroll, ref(last), {}, ref(respecB), {});
    set(respecB, ref(last), {}, {}, ref(reroll));
}

void LevelUpDialog::LateUpdate() {
    // Buttons without their hooks stay hidden; the links follow what is shown.
    const bool showReroll = static_cast<bool>(payForReroll);
    const bool showRespec = static_cast<bool>(respec);
    bool changed = false;
    for (auto [button, show] :
         {std::pair{rerollButton.get(), showReroll}, std::pair{respecButton.get(), showRespec}})
        if (button && button->gameObject().activeSelf() != show) {
            button->gameObject().SetActive(show);
            changed = true;
        }
    if (changed) FixNavigation();
    LayOutOfferCards(items);
}

LevelUpDialog& BuildLevelUpDialog(eng::GameObject& canvasObject, const eng::UiStyle& style,
                                  ShapesManager& sm) {
    eng::World& world = canvasObject.world();
    // The stand-in made before gives its place on the controller to this dialog.
    if (eng::GameObject* old = sm.levelUpPanel.get()) world.Destroy(old);

    auto& layer =
        eng::ui::CreatePanel(canvasObject, "Level-up dialog", style, eng::Color{0, 0, 0, 0.6f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    auto& screen = root.AddComponent<eng::UiScreen>();
    screen.modal = true;
    auto& dialog = root.AddComponent<LevelUpDialog>();
    dialog.shapesManager = &sm;

    auto& window = eng::ui::CreatePanel(root, "Window", style, style.panel);
    window.gameObject().AddComponent<FitInsideParent>();
    auto& title = eng::ui::CreateText(window.gameObject(), "Title",
                                      i18n::GetByProperty("level_up_title"), style);
    title.style.fontSize = style.fontSize * 1.5f;
    title.style.alignment = eng::TextAnchor::MiddleCenter;
    title.style.bold = true;
    title.color = style.accent;
    title.gameObject().AddComponent<FontSelector>().assetType = i18n::FontAssetType::Plain;
    auto* tr = eng::RectTransform::Of(title.gameObject());
    tr->SetAnchors({0, 1}, {1, 1});
    tr->SetOffsetMin({24, -86});
    tr->SetOffsetMax({-24, -12});

    auto& row = eng::ui::CreateRect(window.gameObject(), "Offers");
    eng::RectTransform::Of(row)->Stretch();
    const std::string take = i18n::GetByProperty("level_up_choose");
    for (int i = 0; i < LevelUpOffer::kPanels; ++i) {
        OfferPanel& panel = BuildOfferPanel(row, style, "Offer " + std::to_string(i + 1), take);
        dialog.items[static_cast<size_t>(i)] = panel.gameObject().GetRef<OfferPanel>();
        if (eng::Button* b = panel.button.get())
            b->onClick.AddListener([ref = root.GetRef<LevelUpDialog>(), i] {
                if (auto* d = ref.get()) d->ButtonPressed(i);
            });
    }

    // The footer: the character sheet on the left, respec and reroll on the right.
    auto footerButton = [&](const char* name, const char* field, float x, eng::Vec2 anchor) {
        eng::Button& b =
            eng::ui::CreateButton(window.gameObject(), name, i18n::GetByProperty(field), style);
        auto* br = eng::RectTransform::Of(b.gameObject());
        br->SetAnchors(anchor, anchor);
        br->SetPivot({anchor.x, 0});
        br->SetSizeDelta({300, 64});
        br->SetAnchoredPosition({x, 22});
        return b.gameObject().GetRef<eng::Button>();
    };
    dialog.CharacterSheetButton =
        footerButton("Character sheet", "character_sheet_title", 22, {0, 0});
    dialog.respecButton = footerButton("Respec", "respec_button", -344, {1, 0});
    dialog.rerollButton = footerButton("Reroll", "reroll_button", -22, {1, 0});
    if (eng::Button* b = dialog.rerollButton.get())
        b->onClick.AddListener([ref = root.GetRef<LevelUpDialog>()] {
            if (auto* d = ref.get()) d->StartReroll();
        });
    if (eng::Button* b = dialog.respecButton.get())
        b->onClick.AddListener([ref = root.GetRef<LevelUpDialog>()] {
            if (auto* d = ref.get(); d && d->respec) d->respec();
        });
    if (eng::Button* b = dialog.rerollButton.get()) b->gameObject().SetActive(false);
    if (eng::Button* b = dialog.respecButton.get()) b->gameObject().SetActive(false);

    dialog.playDiceSound = [&sm] {
        if (sm.playUISound) sm.playUISound(SoundEffects::DiceRoll);
    };
    dialog.gamepadOn = [&world] { return GamepadState::Of(world).IsEnabled; };
    if (eng::Button* b = ButtonOf(dialog.items[0])) screen.firstSelected = b->gameObject().ref();
    root.SetActive(false);
    sm.levelUpPanel = root.ref();
    return dialog;
}

}  // namespace grusk
