// Small behaviours that sit on effect templates: a hit text picked at random, a flickering
// lightning bolt, a fireball that flies right, and spikes that spring up.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace eng {
class LineRenderer;
class TextRenderer;
}  // namespace eng

namespace grusk {

/// Shows one of its texts, picked uniformly when it is made.
class AttackEffect final : public eng::Component {
  public:
    std::vector<std::string> texts;
    eng::Ref<eng::TextRenderer> textParticle;

    void Start() override;
};

/// A jagged bolt from StartPosition to EndPosition, drawn by two pairs of line renderers
/// (0 and 2, 1 and 3) whose inner points jump up and down every frame.
class Lightning final : public eng::Component {
  public:
    std::array<eng::Ref<eng::LineRenderer>, 4> renderers{};
    eng::Vec3 StartPosition{};
    eng::Vec3 EndPosition{};
    int NumberOfPositions = 20;
    float Variance = 1;
    eng::ObjectRef Particles;

    void Start() override;
    void Update() override;
    /// Draws the bolt's points anew.
    void Flicker();
};

/// Flies right at one unit a second on its object's rigid body.
class FireballScript final : public eng::Component {
  public:
    void Start() override;
};

/// Each spike springs to its own scale over `effectTime`.
class SpikeTrap final : public eng::Component {
  public:
    std::vector<eng::ObjectRef> spikes;
    float effectTime = 0.5f;
    eng::Ease easeType = eng::Ease::BackOut;

    void Start() override;
};

}  // namespace grusk
