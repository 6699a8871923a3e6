/*
 * Builds a small figure from SVG art and animates it by hand each frame. MakeMenuFairy rasterises
 * the art, hangs the parts under one root and hands the component references to them. Update has
 * two modes, split by `exploded`: before it the root hovers, the wings beat and Sparkle drops
 * loose pictures; after it the parts Explode listed are moved by Fall, the same step that moves
 * the sparkles. When the time after the explosion is up, Update destroys the root.
 */
#include "screens/frontdoor/MenuFairy.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

namespace grusk {
namespace {

// The art's outline (#221a2c, weight 4 in a 128-unit tile) and its palette: skin, pink,
// purple_dark, cyan, yellow and white.
constexpr const char* kWing = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<path d="M64 120 C 10 110 4 40 30 12 C 60 20 84 70 64 120 Z" fill="#7fd8f0" fill-opacity="0.8"
 stroke="#221a2c" stroke-width="4" stroke-linejoin="round"/>
<path d="M58 100 C 34 84 26 52 34 30" fill="none" stroke="#f4f0e6" stroke-width="4"
 stroke-linecap="round" stroke-opacity="0.7"/></svg>)";
constexpr const char* kBody = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<path d="M64 10 C 84 40 112 96 110 114 C 80 124 48 124 18 114 C 16 96 44 40 64 10 Z"
 fill="#e07aa8" stroke="#221a2c" stroke-width="4" stroke-linejoin="round"/>
<path d="M40 100 C 56 108 72 108 88 100" fill="none" stroke="#4e2a78" stroke-width="4"
 stroke-linecap="round"/></svg>)";
constexpr const char* kHead = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<path d="M20 58 C 20 14 108 14 108 58 C 96 40 32 40 20 58 Z" fill="#f2cf4a" stroke="#221a2c"
 stroke-width="4" stroke-linejoin="round"/>
<circle cx="64" cy="70" r="40" fill="#f0c08e" stroke="#221a2c" stroke-width="4"/>
<path d="M24 62 C 34 36 94 36 104 62 C 92 50 36 50 24 62 Z" fill="#f2cf4a" stroke="#221a2c"
 stroke-width="4" stroke-linejoin="round"/>
<circle cx="50" cy="74" r="6" fill="#221a2c"/><circle cx="78" cy="74" r="6" fill="#221a2c"/>
<path d="M54 92 Q 64 100 74 92" fill="none" stroke="#221a2c" stroke-width="4"
 stroke-linecap="round"/></svg>)";
// The outline is 6 units here, not 4: drawn at 24 pixels that is about 1.1 pixels, where 4 would
// leave 0.75.
constexpr const char* kSparkle = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<path d="M64 6 L 76 52 L 122 64 L 76 76 L 64 122 L 52 76 L 6 64 L 52 52 Z" fill="#f2cf4a"
 stroke="#221a2c" stroke-width="6" stroke-linejoin="round"/></svg>)";

// Null when decoding yields an empty image, so a part or sparkle can end up without a sprite.
std::shared_ptr<eng::Sprite> DrawFairy(const char* svg, int size, const char* name) {
    const std::string text(svg);
    eng::Image image =
        eng::Image::DecodeSvg(std::vector<uint8_t>(text.begin(), text.end()), size, size);
    if (image.width() <= 0) return nullptr;
    return eng::Sprite::FromTexture(std::make_shared<eng::Texture>(std::move(image), name));
}

eng::GameObject& Part(eng::GameObject& parent, const char* name,
                      const std::shared_ptr<eng::Sprite>& sprite, eng::Vec2 at, eng::Vec2 size) {
    eng::GameObject& go = eng::ui::CreateRect(parent, name);
    auto* rt = eng::RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    auto& image = go.AddComponent<eng::UiImage>();
    image.sprite = sprite;
    // Decoration must not catch the pointer, or a part over a button would take its clicks.
    image.raycastTarget = false;
    return go;
}

eng::Vec2 FairyAt(eng::GameObject& go) {
    auto* rt = eng::RectTransform::Of(go);
    return rt ? rt->anchoredPosition() : eng::Vec2{};
}

}  // namespace

MenuFairy& MakeMenuFairy(eng::GameObject& container) {
    eng::GameObject& root = eng::ui::CreateRect(container, "Fairy");
    eng::RectTransform::Of(root)->SetSizeDelta({200, 220});
    auto& fairy = root.AddComponent<MenuFairy>();
    auto wing = DrawFairy(kWing, 96, "fairy_wing");
    eng::GameObject& left = Part(root, "Wing left", wing, {-46, 20}, {96, 96});
    left.transform().SetLocalScale({-1, 1, 1});
    eng::GameObject& right = Part(root, "Wing right", wing, {46, 20}, {96, 96});
    eng::GameObject& body =
        Part(root, "Body", DrawFairy(kBody, 96, "fairy_body"), {0, -40}, {90, 90});
    eng::GameObject& head =
        Part(root, "Head", DrawFairy(kHead, 96, "fairy_head"), {0, 40}, {80, 80});
    fairy.pieces = {left.ref(), right.ref(), body.ref(), head.ref()};
    // Left must come first: Update mirrors the wing at index 0 and no other.
    fairy.wings = {left.ref(), right.ref()};
    fairy.sparkle = DrawFairy(kSparkle, 24, "fairy_sparkle");
    return fairy;
}

