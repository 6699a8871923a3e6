/*
 * Adapts the view to the screen: picks landscape or portrait values for placement, parent, camera
 * size and canvas scaling, and fits rectangles to an aspect ratio or to another rectangle's
 * height. The components poll in Update, and several remember the last orientation, revision or
 * size so that they act only on a change. AspectFit is a plain calculation without state;
 * AdjustSizeToAspect feeds it the source's size and applies the offsets it returns.
 */
#include "shell/visual/OrientationFitting.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "shell/visual/ScreenFitting.h"

namespace grusk {

// Each Use flag switches one group of values on, and groups whose flag is off stay untouched.
// Sizes, offsets and pivot need a RectTransform and are skipped without one; an anchored position
// falls back to the local position, which also sets z.
void OrientationPositioning::SetValues() {
    const bool landscape = IsLandscape(world());
    eng::Transform& t = gameObject().transform();
    auto* rt = eng::RectTransform::Of(gameObject());
    if (UsePositions) {
        const eng::Vec3 p = landscape ? landscapePosition : portraitPosition;
        if (UseAnchoredPositions && rt)
            rt->SetAnchoredPosition({p.x, p.y});
        else
            t.SetLocalPosition(p);
    }
    if (UseSizes && rt) {
        const eng::Vec2 s = landscape ? landscapeSize : portraitSize;
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, s.x);
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, s.y);
    }
    if (UseScale) {
        const float s = landscape ? landscapeScale : portraitScale;
        t.SetLocalScale({s, s, s});
    }
    if (UseOffsets && rt) {
        rt->SetOffsetMin(landscape ? landscapeOffsetMin : portraitOffsetMin);
        rt->SetOffsetMax(landscape ? landscapeOffsetMax : portraitOffsetMax);
    }
    if (UsePivot && rt) rt->SetPivot(landscape ? landscapePivot : portraitPivot);
    oldOrientation_ = landscape;
}

void OrientationPositioning::Update() {
    const bool landscape = IsLandscape(world());
    if (landscape == oldOrientation_) return;
    // Stored before the routine starts, so the next frame does not take the same turn for a new
    // one.
    oldOrientation_ = landscape;
    StartRoutine(DelayedUpdate());
}

eng::Routine OrientationPositioning::DelayedUpdate() {
    // A turning device settles its layout over a frame or two; the placement follows each.
    SetValues();
    co_await eng::NextFrame{};
    SetValues();
    co_await eng::NextFrame{};
    SetValues();
}

void OrientationReparenting::Update() {
    eng::GameObject* wanted = IsLandscape(world()) ? LandscapeParent.get() : PortraitParent.get();
    // Does nothing once the object hangs under the right parent, which keeps the polling cheap. An
    // unset parent leaves it where it is.
    if (!wanted || gameObject().parent() == wanted) return;
    if (auto* rt = eng::RectTransform::Of(gameObject()); rt && eng::RectTransform::Of(*wanted))
        rt->SetParent(eng::RectTransform::Of(*wanted), false);
    else
        gameObject().SetParent(wanted, false);
}

// Writes the size every frame, so a value set elsewhere on this camera does not last.
void CameraLandscapeFix::Update() {
    if (eng::Camera* cam = cameraToFix.get())
        cam->orthographicSize =
            IsLandscape(world()) ? OrthographicSizeLandscape : OrthographicSizePortrait;
}

void CanvasScalerAdjuster::Apply() {
    wasLandscape_ = IsLandscape(world());
    applied_ = true;
    eng::CanvasScaler* s = scaler.get();
    // Without a scaler assigned, the one on this object is used.
    if (!s) s = gameObject().GetComponent<eng::CanvasScaler>();
    if (!s) return;
    s->referenceResolution = wasLandscape_ ? landscapeReference : portraitReference;
    if (fitInside) {
        const eng::Vec2 screen = ScreenSize(world());
        const eng::Vec2 ref = s->referenceResolution;
        // Compares the two aspect ratios by cross-multiplying, which avoids a division. A 1000 x
        // 2000 screen against a 1080 x 1920 reference gives 1,920,000 < 2,160,000, so the screen
        // is narrower and the width decides (0); otherwise the height does (1).
        s->matchWidthOrHeight = screen.x * ref.y < ref.x * screen.y ? 0.0f : 1.0f;
    }
}

