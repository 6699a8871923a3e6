// Post-processing of a camera's picture. A camera whose `postProcessing` flag is on and that
// an enabled `PostProcessVolume` applies to draws its scene into an offscreen target first;
// one full-screen pass then copies that picture to the camera's real target through the
// volume's effects: a colour grade (exposure, contrast, saturation) and a vignette.
//
// Without a volume nothing changes: the camera draws straight into its target, so scenes
// that never ask for post-processing pay nothing for it. The graphics quality level
// (`GraphicsQuality`) is a plain number the game reads to decide what it switches on.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera;
class World;

class PostProcessVolume final : public Component {
  public:
    /// Cameras whose culling mask meets these bits are graded by this volume.
    uint32_t layers = 0xFFFFFFFFu;
    /// Of several volumes for one camera, the highest priority wins (the first of equals).
    int priority = 0;

    /// Exposure in stops (0 leaves the brightness), contrast and saturation factors (1 leave).
    float exposure = 0;
    float contrast = 1;
    float saturation = 1;
    /// Darkening towards the corners: 0 none; `vignetteSmoothness` widens its edge.
    float vignetteIntensity = 0;
    float vignetteSmoothness = 0.4f;
    Color vignetteColor{0, 0, 0, 1};

    /// The enabled volume on an active object that applies to `camera`, or null.
    static const PostProcessVolume* For(World& world, const Camera& camera);
};

/// The graphics quality level (0 the lowest, `levels` - 1 the highest); the game decides
/// what each level changes and stores the player's choice.
struct GraphicsQuality {
    int levels = 3;
    int level = 2;
    /// Bumped on every change, so that followers notice a new level without a callback.
    uint64_t revision = 0;

    void SetLevel(int value);
    static GraphicsQuality& Of(World& world);
};

}  // namespace eng
