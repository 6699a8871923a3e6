/*
 * Looks the HttpClient up anew in each PreUpdate, so a service added later is polled too.
 */
#include "engine/net/HttpSystem.h"

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace eng {

int RegisterHttpSystem(World& world) {
    return world.AddSystem(Phase::PreUpdate, [](World& w) {
        if (auto* client = w.TryGet<HttpClient>()) client->Poll();
    });
}

}  // namespace eng
