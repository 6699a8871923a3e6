// A frame draws only what changed since the picture the window shows, and in as few draw
// calls as the order of overlapping draws allows; either way the picture is the one a whole
// redraw in submission order gives.
#include <functional>

#include "RenderFixture.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace eng::test {
namespace {

using PartialRedrawTest = RenderFixture;

// A picture of one colour, 4 pixels at 2 per unit, so its sprite is 2 units wide and high.
std::shared_ptr<Sprite> Picture(Color c, const char* name) {
    return Sprite::FromTexture(std::make_shared<Texture>(Image(4, 4, c), name), 2.0f);
}

// The changes build on each other: each case alters the scene the previous one left. After every
// change the frame is taken twice, first as the renderer chooses and then with a forced whole
// redraw, and the two must match byte for byte.
TEST_F(PartialRedrawTest, AFrameThatRedrawsWhatChangedShowsWhatAWholeRedrawShows) {
    // Two pictures, several sprites of each, some overlapping, some apart.
    auto red = Picture(Color(1, 0, 0, 1), "red"), green = Picture(Color(0, 1, 0, 0.6f), "green");
    std::vector<SpriteRenderer*> s;
    // Three pairs whose members are one unit apart, so the 2-unit sprites overlap within a pair
    // but not between pairs. Each pair is one red and one see-through green, which makes a wrong
    // order visible in the blend.
    const Vec3 at[] = {{-6, 3, 0}, {-5, 3, 0}, {0, 0, 0}, {1, 1, 0}, {5, -3, 0}, {6, -4, 0}};
    for (int i = 0; i < 6; ++i) {
        SpriteRenderer& r = AddSprite(at[i], Color::White());
        r.SetSprite(i % 2 ? green : red);
        r.SetSortingOrder(i);
        s.push_back(&r);
    }
    // Gives the window a picture to start from; without one there is nothing that a partial redraw
    // could keep.
    Frame();
    // Set by the "a twin" case and moved by the one after it, so those two rows must stay in this
    // order.
    SpriteRenderer* twin = nullptr;
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool partial;  // only part of the window is drawn again
    };
    const Case cases[] = {
        {"moved",
         [&] {
             s[2]->transform().SetLocalPosition({0.5f, -0.5f, 0});
         },
         true},
        {"tinted", [&] { s[3]->SetColor(Color(0, 0, 1, 1)); }, true},
        {"hidden", [&] { s[4]->SetEnabled(false); }, true},
        {"shown again", [&] { s[4]->SetEnabled(true); }, true},
        {"drawn under its neighbour", [&] { s[1]->SetSortingOrder(-1); }, true},
        {"new",
         [&] {
             AddSprite({-2, -4, 0}, Color(1, 1, 0, 1));
         },
         true},
        {"pixels", [&] { red->texture->SetImage(Image(4, 4, Color(1, 0, 1, 1))); }, true},
        {"background", [&] { camera->backgroundColor = Color(0.2f, 0.2f, 0.2f, 1); }, false},
        // A sprite drawn exactly as another: the two are told apart by their order alone.
        {"a twin",
         [&] {
             twin = &AddSprite({-2, -4, 0}, Color(1, 1, 0, 1));
         },
         true},
        {"one of two alike moved",
         [&] {
             twin->transform().SetLocalPosition({-1.5f, -4, 0});
         },
         true},
        {"far apart",
         [&] {
             s[0]->transform().SetLocalPosition({-6.5f, 3, 0});
             s[5]->transform().SetLocalPosition({6.5f, -4, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        c.apply();
        const Image partial = Frame();
        ASSERT_TRUE(render->frameDrawn()) << c.change;
        // A whole redraw reports no rectangles, so a count above zero means that only parts were
        // drawn. The background touches the entire window and therefore needs the whole.
        EXPECT_EQ(render->stats().redrawnRects > 0, c.partial) << c.change;
        // Nothing in the scene changes here, so the next frame is the same picture drawn in full,
        // and the base for the next case.
        render->RedrawNextFrame();
        const Image whole = Frame();
        EXPECT_EQ(render->stats().redrawnRects, 0) << c.change;
        // Comparing inside the macro's argument prints just the case's name on failure, not every
        // byte of both pictures.
        EXPECT_TRUE(partial.pixels() == whole.pixels()) << c.change;
    }
}

TEST_F(PartialRedrawTest, DrawsOfOneKindJoinAcrossDrawsTheyDoNotOverlap) {
    auto red = Picture(Color(1, 0, 0, 1), "red"), green = Picture(Color(0, 1, 0, 1), "green");
    auto place = [&](Vec3 p, const std::shared_ptr<Sprite>& pic, int order) {
        SpriteRenderer& r = AddSprite(p, Color::White());
        r.SetSprite(pic);
        r.SetSortingOrder(order);
        return &r;
    };
    // red, green, red side by side: the reds draw as one.
    place({-5, 0, 0}, red, 0);
    place({0, 0, 0}, green, 1);
    SpriteRenderer* last = place({5, 0, 0}, red, 2);
    Frame();
    // The pictures are 2 units wide and 5 apart, so none touch, and the last red can move ahead of
    // the green unseen.
    EXPECT_EQ(render->stats().drawCalls, 2);
    // The last red over the green: it must follow the green.
    last->transform().SetLocalPosition({0.5f, 0, 0});
    const Image img = Frame();
    // The red now spans -0.5 to 1.5 and the green -1 to 1. Joining the first red would put it
    // under the green, so it needs a third call.
    EXPECT_EQ(render->stats().drawCalls, 3);
    // At 0.8 both pictures lie on top of each other and the later red must win; at -0.8 there is
    // only the green.
    ExpectColorNear(At(img, *camera, {0.8f, 0, 0}), Color(1, 0, 0, 1));
    ExpectColorNear(At(img, *camera, {-0.8f, 0, 0}), Color(0, 1, 0, 1));
}

TEST(DamageRegion, KeepsAFewRectanglesThatNeverOverlapAndHoldEveryBox) {
    std::vector<PixelRect> farApart;
    // Tiny squares 5000 pixels apart along a diagonal: joining any two costs a huge area, so only
    // the limit on the number of rectangles can force it.
    for (int i = 0; i < 8; ++i) farApart.push_back({5000 * i, 5000 * i, 2, 2});
    // Each row gives the boxes added and the number of rectangles that should remain. Joining
    // weighs extra pixels against the cost of another rectangle. Two boxes of 100 by 100 with a
    // gap of 500 hold 20000 pixels, their union 70000: with draws unknown they still become one,
    // but over a single known draw they stay two. Under 20 draws, a second rectangle would repeat
    // all 20, so near boxes join.
    const struct {
        const char* what;
        std::vector<PixelRect> boxes;
        size_t rects;
        std::vector<PixelRect> batches = {};  // the frame's draw calls, when known
    } rows[] = {
        {"apart", {{0, 0, 1000, 1000}, {2000, 2000, 1000, 1000}}, 2},
        {"near: cheaper drawn as one", {{0, 0, 10, 10}, {50, 50, 10, 10}}, 1},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 1},
        {"inside", {{0, 0, 20, 20}, {5, 5, 2, 2}}, 1},
        {"a union reaching a third",
         {{0, 0, 1000, 1000}, {2000, 0, 1000, 1000}, {500, 0, 2000, 4}},
         1},
        {"empty", {{0, 0, 0, 10}}, 0},
        {"many far apart", farApart, DamageRegion::kMostRects},
        // Known draws: each rectangle replays the draws it overlaps.
        {"a gap, draws unknown: one", {{0, 0, 100, 100}, {600, 0, 100, 100}}, 1},
        {"a gap over one draw: two replays cost less than the gap",
         {{0, 0, 100, 100}, {600, 0, 100, 100}},
         2,
         {{0, 0, 1280, 720}}},
        {"near under many draws: one replay",
         {{0, 0, 10, 10}, {200, 0, 10, 10}},
         1,
         std::vector<PixelRect>(20, PixelRect{0, 0, 300, 20})},
        {"many far apart, draws known", farApart, DamageRegion::kMostRects, {{0, 0, 40000, 40000}}},
    };
    for (const auto& row : rows) {
        DamageRegion d;
        // An empty list stands for draws unknown, so the region is then left without one.
        if (!row.batches.empty()) d.SetBatches(&row.batches);
        for (const PixelRect& b : row.boxes) d.Add(b);
        // Comes after the last box and before the rectangles are read, since a later box may still
        // bridge two earlier ones.
        d.Settle();
        EXPECT_EQ(d.rects().size(), row.rects) << row.what;
        for (size_t i = 0; i < d.rects().size(); ++i)
            for (size_t j = i + 1; j < d.rects().size(); ++j)
                EXPECT_TRUE(Intersect(d.rects()[i], d.rects()[j]).empty()) << row.what;
        for (const PixelRect& b : row.boxes) {
            // A box without area leaves nothing to cover and must not create a rectangle.
            if (b.empty()) continue;
            long long inside = 0;
            for (const PixelRect& r : d.rects()) {
                const PixelRect c = Intersect(r, b);
                inside += static_cast<long long>(c.w) * c.h;
            }
            // The rectangles were just shown not to overlap, so their shares of a box add up
            // without counting a pixel twice. A sum equal to the box's area therefore means that
            // it is fully covered.
            EXPECT_EQ(inside, static_cast<long long>(b.w) * b.h) << row.what;
        }
    }
}

TEST(SpriteCentre, OneColourRightOutToTheTexelsFilteringReachesDrawsFlat) {
    // A 12x12 picture, borders of 4: the centre is texels 4..7, the ring 3..8.
    const struct {
        const char* what;
        // Texel 8 lies one past the centre's last, 7, and filtering at the edge still mixes it in,
        // so an odd colour there rules out flat drawing. Texel 9 is out of reach and does not
        // matter.
        int oddX, oddY;  // one texel of another colour (-1: none)
        SpriteBorder border;
        bool flat;
    } rows[] = {
        {"one colour", -1, -1, {4, 4, 4, 4}, true},
        {"another colour in the centre", 5, 6, {4, 4, 4, 4}, false},
        {"another colour where filtering reaches", 8, 5, {4, 4, 4, 4}, false},
        {"another colour beyond the reach", 9, 5, {4, 4, 4, 4}, true},
        {"no borders", -1, -1, {}, false},
    };
    for (const auto& row : rows) {
        Image img(12, 12, Color(0.25f, 0.5f, 0.75f, 1));
        if (row.oddX >= 0) img.SetPixel(row.oddX, row.oddY, Color(1, 0, 0, 1));
        auto sprite = Sprite::FromTexture(std::make_shared<Texture>(img, "panel"));
        // Set after the sprite is made from the whole texture. Without borders there is no centre
        // to speak of, so even a picture of one colour gives no answer.
        sprite->border = row.border;
        const std::optional<Color> c = sprite->CentreColour();
        EXPECT_EQ(c.has_value(), row.flat) << row.what;
        // The colour is there only in the flat cases, and it must be the picture's own, not the
        // odd texel's.
        if (c) ExpectColorNear(*c, Color(0.25f, 0.5f, 0.75f, 1));
    }
}

}  // namespace
}  // namespace eng::test
