/*
 * Builds scene objects from a template and puts the template's looks back on existing ones. Make
 * ends with ApplyLooksTo, so new and reused copies start from the same settings.
 */
#include "scene/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/TileView.h"

namespace grusk {

eng::GameObject& Prefab::Make(eng::World& world, eng::Vec3 position,
                              eng::GameObject* parent) const {
    eng::GameObject& go = world.CreateObject(name, parent);
    go.transform().SetPosition(position);
    // Decided once, here: ApplyLooksTo adds no renderer later, so a deferred picture must be
    // loaded before Make runs.
    if (sprite) go.AddComponent<eng::SpriteRenderer>().SetSprite(sprite);
    // The tile itself is model data; the board controller hands the view its tile.
    if (isTile) go.AddComponent<TileView>();
    if (addParts) addParts(go);
    // Comes last so that an inactive template switches its copy off after the components and parts
    // are in place.
    ApplyLooksTo(go);
    return go;
}

void Prefab::ApplyLooksTo(eng::GameObject& go) const {
    if (auto* r = go.GetComponent<eng::SpriteRenderer>()) {
        r->SetSortingLayerName(sortingLayer);
        r->SetSortingOrder(sortingOrder);
        r->SetMaskInteraction(mask);
        if (sprite) r->SetSprite(sprite);
    }
    go.transform().SetLocalScale(localScale);
    go.SetActive(active);
}

}  // namespace grusk
