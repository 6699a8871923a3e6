/*
 * Checks the quads an image hands to the draw list: nine-slice borders, partial fills, mask clips
 * and the cases that draw nothing. Images are placed by their lower left corner on the fixture's
 * canvas at scale 1, so expected bounds read directly as screen pixels.
 */
#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"

namespace eng::test {
namespace {

class ImageGeometry : public UiFixture {
  protected:
    // Gives the list one empty canvas entry before building, then copies out the quads that landed
    // in it. The list is new on each call, so results from earlier settings never mix in.
    std::vector<UiQuad> QuadsOf(UiImage& img) {
        UiDrawList list;
        list.canvases.push_back({canvas, {}});
        img.Build(list);
        std::vector<UiQuad> out;
        for (auto& item : list.canvases.back().items) out.push_back(item.quad);
        return out;
    }
    static Rect Bounds(const UiQuad& q) { return BoundsOf(q.corners.data(), 4); }
    static Rect BoundsOf(const Vec2* p, int n) {
        float x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
            x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

TEST_F(ImageGeometry, SlicedKeepsBordersAtPixelSizeAndShrinksThemWhenTooSmall) {
    UiImage& img = Place("Panel", 100, 100, 200, 60).AddComponent<UiImage>();
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 32, 32};
    sprite->border = {8, 8, 8, 8};
    img.sprite = sprite;
    img.type = UiImage::Type::Sliced;
    auto q = QuadsOf(img);
    ASSERT_EQ(q.size(), 9u);
    EXPECT_EQ(Bounds(q[0]), (Rect{100, 100, 8, 8}));        // lower-left corner
    // Both borders come off each axis: 200 - 16 = 184 and 60 - 16 = 44.
    EXPECT_EQ(Bounds(q[4]), (Rect{108, 108, 184, 44}));     // stretched middle
    EXPECT_EQ(Bounds(q[8]), (Rect{292, 152, 8, 8}));        // upper-right corner
    EXPECT_FLOAT_EQ(q[0].uvs[0].y - q[0].uvs[1].y, 0.25f);  // 8 of 32 pixels, v from the top

    // The anchors coincide, so sizeDelta is the whole size. The two 8 pixel borders need 16 but
    // have 10, so each shrinks by 10 / 16 to 5.
    RectTransform::Of(img.gameObject())->SetSizeDelta({10, 60});
    q = QuadsOf(img);
    EXPECT_FLOAT_EQ(Bounds(q[0]).w, 5);  // 8 + 8 squeezed into 10
}

TEST_F(ImageGeometry, FilledImagesShowTheirShare) {
    UiImage& img = Place("Bar", 0, 0, 200, 20).AddComponent<UiImage>();
    img.type = UiImage::Type::Filled;
    img.fillAmount = 0.25f;
    EXPECT_EQ(Bounds(QuadsOf(img).at(0)), (Rect{0, 0, 50, 20}));
    img.fillOrigin = 1;
    // A quarter of 200 is 50; origin 1 fills from the right, starting at 150.
    EXPECT_EQ(Bounds(QuadsOf(img).at(0)), (Rect{150, 0, 50, 20}));
    img.fillMethod = UiImage::FillMethod::Radial360;
    img.fillOrigin = 0;
    auto q = QuadsOf(img);
    ASSERT_FALSE(q.empty());
    for (auto& piece : q) {
        Rect b = Bounds(piece);
        EXPECT_GE(b.xMin(), 100 - 1e-3f);  // a quarter turn from the top stays right of centre
        EXPECT_GE(b.yMin(), 10 - 1e-3f);   // and above it
    }
    img.fillAmount = 0;
    EXPECT_TRUE(QuadsOf(img).empty());
}

TEST_F(ImageGeometry, MasksClipAndInvisibleImagesDrawNothing) {
    GameObject& viewport = Place("Viewport", 100, 100, 100, 100);
    viewport.AddComponent<RectMask2D>();
    // In world terms the row covers (100, 150) to (400, 250), reaching past the viewport's right
    // and top edges at 200.
    UiImage& img = Place("Row", 0, 50, 300, 100, &viewport).AddComponent<UiImage>();
    auto q = QuadsOf(img);
    ASSERT_EQ(q.size(), 1u);
    ASSERT_TRUE(q[0].clip.has_value());
    // The clip is the mask's own rect, not its overlap with the image.
    EXPECT_EQ(*q[0].clip, (Rect{100, 100, 100, 100}));
    EXPECT_FALSE(img.HitTest({250, 180}));  // inside the image, outside the mask
    EXPECT_TRUE(img.HitTest({150, 180}));
    img.color = Color::Clear();
    EXPECT_TRUE(QuadsOf(img).empty());
}

}  // namespace
}  // namespace eng::test
