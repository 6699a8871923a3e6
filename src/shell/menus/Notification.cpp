/*
 * Runs a toast from two clocks: a timer that closes it, and Update, which starts the slide and
 * advances the reveal. ShowAchievement fills the widgets, sets the image to transparent and arms
 * both. Update calls MoveNow when it finds the panel inactive, then moves the image's alpha from 0
 * to 1 once the delay is over. Close slides the panel away from where it stands and has the whole
 * object destroyed shortly after.
 */
#include "shell/menus/Notification.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "shell/audio/AudioManager.h"

namespace grusk {

// Shared by all toasts: the first takes 200, the next 201.
int Notification::SortingOrder = 200;

void Notification::Start() {
    eng::Canvas* c = canvas.get();
    if (!c) {
        c = gameObject().GetComponentInParent<eng::Canvas>();
        if (c) canvas = c->gameObject().GetRef<eng::Canvas>();
    }
    if (!c) return;
    if (eng::Camera* cam = eng::Camera::Main(world()))
        c->worldCamera = cam->gameObject().GetRef<eng::Camera>();
    c->overrideSorting = true;
    c->sortingOrder = SortingOrder++;
}

void Notification::ShowAchievement(const std::string& title, const std::string& text,
                                   std::shared_ptr<eng::Sprite> variantImage) {
    if (eng::Text* t = Title.get()) t->text = title;
    if (eng::Text* t = Body.get()) t->text = text;
    if (eng::UiImage* img = VariantImage.get()) {
        img->sprite = variantImage;
        img->gameObject().SetActive(variantImage != nullptr);
    }
    // Set before the first Update, so the image does not flash at full opacity during the delay.
    SetEffectAmount(0);
    UpdateMaterial = true;
    if (!imageRevealTemplate.empty())
        if (eng::UiImage* img = VariantImage.get())
            if (eng::GameObject* effect =
                    world().Instantiate(imageRevealTemplate, &img->gameObject()))
                // The sparkle starts with the reveal, not when the toast appears.
                if (auto* particles = effect->GetComponentInChildren<eng::ParticleEmitter>(true))
                    particles->startDelay = RevealDelay;
    // With the default times the reveal ends at 0.8 + 1.2 = 2 s, which leaves the full image a
    // second before the slide out.
    Invoke([this] { Close(); }, 3.0f);
}

void Notification::SetEffectAmount(float amount) {
    effectAmount_ = amount;
    // The stand-in for the reveal material: the image fades in.
    if (eng::UiImage* img = VariantImage.get()) img->color.a = amount;
}

void Notification::MoveNow() {
    eng::GameObject* panel = ToMove.get();
    if (!panel) return;
    panel->SetActive(true);
    // A toast made this frame under its canvas has not laid its panel out in the canvas
    // yet: lay it out first, so the slide ends at the panel's own place, not where it stood
    // in the template.
    if (auto* rt = eng::RectTransform::Of(*panel))
        if (eng::RectTransform* parent = rt->parentRect()) parent->RefreshChildren();
    eng::Transform& t = panel->transform();
    const eng::Vec3 place = t.localPosition();
    const eng::Vec3 from = Vertical ? eng::Vec3(0, -700, 0) : eng::Vec3(-200, 0, 0);
    // The panel jumps to the start and is tweened back to `place`: with a y of 50, a vertical
    // toast starts at -650 and ends at 50 again.
    t.SetLocalPosition(place + from);
    eng::Tweens::Of(world()).MoveLocal(t, place, 0.3f).SetEase(eng::Ease::ElasticOut);
}

void Notification::Close() {
    if (eng::GameObject* panel = ToMove.get()) {
        eng::Transform& t = panel->transform();
        const eng::Vec3 by = Vertical ? eng::Vec3(0, -400, 0) : eng::Vec3(-1000, 0, 0);
        eng::Tweens::Of(world()).MoveLocal(t, t.localPosition() + by, 0.3f);
    }
    // Longer than the 0.3 s slide, so the panel is gone from view before its object is.
    world().Destroy(&gameObject(), 0.5f);
}

void Notification::Update() {
    // The inactive panel is the signal to slide in; MoveNow activates it, so the slide does not
    // start again on the next frame.
    if (eng::GameObject* panel = ToMove.get(); panel && !panel->activeSelf()) MoveNow();
    if (!UpdateMaterial) return;
    const float before = RevealTimeStep;
    RevealTimeStep += world().clock().deltaTime();
    // True in the one frame that crosses the delay, for instance from 0.79 to 0.81, so the sound
    // plays once whatever the frame rate.
    if (before <= RevealDelay && RevealTimeStep > RevealDelay)
        if (AudioManager* audio = AudioManager::instance)
            audio->PlayRandomUISound(SoundEffects::AchievementUnlocked, 1.0f);
    // Before the delay the quotient is negative and clamps to 0; at 1.4 s with the defaults it is
    // 0.6 / 1.2 = 0.5.
    const float amount = std::clamp((RevealTimeStep - RevealDelay) / TimeToReveal, 0.0f, 1.0f);
    SetEffectAmount(amount);
    if (amount >= 1) UpdateMaterial = false;
}

}  // namespace grusk
