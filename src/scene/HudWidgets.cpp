/*
 * Draws the HUD's world-space widgets: bars, the health flask, the ring of status icons, the
 * combat log text, and their fitting above the board in portrait. Each frame the widgets pull
 * their values through optional callbacks or pointers and write them to shader parameters, labels
 * or transforms. The status ring also receives game events and the flask registers with the
 * settings dialog; both registrations are undone in OnDestroy. The arithmetic for sway, rotation,
 * ring places and bar steps sits in functions that work from their arguments alone, apart from the
 * state they help to update.
 */
#include "scene/HudWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "player/CombatLog.h"
#include "player/Monster.h"
#include "player/StatusEffect.h"
#include "shell/menus/SettingsDialog.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

// --- bars -----------------------------------------------------------------------------------

namespace {
// Both points start at the origin, so the line has no length until its owner places them. They are
// local, so the line moves and scales with the parent.
eng::Ref<eng::LineRenderer> AddLine(eng::GameObject& parent, const char* name, int order) {
    auto& go = parent.world().CreateObject(name, &parent);
    auto& line = go.AddComponent<eng::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions({{0, 0, 0}, {0, 0, 0}});
    line.SetSortingOrder(order);
    return go.GetRef<eng::LineRenderer>();
}
}  // namespace

namespace {
// One world unit square of white: the bars' fill quads, scaled to their size.
std::shared_ptr<eng::Sprite> UnitQuad() {
    // 4 pixels at 4 pixels per unit make a side of exactly 1, so a scale of {3, 0.5} gives a quad
    // of 3 by 0.5 units.
    auto texture = std::make_shared<eng::Texture>(eng::Image(4, 4, eng::Color::White()), "white4");
    return eng::Sprite::FromTexture(texture, 4.0f);
}
}  // namespace

eng::SpriteRenderer* HudBar::fill() const {
    return fill_.get();
}

// A bar that follows the shape gets the inverted shader in landscape, or in portrait when
// `swapShaders` is set; a bar that doesn't follow it keeps the normal one.
const std::string& HudBar::ShaderFor(bool landscape) const {
    return followsShape && landscape != swapShaders ? invertedShader : normalShader;
}

void HudBar::Awake() {
    track_ = AddLine(gameObject(), "Track", 30);
    auto& go = world().CreateObject("Fill", &gameObject());
    auto& fill = go.AddComponent<eng::SpriteRenderer>();
    fill.SetSprite(UnitQuad());
    fill.SetSortingOrder(32);
    fill_ = go.GetRef<eng::SpriteRenderer>();
}

void HudBar::LateUpdate() {
    const float v = std::clamp(value ? value() : 0.0f, 0.0f, 1.0f);
    float p = preview ? std::clamp(preview(), 0.0f, 1.0f) : 0.0f;
    // The preview is never below the value: a value of 0.6 with a preview of 0.4, or with none,
    // sends 0.6 for both.
    if (p < v) p = v;
    if (eng::LineRenderer* t = track_.get()) {
        t->SetWidth(thickness * 1.3f);
        t->SetColor(trackColor);
        t->SetPosition(0, {0, 0, 0});
        t->SetPosition(1, {length, 0, 0});
    }
    eng::SpriteRenderer* f = fill_.get();
    if (!f) return;
    // The inverted shader fills from the quad's far end: mirrored, that is the bar's start.
    eng::Transform& quad = f->gameObject().transform();
    // The quad is scaled about its centre, so half the length puts its near end on the bar's
    // origin.
    quad.SetLocalPosition({length * 0.5f, 0, 0});
    const bool mirrored = followsShape && !swapShaders;
    quad.SetLocalScale({mirrored ? -length : length, thickness, 1});
    eng::Material& m = f->material();
    const bool landscape = IsLandscape(world());
    // The shader is set on the first frame and again only when the window changes between
    // landscape and portrait, with the tint after it. The amounts below go out every frame.
    if (!shaped_ || landscape != wasLandscape_) {
        shaped_ = true;
        wasLandscape_ = landscape;
        m.SetShader(ShaderFor(landscape));
        if (shaderTint) m.SetColor("_Color", *shaderTint);
    }
    m.SetFloat("_EffectAmount", v);
    m.SetFloat("_PreviewAmount", p);
    f->SetColor(alarm && alarm() ? alarmColor : fillColor);
}

