// Shared work of the horizontal and vertical layout groups: children in a row or a
// column with `spacing` between them. When the group controls a child's size it gives
// each child between its minimum and preferred size and shares any space left over by
// flexible size (force-expand counts every child as flexible); otherwise children keep
// their size and are only placed.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;
    void SetLayout(int axis) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    Totals Calc(int axis) const;
    void ChildSizes(const RectTransform& child, int axis, float& min, float& pref,
                    float& flex) const;
    bool vertical_;
};

}  // namespace eng
