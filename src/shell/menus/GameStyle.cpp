#include "shell/menus/GameStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

namespace grusk {
namespace {

// The art's outline colour (#221a2c) and weight, scaled to a 48-pixel panel.
constexpr eng::Color kInk{0x22 / 255.0f, 0x1a / 255.0f, 0x2c / 255.0f, 1};

eng::Color Hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            a};
}

// A rounded panel with a dark outline and a fill that is lighter towards the top, as the
// art's gradients are; the fill is white so that each widget tints it with its colour.
std::shared_ptr<eng::Sprite> OutlinedPanel() {
    const int size = 48;
    const float radius = 14, outline = 3.5f;
    eng::Image img(size, size, eng::Color::Clear());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, radius, size - radius);
            const float cy = std::clamp(py, radius, size - radius);
            const float d = std::hypot(px - cx, py - cy);
            const float coverage = eng::Clamp01(radius - d + 0.5f);
            const float inner = eng::Clamp01(radius - outline - d + 0.5f);
            // Image rows grow upwards here: the top rows are the lighter ones.
            const float light = 0.86f + 0.14f * py / static_cast<float>(size);
            eng::Color fill{light, light, light, 1};
            eng::Color c = eng::Color::Lerp(kInk, fill, inner);
            c.a = coverage;
            img.SetPixel(x, y, c);
        }
    auto tex = std::make_shared<eng::Texture>(std::move(img), "ui/game_panel");
    auto sprite = eng::Sprite::FromTexture(tex);
    sprite->border = {radius + 2, radius + 2, radius + 2, radius + 2};
    sprite->name = "ui/game_panel";
    return sprite;
}

// A rounded ring: a gold band between an ink edge outside and inside.
std::shared_ptr<eng::Sprite> FocusRing() {
    const int size = 48;
    const float radius = 16, band = 6;
    eng::Image img(size, size, eng::Color::Clear());
    const eng::Color gold = Hex(0xf2cf4a);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, radius, size - radius);
            const float cy = std::clamp(py, radius, size - radius);
            const float d = std::hypot(px - cx, py - cy);
            const float outer = eng::Clamp01(radius - d + 0.5f);
            const float inner = eng::Clamp01(d - (radius - band) + 0.5f);
            const float edge = std::min(eng::Clamp01(radius - 1.5f - d + 0.5f),
                                        eng::Clamp01(d - (radius - band + 1.5f) + 0.5f));
            eng::Color c = eng::Color::Lerp(kInk, gold, edge);
            c.a = std::min(outer, inner);
            img.SetPixel(x, y, c);
        }
    auto tex = std::make_shared<eng::Texture>(std::move(img), "ui/focus_ring");
    auto sprite = eng::Sprite::FromTexture(tex);
    sprite->border = {radius + 1, radius + 1, radius + 1, radius + 1};
    sprite->name = "ui/focus_ring";
    return sprite;
}

}  // namespace

void FocusFrame::LateUpdate() {
    eng::GameObject* f = frame.get();
    auto* es = world().TryGet<eng::EventSystem>();
    if (!f) return;
    eng::GameObject* sel = es ? es->currentSelected() : nullptr;
    auto* canvas = gameObject().GetComponent<eng::Canvas>();
    auto* rt = sel ? eng::RectTransform::Of(*sel) : nullptr;
    const bool show = rt && canvas && sel->activeInHierarchy() &&
                      sel->GetComponentInParent<eng::Canvas>() == canvas;
    if (f->activeSelf() != show) f->SetActive(show);
    if (!show) return;
    const eng::Rect r = rt->worldRect();
    const float scale = std::max(0.0001f, canvas->scaleFactor());
    auto* frt = eng::RectTransform::Of(*f);
    frt->SetAsLastSibling();
    frt->SetSizeDelta({r.w / scale + 2 * margin, r.h / scale + 2 * margin});
    f->transform().SetPosition({r.center().x, r.center().y, 0});
}

FocusFrame& AddFocusFrame(eng::GameObject& canvasObject) {
    eng::UiStyle plain;
    plain.panelSprite = FocusRing();
    auto& ring = eng::ui::CreatePanel(canvasObject, "Focus ring", plain, eng::Color::White());
    ring.raycastTarget = false;
    ring.gameObject().SetActive(false);
    auto& focus = canvasObject.AddComponent<FocusFrame>();
    focus.frame = ring.gameObject().ref();
    return focus;
}

eng::UiStyle GameStyle() {
    eng::UiStyle s;
    s.panelSprite = OutlinedPanel();
    s.panel = Hex(0x5e3b26, 0.97f);  // brown_dark
    s.control = Hex(0xb07a44);       // wood
    s.accent = Hex(0xe8b53a);        // gold
    s.text = Hex(0xf4f0e6);          // white
    s.placeholderText = Hex(0xe6dcc0, 0.7f);
    s.track = Hex(0x3a3440);  // black
    s.fontSize = 26;
    s.rowHeight = 52;
    s.colors.normal = {1, 1, 1, 1};
    s.colors.highlighted = {1.25f, 1.2f, 1.1f, 1};
    s.colors.pressed = {0.75f, 0.72f, 0.7f, 1};
    // The focused button darkens to deep wood inside the gold focus ring: plainly seen from
    // the sofa, and its light text stays readable (a bright gold face left it unreadable).
    s.colors.selected = {0.62f, 0.5f, 0.45f, 1};
    s.colors.disabled = {0.6f, 0.6f, 0.6f, 0.5f};
    return s;
}

}  // namespace grusk
