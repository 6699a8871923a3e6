// Internal store of the running tweens of one world: the state of each tween and the
// timeline logic that positions a tween (or a sequence and its children) at a time. Game
// code uses eng::Tweens and eng::Tween handles, not this.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SplinePath.h"

namespace eng {

class Random;

enum class LoopType { Restart, Yoyo };

namespace detail {

using TweenValues = std::array<float, 4>;
using TweenGetter = std::function<TweenValues()>;
using TweenSetter = std::function<void(const TweenValues&)>;

enum class TweenKind { Value, Path, Shake, Punch, Sequence };

struct TimelineCallback {
    float at = 0;
    std::function<void()> fn;
    bool fired = false;
};

struct SequenceChild {
    uint32_t index = 0;
    uint32_t generation = 0;
    float at = 0;
    double lastLocal = 0;  // where the sequence last put it, so a replay rewinds it once
};

struct TweenState {
    uint32_t generation = 1;
    bool inUse = false;
    bool alive = false;
    TweenKind kind = TweenKind::Value;
    ObjectRef target;
    bool hasTarget = false;
    int dims = 1;
    TweenGetter get;
    TweenSetter set;
    TweenValues given{}, start{}, end{};
    bool relative = false;
    bool captured = false;
    std::vector<Vec3> nodes;
    bool closedPath = false;
    std::shared_ptr<SplinePath> path;
    int vibrato = 10;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    bool fresh = false;  // made during an update pass: waits for the next one
    double time = 0;     // since creation, delay included
    bool startFired = false;
    int stepsFired = 0;
    bool completeFired = false;
    std::function<void()> onStart, onUpdate, onStep, onComplete;
    // Sequences.
    uint32_t parent = UINT32_MAX;
    std::vector<SequenceChild> children;
    std::vector<TimelineCallback> callbacks;
    float lastAppendAt = 0;
};

class TweenPool final {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;
    explicit TweenPool(Random& random) : random_(random) {}

    /// A fresh slot; returns its index.
    uint32_t Create(TweenKind kind);
    TweenState* Find(uint32_t index, uint32_t generation);
    TweenState& at(uint32_t index) { return *slots_[index]; }

    void Update(float scaledDelta, float unscaledDelta);
    /// Jumps to the end (the end of the current loop for endless tweens), fires the
    /// completion once and ends the tween.
    void Complete(TweenState& s);
    /// Ends a tween (and its children) without callbacks.
    void Kill(TweenState& s);
    /// Full length: delay plus every loop; negative for endless tweens.
    static float FullDuration(const TweenState& s);
    /// Length of one loop of a sequence or tween.
    static float LoopDuration(const TweenState& s) { return s.duration; }

    template <class Fn>
    void ForEachTopLevel(Fn&& fn) {
        for (auto& slot : slots_)
            if (slot->alive && slot->parent == kNone) fn(*slot);
    }
    size_t aliveCount() const;

  private:
    bool TargetAlive(const TweenState& s) const;
    void Capture(TweenState& s);
    void Goto(TweenState& s, double time);
    void Apply(TweenState& s, float progress);
    void Release();
    static void Call(const std::function<void()>& fn);

    Random& random_;
    bool updating_ = false;
    std::vector<std::unique_ptr<TweenState>> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace detail
}  // namespace eng