// --- the health orb -------------------------------------------------------------------------

namespace {
// A hundredth of a percent of the flask's height at the sway's peak.
constexpr float kStillSwash = 0.005f;
}  // namespace

// A gap between true and shown health stirs the flask; without one the sway fades by 1% a call. A
// sway of 0.1 with a gap of 0.04 is lifted to 0.2 and returns 0.198. `acceleration` is the floor
// and `maxSwash` the ceiling.
float HealthBall::NextSwash(float swash, float actual, float animated, float maxSwash,
                            float acceleration) {
    const float t = 5.0f * std::fabs(actual - animated);
    if (t > swash) swash = t;
    const float next = std::min(maxSwash, std::max(acceleration, 0.99f * swash));
    // The fade never reaches zero by itself; a sway too small to see is none, so a resting
    // flask stops asking for new frames.
    return next < kStillSwash ? 0.0f : next;
}

// Takes gravity in the screen plane and returns radians. Straight down (0, -1) gives c = 180, a =
// 360 and so 0; (-1, 0) gives 90 degrees, (1, 0) gives 270, and a zero vector gives 180.
float HealthBall::TargetRotation(float gx, float gy) {
    constexpr float kDegrees = 180.0f / 3.14159265f;
    const float length = std::sqrt(gx * gx + gy * gy);
    // The angle between up (0, 1) and the gravity.
    const float c =
        length < 1e-15f ? 0.0f : std::acos(std::clamp(gy / length, -1.0f, 1.0f)) * kDegrees;
    // acos yields only 0 to 180 degrees, so the sign of gx tells which side the gravity leans to.
    const float a = (gx <= 0 ? c : -c) + 180.0f;
    return (a > 0 ? 360.0f - a : 0.0f) / kDegrees;
}

// Covers a tenth of the remaining turn per call, radians in and out. From 350 to 10 degrees d is
// 20 and the result 352. A result past 360 or below 0 is wrapped by the next call.
float HealthBall::TurnTowards(float current, float target) {
    constexpr float kDegrees = 180.0f / 3.14159265f;
    const auto wrap = [](float deg) {
        const float w = std::fmod(deg, 360.0f);
        return w < 0 ? w + 360.0f : w;
    };
    const float from = wrap(current * kDegrees);
    // The difference taken into [0, 360) first, so a turn never goes the long way round.
    float d = wrap(wrap(target * kDegrees) - from);
    if (d > 180.0f) d -= 360.0f;
    return (from + 0.1f * d) / kDegrees;
}

void HealthBall::Tilt(bool sensorOn, float secondsSinceLoad, eng::Vec3 gravity) {
    if (!sensorOn || secondsSinceLoad < 2.0f) {
        rotationToUse = 0;
        return;
    }
    // With the device lying flat, gravity is mostly in z and its x and y give no steady direction,
    // so the last target stays.
    if (std::fabs(gravity.z) <= gravityZThreshold)
        currentRotation = TargetRotation(gravity.x, gravity.y);
    rotationToUse = TurnTowards(rotationToUse, currentRotation);
}

std::shared_ptr<eng::Texture> HealthBall::Disc(int size, eng::Color color) {
    eng::Image img(size, size, eng::Color(color.r, color.g, color.b, 0));
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r,
                        dy = static_cast<float>(y) + 0.5f - r;
            // Alpha is full up to 94% of the radius and falls evenly to 0 at the rim: at size 100,
            // 47 pixels opaque and 3 fading.
            const float edge = (1.0f - std::sqrt(dx * dx + dy * dy) / r) / 0.06f;
            img.SetPixel(x, y, eng::Color(color.r, color.g, color.b, std::clamp(edge, 0.0f, 1.0f)));
        }
    return std::make_shared<eng::Texture>(std::move(img), "flask");
}

