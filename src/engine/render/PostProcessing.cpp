/*
 * Picks the volume that grades a camera and keeps the world's single quality setting, which is
 * created on first request.
 */
#include "engine/render/PostProcessing.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace eng {

const PostProcessVolume* PostProcessVolume::For(World& world, const Camera& camera) {
    const PostProcessVolume* best = nullptr;
    for (PostProcessVolume* v : world.FindObjectsOfType<PostProcessVolume>()) {
        if (!v->enabled() || !(v->layers & camera.cullingMask)) continue;
        // The strict comparison keeps the first of equals: priorities 2, 5, 5 give the second
        // volume.
        if (!best || v->priority > best->priority) best = v;
    }
    return best;
}

void GraphicsQuality::SetLevel(int value) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int clamped = std::clamp(value, 0, std::max(0, levels - 1));
    if (clamped == level) return;
    level = clamped;
    ++revision;
}

GraphicsQuality& GraphicsQuality::Of(World& world) {
    if (auto* q = world.TryGet<GraphicsQuality>()) return *q;
    return world.Emplace<GraphicsQuality>();
}

}  // namespace eng
