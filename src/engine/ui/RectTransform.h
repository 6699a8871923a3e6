// The rectangle of a user-interface element, laid out relative to its parent's rectangle.
// Anchors (fractions of the parent's rectangle) say where the element hangs; the size
// delta and anchored position say how far it reaches past the anchors and where its pivot
// sits relative to them. Local scale, rotation and the parent/child tree stay on the
// object's Transform; the rectangle keeps the Transform's local position in step with the
// anchored position, also when the parent's rectangle changes size.
//
// All math is plain and needs no window: tests build objects in a World and read rects.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    /// The RectTransform on `object`, or null.
    static RectTransform* Of(const GameObject& object);

    void Awake() override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    /// The pivot's offset from the anchor reference point, in the parent's local units.
    Vec2 anchoredPosition() const;
    /// Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const;
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    /// Moves the pivot inside the rect; the rect moves, the anchored position stays.
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    /// Stretches to the parent's rectangle with the given insets (left/bottom, right/top).
    void Stretch(Vec2 insetMin = {}, Vec2 insetMax = {});
    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge, `inset` away from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// The rectangle in local units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { return RectSizeFor(ParentSize()); }
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    /// Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    /// True when the world point lies inside the (possibly rotated) rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    RectTransform* parentRect() const;
    /// Reparents. With `worldPositionStays` the pivot keeps its world position, rotation
    /// and scale; without it the anchored position, size and local scale are kept, so the
    /// element takes the same place in its new parent.
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    /// Re-applies the anchored positions of every rect below this one; called after a
    /// change of this rect's size (done by every setter here).
    void RefreshChildren();

  private:
    Vec2 ParentSize() const;
    Vec2 RectSizeFor(Vec2 parentSize) const;
    Vec2 AnchorReference() const;
    void Sync() const;  // adopts a local position written by someone else
    void Apply();       // writes the local position from the anchored position
    void SyncTree() const;
    template <class F>
    void ChangeRect(F&& change) {
        SyncTree();
        Vec2 before[5] = {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchored_};
        change();
        Vec2 after[5] = {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchored_};
        bool same = applied_;
        for (int i = 0; i < 5; ++i) same = same && before[i] == after[i];
        if (same) return;  // layout sets the same values every frame; skip the walk
        Apply();
        RefreshChildren();
    }

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchored_{};
    mutable Vec2 written_{};
    mutable bool applied_ = false;
};

}  // namespace eng
