// Handle to one running tween or sequence, made by eng::Tweens. It is a stable id, not a
// pointer: once the tween has ended, been killed or died with its target (or the world has
// gone), every call on the handle is a harmless no-op and IsActive() is false. Setters
// return the handle so a tween is configured in one chain:
//   tweens.MoveLocal(t, {0, 2, 0}, 1).SetEase(Ease::BounceOut).OnComplete([] { ... });
// Configure a tween in the frame it is made; it starts on the next tween update.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPool.h"

namespace eng {

class Tween final {
  public:
    Tween() = default;

    /// Still running (or waiting out its delay).
    bool IsActive() const;
    bool IsPlaying() const;
    /// Same tween; handles of ended tweens compare equal only to themselves.
    bool operator==(const Tween& o) const = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// Number of plays; -1 repeats forever. Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value (or path nodes) are offsets from the value when the tween starts.
    Tween& SetRelative(bool relative = true);
    /// Turns a "to" tween around: the value jumps now to the given value (relative: the
    /// current value plus it) and tweens back to the current value.
    Tween& From(bool relative = false);
    /// Runs on unscaled time, unaffected by the time scale (pause menus).
    Tween& SetUnscaled(bool unscaled = true);
    /// The tween dies, uncompleted and silently, when this object is destroyed.
    Tween& SetTarget(ObjectRef target);

    Tween& OnStart(std::function<void()> fn);
    /// After every change of the value.
    Tween& OnUpdate(std::function<void()> fn);
    /// After every finished loop.
    Tween& OnStep(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    /// Jumps to the end state and fires the completion callback (exactly once overall);
    /// an endless tween ends with its current loop. No-op on a tween inside a sequence.
    void Complete();
    /// Ends the tween where it is without callbacks, or completes it first.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    /// Seconds since it was made, delay included.
    float Elapsed() const;
    /// Length of one loop in seconds.
    float Duration() const;

    // --- sequences (only on a handle made by Tweens::Sequence) ---------------------------
    /// Adds a tween after everything so far. The tween is driven by the sequence from now.
    Tween& Append(Tween tween);
    /// Adds a tween starting with the last appended one.
    Tween& Join(Tween tween);
    /// Adds a tween at a time from the sequence's start.
    Tween& Insert(float atSeconds, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> fn);
    Tween& InsertCallback(float atSeconds, std::function<void()> fn);

  private:
    friend class Tweens;
    Tween(std::weak_ptr<detail::TweenPool> pool, uint32_t index, uint32_t generation)
        : pool_(std::move(pool)), index_(index), generation_(generation) {}
    detail::TweenState* State() const;
    Tween& Add(float at, Tween& tween, bool join);

    std::weak_ptr<detail::TweenPool> pool_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng
