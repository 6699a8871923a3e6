/*
 * Configures and controls a tween through an index and a generation rather than a pointer. Each
 * call looks the state up in the pool again and does nothing if the tween is no longer there.
 * Setters only write fields that TweenPool reads later, while Complete and Kill act at once.
 * Sequence calls record children and callbacks with their start times and lengthen the sequence to
 * hold them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

using detail::TweenKind;
using detail::TweenPool;
using detail::TweenState;

// A killed tween keeps its slot until the pool's Release, so Find alone is not enough and alive is
// checked too. Don't keep the pointer across a pool update, which may reset the slot for reuse.
detail::TweenState* Tween::State() const {
    auto pool = pool_.lock();
    if (!pool) return nullptr;
    TweenState* s = pool->Find(index_, generation_);
    return s && s->alive ? s : nullptr;
}

bool Tween::IsActive() const {
    return State() != nullptr;
}

bool Tween::IsPlaying() const {
    TweenState* s = State();
    return s && !s->paused;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = State()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* s = State()) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* s = State()) {
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* s = State()) s->relative = relative;
    return *this;
}

// Works only before the start value has been captured. Setting captured stops the pool from
// overwriting these ends later. With a current value of 5 and a given value of 2, the tween runs
// from 2 to 5, or from 7 to 5 when relative.
Tween& Tween::From(bool relative) {
    auto* s = State();
    if (!s || s->kind != TweenKind::Value || s->captured || !s->get) return *this;
    s->captured = true;
    s->end = s->get();
    for (int i = 0; i < s->dims; ++i)
        s->start[i] = relative ? s->end[i] + s->given[i] : s->given[i];
    if (s->set) s->set(s->start);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* s = State()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(ObjectRef target) {
    if (auto* s = State()) {
        s->target = target;
        // Kept apart from the reference so that a target that has died differs from no target at
        // all.
        s->hasTarget = true;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* s = State()) s->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* s = State()) s->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStep(std::function<void()> fn) {
    if (auto* s = State()) s->onStep = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* s = State()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::Complete() {
    auto pool = pool_.lock();
    if (!pool) return;
    if (TweenState* s = pool->Find(index_, generation_)) pool->Complete(*s);
}

void Tween::Kill(bool complete) {
    auto pool = pool_.lock();
    if (!pool) return;
    TweenState* s = pool->Find(index_, generation_);
    if (!s || s->parent != TweenPool::kNone) return;
    if (complete) pool->Complete(*s);
    pool->Kill(*s);
}

// The flag is read by the pool's Update, which passes over tweens in a sequence, so pausing a
// child does not hold it back.
void Tween::Pause() {
    if (auto* s = State()) s->paused = true;
}

void Tween::Play() {
    if (auto* s = State()) s->paused = false;
}

float Tween::Elapsed() const {
    auto* s = State();
    return s ? static_cast<float>(s->time) : 0.0f;
}

float Tween::Duration() const {
    auto* s = State();
    return s ? s->duration : 0.0f;
}

Tween& Tween::Add(float at, Tween& tween, bool join) {
    auto* seq = State();
    auto* child = tween.State();
    if (!seq || seq->kind != TweenKind::Sequence) {
        Log::Warn("Tween: Append/Join/Insert on something that is not a sequence");
        return *this;
    }
    if (!child || child == seq || child->parent != TweenPool::kNone || child->startFired) {
        Log::Warn("Tween: a sequence takes only a fresh tween that belongs to no sequence");
        return *this;
    }
    // FullDuration gives -1 for an endless tween, which would spoil the length worked out below.
    if (child->loops < 0) {
        Log::Warn("Tween: an endless tween plays once inside a sequence");
        child->loops = 1;
    }
    // From here Update skips the child and only the sequence moves it.
    child->parent = index_;
    float start = join ? seq->lastAppendAt : at;
    seq->children.push_back({tween.index_, tween.generation_, start});
    // The child's length is read once, here, so its delay, duration and loops must be set before
    // it is added.
    seq->duration = std::max(seq->duration, start + TweenPool::FullDuration(*child));
    return *this;
}

// Appending 1 s and 2 s tweens and then joining one of 0.5 s starts them at 0, 1 and 1, for a
// length of 3 s.
Tween& Tween::Append(Tween tween) {
    auto* seq = State();
    float at = seq ? seq->duration : 0;
    Add(at, tween, false);
    if (auto* s = State()) s->lastAppendAt = at;
    return *this;
}

Tween& Tween::Join(Tween tween) {
    return Add(0, tween, true);
}

Tween& Tween::Insert(float atSeconds, Tween tween) {
    return Add(std::max(0.0f, atSeconds), tween, false);
}

Tween& Tween::AppendInterval(float seconds) {
    auto* s = State();
    if (s && s->kind == TweenKind::Sequence) {
        // A Join after the interval starts together with the gap, not after it.
        s->lastAppendAt = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
    auto* s = State();
    return InsertCallback(s ? s->duration : 0, std::move(fn));
}

Tween& Tween::InsertCallback(float atSeconds, std::function<void()> fn) {
    auto* s = State();
    if (s && s->kind == TweenKind::Sequence) {
        s->callbacks.push_back({std::max(0.0f, atSeconds), std::move(fn), false});
        s->duration = std::max(s->duration, atSeconds);
    }
    return *this;
}

}  // namespace eng
