// A wind that pushes particles: directional (everywhere, along the object's rotation) or
// spherical (outwards from the object within a radius, weakening to the edge). It acts
// where its object is, so moving or tweening the object moves the wind.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Random;

enum class WindMode { Directional, Spherical };

/// A wind zone as it stands this frame, so a frame's particles need not walk transforms.
struct WindSample {
    WindMode mode = WindMode::Spherical;
    Vec2 center;
    Vec2 direction{1, 0};
    float radius = 0, main = 0, turbulence = 0;
    /// The push on a particle at a world point.
    Vec2 ForceAt(Vec2 worldPoint, Random& random) const;
};

class WindZone final : public Component {
  public:
    WindMode mode = WindMode::Spherical;
    float radius = 2;
    /// Acceleration in units/s² at the centre (spherical) or everywhere (directional).
    float main = 1;
    /// Random extra push per axis, up to this strength.
    float turbulence = 0;

    /// The push on a particle at a world point.
    Vec2 ForceAt(Vec2 worldPoint, Random& random) const {
        return Sample().ForceAt(worldPoint, random);
    }
    /// Where and how the wind blows now.
    WindSample Sample() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
