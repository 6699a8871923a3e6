/*
 * Offers up to four skills on cards and passes the picked one to ShapesManager::LevelUpDone.
 * RandomizeOfferedPowerUps takes the offer from the run values' offeredSkills, or draws and stores
 * a new one, and then fills assignedBonus and the cards index by index. The inherited press
 * handling later reads assignedBonus through CardHasOffer and Done. An empty offeredSkills is what
 * makes the next fill draw anew, so both Done and the base class's reroll clear it. The navigation
 * links depend on which cards and footer buttons are active and are rebuilt after these change.
 */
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
    // The pool is a copy, so erasing from it leaves the caller's list alone. A pool of six is
    // drawn from with 6, 5, 4 and then 3 skills left; a pool of two gives an offer of two, and an
    // empty one gives none. Skills are distinct only if the pool itself holds no repeats.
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
    // The outer loop runs over the keys, which keeps the stored order whatever the order of the
    // Grusk's skills. The pointers returned still belong to the Grusk and are valid only while it
    // keeps those skills.
    std::vector<Skill::iSkill*> offer;
    for (const std::string& key : keys)
        for (const auto& s : grusk.skills)
            if (s && s->GetNameForSavefile() == key) offer.push_back(s.get());
    return offer;
}

// --- the dialog -----------------------------------------------------------------------------

bool LevelUpDialog::HasStoredSkills() const {
    const GameValues* v = Values();
    return v && !v->offeredSkills.empty();
}

void LevelUpDialog::StoreSkills(const std::vector<Skill::iSkill*>& skills) {
    if (GameValues* v = Values()) v->offeredSkills = LevelUpOffer::KeysOf(skills);
}

std::vector<Skill::iSkill*> LevelUpDialog::RestoreStoredSkills() const {
    const GameValues* v = Values();
    const Monster* m = shapesManager ? shapesManager->monster : nullptr;
    // Without a game or a Grusk the offer is empty, which the caller turns into hidden cards.
    if (!v || !m) return {};
    return LevelUpOffer::Restore(v->offeredSkills, *m);
}

void LevelUpDialog::RemoveStoredSkills() {
    if (GameValues* v = Values()) v->offeredSkills.clear();
}

