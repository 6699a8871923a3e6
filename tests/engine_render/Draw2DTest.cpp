/*
 * Registers drawing callbacks on the renderer, lets Frame() run them, and samples the returned
 * picture to see where Draw2D put its quads and text. Overlay callbacks work in pixels of the
 * frame, camera callbacks in world units of the camera being drawn.
 */
#include "RenderFixture.h"
#include "engine/render/Draw2D.h"
#include "engine/render/FontLibrary.h"

namespace eng::test {
namespace {

using Draw2DTest = RenderFixture;

TEST_F(Draw2DTest, OverlayQuadsClipToTheirRectangle) {
    const int id = render->AddOverlay([](RenderContext& ctx) {
        Draw2D d(ctx);
        // The last rectangle is the clip: the quad spans the whole frame but may show in its left
        // half only, so x = 10 is red and x = 150 keeps the background.
        d.Rect({0, 0, kWidth, kHeight}, Color(1, 0, 0), nullptr, nullptr,
               Rect{0, 0, kWidth / 2.0f, kHeight});
    });
    Image img = Frame();
    ExpectColorNear(img.GetPixel(10, 60), Color(1, 0, 0));
    ExpectColorNear(img.GetPixel(150, 60), camera->backgroundColor);
    render->RemovePass(id);
    img = Frame();
    ExpectColorNear(img.GetPixel(10, 60), camera->backgroundColor);
}

TEST_F(Draw2DTest, OverlaysDrawInOrderAfterTheCameras) {
    AddSprite({0, 0, 0}, Color(0, 1, 0), 20.0f);  // covers the whole view
    // Added first but with order 2, so it must run after the order 1 overlay. Adding them in
    // reverse tells sorting from plain insertion order.
    render->AddOverlay(
        [](RenderContext& ctx) {
            Draw2D(ctx).Rect({0, 0, 80, 120}, Color(1, 1, 0));
        },
        2);
    render->AddOverlay(
        [](RenderContext& ctx) {
            Draw2D(ctx).Rect({0, 0, 160, 120}, Color(1, 0, 0));
        },
        1);
    const Image img = Frame();
    ExpectColorNear(img.GetPixel(10, 60), Color(1, 1, 0));
    ExpectColorNear(img.GetPixel(150, 60), Color(1, 0, 0));
}

TEST_F(Draw2DTest, CameraPassDrawsInWorldUnits) {
    render->AddCameraPass([](RenderContext& ctx) {
        ASSERT_NE(ctx.camera(), nullptr);
        Draw2D(ctx).Rect({-1, -1, 2, 2}, Color(1, 1, 1));
    });
    const Image img = Frame();
    ExpectColorNear(At(img, *camera, {0, 0, 0}), Color(1, 1, 1));
    ExpectColorNear(At(img, *camera, {3, 0, 0}), camera->backgroundColor);
}

TEST_F(Draw2DTest, TextLayoutsAreKeptWhileDrawnAndDroppedAfter) {
    // Captured by reference, so later frames can stop drawing the text while the pass stays
    // registered.
    bool draw = true;
    render->AddOverlay([&](RenderContext& ctx) {
        if (!draw) return;
        TextSettings s;
        s.fontSize = 30;
        Draw2D(ctx).Text("Score 10", s, {5, 100}, 1.0f);
    });
    camera->backgroundColor = Color::Black();
    const Image img = Frame();
    // Draws the same text again, which must reuse the first frame's layout instead of adding a
    // second.
    Frame();
    EXPECT_EQ(render->textLayouts().size(), 1u);
    int lit = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < kWidth; ++x) lit += img.GetPixel(x, y).r > 0.5f;
    EXPECT_GT(lit, 50);
    draw = false;
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(render->textLayouts().size(), 0u);
}

}  // namespace
}  // namespace eng::test
