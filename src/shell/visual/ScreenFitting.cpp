/*
 * Turns a screen size into a place and size for the board camera and a scaling for the canvas,
 * then applies them to the scene. The free functions do the sums without changing the scene.
 * `ResolutionHack` watches the screen and runs `SetValues`, which applies `ComputeFit`, lets the
 * desktop fitter replace part of the result, and hands the panel's edge to `OrientationCanvasFix`.
 * The order of those steps matters, since later ones read the camera size and match that earlier
 * ones left behind.
 */
#include "shell/visual/ScreenFitting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace grusk {

namespace {
// Half the board's region (seven cells of 1.28) in world units.
constexpr float kBoardHalf = 4.48f;
// The closer board of a tall window shows seven eighths of the height (the known sizes'
// camera takes 7 for 8 as its least size).
constexpr float kCloserPortrait = 7.0f / 8.0f;
}  // namespace

// Landscape rows give the long side first, portrait rows the short side, as `ComputeFit` orders
// its lookup. A size must match to the pixel: 1920 x 1080 is found, 1920 x 1079 gets computed
// values. `ComputeFit` reads the last two columns for landscape only.
const std::vector<FitRow>& KnownScreenSizes() {
    // Hand-tuned for the devices the game met most; other sizes are computed.
    static const std::vector<FitRow> rows = {
        {false, 320, 480, {1200, 1200}, 0, 0, 0, -0.5f, 8, 2},
        {false, 480, 800, {1080, 1920}, 0, 0, 0, -0.5f, 8, 2},
        {false, 600, 1024, {1080, 1920}, 0, 0, 0, -0.5f, 8, 2},
        {false, 640, 960, {1000, 2000}, 1, 0, -0.62f, -0.5f, 8, 2},
        {false, 720, 1440, {1080, 1920}, 0, 0, 0, -0.5f, 8, 2},
        {false, 768, 1024, {1080, 1920}, 0.85f, 0, 0, -0.5f, 8, 2},
        {false, 1080, 1920, {1080, 1920}, 0, 0, 0, -0.5f, 8, 2},
        {false, 1080, 2220, {1080, 1920}, 0, 0, 0, -0.5f, 8, 2},
        {false, 1125, 2436, {1080, 1920}, 0, 0, 0, -0.5f, 8, 2},
        {false, 1200, 1920, {1080, 1920}, 0, 0, 0, -0.5f, 8, 2},
        {false, 1536, 2048, {1536, 1536}, 0.4f, 0, 0, -0.5f, 8, 2},
        {false, 1668, 2224, {1668, 1668}, 0.6f, 0, 0, -0.5f, 8, 2},
        {false, 1800, 2560, {1080, 1920}, 0.7f, 0, 0, -0.5f, 8, 2},
        {false, 1856, 2160, {1080, 1920}, 0.86f, 0, 0, -0.5f, 8, 2},
        {false, 2048, 2732, {1080, 1920}, 0.8f, 0, 0, -0.5f, 8, 2},
        {true, 480, 320, {2220, 1080}, 0, -4.6f, -3.4f, -3.5f, 9.1f, 2},
        {true, 800, 480, {2220, 1080}, 0, -2.96f, -3.43f, -2.79f, 7.5f, 2},
        {true, 854, 480, {2220, 1080}, 0, -3.44f, -3.43f, -2.6f, 8, 2},
        {true, 960, 640, {2220, 1080}, 0, -3, -3.4f, -2.08f, 7.5f, 2},
        {true, 1024, 600, {2220, 1080}, 0, -3.14f, -3.43f, -2.18f, 7.61f, 2},
        {true, 1024, 768, {2220, 1080}, 0, -3.48f, -3.43f, -1.59f, 8, 2},
        {true, 1136, 640, {2220, 1080}, 0, -3.48f, -3.43f, -1.95f, 8, 2},
        {true, 1280, 800, {2200, 800}, 0, -2.7f, -3.42f, -1.7f, 7.2f, 2.16f},
        {true, 1334, 750, {2220, 1080}, 0, -3.48f, -3.43f, -1.67f, 8, 2},
        {true, 1440, 720, {1080, 1920}, 0, -3.3f, -3.3f, -0.5f, 8, 2},
        {true, 1520, 720, {1080, 1920}, 0.57f, -4.95f, -3.5f, -1.53f, 8, 2.1f},
        {true, 1920, 1080, {1920, 1080}, 0, -3.5f, -3.45f, -1, 8, 2},
        {true, 1920, 1200, {1920, 1080}, 0, -3.5f, -3.45f, -0.88f, 8, 2},
        {true, 2009, 1080, {2009, 1080}, 0, -3.78f, -3.4f, -1.05f, 8.3f, 2},
        {true, 2048, 1536, {2500, 1500}, 0, -2.53f, -3.45f, -1.05f, 7, 2},
        {true, 2160, 1080, {2160, 1080}, 0, -4.36f, -3.5f, -1.02f, 8, 2.22f},
        {true, 2160, 1856, {600, 1800}, 0.95f, -3.3f, -3.3f, -0.6f, 8, 2},
        {true, 2208, 1242, {2220, 1080}, 0, -3.48f, -3.43f, -1, 8, 2},
        {true, 2220, 1080, {2220, 1080}, 0, -4.6f, -3.4f, -1.05f, 9.1f, 2},
        {true, 2224, 1668, {2436, 1124}, 0, -2.99f, -3.43f, -0.88f, 7.5f, 2},
        {true, 2436, 1124, {2436, 1124}, 0, -4.85f, -3.43f, -1.05f, 8, 2},
        {true, 2436, 1125, {2436, 1125}, 0, -4.85f, -3.49f, -1.05f, 9.71f, 2},
        {true, 2560, 1440, {1440, 1440}, 0.622f, -3.46f, -3.4f, -0.8f, 8, 2},
        {true, 2560, 1800, {1400, 1400}, 1, -3.49f, -3.42f, -0.62f, 8, 2.16f},
        {true, 2732, 2048, {2436, 1124}, 0, -2.99f, -3.43f, -0.71f, 7.5f, 2},
        {true, 2960, 1440, {2250, 1080}, 0, -4.6f, -3.42f, -0.78f, 8, 2.16f},
        {true, 3120, 1440, {3120, 1080}, 1, -4.89f, -3.5f, -0.8f, 8, 2},
    };
    return rows;
}

