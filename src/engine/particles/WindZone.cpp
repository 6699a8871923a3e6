/*
 * Turns a wind component into pushes on particles. Sample copies the settings and the transform's
 * position and rotation into a plain value, and ForceAt works from that value alone, so one sample
 * can serve many points. While enabled, the component is entered with the world's particle
 * systems.
 */
#include "engine/particles/WindZone.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystems.h"

namespace eng {

void WindZone::OnEnable() {
    ParticleSystems::Of(world()).Add(this);
}
void WindZone::OnDisable() {
    ParticleSystems::Of(world()).Remove(this);
}

WindSample WindZone::Sample() const {
    WindSample w;
    w.mode = mode;
    w.center = transform().position().xy();
    float a = transform().rotation() * kDeg2Rad;
    w.direction = {std::cos(a), std::sin(a)};
    w.radius = radius;
    w.main = main;
    w.turbulence = turbulence;
    return w;
}

Vec2 WindSample::ForceAt(Vec2 worldPoint, Random& random) const {
    Vec2 force;
    if (mode == WindMode::Directional) {
        force = direction * main;
    } else {
        Vec2 away = worldPoint - center;
        float d = away.Length();
        // Tested before the division, so a radius of 0 yields no force, and turbulence stops at
        // the edge too. With radius 2, main 1 and distance 0.5 the push is 0.75.
        if (d >= radius || radius <= 0) return {};
        force = away.Normalized() * (main * (1 - d / radius));
    }
    if (turbulence > 0)
        force += Vec2{random.Range(-turbulence, turbulence), random.Range(-turbulence, turbulence)};
    return force;
}

}  // namespace eng
