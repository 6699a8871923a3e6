// The chain's line as one polyline through the centres of its tiles (at z 0).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "scene/LineDragging.h"

namespace eng {
class LineRenderer;
}

namespace grusk {

class LineDraggingRenderer final : public eng::Component, public LineDragging {
  public:
    void StartNewLineAt(eng::Vec3 pos) override;
    void MoveBack() override;
    void ResetLine() override;
    void AddLineFromTo(const eng::Transform& from, const eng::Transform& to) override;

    void Awake() override;
    /// One point per chain tile, at z 0.
    const std::vector<eng::Vec3>& points() const { return points_; }

  private:
    void Apply();
    std::vector<eng::Vec3> points_;
    eng::Ref<eng::LineRenderer> line_;
};

}  // namespace grusk
