#include "screens/cave/CaveFitting.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "shell/input/Gamepad.h"
#include "shell/visual/OrientationFitting.h"
#include "shell/visual/VisualBehaviours.h"

namespace grusk::CaveUpgrades {

namespace {

constexpr eng::Color kCaveColour{0.12f, 0.09f, 0.08f, 1};

eng::GameObject* Child(eng::GameObject& root, const char* name) {
    for (eng::Transform* t : root.transform().children())
        if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
}

/// A stretched, empty rectangle under `parent`, moved by `shift`.
eng::GameObject& Holder(eng::GameObject& parent, const char* name, eng::Vec2 shift) {
    eng::GameObject& g = eng::ui::CreateRect(parent, name);
    auto* rt = eng::RectTransform::Of(g);
    rt->Stretch();
    rt->SetAnchoredPosition(shift);
    return g;
}

/// In portrait the element stands at `portrait` (its anchored position), in landscape
/// where the screen put it.
void PlaceFitted(eng::GameObject* o, eng::Vec2 portrait) {
    if (!o) return;
    auto* rt = eng::RectTransform::Of(*o);
    if (!rt) return;
    auto& p = o->AddComponent<OrientationPositioning>();
    p.UsePositions = p.UseAnchoredPositions = true;
    const eng::Vec2 here = rt->anchoredPosition();
    p.landscapePosition = {here.x, here.y, 0};
    p.portraitPosition = {portrait.x, portrait.y, 0};
}

/// Moves the children named in `names` under a holder that follows the orientation.
void Reparent(eng::GameObject& root, std::initializer_list<const char*> names, const char* what,
              eng::Vec2 landscapeShift, eng::Vec2 portraitShift) {
    eng::GameObject& wide =
        Holder(root, (std::string(what) + " (landscape)").c_str(), landscapeShift);
    eng::GameObject& tall =
        Holder(root, (std::string(what) + " (portrait)").c_str(), portraitShift);
    eng::GameObject& group = Holder(wide, what, {});
    for (const char* n : names)
        if (eng::GameObject* o = Child(root, n))
            eng::RectTransform::Of(*o)->SetParent(eng::RectTransform::Of(group), false);
    auto& r = group.AddComponent<OrientationReparenting>();
    r.LandscapeParent = wide.ref();
    r.PortraitParent = tall.ref();
}

std::shared_ptr<eng::Texture> Glow(int size) {
    eng::Image img(size, size, eng::Color(1, 1, 1, 0));
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r,
                        dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / r);
            img.SetPixel(x, y, eng::Color(1, 1, 1, (1 - d) * (1 - d)));
        }
    return std::make_shared<eng::Texture>(std::move(img), "cave_glow");
}

}  // namespace

