// The world's particle service: steps every enabled emitter once a frame (update phase,
// scaled time), keeps the total of living particles under the global cap that the "max
// particles" setting sets, and gathers the wind zones that push particles.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/particles/WindZone.h"

namespace eng {

class ParticleEmitter;
class Random;
class World;

class ParticleSystems final {
  public:
    static constexpr float kGravity = 9.81f;
    static constexpr int kDefaultMaxParticles = 10000;

    explicit ParticleSystems(World& world);
    ~ParticleSystems();
    ParticleSystems(const ParticleSystems&) = delete;
    ParticleSystems& operator=(const ParticleSystems&) = delete;

    /// The world's service, made (and its system registered) on first use.
    static ParticleSystems& Of(World& world);

    /// Births stop while this many particles live in the world; 0 or less: no cap.
    void SetMaxParticles(int max) { maxParticles_ = max; }
    int maxParticles() const { return maxParticles_; }
    int liveParticles() const;

    /// Steps every registered emitter by dt seconds.
    void Update(float dt);

    /// The wind force at a world point, summed over the enabled zones as they stood at the
    /// start of this frame's update.
    Vec2 WindAt(Vec2 worldPoint, Random& random) const;
    bool hasWind() const { return !samples_.empty(); }

    // Registration, done by the components when enabled and disabled.
    void Add(ParticleEmitter* emitter);
    void Remove(ParticleEmitter* emitter);
    void Add(WindZone* zone);
    void Remove(WindZone* zone);
    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }

  private:
    World& world_;
    int systemId_ = 0;
    int maxParticles_ = kDefaultMaxParticles;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<WindZone*> winds_;
    std::vector<WindSample> samples_;
};

}  // namespace eng
