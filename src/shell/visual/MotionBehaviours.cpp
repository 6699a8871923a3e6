/*
 * Moves, scales, turns, hides and fades scene objects, either by handing a tween to the world's
 * tween system or by working out a transform, colour or material value each frame from elapsed
 * time. Components that keep a tween handle use it to finish the previous motion, or to refuse a
 * new one while it runs, because the next motion is measured from where the object stands.
 * Sequences with pauses run as routines. Button listeners and tween callbacks hold a Ref to their
 * component and look it up when called, so they do nothing once it is gone.
 */
#include "shell/visual/MotionBehaviours.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace grusk {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// A reference that leads to no object is passed over, so callers may leave their optional object
// fields unset.
void SetObjectActive(const eng::ObjectRef& ref, bool on) {
    if (eng::GameObject* go = ref.get()) go->SetActive(on);
}

}  // namespace

// --- CircleAnimation -------------------------------------------------------------------------

void CircleAnimation::Update() {
    const float dt = world().clock().deltaTime();
    time_ += dt;
    if (!started_) {
        // Until the offset has passed the object keeps its place; the clock then restarts from
        // zero, so loopOffset shifts the start and not the angle.
        if (time_ < loopOffset) return;
        started_ = true;
        time_ = 0;
    }
    time_ += dt;
    if (time_ >= loopTime) time_ -= loopTime;
    // The share of the loop done becomes an angle: 0.5 of a loopTime of 2 is a quarter turn, which
    // puts x at 0 and y at yRadius. A loopTime of zero holds the angle at 0 instead of dividing by
    // it.
    const float a = (loopTime > 0 ? time_ / loopTime : 0) * 360.f * kDegToRad;
    const float y = yRadius * std::sin(a);
    // The z offset switches with the sign of y, so the object can pass in front of something on
    // one half of the ellipse and behind it on the other.
    transform().SetLocalPosition({xRadius * std::cos(a), y, y >= 0 ? zOffsetAbove : zOffsetBelow});
}

// --- CurveTowards ----------------------------------------------------------------------------

void CurveTowards::Start() {
    auto& random = world().cosmeticRandom();
    // Shifts the second node by up to 1 each way, so its x and y lie between 4 and 6 and repeated
    // projectiles do not fly the same curve.
    const float a = random.Range(-1.f, 1.f), b = random.Range(-1.f, 1.f);
    std::vector<eng::Vec3> nodes{
        transform().position(), {5 + a, 5 + b, 0}, {0, 0, 0}, targetPosition};
    // The curve ends on the target: a path closed back to its first node would carry the
    // projectile home again while the board effect waits for it to land.
    eng::Tweens::Of(world())
        .PathWorld(transform(), std::move(nodes), duration, false)
        .SetEase(eng::Ease::Linear);
}

// --- SpriteWobbleEffect ----------------------------------------------------------------------

void SpriteWobbleEffect::Start() {
    timeLeft_ = WobbleTime;
    // An even draw picks the side the wobble leans to; it stays fixed until the effect ends.
    direction_ = world().cosmeticRandom().Value() > 0.5f ? 1.f : -1.f;
    if (auto* r = gameObject().GetComponent<eng::Renderer>()) {
        r->material().SetFloat("_StartX", StartX);
        r->material().SetFloat("_TimeFactor", StartFrequencyFactor);
    }
}

void SpriteWobbleEffect::Update() {
    // The time left stops at zero, so a finished wobble keeps writing an effect of 0 rather than
    // swinging to the other side.
    timeLeft_ = std::max(0.f, timeLeft_ - world().clock().deltaTime());
    const float t = WobbleTime > 0 ? timeLeft_ / WobbleTime : 0;
    const float power = StartEffectPower * std::clamp(t, 0.f, 1.f);
    auto* r = gameObject().GetComponent<eng::Renderer>();
    if (!r) return;
    r->material().SetFloat("_EffectAmount", direction_ * power);
    // Alpha is touched only in the second half and falls from 1 to 0 there. With WobbleTime 1 and
    // 0.25 s left, t is 0.25, the power is 2.5 of 10 and alpha is 0.5.
    if (t < 0.5f) r->material().SetFloat("_Alpha", t * 2);
}

// --- FlyInWobbleAndShake ---------------------------------------------------------------------