void FitCaveScreen(eng::World& world, eng::GameObject& canvasObject) {
    eng::GameObject& root = canvasObject;
    // The panels are laid out for a 1280 x 720 landscape; a tall window takes the phone's
    // reference, which leaves room for two columns.
    auto& adjuster = root.AddComponent<CanvasScalerAdjuster>();
    adjuster.landscapeReference = {1280, 720};
    adjuster.portraitReference = {1080, 1920};
    adjuster.fitInside = true;
    // The top row's rectangles are wider than their words: narrowed, they leave the back
    // button room on a 1280 x 720 layout.
    if (eng::GameObject* title = Child(root, "Title"))
        eng::RectTransform::Of(*title)->SetSizeDelta({400, 56});
    for (const char* n : {"Tentacles", "Fez"})
        if (eng::GameObject* o = Child(root, n))
            eng::RectTransform::Of(*o)->SetSizeDelta({230, 48});

    // In portrait the holdings move under the title, the blueprints, their details and the
    // exchanges below them, and the scores under the exchanges.
    Reparent(root, {"Tentacles", "Fez"}, "Holdings", {-16, 0}, {-438, -56});
    PlaceFitted(Child(root, "Blueprints"), {24, -140});
    // The list takes the tall window's whole height, where the wide layout gives it 620.
    if (eng::GameObject* list = Child(root, "Blueprints"))
        if (auto* p = list->GetComponent<OrientationPositioning>()) {
            p->UseSizes = true;
            p->landscapeSize = eng::RectTransform::Of(*list)->sizeDelta();
            p->portraitSize = {p->landscapeSize.x, 1740};
        }
    PlaceFitted(Child(root, "Blueprint"), {548, -140});
    PlaceFitted(Child(root, "Convert tentacle"), {548, -556});
    PlaceFitted(Child(root, "Convert Fez"), {548, -620});
    {
        // The scores keep their place at the top right of a holder that is the two columns'
        // width in portrait.
        eng::GameObject& wide = Holder(root, "Scores (landscape)", {});
        eng::GameObject& tall = eng::ui::CreateRect(root, "Scores (portrait)");
        auto* tr = eng::RectTransform::Of(tall);
        tr->SetAnchors({0, 1}, {0, 1});
        tr->SetPivot({0, 1});
        tr->SetSizeDelta({952, 900});
        tr->SetAnchoredPosition({0, -606});
        if (eng::GameObject* scores = Child(root, "Scores")) {
            eng::RectTransform::Of(*scores)->SetParent(eng::RectTransform::Of(wide), false);
            auto& r = scores->AddComponent<OrientationReparenting>();
            r.LandscapeParent = wide.ref();
            r.PortraitParent = tall.ref();
        }
    }
    // Pressing the blueprint's panel tilts it towards that side.
    if (eng::GameObject* detail = Child(root, "Blueprint")) detail->AddComponent<TouchToDrag>();

    // The glow-worms live behind the panels: the camera shows them on the cave's colour,
    // and the backdrop only darkens.
    auto& camObj = world.CreateObject("Cave camera");
    camObj.transform().SetPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<eng::Camera>();
    cam.backgroundColor = kCaveColour;
    auto& sizes = camObj.AddComponent<CameraLandscapeFix>();
    sizes.cameraToFix = camObj.GetRef<eng::Camera>();
    sizes.OrthographicSizeLandscape = 5.4f;
    sizes.OrthographicSizePortrait = 9.6f;
    if (eng::GameObject* backdrop = Child(root, "Backdrop"))
        if (auto* img = backdrop->GetComponent<eng::UiImage>())
            img->color = eng::Color(0, 0, 0, 0.25f);

    auto& worms = world.CreateObject("Glow-worms");
    auto& e = worms.AddComponent<eng::ParticleEmitter>();
    e.simulationSpace = eng::SimulationSpace::World;
    e.rateOverTime = 4;
    e.maxParticles = 60;
    e.startLifetime = {6, 10};
    e.startSpeed = {0.1f, 0.4f};
    e.startSize = {0.05f, 0.1f};  // specks of light
    e.startColor = eng::Color(0.75f, 1, 0.45f, 0.9f);
    e.colorOverLifetime = eng::Gradient({{0, eng::Color(1, 1, 1, 0)},
                                         {0.2f, eng::Color(1, 1, 1, 1)},
                                         {0.8f, eng::Color(1, 1, 1, 1)},
                                         {1, eng::Color(1, 1, 1, 0)}});
    e.direction = 90;
    e.coneAngle = 180;
    e.radius = 9;
    worms.AddComponent<eng::ParticleRenderer>();
    worms.AddComponent<ParticleDisabler>().prefs = world.TryGet<eng::Prefs>();
    worms.AddComponent<ParticleKillOnTouch>().particleSystem = worms.ref();
    // Tilting a device moves what falls in the cave; without a gyroscope this rests.
    world.CreateObject("Tilt").AddComponent<PhysicsGravityAdjuster>().prefs =
        world.TryGet<eng::Prefs>();

    // A lantern's glow follows the pointer; in gamepad play it rests on the blueprint.
    eng::GameObject& lantern = eng::ui::CreateRect(root, "Lantern");
    auto* lr = eng::RectTransform::Of(lantern);
    lr->SetSizeDelta({360, 360});
    lr->SetSiblingIndex(1);  // just above the backdrop, under every panel
    auto& glow = lantern.AddComponent<eng::UiImage>();
    glow.sprite = eng::Sprite::FromTexture(Glow(64), 64);
    glow.color = eng::Color(1, 0.8f, 0.45f, 0.18f);
    glow.raycastTarget = false;
    auto& follow = lantern.AddComponent<FollowMouse>();
    follow.Offset = {0, 0};
    follow.prefs = world.TryGet<eng::Prefs>();
    if (eng::GameObject* detail = Child(root, "Blueprint"))
        follow.positionForControllerSupport = detail->ref();
    follow.gamepadEnabled = [&world] { return GamepadState::Of(world).IsEnabled; };
}

}  // namespace grusk::CaveUpgrades
