#include "engine/ui/UiModule.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiInputModule.h"
#include "engine/ui/UiRenderer.h"

namespace eng::ui {

EventSystem& Install(World& world) {
    if (EventSystem* es = world.TryGet<EventSystem>()) return *es;
    EventSystem& es = world.Emplace<EventSystem>(world);
    world.Emplace<UiInputModule>(world);
    es.pressQuery = [&world](std::string_view name) {
        const Input* in = world.TryGet<Input>();
        if (!in) return false;
        return in->HasVirtual(name) ? in->GetButtonDown(name) : in->GetKeyDown(name);
    };
    // Right after the input snapshot (order -1000), before any game code reads presses.
    world.AddSystem(
        Phase::PreUpdate,
        [](World& w) {
            auto* events = w.TryGet<EventSystem>();
            auto* input = w.TryGet<UiInputModule>();
            if (events && input) events->Process(input->BuildFrame());
        },
        -900);
    world.AddSystem(
        Phase::LateUpdate,
        [](World& w) {
            auto* events = w.TryGet<EventSystem>();
            if (!events) return;
            if (const Screen* s = w.TryGet<Screen>())
                events->FitCanvases({static_cast<float>(s->width), static_cast<float>(s->height)});
            LayoutRebuilder::RebuildAll(w);
        },
        1000);

    if (RenderSystem* render = world.TryGet<RenderSystem>()) {
        world.Provide<TextMeasurer>(
            std::make_shared<TextMeasurer>(UiRenderer::MakeMeasurer(render->fonts())));
        auto renderer = std::make_shared<UiRenderer>(*render);
        world.Provide<UiRenderer>(renderer);
        // The frame's drawing asks for the list once per camera and once for the overlay:
        // it is built once, right before the render system draws, and dropped right after,
        // so a camera drawn outside the frame (a picture taken) builds its own.
        struct FrameList {
            UiDrawList list;
            bool built = false;
        };
        auto frame = std::make_shared<FrameList>();
        world.AddSystem(
            Phase::Render,
            [frame](World& w) {
                if (auto* events = w.TryGet<EventSystem>()) {
                    events->BuildDrawList(frame->list);
                    frame->built = true;
                }
            },
            -1);
        world.AddSystem(
            Phase::Render,
            [frame](World&) {
                frame->built = false;
                // Let go of the textures and texts; the vectors keep their room.
                for (UiCanvasBatch& batch : frame->list.canvases) batch.items.clear();
            },
            1);
        auto draw = [&world, frame](RenderContext& ctx) {
            auto* events = world.TryGet<EventSystem>();
            auto* r = world.TryGet<UiRenderer>();
            if (!events || !r) return;
            if (frame->built)
                r->Draw(frame->list, ctx, ctx.camera());
            else
                r->Draw(events->BuildDrawList(), ctx, ctx.camera());
        };
        render->AddOverlay(draw, 100);
        render->AddCameraPass(draw, 100);
    }
    return es;
}

}  // namespace eng::ui
