/*
 * Builds a fixed scene that puts the renderer's features side by side in one picture: tinted and
 * effect sprites, a sliced panel, a mask, a line and text in several scripts. Build receives the
 * world and fills it, with Put and Text creating an object each and returning its component for
 * further settings. The images are painted in code, so the sprites need no picture files.
 * RegisterRenderCheckScene ties Build to the scene name "render_check".
 */
#include "engine/render/RenderCheckScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMaterials.h"
#include "engine/render/TextRenderer.h"

namespace eng {
namespace {

// A round sprite with a soft rim, painted pixel by pixel.
std::shared_ptr<Sprite> Disc(int size, Color c) {
    Image img(size, size);
    const float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half moves from the pixel's corner to its centre, which keeps the disc
            // symmetrical.
            const float dx = static_cast<float>(x) + 0.5f - r,
                        dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls from 1 to 0 over the last pixel of the radius. With size 64 the radius
            // is 32: a distance of 31 is opaque, 31.5 gives 0.5 and 32 or more is clear.
            img.SetPixel(x, y, c.WithAlpha(Clamp01(r - d)));
        }
    return Sprite::FromTexture(std::make_shared<Texture>(std::move(img), "disc"),
                               static_cast<float>(size));
}

std::shared_ptr<Sprite> Panel() {
    Image img(24, 24, Color(0.9f, 0.8f, 0.55f));
    for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 21; ++x) img.SetPixel(x, y, Color(0.25f, 0.18f, 0.12f, 0.92f));
    auto s = Sprite::FromTexture(std::make_shared<Texture>(std::move(img), "panel"), 24);
    // The painted frame is 3 pixels wide, pixels 0 to 2 and 21 to 23. A border of 4 takes in the
    // whole frame plus one pixel of the fill, so slicing stretches plain fill and not the frame.
    s->border = {4, 4, 4, 4};
    return s;
}

SpriteRenderer& Put(World& w, std::shared_ptr<Sprite> s, Vec3 at, float scale, Color tint) {
    GameObject& o = w.CreateObject("sprite");
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale({scale, scale, 1});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(s));
    r.SetColor(tint);
    return r;
}

// Starts each text at left and top on the "UI" layer; callers change the returned component where
// they need something else.
TextRenderer& Text(World& w, const std::string& text, Vec3 at, float points, Vec2 box) {
    GameObject& o = w.CreateObject("text");
    o.transform().SetLocalPosition(at);
    auto& t = o.AddComponent<TextRenderer>();
    t.SetText(text);
    t.SetFontSize(points);
    t.SetSize(box);
    t.SetAlignment(TextAlign::Left, VerticalAlign::Top);
    t.SetSortingLayerName("UI");
    return t;
}

