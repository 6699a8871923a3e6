// The small fitters that screens attach beside `ResolutionHack`: placements of one object
// for portrait and for landscape, a parent for each, two fixed camera sizes, the canvas
// reference by orientation, a rectangle kept at an aspect inside another, a one-time height
// fit, and the post-processing switch by graphics quality.
//
// A desktop window turns from tall to wide when it is dragged, so the ones the player can
// see follow a change of orientation while they live, not only when they start.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
class CanvasScaler;
class PostProcessVolume;
class RectTransform;
}  // namespace eng

namespace grusk {

/// Portrait and landscape placements of its object; each group applies when its flag is set.
class OrientationPositioning final : public eng::Component {
  public:
    bool UsePositions = false, UseAnchoredPositions = false;
    eng::Vec3 landscapePosition{}, portraitPosition{};
    bool UseSizes = false;
    eng::Vec2 landscapeSize{}, portraitSize{};
    bool UseScale = false;
    float landscapeScale = 1, portraitScale = 1;
    bool UseOffsets = false;
    eng::Vec2 landscapeOffsetMin{}, landscapeOffsetMax{}, portraitOffsetMin{}, portraitOffsetMax{};
    bool UsePivot = false;
    eng::Vec2 landscapePivot{0.5f, 0.5f}, portraitPivot{0.5f, 0.5f};

    void OnEnable() override { SetValues(); }
    void Start() override { SetValues(); }
    void Update() override;
    void SetValues();

  private:
    eng::Routine DelayedUpdate();
    bool oldOrientation_ = false;
};

/// Moves its object under the parent of the current orientation (keeping its local place).
class OrientationReparenting final : public eng::Component {
  public:
    eng::ObjectRef LandscapeParent, PortraitParent;
    void Update() override;
};

/// Two fixed orthographic sizes, one per orientation.
class CameraLandscapeFix final : public eng::Component {
  public:
    eng::Ref<eng::Camera> cameraToFix;
    float OrthographicSizePortrait = 8, OrthographicSizeLandscape = 5;
    void Update() override;
};

/// The canvas reference by orientation: 1920 x 1080 in landscape, 1080 x 1920 in portrait
/// unless the screen sets its own.
class CanvasScalerAdjuster final : public eng::Component {
  public:
    eng::Ref<eng::CanvasScaler> scaler;
    eng::Vec2 landscapeReference{1920, 1080}, portraitReference{1080, 1920};
    /// The whole reference stays on screen: the canvas matches the width on screens
    /// narrower than the reference and the height on wider ones (a layout of fixed places
    /// is then never cut off by an ultra-wide or a squarish window).
    bool fitInside = false;
    void Start() override { Apply(); }
    void Update() override;
    void Apply();

  private:
    bool applied_ = false, wasLandscape_ = false;
};

/// The offsets that keep a `width` : `height` rectangle inside `source` (a rectangle
/// stretched over the source), centred, with margins on each side.
struct AspectOffsets {
    bool change = false;
    eng::Vec2 offsetMin{}, offsetMax{};
};
AspectOffsets AspectFit(float width, float height, eng::Vec2 source, float top, float bottom,
                        float left, float right);

/// Keeps its rectangle, stretched over `source` (its parent), at `width` : `height` and
/// centred in it: letterboxed by its offsets.
class AdjustSizeToAspect final : public eng::Component {
  public:
    float width = 16, height = 9;
    float topOffset = 0, bottomOffset = 0, leftOffset = 0, rightOffset = 0;
    eng::ObjectRef source;
    void Update() override;
};

/// Once `Reference` is shown with a height, `ToFit` takes that height (plus `Offset.y`) in
/// place of its own start height, then the fitter rests.
class SizeFitter final : public eng::Component {
  public:
    eng::ObjectRef ToFit, Reference;
    eng::Vec2 Offset{};
    void Start() override;
    void Update() override;

  private:
    eng::Vec2 startSize_{};
};

/// Post-processing is too dear for the low qualities: the volume on its object is off at
/// quality 1 or lower. The level is followed while it lives (the settings change it).
class PostProcessConfig final : public eng::Component {
  public:
    void Start() override { Apply(); }
    void Update() override;
    void Apply();

  private:
    uint64_t revision_ = 0;
};

/// Per-resolution entries a screen may keep; a match changes nothing yet.
class ResolutionPositionFix final : public eng::Component {
  public:
    struct Resolution {
        int Height = 0, Width = 0;
        float TargetHeight = 0, yPosition = 0;
    };
    bool ChangeHeight = false, FixPositionY = false;
    std::vector<Resolution> Resolutions;
    void Update() override;
    /// The entry for the screen size last seen, or null.
    const Resolution* match() const {
        return match_ >= 0 && static_cast<size_t>(match_) < Resolutions.size()
                   ? &Resolutions[static_cast<size_t>(match_)]
                   : nullptr;
    }

  private:
    int oldWidth_ = 0, oldHeight_ = 0;
    int match_ = -1;
};

/// Kept for screens that carry it; it has no behaviour.
class NotchPositionFix final : public eng::Component {};

/// Simulated notches for trying the safe area by hand; nothing reads them.
class SafeAreaTest final : public eng::Component {
  public:
    enum class SimDevice { None = 0, iPhoneX = 1, HuaweiMate20P = 2 };
    std::vector<SimDevice> Sims{SimDevice::None, SimDevice::iPhoneX, SimDevice::HuaweiMate20P};
    int SimIdx = 0;
};

}  // namespace grusk
