// Position, rotation and scale of an object relative to its parent, and the parent/child
// tree. Composition is 2D (rotation about z); rotations about x and y fold into the scale
// by their cosine, which is what a card flip needs. z adds up along the chain and serves
// as depth.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform final {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    /// Euler angles in degrees.
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    float localRotation() const { return localEuler_.z; }
    void SetLocalRotation(float degrees) { localEuler_.z = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    /// World-space values.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // degrees about z
    void SetRotation(float degrees);
    Vec2 lossyScale() const;

    /// Local-to-world matrix of the xy plane.
    Affine2 LocalToWorld() const;
    Affine2 LocalMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

    Transform* parent() const { return parent_; }
    /// Reparents; with worldPositionStays the world position, rotation and scale are kept.
    /// Refuses (returns false) to make an object its own ancestor.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

  private:
    friend class World;
    void Detach();

    GameObject& owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace eng
