// Runs layout: fitters size their rects, then groups place their children, from the top
// of the tree down, first along x and then along y (so a text's height follows the width
// it was given). The event system runs it every frame; code that needs the result at
// once (a dialog sized to a new text) calls ForceRebuildLayoutImmediate.
#pragma once

namespace eng {

class RectTransform;
class World;

namespace LayoutRebuilder {

/// Lays out every canvas of the world.
void RebuildAll(World& world);
/// Lays out the layout tree that `rt` belongs to, now.
void ForceRebuildLayoutImmediate(RectTransform& rt);

}  // namespace LayoutRebuilder
}  // namespace eng
