/*
 * Computes the grid's column and row counts and uses them both to report sizes and to place
 * children. The sizing methods and SetLayout work one axis at a time, with 0 for x and 1 for y. In
 * flexible mode the counts come from the current rect, so the preferred height depends on the
 * width already being set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Rounds up, so a partly filled line counts: 7 children in lines of 3 give (7 + 2) / 3 = 3.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

}  // namespace

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = std::max(1, CeilDiv(n, columns));
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, CeilDiv(n, rows));
        return;
    }
    Vec2 size = rectTransform().size();
    // A line of k cells has only k - 1 gaps, so one spacing is added before dividing; the small
    // extra keeps float error from losing a cell. With no padding, width 320, cells of 100 and
    // spacing 10, 330.001 / 110 gives 3.
    float w = size.x - padding.horizontal() + spacing.x + 0.001f;
    float h = size.y - padding.vertical() + spacing.y + 0.001f;
    columns = cellSize.x + spacing.x > 0
                  ? std::max(1, static_cast<int>(w / (cellSize.x + spacing.x)))
                  : 1;
    rows = cellSize.y + spacing.y > 0 ? std::max(1, static_cast<int>(h / (cellSize.y + spacing.y)))
                                      : 1;
}

float GridLayoutGroup::MinSize(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        int cols = constraint == Constraint::FixedColumnCount ? std::max(1, constraintCount)
                   : constraint == Constraint::FixedRowCount
                       ? CeilDiv(n, std::max(1, constraintCount))
                       : 1;
        return padding.horizontal() + (cellSize.x + spacing.x) * cols - spacing.x;
    }
    return PreferredSize(1);
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        int cols;
        if (constraint == Constraint::FixedColumnCount)
            cols = std::max(1, constraintCount);
        else if (constraint == Constraint::FixedRowCount)
            cols = CeilDiv(n, std::max(1, constraintCount));
        else
            cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        cols = std::max(cols, 1);
        return padding.horizontal() + (cellSize.x + spacing.x) * cols - spacing.x;
    }
    int cols, rows;
    CellCounts(n, cols, rows);
    int needed = constraint == Constraint::FixedRowCount ? rows : std::max(1, CeilDiv(n, cols));
    return padding.vertical() + (cellSize.y + spacing.y) * needed - spacing.y;
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    // Without children the clamps below would get an upper bound of 0 under their lower bound of
    // 1.
    if (n == 0) return;
    int cols, rows;
    CellCounts(n, cols, rows);
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cols;
        actualX = std::clamp(cols, 1, n);
        // Only lines in use count towards the aligned block: 5 children in 3 columns occupy 2
        // rows, even if the rect has room for 6.
        actualY = std::clamp(rows, 1, CeilDiv(n, perMain));
    } else {
        perMain = rows;
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(cols, 1, CeilDiv(n, perMain));
    }
    Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                  actualY * cellSize.y + (actualY - 1) * spacing.y};
    float start = StartOffset(axis, axis == 0 ? required.x : required.y);
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    for (int i = 0; i < n; ++i) {
        int px = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors within the occupied cells, so a right-hand start corner with 3 columns sends
        // column 0 to 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        if (axis == 0)
            SetChildAlongAxis(*children[i], 0, start + (cellSize.x + spacing.x) * px, cellSize.x);
        else
            SetChildAlongAxis(*children[i], 1, start + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace eng
