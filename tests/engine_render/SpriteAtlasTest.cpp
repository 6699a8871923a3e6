// Small pictures share atlas pages: each keeps a cell of its own with its edge copied round
// it, draws as it would from a texture of its own, and a picture packed after its page went
// to the GPU still shows.
#include "RenderFixture.h"
#include "engine/render/SpriteAtlas.h"

namespace eng::test {
namespace {

PixelSource Solid(int w, int h, Color c) {
    return [w, h, c] { return Image(w, h, c); };
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SpriteAtlas, PacksEachPictureOnceIntoCellsThatNeverOverlapAndOpensPagesAsNeeded) {
    SpriteAtlas atlas({/*pageWidth=*/42, /*pageHeight=*/28, /*padding=*/2});
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 7; ++i)  // two rows of three 10x10 pictures (14 with the border) fit
        sprites.push_back(
            atlas.Add("p" + std::to_string(i), 10, 10, Solid(10, 10, Color::White())));
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_NE(sprites[6]->texture, sprites[0]->texture);
    for (size_t a = 0; a < 6; ++a) {
        EXPECT_EQ(sprites[a]->texture, sprites[0]->texture) << a;
        EXPECT_GE(sprites[a]->rect.x, 2);
        EXPECT_LE(sprites[a]->rect.x + sprites[a]->rect.w, 40);
        for (size_t b = a + 1; b < 6; ++b)
            EXPECT_FALSE(Overlap(sprites[a]->rect, sprites[b]->rect)) << a << " " << b;
    }
    // The same key gives the same cell, a sprite of its own each time.
    auto again = atlas.Add("p1", 10, 10, Solid(10, 10, Color::White()));
    EXPECT_NE(again, sprites[1]);
    EXPECT_EQ(again->texture, sprites[1]->texture);
    EXPECT_EQ(again->rect.x, sprites[1]->rect.x);
    EXPECT_EQ(atlas.size(), 7u);
    EXPECT_EQ(atlas.Find("missing"), nullptr);
    EXPECT_EQ(atlas.Add("too wide", 39, 5, Solid(39, 5, Color::White())), nullptr);
}

TEST(SpriteAtlas, TheBorderRepeatsThePicturesEdge) {
    Image picture(2, 2);
    picture.SetPixel(0, 0, Color(1, 0, 0, 1));
    picture.SetPixel(1, 0, Color(0, 1, 0, 1));
    picture.SetPixel(0, 1, Color(0, 0, 1, 1));
    picture.SetPixel(1, 1, Color(1, 1, 1, 1));
    const Image padded = PadWithEdges(picture, 2);
    ASSERT_EQ(padded.width(), 6);
    struct Case {
        int x, y, fromX, fromY;
    };
    const Case cases[] = {{0, 0, 0, 0}, {5, 0, 1, 0}, {0, 5, 0, 1}, {5, 5, 1, 1},
                          {2, 0, 0, 0}, {3, 5, 1, 1}, {0, 3, 0, 1}, {2, 2, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(padded.GetPixel(c.x, c.y), picture.GetPixel(c.fromX, c.fromY))
            << c.x << "," << c.y;
}

using SpriteAtlasDrawTest = RenderFixture;

TEST_F(SpriteAtlasDrawTest, PackedSpritesDrawTheirOwnPicturesAndOneAddedLateShows) {
    SpriteAtlas atlas;
    auto red = atlas.Add("red", 8, 8, Solid(8, 8, Color(1, 0, 0, 1)));
    auto green = atlas.Add("green", 8, 8, Solid(8, 8, Color(0, 1, 0, 1)));
    red->pixelsPerUnit = green->pixelsPerUnit = 2;  // four units wide
    SpriteRenderer& a = AddSprite({-4, 0, 0}, Color::White());
    SpriteRenderer& b = AddSprite({4, 0, 0}, Color::White());
    a.SetSprite(red);
    b.SetSprite(green);
    Image img = Frame();
    // Right out to the edges: filtering reads the copied border, never the neighbour.
    for (float dx : {-1.9f, 0.0f, 1.9f}) {
        ExpectColorNear(At(img, *camera, {-4 + dx, 0, 0}), Color(1, 0, 0));
        ExpectColorNear(At(img, *camera, {4 + dx, 1.9f, 0}), Color(0, 1, 0));
    }
    // The page is on the GPU now; a picture packed after that is written into it.
    auto yellow = atlas.Add("yellow", 8, 8, Solid(8, 8, Color(1, 1, 0, 1)));
    yellow->pixelsPerUnit = 2;
    EXPECT_EQ(yellow->texture, red->texture);
    b.SetSprite(yellow);
    img = Frame();
    ExpectColorNear(At(img, *camera, {4, 0, 0}), Color(1, 1, 0));
    ExpectColorNear(At(img, *camera, {-4, 0, 0}), Color(1, 0, 0));
}

TEST_F(SpriteAtlasDrawTest, APictureThatComesBackAtAnotherSizeLeavesItsCellClear) {
    camera->backgroundColor = Color(0, 0, 0, 1);
    SpriteAtlas atlas;
    auto bad = atlas.Add("bad", 8, 8, Solid(5, 9, Color(1, 0, 0, 1)));
    auto good = atlas.Add("good", 8, 8, Solid(8, 8, Color(0, 1, 0, 1)));
    bad->pixelsPerUnit = good->pixelsPerUnit = 2;
    AddSprite({-4, 0, 0}, Color::White()).SetSprite(bad);
    AddSprite({4, 0, 0}, Color::White()).SetSprite(good);
    const Image img = Frame();
    ExpectColorNear(At(img, *camera, {-4, 0, 0}), Color(0, 0, 0));
    ExpectColorNear(At(img, *camera, {4, 0, 0}), Color(0, 1, 0));
}

}  // namespace
}  // namespace eng::test
