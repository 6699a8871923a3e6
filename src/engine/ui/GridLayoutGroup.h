// Lays its children out in a grid of equal cells, filling rows (or columns) from a
// chosen corner; the number of columns or rows may be fixed or follow from the width.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup final : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return 0; }
    void SetLayout(int axis) override;

  private:
    /// Columns and rows of the grid for the current rect.
    void CellCounts(int count, int& columns, int& rows) const;
};

}  // namespace eng
