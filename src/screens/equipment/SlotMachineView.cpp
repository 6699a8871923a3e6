/*
 * Runs the reels of the slot machine and turns what they show into payouts and floating texts.
 * StartMachine pays for a spin and gives the reels speeds and timers; Update then takes them
 * through full speed, slowing and an elastic snap. Once IsSpinning turns false, Update calls
 * DoneSpinning, which collects the payout for the symbols on show. FastStartMachine skips the
 * animation and settles its spins in one call. `running` marks a spin that is paid but not
 * collected, and Refresh derives the labels and buttons from it and the store.
 */
#include "screens/equipment/SlotMachineView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "progression/Fez.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"

namespace grusk {

using namespace Machine;

namespace {

eng::Color Rgb(std::array<int, 3> c) {
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
}

std::string Grouped(long long v) {
    return i18n::CurrentCulture().Format(v, "n0");
}

}  // namespace

// Varies times and speeds so that the reels don't move in step. With a ChaosFactor of 0.2, a
// random value of 0 gives 1 + 0.2 * -0.5 = 0.9 and a value of 1 gives 1 + 0.2 * 1.5 = 1.3.
float SlotMachineView::Chaos() {
    return 1 + ChaosFactor * (2 * world().cosmeticRandom().Value() - 0.5f);
}

void SlotMachineView::Start() {
    for (Slot& s : slots) {
        s.reel.SetCurrentElement(world().cosmeticRandom().Range(0, kSymbols));
        Place(s);
    }
    Refresh();
}

Faces SlotMachineView::Faces() const {
    // The qualified name is needed: inside the class, plain `Faces` means this method.
    Machine::Faces f{};
    for (size_t i = 0; i < slots.size(); ++i)
        f[i] = static_cast<SlotValue>(slots[i].reel.CurrentElement());
    return f;
}

// A snapping reel has speed 0 and still moves, so both the speed and the snap flag have to be
// checked.
bool SlotMachineView::IsSpinning() const {
    for (const Slot& s : slots)
        if (s.reel.speed > 0.001f || s.snapping) return true;
    return false;
}

void SlotMachineView::Place(Slot& s) {
    eng::GameObject* strip = s.strip.get();
    if (!strip) return;
    // The strip's top edge follows the reel: symbol k stands in the middle of the window
    // once the reel has snapped to it.
    const float top = s.reel.y - s.reel.ElementHeight * 0.5f - s.reel.Gap();
    // Reel units become layout units here, so the reel logic doesn't depend on the size of the
    // dialog.
    eng::RectTransform::Of(*strip)->SetAnchoredPosition({0, top * s.scale});
}

// Hands the reel over from speed to a timed move: Update drives `y` from snapFrom to snapTo while
// `snapping` is set. The minimum of 0.01 keeps Update from dividing by a zero duration.
void SlotMachineView::SnapTo(Slot& s, int k, float time) {
    s.reel.speed = 0;
    s.snapping = true;
    s.snapFrom = s.reel.y;
    s.snapTo = s.reel.SnapTarget(k);
    s.snapTime = 0;
    s.snapDuration = std::max(0.01f, time);
}

void SlotMachineView::StartMachine() {
    if (!prefs || running || IsSpinning()) return;
    Accounts accounts(*prefs);
    // PaySpin is the last check before anything changes, so a refused payment leaves buttons and
    // reels as they were.
    if (!accounts.PaySpin()) return;
    if (eng::Button* b = skipButton.get()) {
        b->gameObject().SetActive(true);
        b->Select();
    }
    if (eng::Button* b = startButton.get()) b->gameObject().SetActive(false);
    LoopIDs.clear();
    if (eng::Button* b = closeButton.get()) b->SetInteractable(false);
    // An earlier spin may have been skipped, which leaves the factor at 10.
    TurboFactor = 1;
    ShowFloating("-1", {212 / 255.0f, 107 / 255.0f, 107 / 255.0f, 1}, -1);
    auto* audio = world().TryGet<AudioManager>();
    for (Slot& s : slots) {
        // Each reel draws its own times, so they stop at different moments. The same full speed
        // time goes to its sound, and the returned id lets SkipRotation cut the loop short.
        s.fullSpeedLeft = s.FullSpeedTime * Chaos();
        s.stopLeft = s.TimeToStop * Chaos();
        s.snapping = false;
        s.reel.speed = s.FullSpeed * Chaos();
        if (audio)
            LoopIDs.push_back(
                audio->PlayStartLoopStop(SoundEffects::SpinStart, SoundEffects::SpinLoop,
                                         SoundEffects::SpinStop, 0.5f, s.fullSpeedLeft));
    }
    // Has to be set before Refresh, which disables Start and Spin all while a spin runs.
    running = true;
    Refresh();
}

void SlotMachineView::SkipRotation() {
    if (!IsSpinning()) return;
    if (auto* audio = world().TryGet<AudioManager>())
        for (int id : LoopIDs) audio->SkipLoopPart(id);
    // Update multiplies the timers and the full speed by this factor, so the phases still happen
    // in order, only faster. Pressing Skip again sets the same value.
    TurboFactor = 10;
}

void SlotMachineView::FastStartMachine() {
    if (!prefs || running) return;
    Accounts accounts(*prefs);
    // Read before SpinAll spends the Fez, because the floating cost text below needs the number of
    // spins paid for.
    const int n = accounts.SpinAllCount();
    if (n <= 0) return;
    sounds.Play(SoundEffects::SpinStop);
    sounds.Play(SoundEffects::Bonus);
    // Three Fez pay the same 20 here as in an animated spin: which button was pressed does
    // not change what the symbols are worth.
    const auto payouts = accounts.SpinAll(world().cosmeticRandom());
    // Wins of the same type are added up so that one text appears per type: +5 and +3 become a
    // single +8. A new type gets the next reel in turn, which spreads the texts over the dialog.
    Payout total;
    for (const Payout& p : payouts) {
        total.fez += p.fez;
        for (const auto& w : p.wins) {
            auto it = std::find_if(total.wins.begin(), total.wins.end(),
                                   [&](const Payout::Win& t) { return t.type == w.type; });
            if (it == total.wins.end())
                total.wins.push_back(
                    {w.type, w.symbols, w.amount, static_cast<int>(total.wins.size()) % kReels});
            else
                it->amount += w.amount;
        }
    }
    // The reels show the last spin's symbols at once.
    if (!payouts.empty())
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i].snapping = false;
            slots[i].reel.speed = 0;
            slots[i].reel.SetCurrentElement(static_cast<int>(payouts.back().faces[i]));
            Place(slots[i]);
        }
    ShowFloating("-" + std::to_string(n), {212 / 255.0f, 107 / 255.0f, 107 / 255.0f, 1}, -1);
    ShowPayout(total);
    // Focus moves to Close before Refresh, which hides Spin all when no spins are left.
    if (eng::Button* b = closeButton.get()) b->Select();
    Refresh();
}

