/*
 * Checks where layout groups put their children and how large they make them, using worked-out
 * rectangles. Each test fills a box of known size with equal children, adds a group to the box,
 * sets its options and then forces a rebuild, which applies the layout at once without a frame.
 * World rectangles have y growing upwards, so a child's y is the box top at 400 minus the offset
 * and the child's own height.
 */
#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng::test {
namespace {

class Layout : public UiFixture {
  protected:
    // A 400 x 300 box at (100, 100) with `n` 50 x 40 children.
    GameObject& Box(int n) {
        // The children's transforms are added to kids in creation order, which is the index At
        // expects. The list is not cleared, so a second box in the same test would continue the
        // numbering.
        GameObject& box = Place("Box", 100, 100, 400, 300);
        for (int i = 0; i < n; ++i) {
            GameObject& c = Place("Child" + std::to_string(i), 0, 0, 50, 40, &box);
            kids.push_back(RectTransform::Of(c));
        }
        return box;
    }
    Rect At(int i) const { return kids[static_cast<size_t>(i)]->worldRect(); }
    std::vector<RectTransform*> kids;
};

TEST_F(Layout, HorizontalGroupPlacesChildrenInARowAfterPaddingAndSpacing) {
    GameObject& box = Box(3);
    auto& row = box.AddComponent<HorizontalLayoutGroup>();
    row.padding = {10, 10, 20, 20};
    row.spacing = 5;
    // With expansion off, the spare width is not shared out and the children stay packed: 100 + 10
    // = 110, then 50 + 5 = 55 further for each next one.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(box));
    EXPECT_EQ(At(0), (Rect{110, 340, 50, 40}));  // 20 below the box top at 400
    EXPECT_EQ(At(1), (Rect{165, 340, 50, 40}));
    EXPECT_EQ(At(2), (Rect{220, 340, 50, 40}));
}

TEST_F(Layout, ControlledChildrenShareTheRowByPreferredAndFlexibleSize) {
    GameObject& box = Box(2);
    auto& row = box.AddComponent<HorizontalLayoutGroup>();
    // Control lets the group set the children's sizes itself. The first gets its preferred 100,
    // and the second takes the remaining 400 - 100 = 300.
    row.childControlWidth = true;
    row.childControlHeight = true;
    row.childForceExpandWidth = false;
    auto& fixed = kids[0]->gameObject().AddComponent<LayoutElement>();
    fixed.preferredWidth = 100;
    kids[1]->gameObject().AddComponent<LayoutElement>().flexibleWidth = 1;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(box));
    EXPECT_EQ(At(0), (Rect{100, 100, 100, 300}));  // force-expanded height fills the box
    EXPECT_EQ(At(1), (Rect{200, 100, 300, 300}));  // the rest goes to the flexible one
}

TEST_F(Layout, VerticalGroupAlignsTheColumnAndAFitterSizesToIt) {
    GameObject& box = Box(3);
    auto& column = box.AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    column.childAlignment = TextAnchor::MiddleCenter;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(box));
    // 3 x 40 + 2 x 10 = 140 high, centred in 300: starts 80 below the top.
    EXPECT_EQ(At(0), (Rect{275, 280, 50, 40}));
    // Two steps of 40 + 10 below the first child: 280 - 100 = 180. Across, (400 - 50) / 2 = 75
    // puts the column at x = 175 + 100 = 275.
    EXPECT_EQ(At(2), (Rect{275, 180, 50, 40}));

    box.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(box));
    EXPECT_FLOAT_EQ(RectTransform::Of(box)->size().y, 140);
}

TEST_F(Layout, GridFillsRowsFromTheChosenCorner) {
    GameObject& box = Box(5);
    auto& grid = box.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(box));
    EXPECT_EQ(At(0), (Rect{100, 350, 100, 50}));
    // Two cells and two gaps along: 100 + 2 x (100 + 10) = 320. The next row lies 50 + 10 = 60
    // lower, at 290.
    EXPECT_EQ(At(2), (Rect{320, 350, 100, 50}));
    EXPECT_EQ(At(3), (Rect{100, 290, 100, 50}));  // second row
    // Axis 1 is the vertical one. Five children in three columns make two rows: 2 x 50 + 10 = 110.
    EXPECT_FLOAT_EQ(grid.PreferredSize(1), 110);

    grid.startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(box));
    // The first cell now takes the third column's place. The right end is that of the three
    // columns, at 420, not that of the box, at 500.
    EXPECT_EQ(At(0), (Rect{320, 350, 100, 50}));
}

TEST_F(Layout, InactiveAndIgnoringChildrenTakeNoPlace) {
    GameObject& box = Box(3);
    auto& row = box.AddComponent<HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    kids[0]->gameObject().SetActive(false);
    kids[1]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(box));
    // With the first child inactive and the second ignored, the third starts at the box's left
    // edge.
    EXPECT_FLOAT_EQ(At(2).x, 100);
}

}  // namespace
}  // namespace eng::test
