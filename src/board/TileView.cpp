#include "board/TileView.h"

#include <algorithm>

#include "board/Shape.h"
#include "board/ShapesManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace grusk {

namespace {
constexpr float kLift = 1.12f;
}

void TileView::Awake() {
    auto& child = world().CreateObject("Look", &gameObject());
    look_ = child.AddComponent<eng::SpriteRenderer>().gameObject().GetRef<eng::SpriteRenderer>();
    LateUpdate();
}

void TileView::LateUpdate() {
    auto* shape = gameObject().GetComponent<Shape>();
    auto* own = gameObject().GetComponent<eng::SpriteRenderer>();
    eng::SpriteRenderer* look = look_.get();
    if (!shape || !own || !look) return;
    own->SetEnabled(false);
    look->SetSprite(own->sprite());
    look->SetSortingLayerName(own->sortingLayerName());
    look->SetSortingOrder(own->sortingOrder());
    look->SetMaskInteraction(own->maskInteraction());
    ShapesManager* sm = ShapesManager::instance;
    bool inChain = sm && std::find(sm->selectedPieces.begin(), sm->selectedPieces.end(), shape) !=
                             sm->selectedPieces.end();
    look->SetColor(shape->isDisabled() ? eng::Color(0.5f, 0.5f, 0.5f, 1) : eng::Color::White());
    float s = inChain ? kLift : 1.0f;
    look->transform().SetLocalScale({s, s, 1});
}

}  // namespace grusk