void CanvasScalerAdjuster::Update() {
    // With fitInside the match depends on the exact screen size, which can change without a turn,
    // so it is worked out every frame.
    if (!applied_ || IsLandscape(world()) != wasLandscape_ || fitInside) Apply();
}

// Returns the offsets that centre a width:height area inside the source, with the four margins
// added. For a 1000 x 2000 source and aspect 1:1, r is 1 and p is 500, so bands of 500 lie above
// and below.
AspectOffsets AspectFit(float width, float height, eng::Vec2 source, float top, float bottom,
                        float left, float right) {
    AspectOffsets o;
    if (width <= 0 || height <= 0 || source.x <= 0 || source.y <= 0) return o;
    const float r = width / height;
    // A ratio within 0.1 of the wanted one counts as fitting, and the caller then leaves its
    // rectangle alone.
    if (std::fabs(r - source.x / source.y) < 0.1f) return o;
    o.change = true;
    // The bands are measured on the source, so the result does not feed back into itself.
    if (source.y * r > source.x) {
        // The source is taller than the aspect: bands above and below.
        const float p = (source.y - source.x / r) * 0.5f;
        o.offsetMin = {left, p + bottom};
        o.offsetMax = {-right, -(p + top)};
    } else {
        const float p = (source.x - source.y * r) * 0.5f;
        o.offsetMin = {p + left, bottom};
        o.offsetMax = {-(p + right), -top};
    }
    return o;
}

void AdjustSizeToAspect::Update() {
    auto* own = eng::RectTransform::Of(gameObject());
    eng::GameObject* src = source.get();
    auto* from = src ? eng::RectTransform::Of(*src) : nullptr;
    if (!own || !from) return;
    const AspectOffsets o =
        AspectFit(width, height, from->size(), topOffset, bottomOffset, leftOffset, rightOffset);
    if (!o.change) return;
    own->SetOffsetMax(o.offsetMax);
    own->SetOffsetMin(o.offsetMin);
}

void SizeFitter::Start() {
    // The height measured here is the base that Update subtracts, so it must be taken before the
    // first fit.
    if (eng::GameObject* fit = ToFit.get())
        if (auto* rt = eng::RectTransform::Of(*fit)) startSize_ = rt->size();
}

void SizeFitter::Update() {
    eng::GameObject* ref = Reference.get();
    eng::GameObject* fit = ToFit.get();
    auto* r = ref ? eng::RectTransform::Of(*ref) : nullptr;
    auto* f = fit ? eng::RectTransform::Of(*fit) : nullptr;
    if (!r || !f || !ref->activeInHierarchy() || r->size().y <= 0) return;
    const float wanted = r->size().y + Offset.y;
    // Differences of up to 50 are left alone, and the component goes on checking until a larger
    // one appears.
    if (std::fabs(wanted - f->size().y) <= 50) return;
    // With a reference height of 600, an Offset.y of 20 and a start height of 500, the size
    // delta's y becomes 120; x is kept.
    f->SetSizeDelta({f->sizeDelta().x, wanted - startSize_.y});
    // The fit is made once; later changes of the reference are not followed unless the component
    // is enabled again.
    SetEnabled(false);
}

void PostProcessConfig::Apply() {
    eng::GraphicsQuality& q = eng::GraphicsQuality::Of(world());
    // Remembering the revision lets Update apply the settings again only when they have changed.
    revision_ = q.revision;
    if (auto* v = gameObject().GetComponent<eng::PostProcessVolume>()) v->SetEnabled(q.level > 1);
}

void PostProcessConfig::Update() {
    if (eng::GraphicsQuality::Of(world()).revision != revision_) Apply();
}

void ResolutionPositionFix::Update() {
    const eng::Vec2 s = ScreenSize(world());
    const int w = static_cast<int>(s.x), h = static_cast<int>(s.y);
    if (w == oldWidth_ && h == oldHeight_) return;
    oldWidth_ = w;
    oldHeight_ = h;
    // match_ is the index of the first entry with exactly this width and height, or -1 when none
    // has; it is searched again only when the screen size changes.
    match_ = -1;
    for (size_t i = 0; i < Resolutions.size(); ++i)
        if (Resolutions[i].Width == w && Resolutions[i].Height == h) {
            match_ = static_cast<int>(i);
            break;
        }
}

}  // namespace grusk
