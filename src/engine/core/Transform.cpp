/*
 * Stores each object's placement relative to its parent and works out world values on demand by
 * walking up the parent links; nothing is cached, so a change to an ancestor shows at the next
 * read. World setters do the reverse and solve for the local value. Tree edits keep parent link
 * and child list in step and tell the world through its counters.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Affine2 Transform::LocalMatrix() const {
    // A tilt narrows the other axis: y at 60 degrees halves the width, and at 180 the cosine of -1
    // mirrors it.
    Vec2 s{localScale_.x * std::cos(localEuler_.y * kDeg2Rad),
           localScale_.y * std::cos(localEuler_.x * kDeg2Rad)};
    return Affine2::TRS(localPosition_.xy(), localEuler_.z * kDeg2Rad, s);
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the innermost matrix
    // first.
    for (Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    float z = localPosition_.z;
    for (Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
    Vec2 xy = parent_ ? parent_->LocalToWorld().Apply(localPosition_.xy()) : localPosition_.xy();
    return {xy, z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    Vec3 parentPos = parent_->position();
    Vec2 xy = parent_->LocalToWorld().Inverse().Apply(world.xy());
    localPosition_ = {xy, world.z - parentPos.z};
}

float Transform::rotation() const {
    float r = localEuler_.z;
    for (Transform* p = parent_; p; p = p->parent_) r += p->localEuler_.z;
    return r;
}

void Transform::SetRotation(float degrees) {
    // Under a parent at 30 degrees, a world angle of 90 is stored as 60.
    localEuler_.z = degrees - (parent_ ? parent_->rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    for (Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
    }
    return s;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    ++gameObject().world().activationVersion_;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    // IsChildOf counts the object itself, so this also refuses to make it its own parent.
    if (parent && parent->IsChildOf(*this)) return false;
    // Read while the old parent is still linked, as Detach leaves the local values untouched.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    Detach();
    parent_ = parent;
    // Under a new parent the object may have become active or inactive.
    ++gameObject().world().activationVersion_;
    gameObject().world().InvalidateLookups();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // World scale 3 under a parent of 2 gives 1.5; under a zero scale there is no quotient,
        // and the world value is stored as it is.
        localScale_.x = ps.x != 0 ? worldScale.x / ps.x : worldScale.x;
        localScale_.y = ps.y != 0 ? worldScale.y / ps.y : worldScale.y;
    }
    return true;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const auto at = std::find(sib.begin(), sib.end(), this);
    const int from = static_cast<int>(at - sib.begin());
    sib.erase(at);
    // Counted without this object, which is already out: with 4 children SetAsLastSibling passes
    // 4, clamped to 3, the end of the remaining list.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    if (index != from) ++gameObject().world().siblingMoves_;  // the drawing order changed
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

}  // namespace eng
