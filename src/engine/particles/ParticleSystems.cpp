/*
 * Keeps the registered emitters and wind zones and steps the emitters from an update system of the
 * world. Update samples the winds first, then passes one budget by reference from emitter to
 * emitter, and their Simulate calls come back to WindAt, which sums the samples. The lists hold
 * plain pointers, so a component must be removed before it dies.
 */
#include "engine/particles/ParticleSystems.h"

#include <algorithm>
#include <climits>

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/WindZone.h"

namespace eng {

ParticleSystems::ParticleSystems(World& world) : world_(world) {
    systemId_ = world_.AddSystem(
        Phase::Update, [this](World& w) { Update(w.clock().deltaTime()); }, 10);
}

ParticleSystems::~ParticleSystems() {
    // The system's callback holds this, so it must not outlive the service.
    world_.RemoveSystem(systemId_);
}

ParticleSystems& ParticleSystems::Of(World& world) {
    if (auto* s = world.TryGet<ParticleSystems>()) return *s;
    return world.Emplace<ParticleSystems>(world);
}

int ParticleSystems::liveParticles() const {
    int n = 0;
    for (auto* e : emitters_) n += e->particleCount();
    return n;
}

void ParticleSystems::Update(float dt) {
    samples_.clear();
    for (const WindZone* w : winds_) samples_.push_back(w->Sample());
    // A cap of 10000 with 9900 living leaves 100 births. The floor at 0 covers a cap lowered below
    // the living count.
    int budget = maxParticles_ > 0 ? std::max(0, maxParticles_ - liveParticles()) : INT_MAX;
    // Emitters may be added or removed by what a frame does; walk a copy.
    auto emitters = emitters_;
    for (ParticleEmitter* e : emitters) {
        // Looked up in the current list before any use, since an emitter removed during this walk
        // may no longer exist.
        if (std::find(emitters_.begin(), emitters_.end(), e) == emitters_.end()) continue;
        if (e->gameObject().isDestroyed()) continue;
        e->Simulate(dt, world_.cosmeticRandom(), budget);
    }
}

Vec2 ParticleSystems::WindAt(Vec2 worldPoint, Random& random) const {
    Vec2 sum;
    for (const WindSample& w : samples_) sum += w.ForceAt(worldPoint, random);
    return sum;
}

void ParticleSystems::Add(ParticleEmitter* emitter) {
    // A second entry would step the emitter twice a frame.
    if (std::find(emitters_.begin(), emitters_.end(), emitter) == emitters_.end())
        emitters_.push_back(emitter);
}
void ParticleSystems::Remove(ParticleEmitter* emitter) {
    emitters_.erase(std::remove(emitters_.begin(), emitters_.end(), emitter), emitters_.end());
}
void ParticleSystems::Add(WindZone* zone) {
    if (std::find(winds_.begin(), winds_.end(), zone) == winds_.end()) winds_.push_back(zone);
}
void ParticleSystems::Remove(WindZone* zone) {
    winds_.erase(std::remove(winds_.begin(), winds_.end(), zone), winds_.end());
}

}  // namespace eng
