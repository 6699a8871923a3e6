/*
 * Stores the tweens and drives them frame by frame. Update advances the time of each running
 * top-level tween and hands it to Goto, which works out the loop and position, has Apply write the
 * value, and fires the callbacks. For a sequence, Apply calls Goto on the children, so nested
 * tweens follow the same path. Kill only marks a tween dead; its slot is recycled by Release at
 * the end of Update, when no call in that pass still holds a reference to it.
 */
#include "engine/tween/TweenPool.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace eng::detail {
namespace {
// Frame times add up in floats; a tween that is within this of its end has ended, so
// "a 1 s tween ends after 60 frames of 1/60 s" holds exactly.
constexpr double kEndEpsilon = 1e-5;
}  // namespace

uint32_t TweenPool::Create(TweenKind kind) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenState>());
    }
    TweenState& s = *slots_[index];
    s.inUse = true;
    s.alive = true;
    s.kind = kind;
    s.fresh = updating_;
    return index;
}

// A reused slot has a higher generation, so an old handle finds nothing. A dead tween is still
// found until Release, so callers must check alive.
TweenState* TweenPool::Find(uint32_t index, uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    TweenState& s = *slots_[index];
    return s.inUse && s.generation == generation ? &s : nullptr;
}

size_t TweenPool::aliveCount() const {
    size_t n = 0;
    for (auto& s : slots_) n += s->alive ? 1 : 0;
    return n;
}

// Covers the delay and all loops: a delay of 0.5 s and three loops of 2 s give 6.5 s. Callers must
// test for the -1 of an endless tween before using it as a time.
float TweenPool::FullDuration(const TweenState& s) {
    if (s.loops < 0) return -1;
    return s.delay + s.duration * static_cast<float>(s.loops);
}

bool TweenPool::TargetAlive(const TweenState& s) const {
    if (!s.hasTarget) return true;
    GameObject* o = s.target.get();
    return o && !o->isDestroyed();
}

void TweenPool::Call(const std::function<void()>& fn) {
    if (fn) World::SafeCall("tween callback", fn);
}

void TweenPool::Update(float scaledDelta, float unscaledDelta) {
    // Tweens made by callbacks during this pass start next frame, also those that take a
    // freed slot further on, so a chain of tweens keeps its durations to the frame.
    updating_ = true;
    // Callbacks may add slots during the pass, which would break iterators but not an index. The
    // reference s survives as well, since each state is allocated on its own.
    for (size_t i = 0; i < slots_.size(); ++i) {
        TweenState& s = *slots_[i];
        if (!s.alive || s.parent != kNone || s.paused || s.fresh) continue;
        s.time += s.unscaled ? unscaledDelta : scaledDelta;
        Goto(s, s.time);
    }
    updating_ = false;
    for (auto& slot : slots_) slot->fresh = false;
    Release();
}

void TweenPool::Capture(TweenState& s) {
    s.captured = true;
    if (s.kind == TweenKind::Sequence || !s.get) return;
    // Read when the delay has run out, not when the tween was made, so it starts from whatever
    // value is there then. Later loops reuse this start.
    s.start = s.get();
    if (s.kind == TweenKind::Value) {
        for (int i = 0; i < s.dims; ++i)
            s.end[i] = s.relative ? s.start[i] + s.given[i] : s.given[i];
    } else if (s.kind == TweenKind::Path) {
        s.path = std::make_shared<SplinePath>(s.nodes, s.closedPath);
    }
}

