/*
 * Makes scene objects from a template: Make creates the object, adds the renderer and the tile
 * component as the fields ask, then lets ApplyLooksTo set the drawing order, mask, scale and
 * active state.
 */
#include "board/Prefab.h"

#include "board/Shape.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace grusk {

eng::GameObject& Prefab::Make(eng::World& world, eng::Vec3 position,
                              eng::GameObject* parent) const {
    eng::GameObject& go = world.CreateObject(name, parent);
    go.transform().SetPosition(position);
    if (sprite) go.AddComponent<eng::SpriteRenderer>().SetSprite(sprite);
    if (isTile) {
        Shape& s =
            tileType == TileType::Enemy ? go.AddComponent<Enemy>() : go.AddComponent<Shape>();
        s.Type = tileType;
        s.Width = width;
        s.Height = height;
    }
    // The extra parts come before the looks, so a renderer added by them is set up too, and the
    // active flag is applied last.
    if (addParts) addParts(go);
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