void Build(World& w) {
    GameObject& camObj = w.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 5;
    cam.backgroundColor = Color(0.12f, 0.14f, 0.22f);
    cam.postEffect = std::make_shared<Material>("vignette");

    // The four discs and the mask share this one sprite, so the discs differ by tint, order and
    // material alone.
    auto disc = Disc(64, Color::White());
    Put(w, disc, {-7, 3, 0}, 1.5f, Color(1, 0.2f, 0.2f));
    // Sorted above the red disc with an alpha of 0.7, so blending shows wherever the two overlap.
    Put(w, disc, {-6.2f, 2.6f, 0}, 1.5f, Color(0.2f, 1, 0.3f, 0.7f)).SetSortingOrder(1);
    auto& flash = Put(w, disc, {-4.4f, 3, 0}, 1.5f, Color(0.2f, 0.4f, 1));
    flash.material().SetShader("blink");
    flash.material().SetFloat("_EffectAmount", 0.5f);
    auto& grey = Put(w, disc, {-2.6f, 3, 0}, 1.5f, Color(1, 0.6f, 0));
    grey.material().SetShader("greyout");

    auto& panel = Put(w, Panel(), {-5, -2.5f, 0}, 1, Color::White());
    panel.SetDrawMode(SpriteDrawMode::Sliced);
    panel.SetSize({5.5f, 3.5f});
    panel.SetSortingLayerName("Background");

    GameObject& maskObj = w.CreateObject("mask");
    maskObj.transform().SetLocalPosition({-5, -2.5f, 0});
    maskObj.transform().SetLocalScale({2.5f, 2.5f, 1});
    maskObj.AddComponent<SpriteMask>().sprite = disc;
    // Shares the mask's centre, as do the panel behind it and the wrapped text further down, so a
    // shift of one needs the same shift of the others.
    auto& masked = Put(w, Panel(), {-5, -2.5f, 0}, 1, Color(0.3f, 0.8f, 1));
    masked.SetDrawMode(SpriteDrawMode::Sliced);
    masked.SetSize({4, 1.2f});
    masked.SetMaskInteraction(MaskInteraction::VisibleInsideMask);

    GameObject& lineObj = w.CreateObject("line");
    auto& line = lineObj.AddComponent<LineRenderer>();
    // The heights go up and down in turn, so each of the three inner points has a mitred corner.
    // Width follows the point's index: the middle one is at t = 0.5 and 0.165 wide.
    line.SetPositions(
        {{-8, 0.8f, 0}, {-6.5f, 1.6f, 0}, {-5, 0.6f, 0}, {-3.5f, 1.5f, 0}, {-2, 0.7f, 0}});
    line.startWidth = 0.25f;
    line.endWidth = 0.08f;
    line.startColor = Color(1, 0.9f, 0.2f);
    line.endColor = Color(1, 0.3f, 0.1f, 0.6f);
    line.SetSortingLayerName("Effects");

    // May be null in a world without a font library; the rows below then keep the font they start
    // with.
    FontLibrary* fonts = w.TryGet<FontLibrary>();
    auto& title = Text(w, "<b>Grusk Vigrun</b> <size=-4><color=#FFD24A>render check</color></size>",
                       {-0.5f, 4.6f, 0}, 6, {9, 0});
    title.SetPivot({0, 1});
    title.SetSharedMaterial(MakeTextMaterial(TextLook::Outline));
    struct Line {
        const char* lang;
        const char* text;
    };
    // Each row pairs a language code with text in its script, as the font is chosen by language.
    // Simplified and traditional Chinese have separate rows for that reason.
    const Line lines[] = {
        {"en", "<color=red>Red</color>, <color=green>green</color> and <i>italic</i> text"},
        {"ru", "Съешь же ещё этих мягких булок"},
        {"vi", "Tiếng Việt có dấu: ăn quả nhớ kẻ trồng cây"},
        {"ja", "日本語のテキストを表示します"},
        {"ko", "한국어 텍스트를 표시합니다"},
        {"zh-CN", "显示简体中文文本"},
        {"zh-TW", "顯示繁體中文文字"},
    };
    float y = 3.2f;
    for (const Line& l : lines) {
        auto& t = Text(w, l.text, {-0.5f, y, 0}, 3.2f, {9, 0});
        t.SetPivot({0, 1});
        if (fonts) t.SetFont(fonts->ForLanguage(l.lang));
        // Seven rows starting at 3.2 put the last one at -1.9; another row would start at -2.75.
        y -= 0.85f;
    }
    auto& wrapped = Text(w,
                         "<align=center>Word wrap and <size=+4>size</size> tags in a box that "
                         "shrinks the text to fit.</align>",
                         {-5, -2.5f, 0}, 4, {5, 3});
    // The upper limit equals the starting size of 4, so fitting can shrink the text but not
    // enlarge it.
    wrapped.SetAutoSize(true, 1.5f, 4);
    // Replaces the left and top alignment that Text set.
    wrapped.SetAlignment(TextAlign::Center, VerticalAlign::Middle);
    wrapped.SetSharedMaterial(MakeTextMaterial(TextLook::ThinOutline));
}

}  // namespace

void RegisterRenderCheckScene(World& world) {
    world.scenes().Register("render_check", Build);
}

}  // namespace eng
