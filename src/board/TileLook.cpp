/*
 * Mirrors a tile's own sprite renderer onto a child object and marks the tile's state there. Awake
 * makes the child, then each LateUpdate copies the picture and its sorting and sets tint and scale
 * from what the TileView, its shape and the controller report.
 */
#include "board/TileLook.h"

#include <algorithm>

#include "board/ShapesManager.h"
#include "board/TileView.h"
#include "board/tile/Shape.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace grusk {

namespace {
constexpr float kLift = 1.12f;
}

void TileLook::Awake() {
    auto& child = world().CreateObject("Look", &gameObject());
    look_ = child.AddComponent<eng::SpriteRenderer>().gameObject().GetRef<eng::SpriteRenderer>();
    // The first pass runs at once, so a tile that is already set has its picture without waiting a
    // frame.
    LateUpdate();
}

void TileLook::LateUpdate() {
    auto* view = gameObject().GetComponent<TileView>();
    const Shape* shape = view ? view->shape.get() : nullptr;
    auto* own = gameObject().GetComponent<eng::SpriteRenderer>();
    eng::SpriteRenderer* look = look_.get();
    // Leaving before the own renderer is switched off keeps its picture in use while there is no
    // tile.
    if (!shape || !own || !look) return;
    own->SetEnabled(false);
    look->SetSprite(own->sprite());
    look->SetSortingLayerName(own->sortingLayerName());
    look->SetSortingOrder(own->sortingOrder());
    look->SetMaskInteraction(own->maskInteraction());
    const bool inChain = view->InChain();
    // An enemy the chain would kill glows red (its kill mark).
    const ShapesManager* controller = view->controller.get();
    const bool killMark = controller && controller->IsKillIndicatorVisible(shape);
    // Grey wins over the kill mark when both hold.
    look->SetColor(shape->isDisabled() ? eng::Color(0.5f, 0.5f, 0.5f, 1)
                   : killMark          ? eng::Color(1, 0.45f, 0.45f, 1)
                                       : eng::Color::White());
    // The scale is set outright, not multiplied, so running this every frame cannot make it grow.
    float s = inChain ? kLift : 1.0f;
    look->transform().SetLocalScale({s, s, 1});
}

}  // namespace grusk