void HealthBall::CheckGyroscope() {
    auto* input = world().TryGet<eng::Input>();
    // Missing prefs or a missing entry count as wanted. Without the wish or the hardware, the
    // sensor is switched off below.
    const bool wanted = !prefs || prefs->GetInt("UseGyroscope", 1) == 1;
    gyroKept_ = wanted && input && input->HasGyroscope();
    if (input) input->SetGyroscopeEnabled(gyroKept_);
}

eng::Material* HealthBall::Material() {
    auto* r = gameObject().GetComponent<eng::SpriteRenderer>();
    return r ? &r->material() : nullptr;
}

void HealthBall::Start() {
    // The dialog is handed `this`, so OnDestroy has to take it out again before the flask is gone.
    if (QualitySettingsDialog* d = settingsDialog.get()) d->AddListener(this);
    CheckGyroscope();
    loadedAt_ = world().clock().time();
    rotationToUse = currentRotation = 0;
    if (eng::Material* m = Material()) {
        m->SetShader("health_ball");
        if (other) m->SetTexture("_SecondTex", other);
        if (main) m->SetTexture("_MainTex", main);
        m->SetFloat("_NextAttackDeadly", 0);
        m->SetFloat("_Angle", 0);
    }
}

void HealthBall::OnDestroy() {
    if (QualitySettingsDialog* d = settingsDialog.get()) d->RemoveListener(this);
    settingsDialog = {};
}

void HealthBall::Update() {
    const float animated = animatedFraction ? animatedFraction(0) : 0.0f;
    // The argument of `animatedFraction` is a gain added for the preview; without one the preview
    // equals the shown level.
    const float previewed = UsePreview && animatedFraction && potentialGain
                                ? animatedFraction(potentialGain())
                                : animated;
    // Uses the acceleration stored by the previous frame, since the sensor is read just below.
    // Without `actualFraction` the gap is 0 and only shaking stirs the flask.
    swash = NextSwash(swash, actualFraction ? actualFraction() : animated, animated, maxSwash,
                      currentAcceleration);
    auto* input = world().TryGet<eng::Input>();
    if (input && input->HasAccelerometer()) {
        const eng::Vec3 a = input->userAcceleration();
        // The squared length, so direction doesn't matter and small tremors count little: 0.2
        // along one axis gives 0.4, 0.1 gives 0.1.
        currentAcceleration = 10.0f * (a.x * a.x + a.y * a.y + a.z * a.z);
    }
    const bool sensorOn = gyroKept_ && input && input->gyroscopeEnabled() && input->HasGyroscope();
    Tilt(sensorOn, static_cast<float>(world().clock().time() - loadedAt_),
         input ? input->gravity() : eng::Vec3{});
    eng::Material* m = Material();
    if (!m) return;
    m->SetFloat("_Angle", rotationToUse);
    m->SetFloat("_EffectAmount", animated);
    m->SetFloat("_PreviewAmount", drawing && drawing() ? previewed : 0.0f);
    m->SetFloat("_SwashAmount", swash);
    m->SetFloat("_NextAttackDeadly", nextAttackDeadly && nextAttackDeadly() ? 1.0f : 0.0f);
}

float CustomBar::Step(float shown, float target, float rate, float dt) {
    const float step = rate * dt;
    if (std::fabs(target - shown) < step) return target;
    return shown + (target > shown ? step : -step);
}

void CustomBar::Update() {
    // The exact comparison works because Step returns the target itself at the end.
    if (valueToShow != currentValue)
        valueToShow =
            Step(valueToShow, currentValue, changeRatePerSecond, world().clock().deltaTime());
}

// --- the ring of status effects -------------------------------------------------------------

void StatusEffectsDisplay::ListenTo(EventFanOut& events) {
    // One source at a time: the old one is left first. The pointer is not owned, so the source
    // must live until this display is destroyed or listens elsewhere.
    if (events_) events_->Remove(*this);
    events_ = &events;
    events_->Add(*this);
}

