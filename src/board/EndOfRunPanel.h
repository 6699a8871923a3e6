// The small panel at the end of a Vigrun: dead or retired, the score, and the ways on, a new
// Vigrun and the cave. The full end-of-run panel (its rows, the cause of death, the unlocks)
// comes with the front door and takes its place through the one function below.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
class Text;
struct UiStyle;
}  // namespace eng

namespace grusk {

class GameManager;

class EndOfRunPanel final : public eng::Component {
  public:
    bool retired = false;
    const GameManager* run = nullptr;
    eng::Ref<eng::Text> title, score;
    std::function<void()> newVigrun, toTheCave;
    /// The score as it was stored.
    void OnEnable() override;
};

/// A hidden panel on the canvas; the game over or the retirement shows it.
eng::GameObject& BuildEndOfRunPanel(eng::GameObject& canvasObject, const eng::UiStyle& style,
                                    bool retired, const GameManager* run,
                                    std::function<void()> newVigrun,
                                    std::function<void()> toTheCave);

}  // namespace grusk
