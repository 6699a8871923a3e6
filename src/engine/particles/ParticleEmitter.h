// A particle effect on a scene object: it emits particles at a rate and in bursts, moves
// them with their velocity, gravity and the wind zones, ages them and applies colour and
// size over their lives. The world's particle service steps it every frame (cosmetic random
// stream, so particles never change a run) and enforces the global particle cap; a
// ParticleRenderer on the same object draws it. Settings are plain fields set before Play.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/particles/Curve.h"
#include "engine/particles/Gradient.h"
#include "engine/particles/Particle.h"

namespace eng {

class Random;

struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the emitter
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;  // between cycles of the burst
};

enum class SimulationSpace { Local, World };

class ParticleEmitter final : public Component {
  public:
    // --- main ---
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    bool playOnAwake = true;
    int maxParticles = 1000;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};
    FloatRange angularVelocity{0};
    Color startColor = Color::White();
    /// Multiplies the world's gravity (9.81 units/s² downwards).
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // --- emission ---
    bool emissionEnabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // --- shape: particles leave within `coneAngle` degrees either side of `direction`
    // (degrees, 90 is up, in the emitter's space), from a disc of `radius` ---
    float direction = 90;
    float coneAngle = 25;
    float radius = 0;
    // --- over lifetime (empty: unchanged) ---
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;
    /// How strongly wind zones push these particles.
    float windMultiplier = 1;
    // --- drawing ---
    /// Resource path of the particle picture; empty draws soft squares.
    std::string texture;

    void Play();
    /// Stops emitting; living particles play out (or vanish with clear).
    void Stop(bool clear = false);
    /// Removes every living particle.
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    /// Playing, or still has living particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    /// Emits `count` particles now (within the caps).
    void Emit(int count);

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    /// Replaces the living particles with the first `count` of `particles`.
    void SetParticles(const std::vector<Particle>& particles, size_t count);
    void SetParticles(const std::vector<Particle>& particles) {
        SetParticles(particles, particles.size());
    }
    /// Seconds since Play, delay included.
    float time() const { return time_; }

    /// Advances the simulation; the particle service calls it once a frame. `budget` is
    /// how many particles may still be born under the global cap (INT_MAX: no cap); it is
    /// updated with this emitter's deaths and births.
    void Simulate(float dt, Random& random, int& budget);
    /// A particle's position in world space.
    Vec3 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Spawn(int count, Random& random, int& budget);
    void Register(bool on);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;  // since Play
    float emitAccumulator_ = 0;
    int cycle_ = 0;  // loops of `duration` completed
    std::vector<int> burstCyclesFired_;
    int pendingEmit_ = 0;
};

}  // namespace eng