FitValues ComputeFit(bool landscape, int screenW, int screenH, bool leftHanded,
                     const eng::Rect* safeArea) {
    const int w = landscape ? std::max(screenW, screenH) : std::min(screenW, screenH);
    const int h = landscape ? std::min(screenW, screenH) : std::max(screenW, screenH);
    FitValues v;
    const auto& rows = KnownScreenSizes();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const FitRow& r) {
        return r.landscape == landscape && r.w == w && r.h == h;
    });
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (row != rows.end()) {
        v.fromTable = true;
        v.referenceResolution = row->reference;
        v.match = row->match;
        v.cameraX = row->cameraX;
        v.cameraY = row->cameraY;
        v.widthFactor = row->widthFactor;
        v.scaleFactorLandscape = landscape ? row->scaleLandscape : 8;
        v.scaleFactorLandscapeVertical = landscape ? row->scaleLandscapeVertical : 2;
    } else if (landscape) {
        // The board's 8.96 units get `m` pixels: half the width or the whole height, whichever is
        // less. An orthographic size is half the view's height, so `k` is half the world units per
        // pixel. At 1366 x 768, `m` is 683 and the camera size about 5.04.
        const float m = static_cast<float>(std::min(w / 2, h));
        const float k = 4.48f / m;
        v.cameraSize = k * static_cast<float>(screenH);
        // This puts the region's edge on the screen's edge. At 1366 x 768 the camera stands at
        // -4.48 and sees 8.96 units to either side, so the view ends at 4.48, where the region
        // ends.
        v.cameraX = (fw / m * 0.5f - 0.5f) * -8.96f;
        if (safeArea) {
            // The notch on the board's side pushes the board inwards.
            const float inset =
                leftHanded ? static_cast<float>(screenW) - safeArea->xMax() : safeArea->x;
            v.cameraX -= k * inset;
        }
        v.cameraY = -3.5f;
        v.referenceResolution = {1920, 1080};
        const float r = fh / fw;
        const bool squarish = r > 0.6f && r < 1.0f;
        v.match = squarish ? 0.5f : 1.0f;
        // On a canvas 1080 units high, half the width is 540 x w / h. Dividing by the short side
        // prepares for the multiplication in `OrientationCanvasFix`: 1366 x 768 gives about -1.25,
        // and times 768 that is some 960 units.
        v.widthFactor = -0.5f * (1080.0f * fw / fh * (squarish ? 1.1f : 1.0f)) / fh;
    } else {
        // The region spans the whole width unless that exceeds half the height. At 1080 x 2340 the
        // camera size is 9.71 and the view 8.96 units wide; at 900 x 1200 the region covers 600 of
        // the 900 pixels.
        const float m = static_cast<float>(std::min(h / 2, w));
        const float k = 4.48f / m;
        v.cameraSize = k * static_cast<float>(screenH);
        v.cameraX = 0;
        v.cameraY = v.cameraSize * 0.5f - 3.5f;
        if (safeArea) v.cameraY -= k * safeArea->y;
        v.referenceResolution = {1080, 1920};
        const float r = fh / fw;
        v.match = (r > 1.2f && r < 1.4f) ? 0.5f : 0.0f;
        v.widthFactor = -540.0f / fw;
    }
    // Left-handed players get the landscape layout mirrored.
    if (landscape && leftHanded) v.cameraX = -v.cameraX;
    return v;
}

