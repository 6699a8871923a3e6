// Step-wise routines: C++20 coroutines that the world resumes on the engine clock.
//
//   eng::Routine Blink(eng::Ref<Sprite> s, int times) {
//       for (int i = 0; i < times; ++i) { ...; co_await eng::WaitSeconds{0.1f}; }
//   }
//   StartRoutine(Blink(sprite, 3));
//
// Contracts:
// - The first step runs synchronously inside StartRoutine (up to the first co_await).
// - A routine belongs to the component that started it and dies with it (destroyed or
//   its object deactivated); StopAllRoutines() ends them all.
// - co_await another Routine runs it nested: its first step runs at once and the caller
//   resumes, in the same frame, when it ends.
// - Routines take their parameters by value and never capture by reference: the frame
//   outlives the caller's stack. Refer to objects through handles (ObjectRef, Ref<T>).
// - An exception escaping a routine is logged as an exception and ends that routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class RoutineScheduler;

/// Identifies a running routine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, Condition, Child };

class Routine final {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint64_t taskId = 0;
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> condition;
        uint64_t child = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a Routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Runs a routine to its end at once, outside any scheduler: every wait in it passes without
/// time passing (headless runs of a flow whose presenter waits for nothing). A routine that
/// waits for time to pass by counting frames would never end this way.
void RunInline(Routine routine);

/// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of scaled time have passed (at the earliest on the next frame).
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of unscaled time have passed.
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume at the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume on the first frame (checked each frame, starting with the next) the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resume on the first frame the condition is false.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace eng