void StatusEffectsDisplay::OnDestroy() {
    if (events_) events_->Remove(*this);
    events_ = nullptr;
}

void StatusEffectsDisplay::Emit(const GameEvent& event) {
    if (const auto* acted = std::get_if<ev::StatusEffectActed>(&event))
        WobbleStatusEffect(acted->type);
}

// Reads through `e.effect`, so call it only for an effect that the monster's list holds right now.
void StatusEffectsDisplay::Refresh(Entry& e) {
    e.title = e.effect->GetTitle();
    e.text = e.effect->GetDescription();
    e.quote = e.effect->GetQuote();
    e.sprite = e.effect->GetSprite();
    eng::GameObject* icon = e.display.get();
    if (!icon) return;
    if (refreshIcon)
        refreshIcon(*icon, *e.effect);
    else if (auto* label = icon->GetComponent<eng::TextRenderer>())
        label->SetText(e.title);
}

// The ring starts at -45 degrees and runs counter-clockwise, 15 degrees apart, or 10 once there
// are more than 10 icons. The fourth of 4 sits at 0 degrees; the twelfth of 12 at 65.
eng::Vec3 StatusEffectsDisplay::RingPosition(size_t i, size_t count, float radius) {
    const float step = count > 10 ? 10.0f : 15.0f;
    const float a = (step * static_cast<float>(i) - 45.0f) * 3.14159265f / 180.0f;
    return {radius * std::cos(a), radius * std::sin(a), 0};
}

void StatusEffectsDisplay::WobbleStatusEffect(StatusEffectType type) {
    auto& tweens = eng::Tweens::Of(world());
    for (Entry& e : entries_) {
        eng::GameObject* icon = e.display.get();
        // An icon still moving or wobbling is left alone, as an entry tracks a single tween.
        if (!icon || e.tween.IsActive()) continue;
        bool present = false;
        // Compares addresses only; the effect is read below just when it was found in the list.
        if (monster)
            for (const auto& s : monster->GetStatusEffects()) present |= s.get() == e.effect;
        if (!present || e.effect->GetStatusEffectType() != type) continue;
        e.tween = tweens.PunchScale(icon->transform(), wobbleAmount * 0.1f, 1.0f);
    }
}

void StatusEffectsDisplay::Update() {
    if (!monster) return;
    // The effects themselves may have left the Grusk's list (and memory) since the last
    // frame: an entry reads its effect only while the list still holds it.
    std::vector<const StatusEffect*> notShown;
    // Starts as all current effects; each entry strikes out its own, and what remains has no icon
    // yet.
    for (const auto& s : monster->GetStatusEffects())
        if (s) notShown.push_back(s.get());
    auto& tweens = eng::Tweens::Of(world());
    for (Entry& e : entries_) {
        auto it = std::find(notShown.begin(), notShown.end(), e.effect);
        const bool present = it != notShown.end();
        if (present) notShown.erase(it);
        eng::GameObject* icon = e.display.get();
        if (!icon) continue;
        if (present) Refresh(e);
        // The order of the tests matters: an effect that left the list may be freed, so IsAlive is
        // asked only when it is present. `wasAlive` makes the farewell happen once.
        if ((!present || !e.effect->IsAlive()) && e.wasAlive) {
            e.tween.Complete();
            tweens.Scale(icon->transform(), 0.0f, 1.0f);
            // Slightly longer than the one-second shrink, so the icon is gone from sight before it
            // is destroyed.
            world().Destroy(icon, 1.01f);
            // Dropping the handle lets the cleanup below erase the entry in this same frame; the
            // others close the gap while the old icon still shrinks.
            e.display = {};
            e.wasAlive = false;
        }
    }
    for (const StatusEffect* s : notShown) {
        // A dead effect can stay in the list after its entry was erased; without this test it
        // would get a new icon.
        if (!s->IsAlive()) continue;
        eng::GameObject* made = makeIcon ? &makeIcon(gameObject()) : nullptr;
        if (!made) {
            made = &world().CreateObject("Status effect", &gameObject());
            auto& label = made->AddComponent<eng::TextRenderer>();
            label.SetFontSize(2.4f);
            label.SetColor({1, 0.9f, 0.4f, 1});
            label.SetSortingOrder(35);
        }
        eng::GameObject& icon = *made;
        Entry e;
        e.effect = s;
        e.display = icon.ref();
        e.wasAlive = true;
        Refresh(e);
        entries_.push_back(std::move(e));
    }
    // Runs from the back so that erasing doesn't shift entries still to be visited.
    for (size_t i = entries_.size(); i-- > 0;)
        if (!entries_[i].display.get() && !entries_[i].wasAlive)
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_t i = 0; i < entries_.size(); ++i) {
        eng::GameObject* icon = entries_[i].display.get();
        if (!icon) continue;
        const eng::Vec3 at = RingPosition(i, entries_.size(), radius);
        // Places depend on index and count, so an added or removed entry can send every icon to a
        // new spot.
        const eng::Vec3 d = icon->transform().localPosition() - at;
        // One layout unit of the ring's 196 (a world ring of radius 1 moves its icons at
        // a two-hundredth of a unit).
        const float near = radius / 196.0f;
        // Squared lengths save the root. An icon in mid-wobble waits for a later frame before it
        // moves, because both share `tween`.
        if (d.x * d.x + d.y * d.y > near * near && !entries_[i].tween.IsActive()) {
            entries_[i].tween.Complete();
            entries_[i].tween = tweens.MoveLocal(icon->transform(), at, 1.0f);
        }
    }
}

