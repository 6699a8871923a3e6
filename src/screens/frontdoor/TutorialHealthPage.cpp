/*
 * Builds a health ball out of stacked sprites and animates its level in a loop.
 * BuildHealthDemonstration lays the pale band, the fill and the glass over each other and puts a
 * number beside them, all reached through handles in TutorialPage4. On each Update the elapsed
 * time goes through FillAt to become a level, and that one level drives both the number, by way of
 * CounterFor, and the heights of the two squares, so they cannot drift apart.
 */
#include "screens/frontdoor/TutorialHealthPage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

namespace grusk {
namespace {

// The ball's glass: the menus' night sky (#1c1722) around a round window with the art's
// outline, laid over a square fill so the fill shows round.
constexpr const char* kGlass = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<path fill-rule="evenodd" fill="#1c1722" d="M0 0 H128 V128 H0 Z M64 8 A56 56 0 1 0 64 120
 A56 56 0 1 0 64 8 Z"/>
<circle cx="64" cy="64" r="56" fill="none" stroke="#221a2c" stroke-width="8"/>
<circle cx="64" cy="64" r="52" fill="none" stroke="#b8c2cc" stroke-width="3"/>
<ellipse cx="44" cy="38" rx="14" ry="8" fill="#f4f0e6" fill-opacity="0.5"/></svg>)";

std::shared_ptr<eng::Sprite> Flat(eng::Color c, const char* name) {
    // The pivot in the middle of the bottom edge makes a larger y-scale grow the square upward
    // only; Update relies on this.
    eng::Image image(4, 4, c);
    // Four pixels a unit: one unit square at scale 1.
    return eng::Sprite::FromTexture(std::make_shared<eng::Texture>(std::move(image), name), 4.0f,
                                    {0.5f, 0});
}

eng::GameObject& HealthPiece(eng::GameObject& parent, const char* name,
                             std::shared_ptr<eng::Sprite> sprite, eng::Vec3 at, int order) {
    eng::GameObject& go = parent.world().CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<eng::SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    r.SetSortingOrder(order);
    return go;
}

}  // namespace

// The level climbs in a straight line and jumps back at the end of each round. With the defaults,
// 4.5 seconds wrap to 1.5 of 3, t is 0.5 and the level 0.53. A duration of zero or less skips the
// division and holds the level at `to`.
float TutorialPage4::FillAt(float seconds) const {
    const float t =
        TimeForAnimation > 0
            ? std::clamp(std::fmod(seconds, TimeForAnimation) / TimeForAnimation, 0.0f, 1.0f)
            : 1.0f;
    return from + (to - from) * t;
}

int TutorialPage4::CounterFor(float f) const {
    // The offset is added to the level before scaling, and the cast cuts off the fraction. With
    // HealthMax 50, a level of 0.5 gives 27.5 and shows 27, while 0.56 gives 30.5 and shows 30.
    return static_cast<int>((f + 0.05f) * static_cast<float>(HealthMax));
}

void TutorialPage4::Update() {
    // Despite its name this holds elapsed seconds, not a level; it keeps growing and FillAt does
    // the wrapping.
    amount += world().clock().deltaTime();
    const float f = FillAt(amount);
    if (auto* t = TextHealthCounter.get()) t->SetText(std::to_string(CounterFor(f)));
    // The ball is 3 units across; its fill and pale band grow from the bottom edge.
    if (eng::GameObject* go = fill.get()) go->transform().SetLocalScale({3, 3 * f, 1});
    // The band lies behind the fill, so only its part above the fill is seen. Taking the larger
    // value keeps it from ending below the fill if `preview` is set lower.
    if (eng::GameObject* go = previewBand.get())
        go->transform().SetLocalScale({3, 3 * std::max(preview, f), 1});
}

TutorialPage4& BuildHealthDemonstration(eng::GameObject& page) {
    eng::GameObject& ball = page.world().CreateObject("Health ball", &page);
    ball.transform().SetLocalPosition({-1.5f, -3.2f, 0});
    auto& p4 = ball.AddComponent<TutorialPage4>();
    // The art's red (#d0413a) for health, its pale bone (#e6dcc0) for what is coming.
    p4.previewBand = HealthPiece(ball, "Preview",
                                 Flat({0xe6 / 255.0f, 0xdc / 255.0f, 0xc0 / 255.0f, 0.6f},
                                      "tutorial_health_preview"),
                                 {0, -1.5f, 0}, 1)
                         .ref();
    p4.fill =
        HealthPiece(ball, "Fill",
                    Flat({0xd0 / 255.0f, 0x41 / 255.0f, 0x3a / 255.0f, 1}, "tutorial_health_fill"),
                    {0, -1.5f, 0}, 2)
            .ref();
    const std::string glass(kGlass);
    eng::Image image =
        eng::Image::DecodeSvg(std::vector<uint8_t>(glass.begin(), glass.end()), 128, 128);
    // 128 pixels at 128 / 3 a unit span the same 3 units as the squares, and order 3 puts the
    // glass on top to hide their corners. Without a decoded picture no glass is made and the
    // squares stay visible as squares.
    if (image.width() > 0)
        HealthPiece(ball, "Glass",
                    eng::Sprite::FromTexture(
                        std::make_shared<eng::Texture>(std::move(image), "tutorial_health_glass"),
                        128 / 3.0f),
                    {0, 0, 0}, 3);
    eng::GameObject& number = page.world().CreateObject("Health counter", &ball);
    number.transform().SetLocalPosition({3.2f, 0, 0});
    auto& text = number.AddComponent<eng::TextRenderer>();
    text.SetFontSize(5.0f);
    text.SetColor({0xf4 / 255.0f, 0xf0 / 255.0f, 0xe6 / 255.0f, 1});
    p4.TextHealthCounter = number.GetRef<eng::TextRenderer>();
    return p4;
}

}  // namespace grusk
