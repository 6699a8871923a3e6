// The sound of arriving in a scene that the way here left silent: a small object of the
// scene plays the scene-change sound as it starts and is done a second later.
#pragma once

#include <functional>

#include "core/SoundEffects.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace grusk {

class SceneChange final : public eng::Component {
  public:
    /// Plays an interface sound at a pitch (the scene builder connects the audio).
    std::function<void(SoundEffects, float)> playUISound;
    /// True while the sound's second runs.
    bool playing = false;

    void Start() override;

  private:
    eng::Routine Play();
};

}  // namespace grusk
