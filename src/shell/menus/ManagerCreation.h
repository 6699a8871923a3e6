// The creation object of a scene: makes the managers that outlive scenes (localisation and
// its download cache, audio, sprites, quests, ...) from their templates, each only when no
// object with its tag exists yet, so every scene can carry one and the managers are still
// made once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace grusk {

class ManagerCreation final : public eng::Component {
  public:
    /// Template names (registered with the world) and, at the same index, the tag the
    /// object of that template carries. Given when the component is added, because the
    /// managers are made as soon as it is.
    ManagerCreation(std::vector<std::string> templates, std::vector<std::string> tags)
        : Templates(std::move(templates)), Tags(std::move(tags)) {}

    std::vector<std::string> Templates;
    std::vector<std::string> Tags;

    void Awake() override;
};

}  // namespace grusk
