/*
 * Polls the run each frame to turn panels, buttons and labels on or off, and carries out the
 * presses that spend Fez on a respec or a new wave. The components share the ShapesManager they
 * point to and read the Fez through it anew instead of keeping a copy; a null manager or run
 * counts as zero Fez. The presses test the price again themselves, because a button's state is
 * only as recent as the last Update. BuildFezSpending creates and connects everything. A level-up
 * dialog must already be on the canvas by then, or the respec and the paid reroll are left out.
 */
#include "screens/FezSpending.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"
#include "player/Monster.h"
#include "progression/Unlockables.h"
#include "scene/FezCounter.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "scene/SpriteManager.h"
#include "screens/LevelUpDialog.h"
#include "screens/OfferPanel.h"
#include "screens/ShopDialogs.h"
#include "shell/i18n/i18n.h"

namespace grusk {

namespace {
GameManager* RunOf(const ShapesManager* sm) {
    return sm ? sm->gameManager : nullptr;
}
int FezOf(const ShapesManager* sm) {
    const GameManager* gm = RunOf(sm);
    return gm ? gm->GetFez() : 0;
}
// Acts only when the state differs, so callers that run each frame do not set the same state again
// and again. An empty ref is skipped.
void ShowObject(const eng::ObjectRef& ref, bool show) {
    if (eng::GameObject* o = ref.get(); o && o->activeSelf() != show) o->SetActive(show);
}
}  // namespace

// --- respec ---------------------------------------------------------------------------------

int Respec::GetFezCost() const {
    // At 2 Fez a level, level 4 costs 5 + 2 x 3 = 11. With no monster the level is taken as 1,
    // which leaves the base price of 5.
    const Monster* m = shapesManager ? shapesManager->monster : nullptr;
    return 5 + CostPerLevel * ((m ? m->Level : 1) - 1);
}

bool Respec::RespecNow() {
    Monster* m = shapesManager ? shapesManager->monster : nullptr;
    GameManager* gm = RunOf(shapesManager);
    const int cost = GetFezCost();
    // The conditions are tested before anything changes, so a refused press leaves Fez, lock and
    // skills as they were. The level needs its own test because level 1 has a price too, 5 Fez,
    // and would be charged for nothing.
    if (!m || !gm || m->Level <= 1 || !lock.Clickable(gm->GetFez(), cost)) return false;
    lock.Press();
    // The cost was worked out above, at the old level; after the reset GetFezCost would give the
    // price of level 1.
    gm->AddFez(-cost);
    // Holds the levels being given up, so it must be read before Level drops to 1: from level 4 it
    // becomes 3.
    m->Respeccing = m->Level - 1;
    // The reset comes before the class grants its starting skills, which it would otherwise wipe.
    // The cached values are refreshed last so that they see the new skills and the new level.
    m->ResetSkills();
    m->GetClass().ApplyStartSkills(m->skills);
    m->Level = 1;
    m->UpdateCachedSkills();
    return true;
}

void Respec::Update() {
    // Ticked before the dialog is looked up, so the lock runs out even when there is no dialog.
    lock.Tick(static_cast<float>(world().clock().deltaTime()));
    LevelUpDialog* d = dialog.get();
    if (!d) return;
    const Monster* m = shapesManager ? shapesManager->monster : nullptr;
    const int cost = GetFezCost(), fez = FezOf(shapesManager);
    // The dialog shows its respec button while it has the hook.
    const bool shown = m && m->Level > 1 && fez >= cost;
    // The hook is touched only when the offer appears or goes. A respec brings the level to 1, so
    // the next Update takes the hook away again. The lambda holds a ref instead of `this`, so a
    // call after this component is gone does nothing.
    if (shown && !d->respec)
        d->respec = [ref = gameObject().GetRef<Respec>()] {
            if (auto* r = ref.get()) r->RespecNow();
        };
    else if (!shown && d->respec)
        d->respec = nullptr;
    if (eng::Button* b = d->respecButton.get()) {
        // The lock counts here but not in the offer above, so a button on view can still refuse a
        // press. The label is rewritten each frame because the cost moves with the level.
        b->SetInteractable(lock.Clickable(fez, cost));
        if (auto* label = b->gameObject().GetComponentInChildren<eng::Text>(true))
            label->text = i18n::Replace(i18n::GetByProperty("respec_cost"), std::to_string(cost));
    }
}

// --- the wave preview -----------------------------------------------------------------------

void RerollWave::Start() {
    // Decided once, at the start. BuildFezSpending puts the reroll button inside the panel, so its
    // upgrade alone shows nothing while the preview is off.
    Unlockables* u = shapesManager ? shapesManager->unlockables : nullptr;
    const bool preview =
        u && u->hasUnlocked(CaveUpgrades::BonusType::SHOW_WAVE) && u->hasUnlockedAnyEnemy();
    if (eng::GameObject* panel = RerollWavePanel.get()) panel->SetActive(preview);
    if (eng::Button* b = RerollButton.get())
        b->gameObject().SetActive(u && u->hasUnlocked(CaveUpgrades::BonusType::REROLL_WAVE));
    UpdateImages();
}

void RerollWave::OnEnable() {
    UpdateImages();
}

void RerollWave::UpdateImages() {
    const GameManager* gm = RunOf(shapesManager);
    const std::vector<EnemyType> wave = gm ? gm->GetCurrentWaveEnemies() : std::vector<EnemyType>{};
    const auto* sprites = world().TryGet<SpriteManager>();
    // The loop goes over the images, not the wave: with four images and a wave of two kinds,
    // images 0 and 1 show and 2 and 3 are hidden. Kinds beyond the last image are not shown.
    for (size_t i = 0; i < EnemySprites.size(); ++i) {
        eng::UiImage* image = EnemySprites[i].get();
        if (!image) continue;
        const bool shown = i < wave.size();
        image->gameObject().SetActive(shown);
        // Without a sprite loader a shown image keeps the sprite it had.
        if (shown && sprites && sprites->load)
            image->sprite = sprites->load(SpriteManager::EnemyPortraitPath(wave[i]));
    }
}

bool RerollWave::RerollWaveNow() {
    GameManager* gm = RunOf(shapesManager);
    // A run can only come from a manager, so past this line shapesManager is not null and is used
    // unchecked.
    if (!gm || gm->GetFez() < Costs) return false;
    if (shapesManager->playUISound) {
        shapesManager->playUISound(SoundEffects::UIClick);
        shapesManager->playUISound(SoundEffects::DiceRoll);
    }
    gm->AddFez(-Costs);
    // The new wave must be drawn before the images are updated, since they read the run's current
    // wave.
    gm->GetNewWave();
    UpdateImages();
    return true;
}

void RerollWave::Update() {
    if (eng::Button* b = RerollButton.get()) b->SetInteractable(FezOf(shapesManager) >= Costs);
}

// --- tentacles and the Fez panels' companions -----------------------------------------------

void EarnedTentacles::Update() {
    const GameManager* gm = RunOf(shapesManager);
    const int earned = gm ? gm->values.EarnedTentacles : 0;
    ShowObject(TentacleObject, earned > 0);
    if (eng::Text* t = TentacleText.get()) {
        if (t->gameObject().activeSelf() != (earned > 0)) t->gameObject().SetActive(earned > 0);
        // The text is rebuilt only for a new number. oldValue starts at -1, which no positive
        // count equals, so the first one is written. At zero both text and oldValue stay, and they
        // still agree if the same count returns.
        if (earned > 0 && earned != oldValue) {
            t->text = "x" + std::to_string(earned);
            oldValue = earned;
        }
    }
}

void OnlyShowIfFezSpendable::Update() {
    const bool show = shapesManager && shapesManager->IsAnyFezUsingMenuOpen();
    for (const eng::ObjectRef& ref : objsToShow) ShowObject(ref, show);
}

// --- building -------------------------------------------------------------------------------

namespace {
// Anchor and pivot are both the top right corner, so the position is the offset between the
// parent's corner and the text's own, negative going left and down. The width of 200 is a default
// that the number texts narrow to 100.
eng::Text& CornerText(eng::GameObject& parent, const char* name, const std::string& text,
                      const eng::UiStyle& style, eng::Vec2 position, eng::TextAnchor align) {
    auto& t = eng::ui::CreateText(parent, name, text, style);
    t.style.alignment = align;
    t.style.bold = true;
    auto* rt = eng::RectTransform::Of(t.gameObject());
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({200, 56});
    rt->SetAnchoredPosition(position);
    return t;
}
}  // namespace

void BuildFezSpending(eng::GameObject& canvasObject, const eng::UiStyle& style, ShapesManager& sm) {
    // The run's Fez, top right: shown around a change and while a Fez panel is open. The
    // counter stays on the (always active) holder so that it sees the changes.
    auto& holder = eng::ui::CreateRect(canvasObject, "Fez counter");
    auto* hr = eng::RectTransform::Of(holder);
    hr->SetAnchors({1, 1}, {1, 1});
    hr->SetPivot({1, 1});
    hr->SetSizeDelta({320, 56});
    hr->SetAnchoredPosition({-16, -16});
    // The number takes the last 100 units of the holder and the label ends 110 from its right
    // edge, a gap of 10.
    auto& label = CornerText(holder, "Fez label", i18n::GetByProperty("fez_counter_label"), style,
                             {-110, 0}, eng::TextAnchor::MiddleRight);
    label.color = style.accent;
    auto& number = CornerText(holder, "Fez", "0", style, {0, 0}, eng::TextAnchor::MiddleLeft);
    number.color = style.accent;
    eng::RectTransform::Of(number.gameObject())->SetSizeDelta({100, 56});
    auto& counter = holder.AddComponent<FezCounter>();
    counter.shapesManager = &sm;
    counter.textObject = number.gameObject().GetRef<eng::Text>();
    counter.ToDisplayAndHide = {label.gameObject().ref(), number.gameObject().ref()};

    // The tentacles of this Vigrun, below it.
    auto& tentacles =
        CornerText(canvasObject, "Tentacles label", i18n::GetByProperty("earned_tentacles_label"),
                   style, {-130, -72}, eng::TextAnchor::MiddleRight);
    auto& count =
        CornerText(canvasObject, "Tentacles", "", style, {-24, -72}, eng::TextAnchor::MiddleLeft);
    eng::RectTransform::Of(count.gameObject())->SetSizeDelta({100, 56});
    // Sits on the canvas and not on the texts, which it turns off and has to turn on again.
    auto& earned = canvasObject.AddComponent<EarnedTentacles>();
    earned.shapesManager = &sm;
    earned.TentacleObject = tentacles.gameObject().ref();
    earned.TentacleText = count.gameObject().GetRef<eng::Text>();

    // The coming wave, bottom right, with its reroll.
    auto& panel = eng::ui::CreatePanel(canvasObject, "Wave preview", style, style.panel);
    auto* pr = eng::RectTransform::Of(panel.gameObject());
    pr->SetAnchors({1, 0}, {1, 0});
    pr->SetPivot({1, 0});
    pr->SetSizeDelta({420, 170});
    pr->SetAnchoredPosition({-16, 16});
    auto& wave = canvasObject.AddComponent<RerollWave>();
    wave.shapesManager = &sm;
    wave.RerollWavePanel = panel.gameObject().ref();
    // The heights add up to the panel's 170: margin 10, picture 88, gap 6, button 56, margin 10.
    // Pictures start 100 apart from x = 12, so the fourth covers 312 to 400 of the 420.
    for (int i = 0; i < 4; ++i) {
        auto& image =
            eng::ui::CreatePanel(panel.gameObject(), "Enemy kind", style, eng::Color::White());
        auto* ir = eng::RectTransform::Of(image.gameObject());
        ir->SetAnchors({0, 1}, {0, 1});
        ir->SetPivot({0, 1});
        ir->SetSizeDelta({88, 88});
        ir->SetAnchoredPosition({12 + 100.0f * static_cast<float>(i), -10});
        image.raycastTarget = false;
        wave.EnemySprites.push_back(image.gameObject().GetRef<eng::UiImage>());
    }
    // The price is written into the label once, here; a later change of Costs would not reach it.
    eng::Button& reroll = eng::ui::CreateButton(
        panel.gameObject(), "Reroll wave",
        i18n::Replace(i18n::GetByProperty("wave_reroll_cost"), std::to_string(wave.Costs)), style);
    auto* br = eng::RectTransform::Of(reroll.gameObject());
    br->SetAnchors({0.5f, 0}, {0.5f, 0});
    br->SetPivot({0.5f, 0});
    br->SetSizeDelta({396, 56});
    br->SetAnchoredPosition({0, 10});
    wave.RerollButton = reroll.gameObject().GetRef<eng::Button>();
    reroll.onClick.AddListener([ref = canvasObject.GetRef<RerollWave>()] {
        if (auto* w = ref.get()) w->RerollWaveNow();
    });
    // Stays hidden until RerollWave::Start finds the preview unlocked.
    panel.gameObject().SetActive(false);

    // The respec of the level-up dialog, and its reroll at the shop's price: the dialog shows
    // each button while it has the hook, which is while the Fez pay for it.
    if (auto* dialog = canvasObject.GetComponentInChildren<LevelUpDialog>(true)) {
        auto& respec = canvasObject.AddComponent<Respec>();
        respec.shapesManager = &sm;
        respec.dialog = dialog->gameObject().GetRef<LevelUpDialog>();
        auto& price = canvasObject.AddComponent<RerollButton>();
        price.shapesManager = &sm;
        price.ToHide = dialog->rerollButton;
        if (eng::Button* b = dialog->rerollButton.get())
            if (auto* label = b->gameObject().GetComponentInChildren<eng::Text>(true))
                price.CostText = label->gameObject().GetRef<eng::Text>();
        price.shownChanged = [ref = dialog->gameObject().GetRef<LevelUpDialog>(),
                              pay = canvasObject.GetRef<RerollButton>()] {
            LevelUpDialog* d = ref.get();
            RerollButton* r = pay.get();
            if (!d || !r) return;
            // The reroll button's own active state decides whether the dialog gets a way to pay.
            // The hook passes on the result of ReduceFezCount, or false once the price component
            // is gone; an empty function withdraws it.
            const bool shown = r->ToHide.get() && r->ToHide.get()->gameObject().activeSelf();
            d->payForReroll = shown ? std::function<bool()>([pay] {
                RerollButton* p = pay.get();
                return p && p->ReduceFezCount();
            })
                                    : std::function<bool()>();
        };
    }
}

}  // namespace grusk