void LevelUpDialog::RandomizeOfferedPowerUps() {
    Monster* m = shapesManager ? shapesManager->monster : nullptr;
    std::vector<Skill::iSkill*> offer;
    if (HasStoredSkills()) {
        offer = RestoreStoredSkills();
    } else if (m) {
        offer = LevelUpOffer::Draw(m->GetSkillsReadyForLevelup(m->MakeSkillContext()),
                                   world().random());
        // An empty draw stores no keys, so HasStoredSkills stays false and the next fill draws
        // again.
        StoreSkills(offer);
    }
    // The same dialog object serves every level-up, so the last round's pick is wiped here. With
    // choiceMade_ left set, ButtonPressed and StartReroll would refuse everything.
    assignedBonus = {};
    choiceMade_ = false;
    selectedIndex = -1;
    const std::string active = i18n::GetByProperty("active"),
                      passive = i18n::GetByProperty("passive");
    for (size_t i = 0; i < items.size(); ++i) {
        OfferPanel* panel = items[i].get();
        if (!panel) continue;
        // An offer may be shorter than the row: with two skills, cards 2 and 3 get null and are
        // hidden. A missing panel was skipped above and keeps its null from the reset, so it
        // cannot be picked either.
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
    // This must follow the loop, because the links are built from which cards are shown.
    FixNavigation();
}

bool LevelUpDialog::CardHasOffer(int idx) const {
    // The index is not checked here; ButtonPressed tests the range before it asks.
    return assignedBonus[static_cast<size_t>(idx)] != nullptr;
}

void LevelUpDialog::Done() {
    RemoveStoredSkills();
    // The dialog is hidden before the controller hears of the choice, so if LevelUpDone opens it
    // again it is not switched off afterwards. A selectedIndex of -1 hands over null.
    gameObject().SetActive(false);
    Skill::iSkill* chosen =
        selectedIndex >= 0 ? assignedBonus[static_cast<size_t>(selectedIndex)] : nullptr;
    if (shapesManager) shapesManager->LevelUpDone(chosen);
}

void LevelUpDialog::FixNavigation() {
    eng::Button* sheet = CharacterSheetButton.get();
    // The footer buttons count only when visible in the hierarchy, while the cards below are
    // judged by their own flag. While the root is hidden the footer buttons therefore drop out of
    // the links, and OnEnable has to link again once it is shown.
    eng::Button* reroll = ActiveButton(rerollButton.get()) ? rerollButton.get() : nullptr;
    eng::Button* respecB = ActiveButton(respecButton.get()) ? respecButton.get() : nullptr;
    std::array<eng::Button*, LevelUpOffer::kPanels> choice{};
    eng::Button* last = nullptr;
    for (size_t i = 0; i < choice.size(); ++i) {
        eng::Button* b = CardButton(items[i]);
        const OfferPanel* p = items[i].get();
        choice[i] = b && p && p->gameObject().activeSelf() ? b : nullptr;
        if (choice[i]) last = choice[i];
    }
    Link(sheet, {}, RefOf(choice[0]), RefOf(choice[0]), RefOf(choice[0]));
    for (size_t i = 0; i < choice.size(); ++i) {
        if (!choice[i]) continue;
        // Offers fill the cards from the front, so the neighbour above a shown card is shown as
        // well. With three skills, card 2 finds no card 3 and leads down to the reroll, or to the
        // respec if the reroll is hidden; `last` leads back up from either to card 2.
        const eng::ObjectRef up = i == 0 ? RefOf(sheet) : RefOf(choice[i - 1]);
        eng::ObjectRef down;
        if (i + 1 < choice.size() && choice[i + 1])
            down = RefOf(choice[i + 1]);
        else if (reroll)
            down = RefOf(reroll);
        else if (respecB)
            down = RefOf(respecB);
        Link(choice[i], up, down, RefOf(respecB), RefOf(reroll));
    }
    // Link skips a null button, so hidden footer buttons need no test here.
    Link(reroll, RefOf(last), {}, RefOf(respecB), {});
    Link(respecB, RefOf(last), {}, {}, RefOf(reroll));
}

void LevelUpDialog::LateUpdate() {
    // Buttons without their hooks stay hidden; the links follow what is shown.
    const bool showReroll = static_cast<bool>(payForReroll);
    // The hooks are plain members that may be set after the dialog is built, so they are looked at
    // every frame.
    const bool showRespec = static_cast<bool>(respec);
    bool changed = false;
    for (auto [button, show] :
         {std::pair{rerollButton.get(), showReroll}, std::pair{respecButton.get(), showRespec}})
        if (button && button->gameObject().activeSelf() != show) {
            button->gameObject().SetActive(show);
            changed = true;
        }
    // Linking waits until both buttons have their new state, since FixNavigation reads it.
    if (changed) FixNavigation();
    LayOutOfferCards(items);
}

LevelUpDialog& BuildLevelUpDialog(eng::GameObject& canvasObject, const eng::UiStyle& style,
                                  ShapesManager& sm) {
    eng::World& world = canvasObject.world();
    // The stand-in made before gives its place on the controller to this dialog.
    if (eng::GameObject* old = sm.levelUpPanel.get()) world.Destroy(old);

    eng::GameObject& root = BuildOfferLayer(canvasObject, style, "Level-up dialog");
    auto& dialog = root.AddComponent<LevelUpDialog>();
    // The listeners hold a handle and look the dialog up at each press, so a press after its
    // destruction does nothing.
    eng::GameObject& window =
        BuildOfferWindow(dialog, style, sm, "level_up_title", "level_up_choose", 300,
                         [ref = root.GetRef<LevelUpDialog>()](int i) {
                             if (auto* d = ref.get()) d->ButtonPressed(i);
                         });

    // The footer: the character sheet on the left, respec and reroll on the right.
    auto footerButton = [&](const char* name, const char* field, float x) {
        return BuildOfferFooterButton(window, style, name, i18n::GetByProperty(field), x, {1, 0},
                                      300)
            .gameObject()
            .GetRef<eng::Button>();
    };
    // Both offsets count from the window's right edge to the button's right edge. With a width of
    // 300 the reroll covers -322 to -22 and the respec -644 to -344, which leaves a gap of 22.
    dialog.respecButton = footerButton("Respec", "respec_button", -344);
    dialog.rerollButton = footerButton("Reroll", "reroll_button", -22);
    if (eng::Button* b = dialog.rerollButton.get())
        b->onClick.AddListener([ref = root.GetRef<LevelUpDialog>()] {
            if (auto* d = ref.get()) d->StartReroll();
        });
    if (eng::Button* b = dialog.respecButton.get())
        b->onClick.AddListener([ref = root.GetRef<LevelUpDialog>()] {
            if (auto* d = ref.get(); d && d->respec) d->respec();
        });
    // Both start hidden, and LateUpdate shows each once its hook is set.
    if (eng::Button* b = dialog.rerollButton.get()) b->gameObject().SetActive(false);
    if (eng::Button* b = dialog.respecButton.get()) b->gameObject().SetActive(false);

    root.SetActive(false);
    sm.levelUpPanel = root.ref();
    return dialog;
}

}  // namespace grusk
