/*
 * Builds and runs a looping demonstration of drawing a chain under a tutorial page.
 * BuildChainDemonstration creates the tiles, lines and finger and stores handles to them in the
 * TutorialPage2 it returns. Start puts the pieces into their hidden opening state; after that
 * Update counts time and passes Step one of four steps in turn. Step only starts tweens, so the
 * motion between two steps is left to the tween system. Handles are looked up at each use, and a
 * piece that is gone is skipped.
 */
#include "screens/frontdoor/TutorialChainPage.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"

namespace grusk {
namespace {

// A tile, the chain's line and the finger, in the art's outline (#221a2c) and palette.
constexpr const char* kTile = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<circle cx="64" cy="64" r="56" fill="#d0413a" stroke="#221a2c" stroke-width="8"/>
<circle cx="48" cy="46" r="14" fill="#f4f0e6" fill-opacity="0.6"/></svg>)";
constexpr const char* kLine = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 128">
<rect x="2" y="0" width="12" height="128" rx="6" fill="#f2cf4a" stroke="#221a2c"
 stroke-width="3"/></svg>)";
constexpr const char* kFinger = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<path d="M40 120 L 40 40 C 40 16 64 16 64 40 L 64 64 C 80 56 104 60 104 80 L 104 120 Z"
 fill="#f0c08e" stroke="#221a2c" stroke-width="8" stroke-linejoin="round"/></svg>)";

std::shared_ptr<eng::Sprite> DrawPicture(const char* svg, int w, int h, float ppu, eng::Vec2 pivot,
                                         const char* name) {
    const std::string text(svg);
    eng::Image image = eng::Image::DecodeSvg(std::vector<uint8_t>(text.begin(), text.end()), w, h);
    // A width of zero or less means there is no usable picture, and the caller gets null. The test
    // has to come before the move below, after which image can no longer be relied on.
    if (image.width() <= 0) return nullptr;
    return eng::Sprite::FromTexture(std::make_shared<eng::Texture>(std::move(image), name), ppu,
                                    pivot);
}

eng::GameObject& Piece(eng::GameObject& parent, const char* name,
                       std::shared_ptr<eng::Sprite> sprite, eng::Vec3 at, int order) {
    eng::GameObject& go = parent.world().CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<eng::SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    r.SetSortingOrder(order);
    return go;
}

}  // namespace

TutorialPage2& BuildChainDemonstration(eng::GameObject& page) {
    eng::GameObject& demo = page.world().CreateObject("Chain demonstration", &page);
    demo.transform().SetLocalPosition({0, -2.6f, 0});
    const eng::Vec3 at[3] = {{-3, -0.6f, 0}, {0, 0.4f, 0}, {3, -0.6f, 0}};
    // A tile is half a unit at scale 1; a line is half the gap long at y-scale 1, so at its
    // full scale of 2 it reaches from one tile to the next.
    auto tile = DrawPicture(kTile, 64, 64, 128, {0.5f, 0.5f}, "tutorial_tile");
    // Measured between the first two tiles but used for both lines, which holds because both gaps
    // are hypot(3, 1), about 3.16 units. If a tile is moved so that the gaps differ, each line
    // needs its own sprite.
    const float gap = std::hypot(at[1].x - at[0].x, at[1].y - at[0].y);
    auto line = DrawPicture(kLine, 8, 256, 256 / (gap / 2), {0.5f, 0}, "tutorial_line");
    auto& p2 = demo.AddComponent<TutorialPage2>();
    eng::GameObject* lines[2];
    for (int i = 0; i < 2; ++i) {
        lines[i] = &Piece(demo, i == 0 ? "Line 1" : "Line 2", line, at[i], 1);
        const float angle = std::atan2(at[i + 1].y - at[i].y, at[i + 1].x - at[i].x);
        lines[i]->transform().SetLocalRotation(angle * 57.29578f - 90);
    }
    p2.Line1 = lines[0]->ref();
    p2.Line2 = lines[1]->ref();
    // Sorting order 2 lays the tiles over the line ends at order 1; the finger at 3 lies over
    // both.
    p2.Point1 = Piece(demo, "Point 1", tile, at[0], 2).ref();
    p2.Point2 = Piece(demo, "Point 2", tile, at[1], 2).ref();
    p2.Point3 = Piece(demo, "Point 3", tile, at[2], 2).ref();
    p2.Finger = Piece(demo, "Finger",
                      DrawPicture(kFinger, 48, 48, 48, {0.3f, 0.9f}, "tutorial_finger"), at[0], 3)
                    .ref();
    return p2;
}

void TutorialPage2::Start() {
    for (const eng::ObjectRef& p : {Point1, Point2, Point3})
        if (eng::GameObject* go = p.get()) go->transform().SetLocalScale({0, 0, 0});
    // Only the length and depth start at zero. The width is already full, so the later tween
    // stretches a line without widening it.
    for (const eng::ObjectRef& l : {Line1, Line2})
        if (eng::GameObject* go = l.get()) go->transform().SetLocalScale({lineXScale, 0, 0});
    if (eng::GameObject* f = Finger.get())
        if (eng::GameObject* p = Point1.get())
            f->transform().SetPosition(p->transform().position());
}

void TutorialPage2::Update() {
    currentTime += world().clock().deltaTime();
    if (currentTime < timeForStep) return;
    // The remainder is kept rather than reset, so late frames do not slow the loop: a frame that
    // brings the time to 1.52 leaves 0.02 for the next step.
    currentTime -= timeForStep;
    Step(currentStep);
    currentStep = (currentStep + 1) % 4;
}

// With four steps of 1.5 seconds the loop takes 6 seconds. The finger runs one tile ahead of the
// lights: while tile 1 grows in step 0 it is already on its way to tile 2.
void TutorialPage2::Step(int step) {
    eng::Tweens& tweens = eng::Tweens::Of(world());
    auto grow = [&](const eng::ObjectRef& ref, eng::Vec3 to, float seconds) {
        if (eng::GameObject* go = ref.get()) tweens.Scale(go->transform(), to, seconds);
    };
    auto fingerTo = [&](eng::Vec3 where, float seconds) {
        if (eng::GameObject* f = Finger.get()) tweens.Move(f->transform(), where, seconds);
    };
    auto at = [](const eng::ObjectRef& ref) {
        eng::GameObject* go = ref.get();
        return go ? go->transform().position() : eng::Vec3{};
    };
    const eng::Vec3 lit{scale, scale, scale}, line{lineXScale, 2, 2};
    switch (step) {
        case 0:
            grow(Point1, lit, timeForStep);
            fingerTo(at(Point2), timeForStep);
            break;
        case 1:
            grow(Point2, lit, timeForStep);
            grow(Line1, line, timeForStep);
            fingerTo(at(Point3), timeForStep);
            break;
        case 2:
            grow(Point3, lit, timeForStep);
            grow(Line2, line, timeForStep);
            fingerTo(at(Point3) + eng::Vec3{2, 2, 0}, timeForStep);
            break;
        default:
            for (const eng::ObjectRef& p : {Point1, Point2, Point3})
                grow(p, {0, 0, 0}, timeForStep);
            for (const eng::ObjectRef& l : {Line1, Line2}) grow(l, {lineXScale, 0, 0}, timeForStep);
            // The finger needs 1.125 of the 1.5 seconds, so it rests on the first tile for about
            // 0.375 before step 0 starts again.
            fingerTo(at(Point1), 0.75f * timeForStep);
            break;
    }
}

}  // namespace grusk