// --- the combat log panel -------------------------------------------------------------------

void CombatLogPanel::Start() {
    if (log && log->entries().empty()) log->AddFirstText();
}

void CombatLogPanel::LateUpdate() {
    // The text is rebuilt only when the log's revision differs from the one last shown.
    if (!log || log->revision() == shown_) return;
    shown_ = log->revision();
    if (auto* label = gameObject().GetComponent<eng::TextRenderer>())
        label->SetText(log->RebuildLog());
}

void HudPlacement::LateUpdate() {
    eng::Transform& t = gameObject().transform();
    const eng::Camera* cam = camera.get();
    const eng::Vec2 size = contentMax - contentMin;
    // Landscape keeps the widgets where they were placed. An empty content box ends here too,
    // before the divisions by its size.
    if (!cam || IsLandscape(world()) || size.x <= 0 || size.y <= 0) {
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        return;
    }
    // The room above the board, inside what the camera sees.
    const eng::Vec3 c = cam->gameObject().transform().position();
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    constexpr float kMargin = 0.2f;
    const eng::Vec2 lo{c.x - halfW + kMargin, boardTop + kMargin};
    const eng::Vec2 hi{c.x + halfW - kMargin, c.y + halfH - kMargin};
    // The tighter direction decides, and the HUD is never enlarged: content of 10 by 5 in a room
    // of 8 by 4.5 gets min(0.8, 0.9) = 0.8. With no room left the scale stops at 0.1.
    const float s =
        std::clamp(std::min((hi.x - lo.x) / size.x, (hi.y - lo.y) / size.y), 0.1f, 1.0f);
    // Centred across, against the top.
    const float x = (lo.x + hi.x) * 0.5f - (contentMin.x + contentMax.x) * 0.5f * s;
    const float y = hi.y - contentMax.y * s;
    // The widgets were placed in the world with this object at its parent's origin: scaling
    // about that origin moves them towards it, which the position makes up for.
    const eng::GameObject* parent = gameObject().parent();
    // A widget at world w lands at s * w + (1 - s) * p plus this object's local position, so (1 -
    // s) * p is subtracted: 1 unit for p.x = 5 and s = 0.8. This holds for a parent without scale
    // or rotation.
    const eng::Vec3 p = parent ? parent->transform().position() : eng::Vec3{};
    t.SetLocalPosition({x - (1 - s) * p.x, y - (1 - s) * p.y, 0});
    t.SetLocalScale({s, s, 1});
}

}  // namespace grusk
