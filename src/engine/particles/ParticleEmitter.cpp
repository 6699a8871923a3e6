/*
 * Simulates the particles of one emitter. A step of Simulate ages and moves the living, packs the
 * survivors together, spawns what Emit queued, then advances the play clock and spawns what the
 * rate and the bursts owe. Births in a step go through Spawn, which takes them from the caller's
 * budget, while deaths give back to it. Enabling and disabling the component enters it in the
 * world's ParticleSystems and takes it out again.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystems.h"

namespace eng {

namespace {
// A constant range returns without drawing, so it does not advance the random stream. Bounds given
// in the wrong order are swapped.
float Draw(Random& r, FloatRange range) {
    return range.min == range.max
               ? range.min
               : r.Range(std::min(range.min, range.max), std::max(range.min, range.max));
}
}  // namespace

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::OnEnable() {
    Register(true);
}
void ParticleEmitter::OnDisable() {
    Register(false);
}

void ParticleEmitter::Register(bool on) {
    ParticleSystems& systems = ParticleSystems::Of(world());
    on ? systems.Add(this) : systems.Remove(this);
}

void ParticleEmitter::Play() {
    // Playing emitters are left alone; a restart needs Stop first. Living particles stay through a
    // Play.
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    cycle_ = 0;
    emitAccumulator_ = 0;
    burstCyclesFired_.assign(bursts.size(), 0);
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    // Only queued here: the next Simulate spawns them, even when the emitter is stopped or its
    // emission is off. Negative counts add nothing.
    pendingEmit_ += std::max(0, count);
}

void ParticleEmitter::SetParticles(const std::vector<Particle>& particles, size_t count) {
    count = std::min(count, particles.size());
    particles_.assign(particles.begin(), particles.begin() + static_cast<long>(count));
}

Vec3 ParticleEmitter::WorldPosition(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World) return p.position;
    Vec2 w = transform().TransformPoint(p.position.xy());
    return {w, transform().position().z + p.position.z};
}

void ParticleEmitter::Spawn(int count, Random& random, int& budget) {
    // The tighter of the two caps wins: with a budget of 50 and 980 of 1000 particles living, room
    // is 20. Births beyond it are dropped, not postponed.
    int room = std::min(budget, maxParticles - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;
    budget -= count;
    // Local particles start around zero, as WorldPosition applies the transform later.
    Vec3 origin = simulationSpace == SimulationSpace::World ? transform().position() : Vec3{};
    // In world space the cone turns with the emitter.
    float turn = simulationSpace == SimulationSpace::World ? transform().rotation() : 0;
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = (direction + turn + random.Range(-coneAngle, coneAngle)) * kDeg2Rad;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        Vec2 offset{};
        if (radius > 0) {
            float a = random.Range(0.0f, 2 * kPi);
            // The square root spreads births evenly over the disc's area: a quarter of them fall
            // within half the radius. Without it half would, crowding the centre.
            float r = radius * std::sqrt(random.Value());
            offset = {std::cos(a) * r, std::sin(a) * r};
        }
        p.position = origin + Vec3{offset, 0};
        p.velocity = dir * Draw(random, startSpeed);
        p.rotation = Draw(random, startRotation);
        p.angularVelocity = Draw(random, angularVelocity);
        p.startSize = p.size = Draw(random, startSize);
        p.startColor = p.color = startColor;
        // The floor keeps the lifetime positive, so normalizedAge has something to divide by.
        p.startLifetime = p.remainingLifetime = std::max(1e-4f, Draw(random, startLifetime));
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt, Random& random, int& budget) {
    // Age and move what lives.
    ParticleSystems* systems = world().TryGet<ParticleSystems>();
    Vec2 gravity = Vec2{0, -ParticleSystems::kGravity} * gravityModifier;
    bool local = simulationSpace == SimulationSpace::Local;
    Affine2 toWorld = local ? transform().LocalToWorld() : Affine2{};
    Affine2 toLocal = local ? toWorld.Inverse() : Affine2{};
    // Gravity and wind are world vectors; local particles need them in the emitter's axes, or a
    // turned emitter would turn gravity with it.
    Vec2 gravityHere = local ? toLocal.ApplyVector(gravity) : gravity;
    bool wind = systems && systems->hasWind() && windMultiplier != 0;
    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        Vec2 accel = gravityHere;
        if (wind) {
            Vec2 at = local ? toWorld.Apply(p.position.xy()) : p.position.xy();
            Vec2 force = systems->WindAt(at, random) * windMultiplier;
            accel += local ? toLocal.ApplyVector(force) : force;
        }
        p.velocity += accel * dt;
        p.position += Vec3{p.velocity * dt, 0};
        p.rotation += p.angularVelocity * dt;
        float age = p.normalizedAge();
        // Colour and size are worked out from the start values each step, so the curves do not
        // compound from frame to frame.
        if (!colorOverLifetime.empty()) p.color = p.startColor * colorOverLifetime.Evaluate(age);
        if (!sizeOverLifetime.empty()) p.size = p.startSize * sizeOverLifetime.Evaluate(age);
        // Packs survivors in place and in order; alive never passes i, so no unread particle is
        // overwritten.
        particles_[alive++] = p;
    }
    // Deaths make room under the global cap at once (budget stays cap minus the living).
    if (budget != INT_MAX) budget += static_cast<int>(particles_.size() - alive);
    // Must follow the budget update, which needs the old size to count the deaths.
    particles_.resize(alive);

    if (pendingEmit_ > 0) {
        Spawn(pendingEmit_, random, budget);
        pendingEmit_ = 0;
    }
    if (!playing_) return;
    time_ += dt;
    float t = time_ - startDelay;
    if (t < 0) return;
    // Zero would divide by zero when the cycle is worked out below.
    if (duration <= 0) duration = 0.01f;
    // With a duration of 5 in cycle 0, t = 12 moves a looping emitter to cycle 2, and inCycle
    // becomes 2.
    if (t >= duration * static_cast<float>(cycle_ + 1)) {
        if (!looping) {
            playing_ = false;  // the last particles play out
            return;
        }
        // A new cycle: bursts fire again. Frames longer than a cycle skip whole cycles.
        cycle_ = static_cast<int>(t / duration);
        std::fill(burstCyclesFired_.begin(), burstCyclesFired_.end(), 0);
    }
    if (!emissionEnabled) return;
    float inCycle = t - duration * static_cast<float>(cycle_);
    // The fraction carries over: rate 10 at 0.016 s adds 0.16 a frame, so the seventh reaches
    // 1.12, emits one and keeps 0.12.
    emitAccumulator_ += rateOverTime * dt;
    int n = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(n);
    // The burst list may have changed size since Play; added entries start unfired.
    if (burstCyclesFired_.size() != bursts.size()) burstCyclesFired_.resize(bursts.size(), 0);
    for (size_t b = 0; b < bursts.size(); ++b) {
        const ParticleBurst& burst = bursts[b];
        // Catches up on what a frame spans: with time 0, interval 0.01 and 3 cycles, a frame at
        // 0.016 fires two and leaves the third for 0.02 or later.
        while (burstCyclesFired_[b] < std::max(1, burst.cycles) &&
               inCycle >= burst.time + burst.interval * static_cast<float>(burstCyclesFired_[b])) {
            n += burst.count;
            ++burstCyclesFired_[b];
        }
    }
    Spawn(n, random, budget);
}

}  // namespace eng
