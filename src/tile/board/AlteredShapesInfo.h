// The result of a collapse or a refill: the distinct tiles that moved or were made, and the
// largest number of rows any of them fell.
#pragma once

#include <algorithm>
#include <vector>

namespace grusk {

class Shape;

struct AlteredShapesInfo final {
    std::vector<Shape*> newShapes;
    int MaxDistance = 0;

    const std::vector<Shape*>& AlteredShapes() const { return newShapes; }
    /// Appends a tile unless it is listed already.
    void AddObject(Shape* s) {
        if (std::find(newShapes.begin(), newShapes.end(), s) == newShapes.end())
            newShapes.push_back(s);
    }
};

/// One cell of the board.
struct ShapeInfo final {
    int Column = 0;
    int Row = 0;
    bool operator==(const ShapeInfo&) const = default;
};

}  // namespace grusk
