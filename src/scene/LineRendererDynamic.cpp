/*
 * Each frame rebuilds a polyline from the selected chain and passes it to a line renderer that
 * Awake adds to the same object. Nothing is cached between frames, so tiles that move or leave the
 * chain show at once.
 */
#include "scene/LineRendererDynamic.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "scene/ShapesManager.h"
#include "tile/Shape.h"

namespace grusk {

void LineRendererDynamic::Awake() {
    auto& l = gameObject().AddComponent<eng::LineRenderer>();
    l.SetWidth(0.06f);
    l.SetColor(eng::Color(1.0f, 0.92f, 0.6f, 0.55f));
    l.SetSortingOrder(17);
    line_ = gameObject().GetRef<eng::LineRenderer>();
}

std::vector<eng::Vec3> LineRendererDynamic::Points() const {
    std::vector<eng::Vec3> points;
    if (!shapes || shapes->selectedPieces.empty()) return points;
    for (Shape* s : shapes->selectedPieces)
        if (const eng::GameObject* go = shapes->ObjectOf(s)) {
            const eng::Vec3 p = go->transform().position();
            points.push_back({p.x, p.y, 0});
        }
    // The pointer extends a chain but never starts one: without a tile point the list stays empty.
    if (pointerWorld && !points.empty()) {
        const eng::Vec2 at = pointerWorld();
        points.push_back({at.x, at.y, 0});
    }
    return points;
}

void LineRendererDynamic::LateUpdate() {
    eng::LineRenderer* l = line_.get();
    if (!l) return;
    std::vector<eng::Vec3> points = Points();
    // A segment needs two ends. One tile without a pointer function gives a single point, so the
    // renderer is switched off and its old points are cleared.
    l->SetEnabled(points.size() >= 2);
    l->SetPositions(points.size() >= 2 ? points : std::vector<eng::Vec3>{});
}

}  // namespace grusk
