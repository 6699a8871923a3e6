/*
 * Flies each experience gain to a target point and folds numbers that touch on the way into one.
 * ShowMergingXPText assembles the object and starts its flight; the contact callbacks lead to
 * MergeWith, which moves the value into the later number, and that number's next Update rewrites
 * its label. A number ends either by arriving or by being absorbed, and both ways lead to
 * OnDestroy, which runs the callback for the sound.
 */
#include "scene/XPTextMerge.h"

#include "core/Constants.h"
#include "core/EffectPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "scene/Colors.h"
#include "scene/Prefab.h"
#include "scene/PrefabManager.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"

namespace grusk {

int XPTextMerge::counter_ = 0;

std::string XPTextMerge::Label(int value) {
    return i18n::Replace(i18n::GetByProperty("floating_xp"), value);
}

void XPTextMerge::Awake() {
    // Taken when made, so a contact in the frame a number appears already knows its age.
    myID = ++counter_;
}

void XPTextMerge::Update() {
    // The starting -1 differs from any gain of zero or more, so the first Update writes the label;
    // later frames touch the text only after a merge has changed the value.
    if (Value == lastValue) return;
    lastValue = Value;
    if (auto* text = gameObject().GetComponent<eng::TextRenderer>()) text->SetText(Label(Value));
}

// Both partners may call this for one contact, and the id test lets just one act: with ids 4 and 7
// worth 10 and 5, number 7 ends at 15 and number 4 returns at once.
void XPTextMerge::MergeWith(XPTextMerge& other) {
    // Three touching at once: a number already merged away takes part in nothing more.
    if (&other == this || myID <= other.myID || gameObject().isDestroyed() ||
        other.gameObject().isDestroyed())
        return;
    Value += other.Value;
    other.Value = 0;
    eng::World& w = world();
    // The flight is ended before the object, so no tween goes on moving a number that is being
    // destroyed.
    eng::Tweens::Of(w).KillTweensOf(other.gameObject().ref());
    w.Destroy(&other.gameObject());
    if (mergeEffectPrefab) {
        eng::GameObject& fx =
            mergeEffectPrefab->Make(w, transform().position(), gameObject().parent());
        w.Destroy(&fx, 1.0f);
    }
}

void XPTextMerge::OnTriggerEnter2D(eng::Collider2D& other) {
    if (auto* xp = other.gameObject().GetComponent<XPTextMerge>()) MergeWith(*xp);
}

void XPTextMerge::OnCollisionEnter2D(eng::Collider2D& other) {
    OnTriggerEnter2D(other);
}

void XPTextMerge::OnDestroy() {
    if (onGone) onGone();
}

// The returned reference is good only until the number arrives or is absorbed, as both destroy its
// object.
XPTextMerge& ShowMergingXPText(ShapesManager& sm, int gainedXP, eng::Vec3 position,
                               eng::Vec3 target) {
    eng::World& world = sm.world();
    eng::GameObject& go = world.CreateObject("XP gained", sm.canvas.get());
    go.transform().SetPosition(position);
    auto& text = go.AddComponent<eng::TextRenderer>();
    text.SetFontSize(5.0f);
    text.SetRichText(true);
    text.SetAlignment(eng::TextAlign::Center);
    text.SetColor(sm.palette().XPColor);
    text.SetSortingOrder(10);
    // Contacts need a body; this one only follows the number's flight.
    auto& body = go.AddComponent<eng::Rigidbody2D>();
    body.bodyType = eng::BodyType::Kinematic;
    body.gravityScale = 0;
    auto& area = go.AddComponent<eng::CircleCollider2D>();
    // A trigger reports the overlap without pushing the numbers off their paths.
    area.isTrigger = true;
    area.radius = 0.3f;
    auto& xp = go.AddComponent<XPTextMerge>();
    xp.Value = gainedXP;
    const Prefab* burst =
        sm.prefabManager ? sm.prefabManager->GetEffect(EffectPrefab::KillXp) : nullptr;
    xp.mergeEffectPrefab = burst;
    xp.onGone = [controller = sm.gameObject().GetRef<ShapesManager>()] {
        // Not while the scene itself goes: its listeners may be gone before this number.
        ShapesManager* m = controller.get();
        if (m && !m->gameObject().isDestroyed())
            m->events.Emit(ev::Sound{SoundEffects::CollectXP, ev::SoundChannel::PlayerAction});
    };
    eng::Tweens::Of(world)
        .Move(go.transform(), target, Constants::CollectAnimationDuration)
        .OnComplete(
            [ref = go.ref(), controller = sm.gameObject().GetRef<ShapesManager>(), burst, target] {
                eng::GameObject* o = ref.get();
                // The number may already be gone by the time this runs, so it is reached through
                // its handle.
                if (!o) return;
                ShapesManager* m = controller.get();
                if (m && burst && m->AdditionalParticles)
                    o->world().Destroy(&burst->Make(o->world(), target, o->parent()), 2.0f);
                o->world().Destroy(o);
            });
    return xp;
}

}  // namespace grusk