void FlyInWobbleAndShake::Awake() {
    if (auto* b = gameObject().GetComponent<eng::Button>())
        b->onClick.AddListener([ref = gameObject().GetRef<FlyInWobbleAndShake>()] {
            if (auto* c = ref.get()) c->Pick();
        });
}

// Puts the card back under its parent's layout, unseen and not clickable, before the flight
// starts; FlyIn undoes each of these in turn once the card has its slot.
void FlyInWobbleAndShake::OnEnable() {
    if (auto* le = gameObject().GetComponent<eng::LayoutElement>()) le->ignoreLayout = false;
    if (auto* b = gameObject().GetComponent<eng::Button>()) b->SetInteractable(false);
    if (auto* img = gameObject().GetComponent<eng::UiImage>()) img->SetEnabled(false);
    SetObjectActive(PickText, false);
    StartRoutine(FlyIn());
}

// Lets the layout place the card, takes the card out of the layout, then flies it to that place
// and opens it for picking. The order matters: the path is relative, so the slot must be settled
// before the tween starts.
eng::Routine FlyInWobbleAndShake::FlyIn() {
    co_await eng::NextFrame{};
    if (eng::Transform* parent = transform().parent())
        if (auto* rt = eng::RectTransform::Of(parent->gameObject())) {
            eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
            eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
        }
    co_await eng::NextFrame{};
    // From here the layout leaves the card alone; otherwise a rebuild during the flight could
    // overwrite the tweened position.
    if (auto* le = gameObject().GetComponent<eng::LayoutElement>()) le->ignoreLayout = true;
    co_await eng::WaitSeconds{flyInDelay};
    auto& tweens = eng::Tweens::Of(world());
    // The nodes are offsets from the slot: the card comes from 800 to the left and 2000 up, and
    // the last node, zero, is the slot itself.
    tweens.PathLocal(transform(), {{-800, 2000, 0}, {-300, 300, 0}, {0, 0, 0}}, flyInTime)
        .SetRelative()
        .SetEase(eng::Ease::CircInOut);
    // The image is shown a frame after the tween starts, so the card is not seen resting in its
    // slot before it flies.
    co_await eng::NextFrame{};
    if (auto* img = gameObject().GetComponent<eng::UiImage>()) img->SetEnabled(true);
    co_await eng::WaitSeconds{flyInTime};
    SetObjectActive(PickText, true);
    if (auto* b = gameObject().GetComponent<eng::Button>()) b->SetInteractable(true);
    co_await eng::WaitSeconds{static_cast<float>(world().cosmeticRandom().Range(2, 5)) + 0.1f};
    // Once the card has landed it shakes at random intervals of at least 4 seconds; the loop ends
    // at the first check that finds the object inactive.
    while (gameObject().activeInHierarchy()) {
        tweens.ShakeRotation(transform(), 1 + world().cosmeticRandom().Range(0.f, 1.f), {0, 0, 3});
        co_await eng::WaitSeconds{4.f + static_cast<float>(world().cosmeticRandom().Range(0, 3))};
    }
}

void FlyInWobbleAndShake::Pick() {
    SetObjectActive(eventCard, true);
    // Blocks a second pick while the other cards are leaving.
    if (auto* b = gameObject().GetComponent<eng::Button>()) b->SetInteractable(false);
    StartRoutine(FlyOutOthers());
    if (auto* img = gameObject().GetComponent<eng::UiImage>()) img->SetEnabled(false);
}

// The nodes of FlyIn in reverse order: from the slot, offset zero, out to the upper left in the
// same flyInTime.
void FlyInWobbleAndShake::FlyOut() {
    eng::Tweens::Of(world())
        .PathLocal(transform(), {{0, 0, 0}, {-300, 300, 0}, {-800, 2000, 0}}, flyInTime)
        .SetRelative()
        .SetEase(eng::Ease::CircInOut);
}

eng::Routine FlyInWobbleAndShake::FlyOutOthers() {
    for (auto& other : otherCards)
        if (auto* c = other.get()) c->FlyOut();
    // Waits 0.1 s longer than the flight, so topObject is not switched off while cards are still
    // on their way out.
    co_await eng::WaitSeconds{flyInTime + 0.1f};
    SetObjectActive(topObject, false);
}

