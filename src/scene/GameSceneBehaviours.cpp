/*
 * Sets up the visual extras around the board: post-processing on its camera, a cover that opens
 * from the centre, and a text that floats up when the player is idle. `BuildGameSceneBehaviours`
 * only creates and configures objects and components; the components do the work in later frames.
 * The reveal hangs under a root of its own that is removed on a timer, while the camera and idle
 * components stay on objects that already exist. Each call adds all of them again, so it belongs
 * once in a scene's setup.
 */
#include "scene/GameSceneBehaviours.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"
#include "shell/visual/OrientationFitting.h"
#include "shell/visual/VisualBehaviours.h"

namespace grusk {

namespace {
// The board's region (seven cells of 1.28) and its centre.
constexpr float kRegion = 8.96f;
// With the region's half height of 4.48 the board reaches from -7.98 to 0.98.
constexpr float kCentreY = -3.5f;
// In front of the tiles, their effects and floating texts.
constexpr int kRevealSortingOrder = 900;
}  // namespace

// Draws a white disc whose alpha fades out towards the edge; `softness` is the share of the radius
// the fade takes.
std::shared_ptr<eng::Sprite> RoundSprite(int size, float pixelsPerUnit, float softness) {
    eng::Image img(size, size, eng::Color(1, 1, 1, 0));
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from the pixel's centre and keeps the disc symmetric: at
            // size 64 the outer columns lie at -31.5 and 31.5.
            const float dx = static_cast<float>(x) + 0.5f - r,
                        dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) / r;  // 0 centre, 1 edge
            // With a softness of 0.15 the disc is opaque up to d = 0.85, half transparent at 0.925
            // and clear from 1 on, corners included. The lower bound avoids a division by zero for
            // a hard edge.
            const float a = std::clamp((1.0f - d) / std::max(softness, 1e-3f), 0.0f, 1.0f);
            img.SetPixel(x, y, eng::Color(1, 1, 1, a));
        }
    auto tex = std::make_shared<eng::Texture>(std::move(img), "round_" + std::to_string(size));
    return eng::Sprite::FromTexture(tex, pixelsPerUnit);
}

void BuildGameSceneBehaviours(eng::World& world, eng::Camera& boardCamera, ShapesManager& sm) {
    eng::Prefs* prefs = sm.prefs;

    // A soft vignette and a touch more colour; the settings switch it, and the low
    // qualities leave it off.
    eng::GameObject& camObj = boardCamera.gameObject();
    auto& volume = camObj.AddComponent<eng::PostProcessVolume>();
    volume.vignetteIntensity = 0.3f;
    volume.vignetteSmoothness = 0.45f;
    volume.saturation = 1.1f;
    volume.contrast = 1.05f;
    camObj.AddComponent<PostProcessConfig>();
    // The volume has to be on the object already, since the reference is looked up there.
    camObj.AddComponent<VignetteControl>().profile = camObj.GetRef<eng::PostProcessVolume>();
    // Without a store or a saved value the effects start switched off.
    boardCamera.postProcessing = prefs && prefs->GetInt("PostProcessing", 0) == 1;

    // The board is revealed from its centre: a dark cover with a growing round hole.
    auto& reveal = world.CreateObject("Board reveal");
    reveal.transform().SetPosition({0, kCentreY, 0});
    auto& cover = world.CreateObject("Cover", &reveal);
    auto& coverSprite = cover.AddComponent<eng::SpriteRenderer>();
    auto plain = std::make_shared<eng::Texture>(eng::Image(4, 4, eng::Color::White()), "white4");
    // Four pixels at 4 / 8.96 pixels per unit make the sprite 8.96 units wide, exactly the region.
    coverSprite.SetSprite(eng::Sprite::FromTexture(plain, 4.0f / kRegion));
    coverSprite.SetColor(boardCamera.backgroundColor);
    coverSprite.SetSortingOrder(kRevealSortingOrder);
    coverSprite.SetMaskInteraction(eng::MaskInteraction::VisibleOutsideMask);
    auto& hole = world.CreateObject("Hole", &reveal);
    // 64 pixels at 64 per unit make the hole one unit wide, so its scale is also its diameter.
    hole.AddComponent<eng::SpriteMask>().sprite = RoundSprite(64, 64, 0.15f);
    hole.transform().SetLocalScale({0.01f, 0.01f, 1});
    auto& blend = reveal.AddComponent<BlendScript>();
    blend.Panel = cover.ref();
    blend.Mask = hole.ref();
    blend.TimeToComplete = 0.8f;
    // That is about 14.3 units, against a region diagonal of about 12.7.
    blend.TargetScale = kRegion * 1.6f;  // the circle's diameter covers the region's corners
    // The root goes after 1.0 second, leaving 0.2 seconds beyond the blend so the opening is not
    // cut short.
    world.Destroy(&reveal, blend.TimeToComplete + 0.2f);

    // After a minute without input the Grusk dozes off above the board.
    auto& idle = sm.gameObject().AddComponent<IdleManagement>();
    IdleManagement::Idle doze;
    doze.lifeTime = 3;
    doze.global = true;
    // Captures nothing and takes the world as an argument, so it can be called long after this
    // function has returned.
    doze.make = [](eng::World& w) -> eng::GameObject& {
        auto& go = w.CreateObject("Doze");
        // Works out to y = 1.38, just above the region's upper edge.
        go.transform().SetPosition({0, kCentreY + kRegion * 0.5f + 0.4f, 0});
        auto& text = go.AddComponent<eng::TextRenderer>();
        text.SetFontSize(5.0f);
        text.SetAlignment(eng::TextAlign::Center);
        text.SetSortingOrder(kRevealSortingOrder);
        auto& p = go.AddComponent<TextParticle>();
        p.text = i18n::GetByProperty("idle_doze");
        // Equal bounds fix the duration at 3 seconds. It matches `lifeTime` and the move below;
        // change the three together.
        p.effectTimeMin = p.effectTimeMax = 3;
        p.scalingEnabled = true;
        p.scaling = eng::Curve::Linear(0.6f, 1.2f);
        p.colorChangeEnabled = true;
        p.color = eng::Gradient::Between(eng::Color(1, 1, 1, 1), eng::Color(1, 1, 1, 0));
        // The target is relative to the position set above, so the text drifts from (0, 1.38) to
        // (0.6, 2.58) while it grows and fades.
        eng::Tweens::Of(w).Move(go.transform(),
                                go.transform().position() + eng::Vec3{0.6f, 1.2f, 0}, 3);
        return go;
    };
    idle.IdleAnimations.push_back(std::move(doze));
}

}  // namespace grusk
