/*
 * Builds small object trees in a World and compares the rects, corners and scale factors that the
 * UI layout yields with values worked out by hand. The rect tests share one pattern: a parent of
 * known size, a child whose anchors, pivot and offsets are set, then a read of worldRect() or the
 * transform. Numbers are in world units with y pointing up, and an unparented rect is centred on
 * the origin until something moves it. The canvas tests at the end turn a screen size into a scale
 * factor and that factor into a rect.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// One row of the placement table. The name becomes part of the test's name, so GoogleTest needs it
// to be unique and made of letters, digits or underscores.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect expected;  // world rect inside a 400 x 200 parent centred on the origin
};

class RectTransformMath : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectTransformMath, AnchorsPivotAndSizePlaceTheRect) {
    const RectCase& c = GetParam();
    World world;
    GameObject& parent = world.CreateObject("parent");
    // With nothing but its size set, the parent spans -200 to 200 across and -100 to 100 up.
    // Anchor 0 therefore means -200 or -100, and anchor 1 means 200 or 100.
    parent.AddComponent<RectTransform>().SetSizeDelta({400, 200});
    GameObject& child = world.CreateObject("child", &parent);
    auto& rt = child.AddComponent<RectTransform>();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchored);

    Rect r = rt.worldRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
    // The pivot is where the object's transform sits.
    Vec2 pivotWorld{r.x + r.w * c.pivot.x, r.y + r.h * c.pivot.y};
    // For UpperRightCorner the pivot is (135 + 60, 65 + 30) = (195, 95): the parent's corner (200,
    // 100) moved by the anchored (-5, -5).
    EXPECT_NEAR(child.transform().position().x, pivotWorld.x, 1e-3f);
    EXPECT_NEAR(child.transform().position().y, pivotWorld.y, 1e-3f);
}

// The size is the span between the anchors plus sizeDelta. StretchedWithInsets gets 400 - 20 = 380
// by 200 - 40 = 160, while a row whose two anchors coincide takes sizeDelta as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, RectTransformMath,
    ::testing::Values(
        RectCase{"Centred",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {100, 50},
                 {0, 0},
                 {-50, -25, 100, 50}},
        RectCase{
            "LowerLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -80, 100, 50}},
        RectCase{"StretchedWithInsets",
                 {0, 0},
                 {1, 1},
                 {0.5f, 0.5f},
                 {-20, -40},
                 {0, 0},
                 {-190, -80, 380, 160}},
        RectCase{"UpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {60, 30}, {-5, -5}, {135, 65, 60, 30}},
        RectCase{"StretchedAcross",
                 {0, 0.5f},
                 {1, 0.5f},
                 {0.5f, 0},
                 {0, 40},
                 {0, 10},
                 {-200, 10, 400, 40}},
        RectCase{"PivotRightBottom",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {1, 0},
                 {100, 50},
                 {0, 0},
                 {-100, 0, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, OffsetsAndStretchAgree) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.AddComponent<RectTransform>().SetSizeDelta({400, 200});
    auto& rt = world.CreateObject("child", &parent).AddComponent<RectTransform>();
    // The first pair insets the left and bottom edges, the second the right and top. offsetMax is
    // measured from the upper right anchor, so the second pair comes back negated. The size is 400
    // - 10 - 30 = 360 by 200 - 20 - 40 = 140.
    rt.Stretch({10, 20}, {30, 40});
    EXPECT_EQ(rt.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vec2{-30, -40}));
    EXPECT_EQ(rt.size(), (Vec2{360, 140}));
    // Moving the lower left edges leaves the upper right ones where they were: x runs from -200 to
    // 170 and y from -100 to 60.
    rt.SetOffsetMin({0, 0});
    EXPECT_EQ(rt.worldRect(), (Rect{-200, -100, 370, 160}));
}

TEST(RectTransform, ChildrenFollowWhenTheParentResizes) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    auto& prt = parent.AddComponent<RectTransform>();
    prt.SetSizeDelta({400, 200});
    auto& corner = world.CreateObject("corner", &parent).AddComponent<RectTransform>();
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({50, 50});
    corner.SetAnchoredPosition({-10, -10});
    auto& fill = world.CreateObject("fill", &parent).AddComponent<RectTransform>();
    fill.Stretch({5, 5}, {5, 5});

    // The children are not touched again; their rects must follow from the new parent size. The
    // parent's corner is now (300, 150), so the corner's pivot lies at (290, 140) and its rect
    // starts 50 lower on both axes.
    prt.SetSizeDelta({600, 300});
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{-10, -10}));
    EXPECT_EQ(corner.worldRect(), (Rect{240, 90, 50, 50}));
    EXPECT_EQ(fill.worldRect(), (Rect{-295, -145, 590, 290}));
}

TEST(RectTransform, WorldCornersFollowScaleAndRotation) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.AddComponent<RectTransform>().SetSizeDelta({400, 200});
    GameObject& child = world.CreateObject("child", &parent);
    auto& rt = child.AddComponent<RectTransform>();
    rt.SetSizeDelta({100, 50});
    child.transform().SetLocalScale({2, 2, 1});
    child.transform().SetLocalRotation(90);
    auto c = rt.GetWorldCorners();
    // Lower-left (-50, -25) doubled to (-100, -50), turned a quarter left: (50, -100).
    EXPECT_NEAR(c[0].x, 50, 1e-3f);
    EXPECT_NEAR(c[0].y, -100, 1e-3f);
    // The turned rect spans -50 to 50 across and -100 to 100 up. Without the turn both answers
    // would swap, so this pair shows that the hit test respects rotation.
    EXPECT_TRUE(rt.ContainsWorldPoint({40, 90}));
    EXPECT_FALSE(rt.ContainsWorldPoint({90, 40}));
}

// Two unparented rects, with the child under the first. A is centred on (100, 0), which puts the
// child's centre at (110, 10). B differs in both position and scale, so a move to it has to
// account for both. The stored pointers rely on components keeping their address while others are
// added.
class Reparenting : public ::testing::Test {
  protected:
    Reparenting() {
        GameObject& a = world.CreateObject("a");
        auto& art = a.AddComponent<RectTransform>();
        art.SetSizeDelta({200, 200});
        art.SetAnchoredPosition({100, 0});
        GameObject& b = world.CreateObject("b");
        auto& brt = b.AddComponent<RectTransform>();
        brt.SetSizeDelta({100, 100});
        brt.SetAnchoredPosition({300, 50});
        b.transform().SetLocalScale({2, 2, 1});
        GameObject& c = world.CreateObject("child", &a);
        child = &c.AddComponent<RectTransform>();
        child->SetSizeDelta({40, 20});
        child->SetAnchoredPosition({10, 10});
        A = &art;
        B = &brt;
    }
    World world;
    RectTransform* A = nullptr;
    RectTransform* B = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(Reparenting, KeepingTheWorldPositionKeepsTheWorldRect) {
    Rect before = child->worldRect();
    child->SetParent(B, true);
    EXPECT_EQ(child->parentRect(), B);
    Rect after = child->worldRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.w, before.w, 1e-3f);
    // B doubles whatever hangs under it, so the child halves its own scale to stay 40 world units
    // wide.
    EXPECT_NEAR(child->transform().localScale().x, 0.5f, 1e-6f);
    // 110 - 300 world units from B's centre is -95 in B's doubled units.
    EXPECT_NEAR(child->anchoredPosition().x, -95, 1e-3f);
}

TEST_F(Reparenting, WithoutTheWorldPositionTheAnchoredPlaceIsKept) {
    child->SetParent(B, false);
    EXPECT_EQ(child->anchoredPosition(), (Vec2{10, 10}));
    EXPECT_EQ(child->sizeDelta(), (Vec2{40, 20}));
    // B's centre (300, 50) plus the anchored offset at B's scale of 2.
    EXPECT_NEAR(child->transform().position().x, 320, 1e-3f);
    EXPECT_NEAR(child->transform().position().y, 70, 1e-3f);
    // The local scale stays 1 here, so B's scale shows in the world width: 40 * 2 = 80.
    EXPECT_NEAR(child->worldRect().w, 80, 1e-3f);
}

TEST_F(Reparenting, SiblingOrderCanBeChanged) {
    GameObject& second = world.CreateObject("second", &A->gameObject());
    auto& srt = second.AddComponent<RectTransform>();
    EXPECT_EQ(srt.GetSiblingIndex(), 1);
    srt.SetAsFirstSibling();
    // Moving the second child to the front pushes the first one from index 0 to 1.
    EXPECT_EQ(srt.GetSiblingIndex(), 0);
    EXPECT_EQ(child->GetSiblingIndex(), 1);
}

struct ScaleCase {
    Vec2 screen, reference;
    float match, expected;
};

TEST(CanvasScaler, BlendsWidthAndHeightInLogSpace) {
    // A screen of 1920 x 540 has a width ratio of 1 and a height ratio of 0.5. Match 0 takes the
    // width and match 1 the height; halfway, the mean of the logarithms gives the square root of
    // 0.5, not the plain average 0.75.
    const ScaleCase cases[] = {
        {{1920, 1080}, {1920, 1080}, 0.3f, 1},
        {{960, 540}, {1920, 1080}, 0, 0.5f},
        {{1920, 540}, {1920, 1080}, 0, 1},
        {{1920, 540}, {1920, 1080}, 1, 0.5f},
        {{1920, 540}, {1920, 1080}, 0.5f, 0.70710678f},
        {{1920, 540}, {1920, 1080}, 7, 0.5f},  // match clamped to 1
        {{0, 540}, {1920, 1080}, 0, 1},        // no screen yet: unscaled
    };
    for (const ScaleCase& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleFor(c.screen, c.reference, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(Canvas, FitsTheScreenThroughItsScaler) {
    World world;
    GameObject& o = world.CreateObject("canvas");
    auto& canvas = o.AddComponent<Canvas>();
    auto& scaler = o.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    canvas.FitToScreen({960, 540});
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    // The size is the screen divided by the factor, 960 / 0.5 = 1920, while the world rect is in
    // screen pixels with its lower left corner at the origin.
    EXPECT_EQ(canvas.rectTransform().size(), (Vec2{1920, 1080}));
    EXPECT_EQ(canvas.rectTransform().worldRect(), (Rect{0, 0, 960, 540}));

    // A constant pixel size takes the factor as given, whatever the screen.
    scaler.scaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    canvas.FitToScreen({960, 540});
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
    EXPECT_EQ(canvas.rectTransform().size(), (Vec2{480, 270}));
    EXPECT_EQ(canvas.rectTransform().worldRect(), (Rect{0, 0, 960, 540}));
}

}  // namespace
}  // namespace eng