// --- panels ----------------------------------------------------------------------------------

void GrowPanelOnEnable::OnEnable() {
    // Completing first brings the scale to its full value. Without this, enabling the panel in
    // mid-growth would read a half-grown scale as the new target, and the panel would stay too
    // small.
    tween_.Complete();
    const eng::Vec3 to = transform().localScale();
    transform().SetLocalScale({0, 0, 0});
    tween_ = eng::Tweens::Of(world()).Scale(transform(), to, EffectDuration).SetEase(EaseType);
}

void GrowPanelOnEnable::OnDisable() {
    // Leaves the panel at full scale, which the next OnEnable reads as its target.
    tween_.Complete();
}

void HideWhileMoving::Start() {
    last_ = transform().localPosition();
}

void HideWhileMoving::Update() {
    const eng::Vec3 now = transform().localPosition();
    // The comparison is exact, so even the smallest step counts as movement, and the list comes
    // back on the first frame without one. Since hidden_ starts as true, an object that stands
    // still from the beginning switches its list on in its first Update.
    if (now.x != last_.x || now.y != last_.y || now.z != last_.z) {
        for (const auto& ref : ToHide) SetObjectActive(ref, false);
        last_ = now;
        hidden_ = true;
    } else if (hidden_) {
        for (const auto& ref : ToHide) SetObjectActive(ref, true);
        hidden_ = false;
    }
}

void MoveIn::MoveInNow() {
    // The slide ends where the object stands when it starts. A second one begun halfway would take
    // that halfway point as its end.
    if (tween_.IsActive()) return;
    tween_ = eng::Tweens::Of(world())
                 .MoveLocal(transform(), StartOffset, EffectTime)
                 .From(true)
                 .SetEase(EaseType)
                 .OnComplete([ref = gameObject().GetRef<MoveIn>()] {
                     if (auto* m = ref.get()) m->tween_ = {};
                 });
}

void MoveOut::Start() {
    StartRoutine(Run());
}

eng::Routine MoveOut::Run() {
    co_await eng::WaitSeconds{Delay};
    // The goal is worked out after the wait, from the position the object has by then, so moves
    // made during Delay are kept.
    tween_.Complete();
    tween_ = eng::Tweens::Of(world())
                 .MoveLocal(transform(), transform().localPosition() + TargetOffset, EffectTime)
                 .SetEase(EaseType);
}

void MoveUpOnEnable::OnEnable() {
    eng::Tweens::Of(world())
        .MoveLocal(transform(), {0, 100, 0}, 0.25f)
        .From(true)
        .SetEase(eng::Ease::Linear);
}

void OffsetPosition::Shift(eng::Vec2 by) {
    // Finishing the running step first keeps each shift whole, so Down and Up cancel out. With an
    // offset of -10 on y, an Up during the press first lands on -10 and then returns to 0; cutting
    // the press short would leave the object above its start.
    tween_.Complete();
    tween_ = eng::Tweens::Of(world())
                 .MoveLocal(transform(), {by.x, by.y, 0}, 0.05f)
                 .SetRelative()
                 .SetEase(eng::Ease::Linear);
}

void OffsetPosition::Down() {
    Shift(offset);
}
void OffsetPosition::Up() {
    Shift({-offset.x, -offset.y});
}

// --- ParalaxLayer ----------------------------------------------------------------------------

void ParalaxLayer::Start() {
    auto* in = world().TryGet<eng::Input>();
    if (!in || !in->HasGyroscope()) {
        // Without a gyroscope the component switches itself off, so Update does not overwrite the
        // position the layer was given.
        SetEnabled(false);
        return;
    }
    const auto* prefs = world().TryGet<eng::Prefs>();
    // A missing preference, or no preferences at all, counts as 1 and turns the gyroscope on; with
    // another value its state is left as it is.
    if ((prefs ? prefs->GetInt("UseGyroscope", 1) : 1) == 1) in->SetGyroscopeEnabled(true);
}

void ParalaxLayer::Update() {
    auto* in = world().TryGet<eng::Input>();
    if (!in) return;
    const eng::Vec3 g = in->gravity();
    // Sets the world position outright, so the layer moves about the origin: a gravity x of 0.5
    // with layerFactor 100 gives x 50.
    transform().SetPosition({g.x * layerFactor, g.y * layerFactor, 0});
}

