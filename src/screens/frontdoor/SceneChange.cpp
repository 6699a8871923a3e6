/*
 * Starts a routine that sounds once, if playUISound is connected, and holds `playing` true for a
 * second either way.
 */
#include "screens/frontdoor/SceneChange.h"

namespace grusk {

void SceneChange::Start() {
    StartRoutine(Play());
}

eng::Routine SceneChange::Play() {
    playing = true;
    if (playUISound) playUISound(SoundEffects::SceneChange, 1.0f);
    co_await eng::WaitSeconds{1.0f};
    playing = false;
}

}  // namespace grusk
