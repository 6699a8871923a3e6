/*
 * Carries the shell's small effects and switches: objects shown or hidden by menus and settings,
 * blinking eyes, outlines, particles, followers of the pointer, and a picture that fades away over
 * the screen. The components work independently of one another, each with its own timers and
 * tweens, and some leave their arithmetic to the free functions. Settings are read once in
 * `Start`, so a later change isn't noticed, while conditions such as an open menu are asked again
 * at each update.
 */
#include "shell/visual/VisualBehaviours.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "shell/visual/OrientationFitting.h"

namespace grusk {

// Variants of a tile share one colour, and an enemy counts with the swords. Chain and any type
// without a case of its own come out white, so a newly added type shows a white outline until it
// is listed.
eng::Color OutlineColorFor(TileType type) {
    switch (type) {
        case TileType::Sword:
        case TileType::Enemy:
        case TileType::SwordBroken:
        case TileType::SwordMagic:
            return {0, 0, 1, 1};
        case TileType::Shield:
        case TileType::ShieldBroken:
            return {0, 1, 0, 1};
        case TileType::Potion:
        case TileType::PotionEmpty:
        case TileType::PotionPoison:
        case TileType::PotionMana:
            return {1, 0, 0, 1};
        case TileType::Gold:
        case TileType::Diamond:
        case TileType::Chest:
        case TileType::Tentacle:
            return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
        case TileType::Stone:
            return {0.5f, 0.5f, 0.5f, 1};
        case TileType::Chain:
        default:
            return {1, 1, 1, 1};
    }
}

// Two decimals of depth become whole steps, with smaller z getting the higher order: 1.25 gives
// 9875 and -0.5 gives 10050. Depths less than 0.01 apart can share an order, and truncation
// towards zero gives everything between -0.01 and 0.01 the order 10000.
int SortingOrderForZ(float z) {
    return 10000 - static_cast<int>(std::trunc(100.0f * z));
}

namespace {
void SetRefActive(const eng::ObjectRef& ref, bool on) {
    if (auto* go = ref.get()) go->SetActive(on);
}
}  // namespace

void DimBackground::Start() {
    SetRefActive(image, false);
}
void DimBackground::Update() {
    SetRefActive(image, isAnyMenuOpen && isAnyMenuOpen());
}

void DimBackgroundIfEnabled::Start() {
    SetRefActive(image, false);
}
void DimBackgroundIfEnabled::Update() {
    bool any = false;
    for (const auto& o : objects)
        if (auto* go = o.get(); go && go->activeSelf()) any = true;
    SetRefActive(image, any);
}

void DisableIfActive::Update() {
    auto* check = ToCheck.get();
    // This works both ways: the objects come back once the checked one is inactive. A missing
    // object to check counts as inactive.
    const bool show = !(check && check->activeSelf());
    for (const auto& o : ToDisable) SetRefActive(o, show);
}

void DisableIfAllOfThePlayerPrefSet::Start() {
    // One key at zero is enough to keep the objects on, and so are missing settings. An empty key
    // list leaves `all` true and switches them off.
    bool all = true;
    for (const auto& key : PlayerPrefKeys)
        if (!prefs || prefs->GetInt(key, 0) == 0) all = false;
    for (const auto& o : ToDisable) SetRefActive(o, !all);
}

void DisableIfPlayerPrefSet::Start() {
    // Only values above zero count as set here, while the component above accepts any value but
    // zero.
    const bool set = prefs && prefs->GetInt(PlayerPrefKey, 0) > 0;
    for (const auto& o : ToDisable) SetRefActive(o, invert ? set : !set);
}

void DisableWhenDialogActive::Update() {
    const bool open = isAnyMenuOpen && isAnyMenuOpen();
    for (const auto& o : ToDisable) SetRefActive(o, !open);
}

void SpriteOutline::EnableOutline() {
    auto* go = outline.get();
    if (!go) return;
    // The colour is chosen on enabling, so a `type` changed while the outline shows appears at the
    // next call.
    if (auto* r = go->GetComponent<eng::SpriteRenderer>()) r->SetColor(OutlineColorFor(type));
    go->SetActive(true);
}
void SpriteOutline::DisableOutline() {
    SetRefActive(outline, false);
}
void SpriteOutline::SetSprite(std::shared_ptr<eng::Sprite> sprite) {
    if (auto* go = outline.get())
        if (auto* r = go->GetComponent<eng::SpriteRenderer>()) r->SetSprite(std::move(sprite));
}

void SpriteSortingToZ::Start() {
    if (auto* r = gameObject().GetComponent<eng::SpriteRenderer>())
        r->SetSortingOrder(SortingOrderForZ(gameObject().transform().position().z));
}

void Blinking::Start() {
    auto& rnd = world().cosmeticRandom();
    // The first wait may be anything up to 6 seconds, so that characters created together don't
    // blink in step; later waits are 4 to 6.
    BlinkTime = rnd.Range(0.0f, 6.0f);
    BlinkDuration = rnd.Range(0.3f, 0.4f);
}

void Blinking::CalculateBlinking() {
    auto& rnd = world().cosmeticRandom();
    BlinkTime = rnd.Range(4.0f, 6.0f);
    BlinkDuration = rnd.Range(0.1f, 0.2f);
}

void Blinking::Show(bool shut) {
    shut_ = shut;
    SetRefActive(blinkRenderer, shut);
}

void Blinking::Update() {
    if (willAttack && !willAttack()) {
        // An enemy that will not attack keeps its eyes shut.
        Show(true);
        // Both timers are cleared so that the first update after the enemy turns willing takes the
        // shut branch, finds the duration used up, opens the eyes and draws new times.
        BlinkTime = BlinkDuration = 0;
        return;
    }
    const float dt = world().clock().deltaTime();
    // Two timers take turns: `BlinkTime` runs down with the eyes open, then `BlinkDuration` with
    // them shut. Drawing new values for both starts the next round.
    if (BlinkTime <= 0) {
        BlinkDuration -= dt;
        if (BlinkDuration <= 0) {
            Show(false);
            CalculateBlinking();
        }
    } else {
        BlinkTime -= dt;
        if (BlinkTime <= 0) Show(true);
    }
}

// A triangle wave that repeats every 0.5 and runs from 0 up to 0.25 and back. For 1.6 the
// remainder `r` is 0.1 and the result 0.25 - 0.15 = 0.1; the peak is at a remainder of 0.25.
float CurtainAmount(float effect) {
    const float r = effect - 0.5f * std::floor(2.0f * effect);
    return 0.25f - std::fabs(r - 0.25f);
}

int NearestParticleIndex(const std::vector<eng::Vec2>& particles, eng::Vec2 point,
                         float minDistance) {
    // The limit doubles as the best distance so far, so a particle has to be strictly nearer than
    // it, and the first of two equal ones wins. Being squared, a `minDistance` of 0.25 reaches
    // half a unit. With nothing in reach the result stays -1.
    int best = -1;
    float bestD = minDistance;
    for (size_t i = 0; i < particles.size(); ++i) {
        const float dx = particles[i].x - point.x, dy = particles[i].y - point.y;
        const float d = dx * dx + dy * dy;  // compared squared, as the setting is
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

float FollowDuration(float distance, float speed) {
    // Distance 3 at speed 6 takes half a second, while long ways are capped at one second and so
    // go faster. The floor under the speed avoids a division by zero.
    return std::min(distance / std::max(speed, 1e-6f), 1.0f);
}

void CanvasGroupTogggler::Update() {
    auto* group = gameObject().GetComponent<eng::CanvasGroup>();
    if (!group) return;
    bool any = false;
    for (const auto& o : ToCheck)
        if (auto* go = o.get(); go && go->activeSelf()) any = true;
    group->interactable = !any;
}

void LevelText::Update() {
    if (auto* t = gameObject().GetComponent<eng::Text>(); t && level)
        t->text = "Level " + std::to_string(level());
}

void ParticleDisabler::Start() {
    if (auto* e = gameObject().GetComponent<eng::ParticleEmitter>())
        e->emissionEnabled = (prefs ? prefs->GetInt("ExtraParticles", 1) : 1) == 1;
}

void ParticleKillOnTouch::Update() {
    auto* in = world().TryGet<eng::Input>();
    auto* go = particleSystem.get();
    auto* e = go ? go->GetComponent<eng::ParticleEmitter>() : nullptr;
    eng::Camera* cam = eng::Camera::Main(world());
    if (!in || !e || !cam || !in->GetMouseButtonDown(0)) return;
    const eng::Vec3 p = cam->ScreenToWorldPoint(in->mousePosition());
    // The positions are gathered in the emitter's own order, so the index found here also names
    // the particle to erase from the copied list further down.
    std::vector<eng::Vec2> at;
    for (const auto& particle : e->GetParticles()) {
        const eng::Vec3 w = e->WorldPosition(particle);
        at.push_back({w.x, w.y});
    }
    const int hit = NearestParticleIndex(at, {p.x, p.y}, minDistance);
    if (hit < 0) return;
    std::vector<eng::Particle> rest = e->GetParticles();
    rest.erase(rest.begin() + hit);
    e->SetParticles(rest);
}

void ToggleParticleEffect::Awake() {
    if (auto* go = particleSystemToToggle.get())
        if (auto* e = go->GetComponent<eng::ParticleEmitter>()) e->emissionEnabled = false;
}

void ToggleParticleEffect::Toggle() {
    auto* go = particleSystemToToggle.get();
    auto* e = go ? go->GetComponent<eng::ParticleEmitter>() : nullptr;
    if (!e) return;
    e->emissionEnabled = !e->emissionEnabled;
    // Cleared in both directions: switching off removes particles already in the air at once, and
    // switching on starts from none.
    e->Clear();
    if (e->emissionEnabled) e->Play();
}

void BloodCurtainScript::Update() {
    effect += world().clock().deltaTime();
    if (auto* r = gameObject().GetComponent<eng::SpriteRenderer>())
        r->material().SetFloat("_EffectAmount", CurtainAmount(effect));
}

void ButtonCollisionSound::OnTriggerEnter2D(eng::Collider2D&) {
    if (bumpSound) bumpSound();
}

void PhysicsGravityAdjuster::Start() {
    auto* in = world().TryGet<eng::Input>();
    const bool wanted = (prefs ? prefs->GetInt("UseGyroscope", 1) : 1) == 1;
    if (in && wanted && in->HasGyroscope()) in->SetGyroscopeEnabled(true);
    // Asked again after the request, since what counts is whether the sensor really runs. Without
    // it the object is switched off and no hook is added.
    if (!in || !in->gyroscopeEnabled()) {
        gameObject().SetActive(false);
        return;
    }
    // The hook captures `this`, so `OnDestroy` has to remove it before the component goes.
    hook_ = eng::Physics2D::Of(world()).AddStepHook([this](float) {
        auto* input = world().TryGet<eng::Input>();
        if (!input) return;
        const eng::Vec3 g = input->gravity();
        const float len = std::sqrt(g.x * g.x + g.y * g.y);
        // Only the direction of the tilt counts, scaled to 9.8: a reading of (0.3, -0.4) has
        // length 0.5 and gives (5.88, -7.84). A device lying flat has hardly any x or y, and
        // gravity becomes zero instead of a division by nearly nothing.
        eng::Physics2D::Of(world()).gravity =
            len <= 1e-5f ? eng::Vec2{} : eng::Vec2{g.x / len * 9.8f, g.y / len * 9.8f};
    });
}

void PhysicsGravityAdjuster::OnDestroy() {
    if (hook_) eng::Physics2D::Of(world()).RemoveStepHook(hook_);
    hook_ = 0;
}

void FollowMouseSlowly::Abort() {
    tween_.Kill();
}

void FollowMouseSlowly::Update() {
    auto* es = world().TryGet<eng::EventSystem>();
    auto* in = world().TryGet<eng::Input>();
    eng::GameObject* sel = es ? es->currentSelected() : nullptr;
    eng::Vec3 target;
    // A new selection goes before the pointer, but only once: after it is remembered, a held
    // button steers again even though the object stays selected.
    if (sel && sel != lastSelected_.get()) {
        lastSelected_ = sel->ref();
        target = sel->transform().position();
    } else if (in && in->GetMouseButton(0)) {
        eng::Camera* cam = eng::Camera::Main(world());
        if (!cam) return;
        target = cam->ScreenToWorldPoint(in->mousePosition());
    } else {
        return;
    }
    const eng::Vec3 here = gameObject().transform().position();
    target.z = here.z;
    // Stopped before the checks, so an old move also ends when the new target is unusable or
    // within 0.1. With the button held, each update starts a fresh move from the present place.
    tween_.Kill();
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
    const float d = std::hypot(target.x - here.x, target.y - here.y);
    if (d < 0.1f) return;
    tween_ = eng::Tweens::Of(world()).Move(gameObject().transform(), target, GetDuration(d));
}

void IdleManagement::Update() {
    auto* in = world().TryGet<eng::Input>();
    if (in && in->anyKeyDown())
        TimeTillNextAnimation =
            DefaultWaitTimeAfterAction * world().cosmeticRandom().Range(0.9f, 1.1f);
    TimeTillNextAnimation -= world().clock().deltaTime();
    // The wait runs down even with no animations to pick from. Input resets it to the default
    // wait, varied by up to a tenth either way.
    if (TimeTillNextAnimation >= 0 || IdleAnimations.empty()) return;
    const auto& idle = world().cosmeticRandom().Pick(IdleAnimations);
    if (idle.make) {
        eng::GameObject& made = idle.make(world());
        if (!idle.global) made.SetParent(&gameObject(), false);
        world().Destroy(&made, idle.lifeTime);
    }
    // The next idle animation needs new input first.
    TimeTillNextAnimation = 2000;
}

void TextParticle::Start() {
    auto& rnd = world().cosmeticRandom();
    // Chosen before the rotation starts, because the tween and the curves in `Update` share this
    // duration.
    effectTime = effectTimeMin + rnd.Range(0.0f, 1.0f) * (effectTimeMax - effectTimeMin);
    if (randomStartRotationEnabled)
        gameObject().transform().SetLocalEulerAngles(
            {0, 0,
             randomStartRotationMin +
                 rnd.Range(0.0f, 1.0f) * (randomStartRotationMax - randomStartRotationMin)});
    if (auto* t = gameObject().GetComponent<eng::TextRenderer>()) t->SetText(text);
    if (rotationEnabled)
        eng::Tweens::Of(world())
            .RotateLocal(gameObject().transform(), rotateTo, effectTime)
            .SetEase(rotateEaseType);
}

void TextParticle::Update() {
    age += world().clock().deltaTime();
    // The age as a share of the duration; it isn't capped, so the curves are also asked for values
    // beyond 1. Without a duration they go straight to 1.
    const float t = effectTime > 0 ? age / effectTime : 1;
    if (scalingEnabled) {
        const float sc = scaling.Evaluate(t);
        gameObject().transform().SetLocalScale({sc, sc, 1});
    }
    if (colorChangeEnabled)
        if (auto* tr = gameObject().GetComponent<eng::TextRenderer>())
            tr->SetColor(color.Evaluate(t));
}

void FollowMouse::Start() {
    selectMode_ = (prefs ? prefs->GetInt("InputMode", 0) : 0) == 1;
}

eng::Vec2 FollowMouse::Place(eng::Vec2 local, eng::Vec2 size) const {
    eng::Vec2 p = local + Offset;
    if (Restrict) {
        // Keeps the point 150 units from the sides and 60 from top and bottom, measured from the
        // centre: on 1920 x 1080, x stays within 810 and y within 480 either way. `std::clamp`
        // needs its bounds in order, so the size must be at least 300 x 120.
        p.x = std::clamp(p.x, 150 - size.x / 2, size.x / 2 - 150);
        p.y = std::clamp(p.y, 60 - size.y / 2, size.y / 2 - 60);
    }
    return p;
}

void FollowMouse::Update() {
    auto* anchor = positionForControllerSupport.get();
    if (((gamepadEnabled && gamepadEnabled()) || selectMode_) && anchor) {
        gameObject().transform().SetPosition(anchor->transform().position());
        return;
    }
    auto* in = world().TryGet<eng::Input>();
    auto* canvas = gameObject().GetComponentInParent<eng::Canvas>();
    if (!in || !canvas) return;
    eng::RectTransform& root = canvas->rootCanvas().rectTransform();
    const eng::Rect r = root.worldRect();
    const float scale = std::max(0.0001f, canvas->rootCanvas().scaleFactor());
    const eng::Vec2 world = canvas->rootCanvas().ScreenToWorld(in->mousePosition());
    // Canvas units from the root's centre: with the centre at x = 960 and a scale of 2, world x
    // 1160 becomes 100. The result is set as a local position, so the parent has to share that
    // centre and scale.
    const eng::Vec2 local{(world.x - r.center().x) / scale, (world.y - r.center().y) / scale};
    const eng::Vec2 p = Place(local, {r.w / scale, r.h / scale});
    const float z = gameObject().transform().localPosition().z;
    gameObject().transform().SetLocalPosition({p.x, p.y, z});
}

void TouchToDrag::Update() {
    auto* in = world().TryGet<eng::Input>();
    auto* rt = eng::RectTransform::Of(gameObject());
    if (!in || !rt || !in->GetMouseButtonDown(0)) return;
    auto* canvas = gameObject().GetComponentInParent<eng::Canvas>();
    const eng::Vec2 p =
        canvas ? canvas->rootCanvas().ScreenToWorld(in->mousePosition()) : in->mousePosition();
    const eng::Rect r = rt->worldRect();
    if (p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax()) return;
    tween_.Kill();
    // A press right of the centre turns the object one way, a press on the centre or left of it
    // the other.
    const float angle = p.x > r.center().x ? 30.0f : -30.0f;
    eng::Transform& t = gameObject().transform();
    tween_ = eng::Tweens::Of(world())
                 .RotateLocal(t, {0, angle, 0}, 2)
                 .SetEase(easeIn)
                 .OnComplete([this, ref = gameObject().GetRef<TouchToDrag>()] {
                     // The component may be gone when the first turn ends, so the reference is
                     // tested before any member is touched. The way back is kept in `tween_` too,
                     // so a new press can stop either half.
                     if (!ref.get()) return;
                     tween_ = eng::Tweens::Of(world())
                                  .RotateLocal(gameObject().transform(), {0, 0, 0}, 2)
                                  .SetEase(easeOut);
                 });
}

void BlendScript::Start() {
    auto* panel = Panel.get();
    auto* mask = Mask.get();
    // The panel is shown even without a mask; it then stays, as only the end of the mask's scaling
    // hides it.
    if (panel) panel->SetActive(true);
    if (!mask) return;
    tween_ = eng::Tweens::Of(world())
                 .Scale(mask->transform(), TargetScale, TimeToComplete)
                 .SetEase(EaseType)
                 .OnComplete([ref = Panel] {
                     if (auto* p = ref.get()) p->SetActive(false);
                 });
    if (Rotate)
        eng::Tweens::Of(world()).RotateLocal(mask->transform(), {0, 0, RotateBy}, TimeToComplete);
}

float ScreenTransform::progress() const {
    return FullTime > 0 ? std::min(TimePast / FullTime, 1.0f) : 1.0f;
}

void ScreenTransform::Start() {
    // This object and the canvas are both kept across scene loads, or the picture would disappear
    // with the old scene before it has faded.
    world().DontDestroyOnLoad(gameObject());
    eng::Canvas& canvas =
        eng::ui::CreateCanvas(world(), "Transition canvas", {1920, 1080}, 0.5f, 1000);
    world().DontDestroyOnLoad(canvas.gameObject());
    canvas_ = canvas.gameObject().ref();
    eng::GameObject& picture = eng::ui::CreateRect(canvas.gameObject(), "Picture");
    eng::RectTransform::Of(picture)->Stretch();
    auto& image = picture.AddComponent<eng::UiImage>();
    image.sprite = capture ? capture() : nullptr;
    // The picture covers the whole canvas, and input has to reach what lies beneath it while it
    // fades.
    image.raycastTarget = false;
    image_ = picture.ref();
    // A window resized while the picture fades keeps the picture's own proportions.
    if (image.sprite && image.sprite->rect.w > 0 && image.sprite->rect.h > 0) {
        auto& keep = picture.AddComponent<AdjustSizeToAspect>();
        keep.width = image.sprite->rect.w;
        keep.height = image.sprite->rect.h;
        keep.source = canvas_;
    }
    // Here `done` means that a picture was taken, and it lets `Update` run the fade. Without one
    // there is nothing to fade and both objects are destroyed at once.
    done = image.sprite != nullptr;
    if (!done) Finish();
}

void ScreenTransform::Finish() {
    if (canvas_.get()) world().Destroy(canvas_);
    world().Destroy(&gameObject());
}

void ScreenTransform::Update() {
    if (!done) return;
    // Taken before the time advances, so the first update shows the picture in full. With a
    // `FullTime` of 0.5, 0.2 seconds past give 0.4 and an alpha of 0.6. Unscaled time lets the
    // fade finish even while the game's clock is slowed or stopped.
    const float p = progress();
    if (auto* go = image_.get())
        if (auto* img = go->GetComponent<eng::UiImage>()) img->color.a = 1 - p;
    TimePast += world().clock().unscaledDeltaTime();
    if (p >= 1) Finish();
}

}  // namespace grusk