// --- scaling ---------------------------------------------------------------------------------

void ScaleAndMoveIn::DoIt() {
    // The object's position replaces MoveInFrom and stays stored there, so later runs fall back on
    // it if the object is gone.
    if (eng::GameObject* from = MoveInFromObject.get()) MoveInFrom = from->transform().position();
    auto& tweens = eng::Tweens::Of(world());
    tweens.Scale(transform(), {ScaleInFrom, ScaleInFrom, ScaleInFrom}, Duration)
        .From()
        .SetEase(ScaleEaseType);
    tweens.Move(transform(), MoveInFrom, Duration).From().SetEase(MoveEaseType);
}

void ScaleIn::Start() {
    tween_.Complete();
    tween_ = eng::Tweens::Of(world())
                 .Scale(transform(), StartScale, EffectTime)
                 .From()
                 .SetEase(EaseType);
}

// The panel's resting scale and position are taken once, here; each zoom back returns to them.
void ScaleOnClick::Start() {
    if (eng::GameObject* go = ToScale.get()) {
        scale_ = go->transform().localScale();
        position_ = go->transform().position();
    }
}

void ScaleOnClick::ScaleNow() {
    eng::GameObject* go = ToScale.get();
    // Clicks are ignored while the scale tween runs, so zoomed_ and the panel's real state cannot
    // drift apart halfway.
    if (!go || scaleTween_.IsActive()) return;
    auto& tweens = eng::Tweens::Of(world());
    auto clear = [ref = gameObject().GetRef<ScaleOnClick>()] {
        if (auto* s = ref.get()) s->scaleTween_ = s->moveTween_ = {};
    };
    if (!zoomed_) {
        SetObjectActive(ToEnable, true);
        const auto* rt = eng::RectTransform::Of(*go);
        const eng::Screen* screen = world().TryGet<eng::Screen>();
        const eng::Rect r = rt ? rt->rect() : eng::Rect{0, 0, 1, 1};
        const float sw = screen ? static_cast<float>(screen->width) : 1280.f;
        const float sh = screen ? static_cast<float>(screen->height) : 720.f;
        // The smaller ratio is taken so that neither side outgrows the screen: a 400 x 300 panel
        // on 1280 x 720 gives 3.2 and 2.4, so f is 2.4. Sides under 1 count as 1, which keeps an
        // empty rectangle from dividing by zero.
        const float f = std::min(sw / std::max(r.w, 1.f), sh / std::max(r.h, 1.f));
        scaleTween_ = tweens.Scale(go->transform(), {f, f, f}, 0.25f)
                          .SetRelative()
                          .SetEase(eng::Ease::CircOut)
                          .OnComplete(clear);
        moveTween_ =
            tweens.Move(go->transform(), {std::floor(sw / 2), std::floor(sh / 2), 0}, 0.25f)
                .SetEase(eng::Ease::CircOut);
        zoomed_ = true;
        return;
    }
    // Back by the remembered scale, the counterpart of the zoom's relative step.
    scaleTween_ = tweens.Scale(go->transform(), scale_, 0.25f)
                      .SetEase(eng::Ease::CircIn)
                      .OnComplete([clear, e = ToEnable] {
                          // ToEnable goes off only when the panel is back at its old scale, so it
                          // stays up during the whole return.
                          SetObjectActive(e, false);
                          clear();
                      });
    moveTween_ = tweens.Move(go->transform(), position_, 0.25f).SetEase(eng::Ease::CircIn);
    zoomed_ = false;
}

void ShadowMover::Update() {
    auto* r = gameObject().GetComponent<eng::TextRenderer>();
    if (!r) return;
    const eng::Vec3 p = transform().position();
    r->material().SetColor("_UnderlayOffset", eng::Color{p.x, p.y, 0, 0});
}

// --- WobbleAndShake --------------------------------------------------------------------------

void WobbleAndShake::OnEnable() {
    StartRoutine(Run());
}

