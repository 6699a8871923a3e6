#include "scene/HudWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "player/CombatLog.h"
#include "player/Monster.h"
#include "player/StatusEffect.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

// --- bars -----------------------------------------------------------------------------------

namespace {
eng::Ref<eng::LineRenderer> AddLine(eng::GameObject& parent, const char* name, int order) {
    auto& go = parent.world().CreateObject(name, &parent);
    auto& line = go.AddComponent<eng::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions({{0, 0, 0}, {0, 0, 0}});
    line.SetSortingOrder(order);
    return go.GetRef<eng::LineRenderer>();
}
}  // namespace

void HudBar::Awake() {
    track_ = AddLine(gameObject(), "Track", 30);
    previewLine_ = AddLine(gameObject(), "Preview", 31);
    fill_ = AddLine(gameObject(), "Fill", 32);
}

void HudBar::LateUpdate() {
    const float v = std::clamp(value ? value() : 0.0f, 0.0f, 1.0f);
    float p = preview ? std::clamp(preview(), 0.0f, 1.0f) : 0.0f;
    if (p < v) p = v;
    const eng::Vec3 end = direction * length;
    auto set = [this](eng::LineRenderer* line, float share, eng::Color color) {
        if (!line) return;
        line->SetWidth(thickness);
        line->SetColor(color);
        line->SetPosition(0, {0, 0, 0});
        line->SetPosition(1, direction * (length * share));
        line->SetEnabled(share > 0);
    };
    if (eng::LineRenderer* t = track_.get()) {
        t->SetWidth(thickness * 1.3f);
        t->SetColor(trackColor);
        t->SetPosition(0, {0, 0, 0});
        t->SetPosition(1, end);
    }
    set(previewLine_.get(), p, previewColor);
    set(fill_.get(), v, alarm && alarm() ? alarmColor : fillColor);
}

float CustomBar::Step(float shown, float target, float rate, float dt) {
    const float step = rate * dt;
    if (std::fabs(target - shown) < step) return target;
    return shown + (target > shown ? step : -step);
}

void CustomBar::Update() {
    if (valueToShow != currentValue)
        valueToShow =
            Step(valueToShow, currentValue, changeRatePerSecond, world().clock().deltaTime());
}

// --- the ring of status effects -------------------------------------------------------------

void StatusEffectsDisplay::ListenTo(EventFanOut& events) {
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

eng::Vec3 StatusEffectsDisplay::RingPosition(size_t i, size_t count, float radius) {
    const float step = count > 10 ? 10.0f : 15.0f;
    const float a = (step * static_cast<float>(i) - 45.0f) * 3.14159265f / 180.0f;
    return {radius * std::cos(a), radius * std::sin(a), 0};
}

void StatusEffectsDisplay::WobbleStatusEffect(StatusEffectType type) {
    auto& tweens = eng::Tweens::Of(world());
    for (Entry& e : entries_) {
        eng::GameObject* icon = e.display.get();
        if (!icon || e.tween.IsActive()) continue;
        bool present = false;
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
        if ((!present || !e.effect->IsAlive()) && e.wasAlive) {
            e.tween.Complete();
            tweens.Scale(icon->transform(), 0.0f, 1.0f);
            world().Destroy(icon, 1.01f);
            e.display = {};
            e.wasAlive = false;
        }
    }
    for (const StatusEffect* s : notShown) {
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
    for (size_t i = entries_.size(); i-- > 0;)
        if (!entries_[i].display.get() && !entries_[i].wasAlive)
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_t i = 0; i < entries_.size(); ++i) {
        eng::GameObject* icon = entries_[i].display.get();
        if (!icon) continue;
        const eng::Vec3 at = RingPosition(i, entries_.size(), radius);
        const eng::Vec3 d = icon->transform().localPosition() - at;
        // One layout unit of the ring's 196 (a world ring of radius 1 moves its icons at
        // a two-hundredth of a unit).
        const float near = radius / 196.0f;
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
    if (!log || log->revision() == shown_) return;
    shown_ = log->revision();
    if (auto* label = gameObject().GetComponent<eng::TextRenderer>())
        label->SetText(log->RebuildLog());
}

void HudPlacement::LateUpdate() {
    eng::Transform& t = gameObject().transform();
    const eng::Camera* cam = camera.get();
    const eng::Vec2 size = contentMax - contentMin;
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
    const float s =
        std::clamp(std::min((hi.x - lo.x) / size.x, (hi.y - lo.y) / size.y), 0.1f, 1.0f);
    // Centred across, against the top.
    const float x = (lo.x + hi.x) * 0.5f - (contentMin.x + contentMax.x) * 0.5f * s;
    const float y = hi.y - contentMax.y * s;
    // The widgets were placed in the world with this object at its parent's origin: scaling
    // about that origin moves them towards it, which the position makes up for.
    const eng::GameObject* parent = gameObject().parent();
    const eng::Vec3 p = parent ? parent->transform().position() : eng::Vec3{};
    t.SetLocalPosition({x - (1 - s) * p.x, y - (1 - s) * p.y, 0});
    t.SetLocalScale({s, s, 1});
}

}  // namespace grusk
