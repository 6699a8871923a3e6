// One living particle, as an emitter simulates it and as GetParticles/SetParticles hand it
// out. Positions are in the emitter's simulation space (its local space or the world).
#pragma once

#include "engine/core/Math.h"

namespace eng {

struct Particle {
    Vec3 position;
    Vec2 velocity;
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    float startSize = 1;
    float size = 1;  // after size over lifetime
    Color startColor;
    Color color;  // after colour over lifetime
    float startLifetime = 1;
    float remainingLifetime = 1;  // the particle dies at 0

    /// 0 at birth, 1 at death.
    float normalizedAge() const {
        return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1;
    }
};

}  // namespace eng
