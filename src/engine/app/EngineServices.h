// The platform services every layer finds in the world: files under the write root,
// preferences, resources, the calendar, the HTTP client and the credential store.
#pragma once

#include "engine/app/AppOptions.h"

namespace eng {

class World;

/// Provides the services for `options` (the write root from --data-dir, else the per-user
/// folder) and starts the log file there. Headless runs keep credentials in memory so a
/// test never touches the player's keyring.
void InstallEngineServices(World& world, const AppOptions& options);

}  // namespace eng