// In landscape the larger of two bounds wins: with factors 8 and 2, 1920 x 1080 gives max(4.5,
// 3.56) = 4.5, and beyond 2:1 the second takes over. In portrait the ratio term keeps at least 9
// units in view across the width, or 8 with the closer camera: 1125 x 2436 gives 9.74.
float CameraSizeFor(bool landscape, int screenW, int screenH, float scaleLandscape,
                    float scaleLandscapeVertical, bool zoomPlayfield) {
    const float lng = static_cast<float>(std::max(screenW, screenH));
    const float shrt = static_cast<float>(std::max(1, std::min(screenW, screenH)));
    if (landscape)
        return std::max(scaleLandscape * shrt / lng, scaleLandscapeVertical * lng / shrt);
    const float b = zoomPlayfield ? 7.0f : 8.0f, f = zoomPlayfield ? 4.0f : 4.5f;
    return std::max(b, f * lng / shrt);
}

float UserScale(float boardScale) {
    if (boardScale < 0) return 1.5f;
    return 1.5f - 0.5f * std::min(boardScale, 1.0f);
}

float PortraitCameraY(float cameraSize, float aspect) {
    // The board's region reaches a quarter cell below the board (its centre at -3.5, 3.5 +
    // 0.25 down); under it stays the settings bar's room: the bar stands 134 units high on
    // a canvas 1080 wide, so its height in the world grows with the window's width.
    constexpr float kBoardBottom = -3.5f - 3.75f;
    // The view is 2 x size x aspect units wide. Size 8 at aspect 0.5625 makes that 9, the bar's
    // share 1.12 and the room 1.42. The camera then stands at -7.25 - 1.42 + 8 = -0.67, with the
    // view's lower edge exactly under the bar's room.
    const float barRoom = 0.3f + 134.0f / 1080.0f * 2.0f * cameraSize * aspect;
    return kBoardBottom - barRoom + cameraSize;
}

DesktopFit StandaloneFit(int screenW, int screenH, float userScale) {
    DesktopFit d;
    const float W = static_cast<float>(std::max(1, screenW));
    const float H = static_cast<float>(screenH);
    if (H > W) {
        // A tall window is fitted as a tall screen is: the board across its width.
        d.setsCamera = false;
        d.match = 0;
        return d;
    }
    // Below 1.7:1 the size makes the board's region span half the width at a factor of 1. For 1280
    // x 960 it is ((8.96 / 640) x 320 + 8.96) / 2 = 6.72, a view 17.92 units wide.
    if (H * 1.7f > W) {
        d.match = 0;
        d.setsCameraY = true;
        d.cameraY = -2.94f;
        d.cameraSize = ((8.96f / (W * 0.5f)) * (H - W * 0.5f) + 8.96f) * 0.5f * userScale;
    } else {
        d.cameraSize = 5.04f * userScale;
        d.match = 1;
    }
    return d;
}

eng::Vec2 ScreenSize(const eng::World& world) {
    const eng::Screen* s = world.TryGet<eng::Screen>();
    const eng::Screen screen = s ? *s : eng::Screen{};
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

bool IsLandscape(const eng::World& world) {
    const eng::Vec2 s = ScreenSize(world);
    return s.y < s.x;
}

// --- components -----------------------------------------------------------------------------

void CameraSizeCalculation::CalculateValues() {
    ZoomPlayfield = prefs && prefs->GetInt("ZOOM_PLAYFIELD", 0) == 1;
    auto* cam = gameObject().GetComponent<eng::Camera>();
    if (!cam) return;
    const eng::Vec2 s = ScreenSize(world());
    cam->orthographicSize =
        CameraSizeFor(IsLandscape(world()), static_cast<int>(s.x), static_cast<int>(s.y),
                      ScaleFactorLandscape, ScaleFactorLandscapeVertical, ZoomPlayfield);
}

void OrientationCanvasFix::Update() {
    // A resized window with the same factor goes unnoticed here, although the offsets depend on
    // the short side; `ResolutionHack` therefore calls `CalculateValues` itself after a fit.
    if (widthFactor != oldValue_ || leftHanded != oldLeftHanded_) CalculateValues();
}

void OrientationCanvasFix::CalculateValues() {
    oldValue_ = widthFactor;
    oldLeftHanded_ = leftHanded;
    auto* rt = eng::RectTransform::Of(gameObject());
    if (!rt) return;
    const eng::Vec2 s = ScreenSize(world());
    const float shortSide = std::min(s.x, s.y);
    const eng::Vec2 lowerLeft = rt->offsetMin();
    if (!IsLandscape(world())) {
        rt->SetOffsetMax({0, 0});
        rt->SetOffsetMin({0, lowerLeft.y});
    } else if (!leftHanded) {
        // The factor is negative, so the right edge moves inwards: -1 on a 1920 x 1080 screen
        // gives -1080. For the left hand the sign is turned and the left edge moves in instead.
        rt->SetOffsetMax({widthFactor * shortSide, 0});
        rt->SetOffsetMin({0, lowerLeft.y});
    } else {
        rt->SetOffsetMax({0, 0});
        rt->SetOffsetMin({-widthFactor * shortSide, lowerLeft.y});
    }
}

float StandaloneResolutionFix::UserScale() const {
    // The qualifier is needed, because the plain name would find this member and not the free
    // function. Without settings the factor is 1.
    return grusk::UserScale(prefs ? prefs->GetFloat("BoardScale", 1.0f) : 1.0f);
}

void StandaloneResolutionFix::Calc() {
    const eng::Vec2 s = ScreenSize(world());
    const DesktopFit d = StandaloneFit(static_cast<int>(s.x), static_cast<int>(s.y), UserScale());
    // A tall window leaves here with nothing written, so the match, size and height set by
    // `ResolutionHack` stay.
    if (!d.setsCamera) return;
    if (auto* sc = scaler.get()) sc->matchWidthOrHeight = d.match;
    if (auto* cam = orthCamera.get()) {
        cam->orthographicSize = d.cameraSize;
        if (d.setsCameraY) {
            eng::Vec3 p = cam->gameObject().transform().localPosition();
            cam->gameObject().transform().SetLocalPosition({p.x, d.cameraY, p.z});
        }
    }
}

void FitInsideParent::LateUpdate() {
    auto* rt = eng::RectTransform::Of(gameObject());
    eng::GameObject* parent = gameObject().parent();
    auto* prt = parent ? eng::RectTransform::Of(*parent) : nullptr;
    if (!rt || !prt) return;
    const eng::Vec2 own = rt->size(), room = prt->size();
    if (own.x <= 0 || own.y <= 0) return;
    // The tighter side decides: 1000 x 600 in an 800 x 700 parent with a margin of 16 gives 0.768
    // and 1.11, so the scale is 0.768. When the margins use up the parent the quotient is zero or
    // negative, and the floor of 0.1 keeps the rectangle from vanishing or turning over.
    const float s = std::min({1.0f, (room.x - 2 * margin) / own.x, (room.y - 2 * margin) / own.y});
    gameObject().transform().SetLocalScale({std::max(s, 0.1f), std::max(s, 0.1f), 1});
}

void FollowScaler::LateUpdate() {
    auto* a = from_.get();
    auto* b = to_.get();
    if (!a || !b) return;
    b->referenceResolution = a->referenceResolution;
    b->matchWidthOrHeight = a->matchWidthOrHeight;
}

void ResolutionHack::Awake() {
    const eng::Vec2 s = ScreenSize(world());
    oldScreenWidth_ = static_cast<int>(s.x);
    oldScreenHeight_ = static_cast<int>(s.y);
}

eng::Rect ResolutionHack::CurrentSafeArea() const {
    const eng::Screen* s = world().TryGet<eng::Screen>();
    return s ? s->safeArea : eng::Screen{}.safeArea;
}

void ResolutionHack::OnEnable() {
    if (useSafeArea) oldSafeArea_ = CurrentSafeArea();
    SetValues();
}

void ResolutionHack::Update() {
    const bool landscape = IsLandscape(world());
    const eng::Vec2 s = ScreenSize(world());
    // A turn usually changes the size too, so it is tested first and the new size stored, or the
    // next update would fit for it again.
    if (landscape != WasLandscape) {
        // A desktop window dragged from tall to wide is whole at once: fit now. A turning
        // device may still report the old safe area, so the fit runs again a frame later.
        oldScreenWidth_ = static_cast<int>(s.x);
        oldScreenHeight_ = static_cast<int>(s.y);
        if (useSafeArea) oldSafeArea_ = CurrentSafeArea();
        SetValues();
        StartRoutine(DelayedUpdate());
        return;
    }
    const eng::Rect safe = useSafeArea ? CurrentSafeArea() : eng::Rect{};
    const bool safeChanged = useSafeArea && (safe.x != oldSafeArea_.x || safe.y != oldSafeArea_.y ||
                                             safe.w != oldSafeArea_.w || safe.h != oldSafeArea_.h);
    if (safeChanged || static_cast<int>(s.x) != oldScreenWidth_ ||
        static_cast<int>(s.y) != oldScreenHeight_) {
        oldSafeArea_ = safe;
        oldScreenWidth_ = static_cast<int>(s.x);
        oldScreenHeight_ = static_cast<int>(s.y);
        // A fit waiting in `DelayedUpdate` is dropped: the one below already uses the latest size
        // and safe area.
        StopAllRoutines();
        // A window being dragged to a new size refits at once: waiting a frame would show
        // one frame of the old fit at the new size.
        SetValues();
    }
}

eng::Routine ResolutionHack::DelayedUpdate() {
    // Set ahead of the wait so that `Update` doesn't see the same turn again meanwhile. If the
    // safe area is still the old one a frame later, `SetValues` puts the flag back to false and
    // `Update` starts another round.
    WasLandscape = IsLandscape(world());
    co_await eng::NextFrame{};
    SetValues();
}

void ResolutionHack::SetValues() {
    const eng::Vec2 s = ScreenSize(world());
    const int sw = static_cast<int>(s.x), sh = static_cast<int>(s.y);
    const bool landscape = IsLandscape(world());
    int takenW = sw, takenH = sh;
    const eng::Rect safe = CurrentSafeArea();
    if (useSafeArea) {
        takenW = static_cast<int>(safe.w);
        takenH = static_cast<int>(safe.h);
    }
    // A landscape screen with an upright safe area, say 2436 x 1125 with an area of 1125 x 2300,
    // is halfway through a turn. Leaving `WasLandscape` false lets a later `Update` see the turn
    // once more.
    if (takenW < takenH && landscape) {
        // Still turning: try again next frame.
        WasLandscape = false;
        return;
    }
    const bool leftHanded = prefs && prefs->GetInt("LEFTHANDED_MODE", 0) == 1;
    const FitValues v = ComputeFit(landscape, sw, sh, leftHanded, useSafeArea ? &safe : nullptr);
    if (auto* fix = canvasFix.get()) fix->leftHanded = landscape && leftHanded;

    eng::Canvas* c = canvas.get();
    float z = -10;
    if (c) {
        if (auto* sc = c->gameObject().GetComponent<eng::CanvasScaler>()) {
            sc->referenceResolution = v.referenceResolution;
            sc->matchWidthOrHeight = v.match;
        }
        if (eng::Camera* wc = c->worldCamera.get()) z = wc->gameObject().transform().position().z;
    }
    eng::Camera* cam = camera.get();
    if (cam) z = cam->gameObject().transform().localPosition().z;
    // The factors have to be in place before `CalculateValues` runs below. The component is on for
    // table sizes only, as other camera sizes are written directly.
    if (auto* calc = cameraSizeCalculation.get()) {
        calc->ScaleFactorLandscape = v.scaleFactorLandscape;
        calc->ScaleFactorLandscapeVertical = v.scaleFactorLandscapeVertical;
        calc->SetEnabled(v.fromTable);
    }
    if (cam) cam->gameObject().transform().SetLocalPosition({v.cameraX, v.cameraY, z});
    if (v.fromTable) {
        if (auto* calc = cameraSizeCalculation.get()) calc->CalculateValues();
    } else if (cam) {
        // The closer board of a tall window holds for every size, known or not.
        const bool closer = prefs && prefs->GetInt("ZOOM_PLAYFIELD", 0) == 1;
        cam->orthographicSize = v.cameraSize * (!landscape && closer ? kCloserPortrait : 1.0f);
    }
    float widthFactor = v.widthFactor;
    if (auto* desk = standalone.get()) {
        // Runs after the phone fit so that its camera size and match win; it keeps the x set
        // above.
        desk->Calc();
        // The desktop's board camera and canvas match differ from the phone values the
        // panel's edge was tuned with: the edge follows where the board now is instead.
        if (cam && landscape) {
            float match = v.match;
            if (auto* sc = c ? c->gameObject().GetComponent<eng::CanvasScaler>() : nullptr)
                match = sc->matchWidthOrHeight;
            const float scale = eng::CanvasScaler::ScaleFor(s, v.referenceResolution, match);
            const float halfW = cam->orthographicSize * s.x / std::max(1.0f, s.y);
            const float left = cam->gameObject().transform().localPosition().x - halfW;
            const float px = s.x / (2 * halfW);  // pixels per world unit
            const float margin = 0.2f;
            // The region's edges in pixels from the screen's left. At 1920 x 1080 with camera x
            // -3.5 and size 5.04, the view starts at -12.46 and has 107.14 pixels per unit, so
            // `boardLeft` is 7.78 x 107.14 = 834 and 1086 pixels are given up to the board.
            const float boardLeft = (-kBoardHalf - margin - left) * px;
            const float boardRight = (kBoardHalf + margin - left) * px;
            const float givenUp = leftHanded ? boardRight : s.x - boardLeft;
            // Pixels become canvas units by `scale`, then a factor of the short side: 1086 at
            // scale 1 gives -1.006. The clamp keeps the panel's edge on the screen when the region
            // reaches past it.
            widthFactor =
                -std::clamp(givenUp, 0.0f, s.x) / scale / std::max(1.0f, std::min(s.x, s.y));
        }
    }
    // This follows the desktop fitter because the height depends on the final camera size. It
    // replaces the y of the table or of the computed values.
    if (cam && !landscape) {
        // A tall window: the board stands low, its bottom edge clear of the settings bar,
        // and the HUD takes the room above it.
        const eng::Vec3 p = cam->gameObject().transform().localPosition();
        cam->gameObject().transform().SetLocalPosition(
            {p.x, PortraitCameraY(cam->orthographicSize, s.x / std::max(1.0f, s.y)), p.z});
    }
    if (auto* fix = canvasFix.get()) {
        fix->widthFactor = widthFactor;
        fix->CalculateValues();
    }
    if (c) c->FitToScreen(s);
    WasLandscape = landscape;
}

}  // namespace grusk
