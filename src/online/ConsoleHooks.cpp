/*
 * Keeps one manager alive across scene changes through a static pointer, which only the manager it
 * points to clears, so a removed duplicate leaves it intact.
 */
#include "online/ConsoleHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace grusk {

void NintendoManager::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void NintendoManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

eng::Routine NintendoManager::StartNintendoLogin(SuccessLoginCallback, LoginError) {
    co_return;
}

}  // namespace grusk
