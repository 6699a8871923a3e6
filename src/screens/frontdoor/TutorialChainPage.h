// The tutorial's page on drawing a chain, shown rather than told: three tiles light up one
// after the other, the lines between them grow, and a finger draws along; then it all fades
// and starts again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}

namespace grusk {

class TutorialPage2 final : public eng::Component {
  public:
    eng::ObjectRef Point1, Point2, Point3, Line1, Line2, Finger;
    /// A lit tile's scale, and a line's width while it shows.
    float scale = 2, lineXScale = 4.25f;
    /// Seconds between two steps, and the length of each move.
    float timeForStep = 1.5f;
    int currentStep = 0;
    float currentTime = 0;

    void Start() override;
    void Update() override;

  private:
    void Step(int step);
};

/// The demonstration under a page's text (`page` is the page object).
TutorialPage2& BuildChainDemonstration(eng::GameObject& page);

}  // namespace grusk
