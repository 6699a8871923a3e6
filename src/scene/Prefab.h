// A template of a scene object that the game scene makes many times: a tile of one kind and
// size, or a short effect. It carries what every copy starts with (sprite, sorting, mask,
// scale, active flag) so the tile pool can undo what animations changed on a reused copy.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/TileType.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace grusk {

struct Prefab final {
    std::string name;
    /// A picture not loaded yet: its owner loads it when the template is first asked for.
    std::string deferredSprite;
    /// Drawn by a sprite renderer on the object; none makes no renderer.
    std::shared_ptr<eng::Sprite> sprite;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    eng::MaskInteraction mask = eng::MaskInteraction::None;
    eng::Vec3 localScale{1, 1, 1};
    bool active = true;
    /// A tile template carries a tile view (the model tile of `tileType` comes from the board).
    bool isTile = false;
    TileType tileType = TileType::Sword;
    int width = 1;
    int height = 1;
    /// Parts an effect needs besides its picture (a particle burst), added to every copy.
    std::function<void(eng::GameObject&)> addParts;

    /// A fresh copy at a world position, unrotated, under `parent` (may be null).
    eng::GameObject& Make(eng::World& world, eng::Vec3 position, eng::GameObject* parent) const;
    /// Gives a reused copy the template's sprite, sorting, mask, scale and active flag again.
    void ApplyLooksTo(eng::GameObject& object) const;
};

}  // namespace grusk
