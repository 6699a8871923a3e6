// The game scene's small looks: the post-processing of the board camera (graded only at the
// high quality and when the player wants it), the board revealed from its centre when the
// scene starts, and the Grusk dozing off after a minute without input.
#pragma once

#include <memory>

namespace eng {
class Camera;
class Sprite;
class World;
}  // namespace eng

namespace grusk {

class ShapesManager;

void BuildGameSceneBehaviours(eng::World& world, eng::Camera& boardCamera, ShapesManager& sm);

/// A round, soft-edged white picture `size` pixels across (masks, glows).
std::shared_ptr<eng::Sprite> RoundSprite(int size, float pixelsPerUnit, float softness);

}  // namespace grusk