// Hangs the new object under her parent, beside her, so her own anchored position can serve as its
// starting point. Without a parent nothing is dropped.
void MenuFairy::Sparkle() {
    auto* me = eng::RectTransform::Of(gameObject());
    eng::GameObject* parent = gameObject().transform().parent()
                                  ? &gameObject().transform().parent()->gameObject()
                                  : nullptr;
    if (!me || !parent) return;
    // A sparkle belongs to the air, not to her: it stays where she dropped it.
    const float side = world().cosmeticRandom().Range(-40.0f, 40.0f);
    eng::GameObject& s =
        Part(*parent, "Sparkle", sparkle, me->anchoredPosition() + eng::Vec2{side, -60}, {22, 22});
    // Sideways speed is half the offset, so sparkles spread outwards: side 30 drifts right at 15
    // units a second, 18 units in its 1.2 seconds, while sinking 48.
    sparkles_.push_back({s.ref(), {side * 0.5f, -40}, 90, 0, 1.2f});
}

void MenuFairy::Fall(Falling& f, float dt, float pull) const {
    eng::GameObject* go = f.object.get();
    if (!go) return;
    f.age += dt;
    f.velocity.y -= pull * dt;
    if (auto* rt = eng::RectTransform::Of(*go))
        rt->SetAnchoredPosition(rt->anchoredPosition() + f.velocity * dt);
    go->transform().SetLocalRotation(go->transform().localEulerAngles().z + f.spin * dt);
    // A life of zero marks a piece that does not fade; testing it first also avoids dividing by
    // zero.
    if (f.life > 0)
        if (auto* image = go->GetComponent<eng::UiImage>())
            image->color.a = std::clamp(1 - f.age / f.life, 0.0f, 1.0f);
}

void MenuFairy::Update() {
    const float dt = world().clock().unscaledDeltaTime();
    age_ += dt;
    // Sparkles drift and fade; once she is blown apart they drop like the rest.
    const float sparklePull = exploded ? gravity * 0.9f : 0.0f;
    for (Falling& s : sparkles_) {
        Fall(s, dt, sparklePull);
        // This test and the one in the erase below must agree: an entry erased without Destroy
        // would leave its picture on screen.
        if (s.age >= s.life)
            if (eng::GameObject* go = s.object.get()) world().Destroy(go);
    }
    std::erase_if(sparkles_, [](const Falling& s) { return s.age >= s.life; });
    if (exploded) {
        for (Falling& f : flying_) Fall(f, dt, gravity);
        sinceExplosion_ += dt;
        if (sinceExplosion_ >= lifeAfterExplosion) world().Destroy(&gameObject());
        // Skips the hovering below, so the root stands still; moving it would carry the flying
        // pieces, its children, along.
        return;
    }
    // A slow figure of eight, and wings beating fast.
    const float beat = 0.65f + 0.35f * std::abs(std::sin(age_ * 12));
    for (size_t i = 0; i < wings.size(); ++i)
        if (eng::GameObject* w = wings[i].get())
            w->transform().SetLocalScale({(i == 0 ? -1.0f : 1.0f) * beat, 1, 1});
    // The height swings twice for each sideways swing (1.8 against 0.9), which closes the eight
    // about every 7 seconds. The position is set outright, so any offset given to the root
    // elsewhere is overwritten.
    if (auto* rt = eng::RectTransform::Of(gameObject()))
        rt->SetAnchoredPosition({std::sin(age_ * 0.9f) * 40, std::sin(age_ * 1.8f) * 22});
    sinceSparkle_ += dt;
    if (sinceSparkle_ >= sparkleEvery) {
        sinceSparkle_ = 0;
        Sparkle();
    }
}

void MenuFairy::Explode() {
    // A second call would list each piece again, and Fall would then move it twice a frame.
    if (exploded) return;
    exploded = true;
    // Each piece flies off along the line from her middle through it, upward for the one in
    // the middle.
    for (const eng::ObjectRef& ref : pieces) {
        eng::GameObject* go = ref.get();
        if (!go) continue;
        const eng::Vec2 at = FairyAt(*go);
        // The quarter turn taken off here is given back by (-sin, cos) below, leaving the
        // direction from the middle to the piece. The left wing at (-46, 20) gets about (-642,
        // 279); the head at (0, 40) goes straight up at 700, and a gravity of 1600 turns it after
        // 0.44 seconds, some 153 units higher.
        const float angle = std::atan2(at.y, at.x) - 1.5707964f;
        const eng::Vec2 push{-std::sin(angle) * burstSpeed, std::cos(angle) * burstSpeed};
        const float spin = world().cosmeticRandom().Range(-360.0f, 360.0f);
        flying_.push_back({ref, push, spin, 0, 0});
    }
    // Leaves each sparkle at least two more seconds to drop: one aged 0.5 gets a life of 2.5, and
    // its fade is measured against that.
    for (Falling& s : sparkles_) s.life = std::max(s.life, s.age + 2.0f);
}

}  // namespace grusk