// Each wait is a little longer than the tween before it, so shake, bounce and shrink follow one
// another without overlap. With the defaults the waits are 0.52, 1.3 and 0.7 s, a cycle of 2.52 s.
eng::Routine WobbleAndShake::Run() {
    auto& tweens = eng::Tweens::Of(world());
    while (true) {
        if (stop_) co_return;
        tweens.ShakeRotation(transform(), ShakeDuration, ShakeIntensity);
        co_await eng::WaitSeconds{ShakeDuration + 0.02f};
        if (stop_) co_return;
        tweens.Scale(transform(), BounceScale, BounceDuration).SetEase(eng::Ease::BounceOut);
        co_await eng::WaitSeconds{BounceDuration + 0.1f};
        if (stop_) co_return;
        tweens.Scale(transform(), 1.f, ShrinkDuration).SetEase(eng::Ease::CircIn);
        co_await eng::WaitSeconds{ResetTime + ShrinkDuration};
    }
}

// --- WingWiggler -----------------------------------------------------------------------------

void WingWiggler::Update() {
    timer_ += world().clock().deltaTime();
    if (timer_ > 2 * totalTime) timer_ -= 2 * totalTime;
    // Folds the timer into a rise and a fall: with totalTime 1, a timer of 1.5 gives b 0.5. At
    // angle 10 and factor 1 that is a rotation of 5 and a y scale of 1. As b is in seconds, a
    // longer totalTime also widens both swings.
    const float b = timer_ > totalTime ? 2 * totalTime - timer_ : timer_;
    for (size_t i = 0; i < wings.size(); ++i) {
        eng::GameObject* wing = wings[i].get();
        if (!wing) continue;
        // A wing without an entry in factors uses 1, so that list may be shorter than wings; a
        // negative factor turns its wing the other way.
        const float factor = i < factors.size() ? factors[i] : 1.f;
        eng::Transform& t = wing->transform();
        t.SetLocalRotation(b * angle * factor);
        const eng::Vec3 s = t.localScale();
        t.SetLocalScale({s.x, b + 0.5f, s.z});
    }
}

// --- WobbleScript ----------------------------------------------------------------------------

void WobbleScript::Start() {
    // The scale is taken once only. ActivateWobbling may run before Start, and a later Start must
    // not take a scale from the middle of a pulse as the resting one.
    if (!remembered_) scale_ = transform().localScale();
    remembered_ = true;
}

void WobbleScript::ActivateWobbling() {
    if (!remembered_) Start();
    started_ = true;
    time_ = 0;
}

void WobbleScript::Update() {
    if (!started_) return;
    time_ += world().clock().deltaTime();
    const float t = time_ - WaitTime;
    if (t <= 0) return;
    if (t > EffectTime) {
        started_ = false;
        // Restores the remembered scale exactly, whatever the last frame's factor was.
        transform().SetLocalScale(scale_);
        return;
    }
    // p runs from 0 to 2 over the effect and the factor peaks at p 1. With ScaleTo 2 and
    // EffectTime 2000, t 500 gives p 0.5 and factor 2, and t 1000 gives factor 3, so the peak is 1
    // + ScaleTo.
    float p = 2 * t / EffectTime;
    p -= 2 * std::floor(p / 2);
    const float factor = 1 + ScaleTo * (1 - std::abs(p - 1));
    transform().SetLocalScale({factor * scale_.x, factor * scale_.y, transform().localScale().z});
}

// --- FadeOutText -----------------------------------------------------------------------------

void FadeOutText::Start() {
    if (auto* t = gameObject().GetComponent<eng::Text>()) start_ = t->color;
    // Where both kinds of text are present, the TextRenderer's colour wins and Update gives it to
    // both.
    if (auto* r = gameObject().GetComponent<eng::TextRenderer>()) start_ = r->color();
}

void FadeOutText::Update() {
    time_ += world().clock().deltaTime();
    if (time_ <= WaitTime) return;
    eng::Color c = start_;
    // Alpha counts down from 1 whatever alpha the text began with: with TimetoHide 1, it is 0.75 a
    // quarter second after the wait.
    c.a = 1 - (time_ - WaitTime) / TimetoHide;
    if (auto* t = gameObject().GetComponent<eng::Text>()) t->color = c;
    if (auto* r = gameObject().GetComponent<eng::TextRenderer>()) r->SetColor(c);
}

void RotateScript::Start() {
    if (auto* body = gameObject().GetComponent<eng::Rigidbody2D>())
        body->angularVelocity = angularVelocity;
}

}  // namespace grusk