void TweenPool::Apply(TweenState& s, float progress) {
    float e = Evaluate(s.ease, progress);
    TweenValues v = s.start;
    switch (s.kind) {
        case TweenKind::Value:
            for (int i = 0; i < s.dims; ++i) v[i] = s.start[i] + (s.end[i] - s.start[i]) * e;
            break;
        case TweenKind::Path: {
            Vec3 p = s.path->Evaluate(e);
            if (s.relative) p += Vec3{s.start[0], s.start[1], s.start[2]};
            v = {p.x, p.y, p.z, 0};
            break;
        }
        case TweenKind::Shake:
            // At progress 1 the offset is skipped and v stays at the start value, so a shake
            // leaves nothing behind.
            if (progress < 1)
                for (int i = 0; i < s.dims; ++i)
                    v[i] = s.start[i] + random_.Range(-s.given[i], s.given[i]) * (1 - e);
            break;
        case TweenKind::Punch: {
            // vibrato counts half swings, and the factor 1 - e fades them to nothing. With vibrato
            // 4 and e = 1/8 the sine is 1, so the offset is 0.875 of the given value.
            float wave = std::sin(e * static_cast<float>(s.vibrato) * kPi) * (1 - e);
            for (int i = 0; i < s.dims; ++i) v[i] = s.start[i] + s.given[i] * wave;
            break;
        }
        case TweenKind::Sequence: {
            // The sequence's own ease bends the time its children and callbacks see.
            double t = static_cast<double>(e) * s.duration;
            for (auto& cb : s.callbacks) {
                if (t + kEndEpsilon < cb.at) cb.fired = false;  // rewound by a loop
                if (!cb.fired && t + kEndEpsilon >= cb.at) {
                    cb.fired = true;
                    Call(cb.fn);
                    if (!s.alive) return;
                }
            }
            // Parts not reached yet go back to their start, the latest first, so that
            // earlier parts on the same property are applied over them afterwards.
            for (size_t i = s.children.size(); i-- > 0;) {
                SequenceChild& c = s.children[i];
                TweenState* child = Find(c.index, c.generation);
                // A lastLocal of zero means the part has not moved past its start since it was
                // last rewound, so there is nothing to undo.
                if (!child || !child->alive || t - c.at >= 0 || c.lastLocal <= 0) continue;
                c.lastLocal = 0;
                Goto(*child, 0);
                if (!s.alive) return;
            }
            for (size_t i = 0; i < s.children.size(); ++i) {
                SequenceChild& c = s.children[i];
                TweenState* child = Find(c.index, c.generation);
                double local = t - c.at;
                if (!child || !child->alive || local < 0) continue;
                c.lastLocal = local;
                // Parts already over are applied again, held at their end by Goto, so on a shared
                // property the part added last wins.
                Goto(*child, local);
                if (!s.alive) return;
            }
            return;
        }
    }
    if (s.set) s.set(v);
}

// With a delay of 0.5 s and three loops of 2 s, time 3 gives local 2.5, loop index 1 and pos 0.25;
// Yoyo turns that into 0.75. Any callback may kill the tween, hence the alive check after each
// one.
void TweenPool::Goto(TweenState& s, double time) {
    if (!s.alive) return;
    if (!TargetAlive(s)) {
        Kill(s);  // its object is gone: touch nothing, call nothing
        return;
    }
    float full = FullDuration(s);
    bool endless = full < 0;
    if (!endless && time > full) time = full;
    if (time < s.delay) return;
    if (!s.captured) Capture(s);
    if (!s.startFired) {
        s.startFired = true;
        Call(s.onStart);
        if (!s.alive) return;
    }
    double local = time - s.delay;
    bool finished = !endless && time >= full - kEndEpsilon;
    int loopIndex = 0, loopsDone = 0;
    // Stays 1 for a finished tween and for one without duration. A finished Yoyo with two loops
    // has loop index 1, so it ends on its start value.
    float pos = 1;
    if (finished) {
        loopsDone = s.loops;
        loopIndex = s.loops - 1;
    } else if (s.duration > 0) {
        loopIndex = static_cast<int>(std::floor(local / s.duration));
        loopsDone = loopIndex;
        pos =
            static_cast<float>((local - loopIndex * static_cast<double>(s.duration)) / s.duration);
    }
    float p = (s.loopType == LoopType::Yoyo && loopIndex % 2 == 1) ? 1 - pos : pos;
    Apply(s, p);
    if (!s.alive) return;
    Call(s.onUpdate);
    if (!s.alive) return;
    if (s.parent != kNone) {
        // A sequence may play its children again from the start.
        if (loopsDone < s.stepsFired) s.stepsFired = loopsDone;
        if (!finished) s.completeFired = false;
    }
    // A long frame can pass several loops at once; each still gets its own call.
    while (s.stepsFired < loopsDone) {
        ++s.stepsFired;
        Call(s.onStep);
        if (!s.alive) return;
    }
    if (finished && !s.completeFired) {
        // Set before the call, so a callback that completes the tween again does not fire it
        // twice.
        s.completeFired = true;
        Call(s.onComplete);
        // A child stays alive because its sequence may loop and play it again; it dies with the
        // sequence.
        if (s.parent == kNone) Kill(s);
    }
}

void TweenPool::Complete(TweenState& s) {
    if (!s.alive || s.completeFired || s.parent != kNone) return;
    // With two loops finished, loops becomes 3 and the tween ends at the end of the third.
    if (s.loops < 0) s.loops = s.stepsFired + 1;  // an endless tween ends with its current loop
    s.time = FullDuration(s);
    Goto(s, s.time);
    if (s.alive && !s.completeFired) Kill(s);  // its target was gone
}

void TweenPool::Kill(TweenState& s) {
    if (!s.alive) return;
    s.alive = false;
    for (auto& c : s.children)
        if (TweenState* child = Find(c.index, c.generation)) Kill(*child);
}

void TweenPool::Release() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        auto& slot = slots_[i];
        if (!slot->inUse || slot->alive) continue;
        // Carried over the reset and raised by one, so handles to the old tween no longer match.
        uint32_t generation = slot->generation + 1;
        *slot = TweenState{};
        slot->generation = generation;
        free_.push_back(static_cast<uint32_t>(i));
    }
}

}  // namespace eng::detail