void SlotMachineView::ShowPayout(const Payout& payout) {
    if (payout.fez > 0)
        ShowFloating(i18n::GetPlurals("equipment_floating_gained_fezes").Get(payout.fez),
                     Rgb(ColourOf(BonusType::HEALTH_PLUS)), 1);
    for (const auto& w : payout.wins) {
        // The clamp keeps the symbol count within 1 to 3 when the text is chosen.
        const std::string field = WonTextField(w.type, std::clamp(w.symbols, 1, 3));
        ShowFloating(i18n::Replace(i18n::GetByProperty(field), w.amount), Rgb(ColourOf(w.type)),
                     w.reel % kReels);
    }
}

// A negative `reel` marks the cost text, which stands at the top and sinks; the others rise from
// their reel. Reels 0, 1 and 2 give x = -240, 0 and 240 and y = 40, 10 and -20, so neighbouring
// texts are staggered.
void SlotMachineView::ShowFloating(const std::string& text, eng::Color colour, int reel) {
    eng::GameObject* parent = floatParent.get();
    if (!parent) return;
    eng::Text& t = eng::ui::CreateText(*parent, "Floating text", text, eng::UiStyle::Default());
    t.color = colour;
    t.style.fontSize = 34;
    t.raycastTarget = false;
    auto* rt = eng::RectTransform::Of(t.gameObject());
    rt->SetSizeDelta({320, 60});
    // Above its reel; the Fez spent stand by the Fez count at the top.
    const float x = reel < 0 ? 0 : (static_cast<float>(reel) - 1) * 240;
    const float y = reel < 0 ? 250 : 40 - 30 * static_cast<float>(std::max(0, reel));
    rt->SetAnchoredPosition({x, y});
    auto& rnd = world().cosmeticRandom();
    // The distance is 5 to 8 times 12, so 60 to 96 units, downwards for the cost text.
    const float rise = (reel < 0 ? -1.0f : 1.0f) * rnd.Range(5.0f, 8.0f) * 12;
    eng::Tweens::Of(world()).Float(
        t.gameObject().ref(), [rt] { return rt->anchoredPosition().y; },
        [rt, x](float v) {
            rt->SetAnchoredPosition({x, v});
        },
        y + rise, rnd.Range(2.0f, 5.0f));
    // The tween takes 2 to 5 seconds, so the text lives long enough to finish its move.
    world().Destroy(&t.gameObject(), 5);
}

