// Fitting the board camera and the interface canvas to the screen, for phones and tablets
// in portrait and landscape and for desktop windows of any size.
//
// The board's region is 8.96 world units square (seven cells of 1.28: the board and half a
// cell of margin around it) centred at (0, -3.5). Known screen sizes take hand-tuned values
// from a table; every other size gets values computed from its proportions. In landscape
// the board sits at the right (the left for left-handed players) and the side panel gives
// up its width there; in portrait the board sits at the bottom under the panel.
//
// The numbers live in plain functions (`ComputeFit`, `CameraSizeFor`, `StandaloneFit`) so
// that they can be checked without a window; the components apply them to a scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
class Canvas;
class CanvasScaler;
class Prefs;
class World;
}  // namespace eng

namespace grusk {

/// The values one fit applies.
struct FitValues {
    eng::Vec2 referenceResolution{1920, 1080};
    float match = 0;
    float cameraX = 0, cameraY = 0;
    /// The side panel's edge in landscape, as a factor of the screen's short side.
    float widthFactor = -0.5f;
    float scaleFactorLandscape = 8, scaleFactorLandscapeVertical = 2;
    /// True for a known size: the camera size is then left to `CameraSizeFor`.
    bool fromTable = false;
    /// The camera size of the computed values (0 for a table row).
    float cameraSize = 0;
};

/// One known screen size and its values.
struct FitRow {
    bool landscape;
    int w, h;
    eng::Vec2 reference;
    float match, cameraX, cameraY, widthFactor, scaleLandscape, scaleLandscapeVertical;
};
const std::vector<FitRow>& KnownScreenSizes();

/// The fit for a screen of `screenW` x `screenH` pixels. `safeArea`, when given, is the
/// part of the screen not covered by notches (its inset on the board's side moves the
/// camera in the computed values).
FitValues ComputeFit(bool landscape, int screenW, int screenH, bool leftHanded,
                     const eng::Rect* safeArea = nullptr);

/// The board camera's size for a known screen size (the landscape factors of its row).
/// `zoomPlayfield` selects the closer portrait camera.
float CameraSizeFor(bool landscape, int screenW, int screenH, float scaleLandscape,
                    float scaleLandscapeVertical, bool zoomPlayfield);

/// The player's board scale as a camera factor: 1.5 - 0.5 x min(t, 1), 1.5 for t < 0.
float UserScale(float boardScale);

/// The desktop's board camera: its size, the canvas match, and a camera y when it moves.
struct DesktopFit {
    /// False for a tall window, which keeps the tall screens' fit.
    bool setsCamera = true;
    float cameraSize = 5.04f;
    float match = 1;
    bool setsCameraY = false;
    float cameraY = 0;
};
DesktopFit StandaloneFit(int screenW, int screenH, float userScale);

/// The board camera's height in a tall window of that camera size and width-to-height
/// aspect: the board low, clear of the settings bar under it, the room above for the HUD.
float PortraitCameraY(float cameraSize, float aspect);

/// The one test for the landscape layout: the screen is wider than high (a desktop has no
/// orientation of its own, so a square window is portrait).
bool IsLandscape(const eng::World& world);
/// The screen's size in pixels (the default screen without a render system).
eng::Vec2 ScreenSize(const eng::World& world);

/// Told by the settings dialog when a setting that running objects follow has changed.
class SettingsChangedListener {
  public:
    virtual ~SettingsChangedListener() = default;
    virtual void SettingsChanged() {}
    virtual void HandSettingChanged() {}
    virtual void GyroChanged() {}
    virtual void LanguageChanged() {}
};

/// Orthographic size of the camera on its own object from the screen's proportions.
class CameraSizeCalculation final : public eng::Component {
  public:
    float ScaleFactorLandscape = 5;
    float ScaleFactorLandscapeVertical = 5;
    bool ZoomPlayfield = false;
    eng::Prefs* prefs = nullptr;

    void Start() override { CalculateValues(); }
    void CalculateValues();
};

/// The side panel's edge: in landscape the panel leaves the board's side free.
class OrientationCanvasFix final : public eng::Component {
  public:
    float widthFactor = -0.5f;
    bool leftHanded = false;

    void Start() override { CalculateValues(); }
    void Update() override;
    void CalculateValues();
    void SetLeftHanded(bool v) { leftHanded = v; }

  private:
    float oldValue_ = 0;
    bool oldLeftHanded_ = false;
};

/// The desktop's board camera, with the player's board scale ("BoardScale").
class StandaloneResolutionFix final : public eng::Component {
  public:
    eng::Ref<eng::Camera> orthCamera;
    eng::Ref<eng::CanvasScaler> scaler;
    eng::Prefs* prefs = nullptr;

    void Start() override { Calc(); }
    void Calc();
    float UserScale() const;
};

/// Scales its rectangle down (never up) so that it fits inside its parent's rectangle with
/// a margin: a panel designed for a large canvas stays whole on a small one.
class FitInsideParent final : public eng::Component {
  public:
    float margin = 16;
    void LateUpdate() override;
};

/// Gives a second canvas the scaling of the first, so that dialogs fit as the HUD does.
class FollowScaler final : public eng::Component {
  public:
    void Set(eng::Ref<eng::CanvasScaler> from, eng::Ref<eng::CanvasScaler> to) {
        from_ = from;
        to_ = to;
    }
    void LateUpdate() override;

  private:
    eng::Ref<eng::CanvasScaler> from_, to_;
};

/// The game scene's fitter: applies the table or the computed values on start, when the
/// orientation, the safe area, the window size or the handedness changes.
class ResolutionHack final : public eng::Component, public SettingsChangedListener {
  public:
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::Camera> camera;
    eng::Ref<CameraSizeCalculation> cameraSizeCalculation;
    eng::Ref<OrientationCanvasFix> canvasFix;
    /// On desktops the board camera's size comes from the board-scale fitter after the fit.
    eng::Ref<StandaloneResolutionFix> standalone;
    bool useSafeArea = false;
    eng::Prefs* prefs = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void HandSettingChanged() override { SetValues(); }

    void SetValues();
    bool WasLandscape = false;

  private:
    eng::Routine DelayedUpdate();
    eng::Rect CurrentSafeArea() const;
    eng::Rect oldSafeArea_{};
    int oldScreenWidth_ = 0, oldScreenHeight_ = 0;
};

}  // namespace grusk
