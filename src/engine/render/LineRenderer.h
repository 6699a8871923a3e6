// A polyline through a settable number of points (the drag line, lightning bolts), with a
// width and colour that may change from start to end. Points are in world space unless
// `useWorldSpace` is off, then in the object's local space. Corners are mitred, with the
// mitre limited so sharp turns do not spike.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace eng {

class LineRenderer final : public Renderer {
  public:
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Grows with copies of the last point (or the origin) or drops points from the end.
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    /// Ignored outside 0..positionCount()-1.
    void SetPosition(int index, Vec3 p);
    void SetPositions(std::vector<Vec3> points) { points_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return points_; }

    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }

    /// The strip as vertices (two per point) and triangle indices, in world space.
    void BuildGeometry(std::vector<struct Vertex>& vertices, std::vector<uint32_t>& indices) const;
    void Draw(RenderContext& context) override;

  private:
    std::vector<Vec3> points_;
};

}  // namespace eng