// Ends a paid spin. Collect must run once per spin, which holds because Update clears `running`
// before calling this.
void SlotMachineView::DoneSpinning() {
    if (eng::Button* b = skipButton.get()) b->gameObject().SetActive(false);
    if (eng::Button* b = startButton.get()) {
        b->gameObject().SetActive(true);
        b->Select();
    }
    if (prefs) {
        const Payout p = Accounts(*prefs).Collect(Faces());
        if (p.fez > 0 || !p.wins.empty()) sounds.Play(SoundEffects::Bonus);
        ShowPayout(p);
    }
    if (eng::Button* b = closeButton.get()) b->SetInteractable(true);
    Refresh();
}

void SlotMachineView::Refresh() {
    if (!prefs) return;
    Accounts accounts(*prefs);
    const int spins = accounts.spinsLeft();
    const int fez = accounts.fez();
    if (eng::Text* t = spinsLeftLabel.get())
        t->text = i18n::GetPlurals("equipment_spins_left").Get(spins);
    if (eng::Text* t = spinAllLabel.get())
        t->text = i18n::GetByProperty("equipment_spin_all") + " (" +
                  std::to_string(fez > 0 ? accounts.SpinAllCount() : spins) + ")";
    if (eng::Button* b = spinAllButton.get()) {
        b->gameObject().SetActive(spins > 0);
        b->SetInteractable(fez > 0 && !running);
    }
    if (eng::Button* b = startButton.get()) b->SetInteractable(!running && accounts.CanSpin());
    if (eng::Text* t = bonusList.get()) {
        std::string text = "<b>" + i18n::GetByProperty("equipment_bonus_list") + "</b>";
        for (BonusType type : kRestoreOrder) {
            const int v = StoredBonus(*prefs, type);
            if (v <= 0) continue;
            text += "\n<color=#" +
                    [](eng::Color c) {
                        char buf[8];
                        // Six hex digits and the closing zero take 7 of the 8 bytes, given colour
                        // channels between 0 and 1.
                        std::snprintf(buf, sizeof buf, "%02x%02x%02x", static_cast<int>(c.r * 255),
                                      static_cast<int>(c.g * 255), static_cast<int>(c.b * 255));
                        return std::string(buf);
                    }(Rgb(ColourOf(type))) +
                    ">+" + Grouped(v) + "</color>  " +
                    i18n::GetPlurals(BonusTextField(type)).Get(v);
        }
        t->text = text;
    }
}

void SlotMachineView::Update() {
    const float dt = world().clock().deltaTime();
    for (Slot& s : slots) {
        if (s.snapping) {
            s.snapTime += dt * TurboFactor;
            const float t = std::min(1.0f, s.snapTime / s.snapDuration);
            s.reel.y =
                s.snapFrom + (s.snapTo - s.snapFrom) * eng::Evaluate(eng::Ease::ElasticOut, t);
            if (t >= 1) s.snapping = false;
        } else {
            s.reel.Advance(dt);
        }
        // A reel that has finished its snap has speed 0 and is left alone here while the others go
        // on.
        if (running && !s.snapping && s.reel.speed > 0) {
            if (s.fullSpeedLeft >= 0) {
                s.fullSpeedLeft -= dt * TurboFactor;
                s.reel.speed = TurboFactor * s.FullSpeed;
            } else if (s.stopLeft >= 0) {
                s.stopLeft -= dt * TurboFactor;
                if (s.stopLeft < 0)
                    SnapTo(s, s.reel.CurrentElement(), s.SnapTime * Chaos());
                else
                    s.reel.speed =
                        s.FullSpeed * std::clamp(s.stopLeft / s.TimeToStop, 0.0f, 1.0f) * Chaos();
            }
        }
        Place(s);
    }
    if (running && !IsSpinning()) {
        // Cleared first, so that the Refresh at the end of DoneSpinning can enable the buttons
        // again.
        running = false;
        DoneSpinning();
    }
}

void SlotMachineView::Cancel() {
    eng::Button* closing = closeButton.get();
    // StartMachine disables the close button and DoneSpinning enables it, so its state tells
    // whether leaving is allowed. Without a button the call only bumps.
    if (closing && closing->interactable()) {
        sounds.Click();
        if (close) close();
    } else {
        sounds.Play(SoundEffects::UIBump);
    }
}

}  // namespace grusk
