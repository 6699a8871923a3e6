/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle, and keeps the anchored
 * position and the Transform's local position in step in both directions. Setters that can alter
 * the rectangle go through ChangeRect, which first takes in positions written directly to the
 * Transforms of the subtree, then changes the fields, writes this local position and places the
 * rects below again. written_ holds the last local position exchanged, so a difference shows that
 * other code moved the object. Sizes are computed on demand from the parent's size, so there is no
 * stored size to update.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace eng {

RectTransform* RectTransform::Of(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

void RectTransform::Awake() {
    if (!applied_) Apply();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? Of(*p) : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->size() : Vec2{};
}

Vec2 RectTransform::RectSizeFor(Vec2 parentSize) const {
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    // Stretched anchors meet at the pivot's fraction: in a parent 200 wide with a centred pivot,
    // anchors 0..1 and pivot 0.25 give -100 + 50 = -50.
    Vec2 a{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {pr.x + pr.w * a.x, pr.y + pr.h * a.y};
}

void RectTransform::Sync() const {
    if (!applied_) {
        // Before the first Apply the anchored position is the source; whatever local x and y the
        // Transform holds are overwritten.
        const_cast<RectTransform*>(this)->Apply();
        return;
    }
    Vec2 local = transform().localPosition().xy();
    if (local == written_) return;
    anchored_ = local - AnchorReference();
    written_ = local;
}

void RectTransform::Apply() {
    Vec3 local = transform().localPosition();
    Vec2 xy = AnchorReference() + anchored_;
    transform().SetLocalPosition({xy, local.z});
    written_ = xy;
    applied_ = true;
}

// Must run before a rect or its parent changes: a position moved by hand can only be converted
// back against the anchor reference it was written for.
void RectTransform::SyncTree() const {
    Sync();
    for (Transform* child : transform().children())
        if (auto* rt = Of(child->gameObject())) rt->SyncTree();
}

// Stops at a child without a RectTransform, as parentRect looks no further than the direct parent.
void RectTransform::RefreshChildren() {
    for (Transform* child : transform().children()) {
        if (auto* rt = Of(child->gameObject())) {
            rt->Apply();
            rt->RefreshChildren();
        }
    }
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetAnchorMin(Vec2 v) {
    ChangeRect([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
    ChangeRect([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    ChangeRect([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vec2 v) {
    ChangeRect([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
    ChangeRect([&] { sizeDelta_ = v; });
}
// No child refresh is needed: size and pivot stay, and the children's local positions move along
// with this Transform.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    anchored_ = v;
    Apply();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    ChangeRect([&] {
        // Shrinks the size and shifts the pivot so that the upper-right offset stays: with pivot
        // 0.5 and d.x of 10, the width drops by 10 and the pivot moves by 5.
        sizeDelta_ -= d;
        anchored_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    });
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    ChangeRect([&] {
        sizeDelta_ += d;
        anchored_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
    });
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
    ChangeRect([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        // Insets of 10 and 20 with pivot 0.5 give a size delta of -30 and an anchored x of 10 - 15
        // = -5.
        sizeDelta_ = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
        anchored_ = {insetMin.x + sizeDelta_.x * pivot_.x, insetMin.y + sizeDelta_.y * pivot_.y};
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parent = ParentSize();
    ChangeRect([&] {
        // The size delta adds to the anchored span: 120 wide in a parent of 300 with anchors 0..1
        // needs -180.
        if (axis == Axis::Horizontal)
            sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
        else
            sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromMax = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromMax ? 1.0f : 0.0f;
    ChangeRect([&] {
        if (horizontal) {
            anchorMin_.x = anchorMax_.x = anchor;
            sizeDelta_.x = size;
            // Right edge, inset 10, size 50, pivot 0.5: the pivot lands at -10 - 25 = -35 and the
            // right side at -10.
            anchored_.x = fromMax ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
        } else {
            anchorMin_.y = anchorMax_.y = anchor;
            sizeDelta_.y = size;
            anchored_.y = fromMax ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
        }
    });
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    Sync();
    Rect r = rect();
    Affine2 m = transform().LocalToWorld();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
            m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::worldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Sync();
    Affine2 m = transform().LocalToWorld();
    float det = m.a * m.d - m.b * m.c;
    if (std::abs(det) < 1e-12f) return false;  // collapsed to a line: nothing to hit
    return rect().Contains(m.Inverse().Apply(world));
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    SyncTree();
    GameObject* p = parent ? &parent->gameObject() : nullptr;
    gameObject().SetParent(p, worldPositionStays);
    if (worldPositionStays) {
        // The Transform kept the pivot's world place; read the anchored position back.
        written_ = transform().localPosition().xy();
        anchored_ = written_ - AnchorReference();
    } else {
        Apply();
    }
    // Stretched anchors can yield a new size under the new parent, so the children are placed
    // again in both cases.
    RefreshChildren();
}

int RectTransform::GetSiblingIndex() const {
    return transform().GetSiblingIndex();
}
void RectTransform::SetSiblingIndex(int index) {
    transform().SetSiblingIndex(index);
}
void RectTransform::SetAsLastSibling() {
    transform().SetAsLastSibling();
}
void RectTransform::SetAsFirstSibling() {
    transform().SetAsFirstSibling();
}

}  // namespace eng
