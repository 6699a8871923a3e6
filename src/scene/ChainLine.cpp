/*
 * Sets up the objects that draw a chain and wires them to the world. The drawer gets its pictures
 * from the manifest, while sound and pointer position come through callbacks that look up their
 * services on each call, so those services may appear or be missing later. The callbacks hold the
 * world by reference and must not outlive it.
 */
#include "scene/ChainLine.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/particles/WindZone.h"
#include "engine/render/Camera.h"
#include "scene/LineDraggingSimple.h"
#include "scene/LineRendererDynamic.h"
#include "shell/audio/AudioManager.h"

namespace grusk {

LineDraggingSimple& BuildChainLine(
    eng::World& world, ShapesManager& sm, const nlohmann::json& manifest,
    const std::function<std::shared_ptr<eng::Sprite>(const std::string&)>& load) {
    auto& lineObj = world.CreateObject("Chain line");
    auto& line = lineObj.AddComponent<LineDraggingSimple>();
    const nlohmann::json pieces = manifest.value("line", nlohmann::json::object());
    // A missing loader, a missing entry or one that isn't a string gives a null picture instead of
    // an exception.
    auto picture = [&](const char* name) -> std::shared_ptr<eng::Sprite> {
        auto it = pieces.find(name);
        if (!load || it == pieces.end() || !it->is_string()) return nullptr;
        return load(it->get<std::string>());
    };
    line.LinePrefab = picture("LinePrefab");
    line.LineStartPrefab = picture("LineStartPrefab");
    line.LineEndPrefab = picture("LineEndPrefab");
    line.LineBend45 = picture("LineBend45");
    line.LineBend90 = picture("LineBend90");
    line.LineBend135 = picture("LineBend135");
    line.LineFirstPrefab = picture("LineFirstPrefab");
    line.LineFirstStartPrefab = picture("LineFirstStartPrefab");
    // Our half pieces reach half a cell: a diagonal half reaches half a diagonal.
    line.DiagonalScaleFactor = 1.4142f;
    line.playLineSound = [&world](int step) {
        if (auto* audio = world.TryGet<AudioManager>()) audio->PlayLineDrawingSound(step);
    };
    // Made a child of the line object, so it belongs to the line; the drawer keeps a reference to
    // steer it by.
    auto& wind = world.CreateObject("Chain wind", &lineObj);
    auto& zone = wind.AddComponent<eng::WindZone>();
    zone.radius = 1.5f;
    zone.main = 2.0f;
    zone.turbulence = 0.5f;
    line.windZone = wind.ref();

    auto& follow = world.CreateObject("Chain pointer line").AddComponent<LineRendererDynamic>();
    follow.shapes = &sm;
    follow.pointerWorld = [&world]() -> eng::Vec2 {
        auto* input = world.TryGet<eng::Input>();
        eng::Camera* cam = eng::Camera::Main(world);
        if (!input || !cam) return {};
        // A touch wins over the mouse. Screen coordinates need the camera to become world units;
        // without input or camera the origin is returned.
        const eng::Vec2 at =
            input->touchCount() > 0 ? input->GetTouch(0).position : input->mousePosition();
        return cam->ScreenToWorldPoint(at).xy();
    };
    return line;
}

}  // namespace grusk
