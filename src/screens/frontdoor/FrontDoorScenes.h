// The scenes around a Vigrun: the start-up scene "loading", the main menu, the credits and
// about pages and the two tutorials, registered by their names.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
class World;
struct AsyncOperation;
}  // namespace eng

namespace grusk {

/// The start-up scene's object: a random loading text that changes every few seconds, and
/// the menu loaded in the background after half a second.
class LoadingScene final : public eng::Component {
  public:
    eng::Ref<eng::Text> text, loadingText;
    float updateAfterSeconds = 3;
    float timePassed = 0;
    bool started = false;

    void Start() override;
    void Update() override;

  private:
    void ShowBlurb();
    eng::Routine Load();
};

/// Registers "loading", "mainMenu", "credits", "about", "tutorial" and "tutorial_advanced".
void RegisterFrontDoorScenes(eng::World& world);

}  // namespace grusk
