// The game scene's chain line: the animated drawer with the line's pictures, its pitched
// sound and its wind zone, and the thin line that follows the pointer.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {
class Sprite;
class World;
}  // namespace eng

namespace grusk {

class LineDraggingSimple;
class ShapesManager;

/// Builds both lines; the pictures are the manifest's `line` section, loaded by `load` at
/// one cell's size (none without a loader).
LineDraggingSimple& BuildChainLine(
    eng::World& world, ShapesManager& sm, const nlohmann::json& manifest,
    const std::function<std::shared_ptr<eng::Sprite>(const std::string&)>& load);

}  // namespace grusk
