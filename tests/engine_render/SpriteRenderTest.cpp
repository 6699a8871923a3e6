/*
 * Draws sprites, a mask and lines in real frames and compares single pixels at chosen world
 * points. Where a test has several cases it mostly changes settings on the same objects and draws
 * a new frame for each. The points are picked so that a wrong order, size or cut-out gives a
 * visibly different colour. The layer test only compares indices, and the last test works on a
 * line's point list without a window.
 */
#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteMask.h"

namespace eng::test {
namespace {

using SpriteRenderTest = RenderFixture;

TEST_F(SpriteRenderTest, TintedSpriteBlendsOverTheBackground) {
    struct Case {
        Color background, tint, expected;
    };
    // The expected colour is tint times alpha plus background times one minus alpha. For green at
    // 0.25 over white, red is 0 + 1 * 0.75 = 0.75 and green is 0.25 + 0.75 = 1. Alpha 0 leaves the
    // background as it was.
    const Case cases[] = {
        {{0, 0, 1, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}},
        {{0, 0, 1, 1}, {1, 0, 0, 0.5f}, {0.5f, 0, 0.5f, 1}},
        {{1, 1, 1, 1}, {0, 1, 0, 0.25f}, {0.75f, 1, 0.75f, 1}},
        {{0, 0, 0, 1}, {1, 1, 1, 0}, {0, 0, 0, 1}},
    };
    SpriteRenderer& sr = AddSprite({0, 0, 0}, Color::White());
    for (const Case& c : cases) {
        camera->backgroundColor = c.background;
        sr.SetColor(c.tint);
        const Image img = Frame();
        ExpectColorNear(At(img, *camera, {0, 0, 0}), c.expected);
        ExpectColorNear(At(img, *camera, {5, 5, 0}), c.background);  // outside the sprite
    }
}

// A picture that can be had again is drawn from its source and lets its copy go once
// uploaded; one made in memory without a source keeps it, for a later context to upload.
TEST_F(SpriteRenderTest, APictureWithASourceLetsItsPixelsGoOnceDrawn) {
    struct Case {
        bool held, source;
        int reads;  // of the source, by the first frame
    };
    const Case cases[] = {
        {true, true, 0},   // loaded, and readable again
        {false, true, 1},  // known by its size until drawn
        {true, false, 0},  // made in memory
    };
    const Image red(4, 4, Color(1, 0, 0, 1));
    for (const Case& c : cases) {
        int reads = 0;
        PixelSource source;
        // The comma counts the call and then returns the picture, so reads tells how often the
        // texture went back to its source.
        if (c.source) source = [&] { return ++reads, red; };
        // The first form starts with the pixels in hand, the second only with a size and the means
        // to get them.
        auto tex = c.held ? std::make_shared<Texture>(red, "red", TextureFilter::Linear, source)
                          : std::make_shared<Texture>(4, 4, source, "red");
        GameObject& o = world.CreateObject("picture");
        o.AddComponent<SpriteRenderer>().SetSprite(Sprite::FromTexture(tex, 2.0f));
        ExpectColorNear(At(Frame(), *camera, {0, 0, 0}), Color(1, 0, 0, 1));
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(tex->holdsPixels(), !c.source);
        // This comes after the count is checked, because asking for an image that was let go may
        // read the source again. The pixels must be the same whether they were kept or fetched
        // anew.
        EXPECT_EQ(tex->image().pixels(), red.pixels());
        // The cases share one place and one colour, so a sprite left behind would hide a later one
        // that failed to draw.
        world.Destroy(&o);
    }
}

TEST_F(SpriteRenderTest, SortingDecidesWhichOverlappingSpriteShows) {
    struct Case {
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aOnTop;
    };
    // The rows change one key at a time where they can. Layer comes before order, as order 100 on
    // a lower layer still loses, and depth is tried with layer and order equal. In the last row
    // everything is equal and b, made second, wins.
    const Case cases[] = {
        {"Default", 1, 0, "Default", 0, 0, true},
        {"Default", 0, 0, "Default", 1, 0, false},
        {"Dialogs", 0, 0, "UI", 100, 0, true},  // layer beats order
        {"Background", 50, 0, "Tiles", 0, 0, false},
        {"Default", 0, -1, "Default", 0, 1, true},  // nearer (smaller z) on top
        {"Default", 0, 0, "Default", 0, 0, false},  // tie: later-made draws last
    };
    SpriteRenderer& a = AddSprite({0, 0, 0}, Color(1, 0, 0, 1));
    SpriteRenderer& b = AddSprite({0.5f, 0, 0}, Color(0, 1, 0, 1));
    for (const Case& c : cases) {
        a.SetSortingLayerName(c.layerA), a.SetSortingOrder(c.orderA);
        b.SetSortingLayerName(c.layerB), b.SetSortingOrder(c.orderB);
        a.transform().SetLocalPosition({0, 0, c.zA});
        b.transform().SetLocalPosition({0.5f, 0, c.zB});
        const Image img = Frame();
        // Sprite a spans x from -1 to 1 and b from -0.5 to 1.5, so 0.25 lies in both and shows
        // whichever was drawn last.
        ExpectColorNear(At(img, *camera, {0.25f, 0, 0}),
                        c.aOnTop ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    }
}

TEST_F(SpriteRenderTest, RegisteredLayerSortsWhereItWasPut) {
    // The second name is the layer to follow: the new one lands directly above it in the order and
    // still below Default.
    render->sortingLayers().Register("Floor", "Background");
    EXPECT_LT(render->sortingLayers().IndexOf("Floor"), render->sortingLayers().IndexOf("Default"));
    EXPECT_GT(render->sortingLayers().IndexOf("Floor"),
              render->sortingLayers().IndexOf("Background"));
    // An unknown name sorts as Default does.
    EXPECT_EQ(render->sortingLayers().IndexOf("NoSuchLayer"),
              render->sortingLayers().IndexOf("Default"));
}

TEST_F(SpriteRenderTest, FlipMirrorsTheTexture) {
    // Left half red, right half green.
    Image img(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) img.SetPixel(x, y, x < 2 ? Color(1, 0, 0) : Color(0, 1, 0));
    // Nearest filtering keeps red and green from mixing where the halves meet.
    auto tex = std::make_shared<Texture>(std::move(img), "halves", TextureFilter::Nearest);
    SpriteRenderer& sr = AddSprite({0, 0, 0}, Color::White());
    sr.SetSprite(Sprite::FromTexture(tex, 1.0f));  // 4 x 2 units
    for (bool flip : {false, true}) {
        sr.SetFlipX(flip);
        const Image frame = Frame();
        // The sprite spans x from -2 to 2, one unit to a texture column. The point at -1 lies
        // between the first two columns, which have the same colour, so rounding either way gives
        // the same answer.
        ExpectColorNear(At(frame, *camera, {-1, 0, 0}), flip ? Color(0, 1, 0) : Color(1, 0, 0));
        ExpectColorNear(At(frame, *camera, {1, 0, 0}), flip ? Color(1, 0, 0) : Color(0, 1, 0));
    }
}

TEST_F(SpriteRenderTest, AtlasCellShowsAloneAroundItsPivot) {
    // Four 4-pixel cells side by side: red, green, blue, yellow.
    const Color cells[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    Image img(16, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) img.SetPixel(x, y, cells[x / 4]);
    auto atlas = std::make_shared<Texture>(std::move(img), "atlas", TextureFilter::Nearest);
    SpriteRenderer& sr = AddSprite({0, 0, 0}, Color::White());
    // The middle cells have a neighbour on both sides, which would show if the rectangle were
    // taken too wide or shifted.
    for (int cell : {1, 2}) {
        auto s = Sprite::FromTexture(atlas, 1.0f, {0, 0});  // 1 px per unit, pivot bottom-left
        // Cell 2 starts at pixel 8 and covers columns 8 to 11. With the pivot in its corner, the
        // sprite fills 0 to 4 units on both axes.
        s->rect = {static_cast<float>(cell * 4), 0, 4, 4};
        sr.SetSprite(s);
        const Image frame = Frame();
        SCOPED_TRACE(cell);
        ExpectColorNear(At(frame, *camera, {0.2f, 0.2f, 0}), cells[cell]);  // near the pivot
        ExpectColorNear(At(frame, *camera, {3.8f, 3.8f, 0}), cells[cell]);  // far corner
        ExpectColorNear(At(frame, *camera, {-0.5f, 2, 0}), camera->backgroundColor);
        ExpectColorNear(At(frame, *camera, {4.5f, 2, 0}), camera->backgroundColor);
    }
}

TEST_F(SpriteRenderTest, SlicedPanelKeepsItsBorders) {
    // 6x6 picture: a 2-pixel red border around a green centre.
    Image img(6, 6, Color(1, 0, 0));
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) img.SetPixel(x, y, Color(0, 1, 0));
    auto tex = std::make_shared<Texture>(std::move(img), "panel", TextureFilter::Nearest);
    auto sprite = Sprite::FromTexture(tex, 2.0f);  // 2 px per unit: border 1 unit
    sprite->border = {2, 2, 2, 2};
    SpriteRenderer& sr = AddSprite({0, 0, 0}, Color::White());
    sr.SetSprite(sprite);
    sr.SetDrawMode(SpriteDrawMode::Sliced);
    // The panel spans x from -5 to 5 and y from -4 to 4, with borders one unit wide, so green
    // fills -4 to 4 by -3 to 3. Plain stretching would widen the side borders to 10 / 6 * 2 = 3.33
    // units and turn the point at x = -3.5 red.
    sr.SetSize({10, 8});
    const Image frame = Frame();
    ExpectColorNear(At(frame, *camera, {-4.5f, 0, 0}), Color(1, 0, 0));  // border, 1 unit wide
    ExpectColorNear(At(frame, *camera, {-3.5f, 0, 0}), Color(0, 1, 0));  // centre stretched
    ExpectColorNear(At(frame, *camera, {3.5f, 2.5f, 0}), Color(0, 1, 0));
    ExpectColorNear(At(frame, *camera, {0, 3.6f, 0}), Color(1, 0, 0));
}

TEST_F(SpriteRenderTest, MaskShowsInsideAndHidesOutside) {
    GameObject& maskObj = world.CreateObject("mask");
    maskObj.transform().SetLocalPosition({-2, 0, 0});
    auto& mask = maskObj.AddComponent<SpriteMask>();
    mask.sprite = WhiteSprite(4.0f);  // covers x in [-4, 0]
    // This sprite covers y from -1 to 5 and the next one -5 to 1. They overlap between -1 and 1,
    // so the points are read at 1.5 and -1.5, where only one of them lies and the mask, from -2 to
    // 2, still reaches.
    SpriteRenderer& inside = AddSprite({0, 2, 0}, Color(1, 0, 0, 1), 6.0f);
    inside.SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    SpriteRenderer& outside = AddSprite({0, -2, 0}, Color(0, 1, 0, 1), 6.0f);
    outside.SetMaskInteraction(MaskInteraction::VisibleOutsideMask);
    SpriteRenderer& free = AddSprite({6, 0, 0}, Color(1, 1, 0, 1), 1.0f);
    const Image frame = Frame();
    const Color bg = camera->backgroundColor;
    ExpectColorNear(At(frame, *camera, {-1, 1.5f, 0}), Color(1, 0, 0));  // inside: shown
    ExpectColorNear(At(frame, *camera, {1, 1.5f, 0}), bg);  // inside sprite, outside mask
    ExpectColorNear(At(frame, *camera, {-1, -1.5f, 0}), bg);
    ExpectColorNear(At(frame, *camera, {1, -1.5f, 0}), Color(0, 1, 0));
    ExpectColorNear(At(frame, *camera, {6, 0, 0}), Color(1, 1, 0));  // no interaction
    (void)free;
}

TEST_F(SpriteRenderTest, LineDrawsThroughItsPoints) {
    GameObject& o = world.CreateObject("line");
    auto& line = o.AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {-6, -4, 0});
    line.SetPosition(1, {0, 4, 0});
    line.SetPosition(2, {6, -4, 0});
    line.SetWidth(0.6f);
    line.SetColor(Color(1, 1, 0, 1));
    const Image frame = Frame();
    // The points at x = -3 and x = 3 are the midpoints of the two legs. The origin lies between
    // the legs, 2.4 units from either and far beyond the half width of 0.3, so it stays clear
    // unless the shape is filled in.
    ExpectColorNear(At(frame, *camera, {-3, 0, 0}), Color(1, 1, 0));
    ExpectColorNear(At(frame, *camera, {3, 0, 0}), Color(1, 1, 0));
    ExpectColorNear(At(frame, *camera, {0, 0, 0}), camera->backgroundColor);

    line.SetPositionCount(1);  // fewer than two points: nothing drawn
    const Image empty = Frame();
    ExpectColorNear(At(empty, *camera, {-3, 0, 0}), camera->backgroundColor);
}

TEST(LineRendererPoints, CountGrowsWithTheLastPointAndShrinksFromTheEnd) {
    World world;
    auto& line = world.CreateObject("l").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {3, 4, 0});
    line.SetPositionCount(4);
    // Growing from two points to four copies the last one, so point 3 equals point 1.
    EXPECT_EQ(line.GetPosition(3), Vec3(3, 4, 0));
    line.SetPosition(7, {9, 9, 9});  // out of range: ignored
    line.SetPositionCount(1);
    EXPECT_EQ(line.positionCount(), 1);
    // Point 0 was never set, so it still has its starting value of zero after the list is cut down
    // to it.
    EXPECT_EQ(line.GetPosition(0), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace eng::test
