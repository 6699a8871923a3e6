// Hooks the world's HTTP client into the frame: once per frame, before the game's updates,
// the HttpClient service (world.Get<HttpClient>()) is polled, so replies reach their
// callbacks and the routines waiting on them within the same frame.
#pragma once

namespace eng {

class World;

/// Adds the polling system; a world without an HttpClient service is skipped each frame.
/// Returns the system's id.
int RegisterHttpSystem(World& world);

}  // namespace eng
