// The online screens of the main menu, put together in the game's panel look: a small hub
// (boards, registration, profile, password), the leaderboards with a score's details, the
// three account screens and the avatar pickers. Also the chat-app presence on the social
// object, fed by the running game scene.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/UiStyle.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace grusk {

struct OnlineScreenRefs {
    eng::ObjectRef hub, leaderboards, details, registration, profile, password;
};

/// Builds the online screens on `canvas` (each hidden until opened).
OnlineScreenRefs BuildOnlineScreens(eng::World& world, eng::GameObject& canvas,
                                    const eng::UiStyle& style);

/// Puts the chat-app presence on the social object once, reading the Grusk of the running
/// game scene. Without the SDK it switches itself off.
void EnsureDiscordPresence(eng::World& world);

}  // namespace grusk
