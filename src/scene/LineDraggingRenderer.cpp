/*
 * Redraws the chain's polyline on every change: each operation edits points_, then Apply hands the
 * full list to the line renderer made in Awake.
 */
#include "scene/LineDraggingRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace grusk {

void LineDraggingRenderer::Awake() {
    auto& l = gameObject().AddComponent<eng::LineRenderer>();
    l.SetWidth(0.18f);
    l.SetColor(eng::Color(1.0f, 0.85f, 0.3f, 0.9f));
    l.SetSortingOrder(15);
    line_ = gameObject().GetRef<eng::LineRenderer>();
}

void LineDraggingRenderer::StartNewLineAt(eng::Vec3 pos) {
    points_ = {{pos.x, pos.y, 0}};
    Apply();
}

void LineDraggingRenderer::MoveBack() {
    if (points_.size() < 2)
        points_.clear();
    else
        points_.pop_back();
    Apply();
}

void LineDraggingRenderer::ResetLine() {
    points_.clear();
    Apply();
}

void LineDraggingRenderer::AddLineFromTo(const eng::Transform&, const eng::Transform& to) {
    // The step's start is ignored because its point is already last in the list, put there by
    // StartNewLineAt or the step before.
    const eng::Vec3 p = to.position();
    points_.push_back({p.x, p.y, 0});
    Apply();
}

void LineDraggingRenderer::Apply() {
    // A single point makes no segment, so an empty list is sent and the old line disappears.
    if (auto* l = line_.get())
        l->SetPositions(points_.size() >= 2 ? points_ : std::vector<eng::Vec3>{});
}

}  // namespace grusk
