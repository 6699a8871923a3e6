// Owns the frames of running routines and resumes them on the engine clock. The world has
// one; components reach it through StartRoutine. See Routine.h for the contracts.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class Clock;

class RoutineScheduler final {
  public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` (any stable id, usually a component id) and runs its
    /// first step now. Returns an empty handle if it finished within that step.
    RoutineHandle Start(Routine routine, uint64_t owner);
    bool IsRunning(RoutineHandle h) const;
    void Stop(RoutineHandle h);
    void StopAllOf(uint64_t owner);
    size_t RunningCount() const { return tasks_.size(); }

    /// Resumes routines waiting on a frame, a time or a condition.
    void ResumeFrame();
    /// Resumes routines waiting on the end of the frame.
    void ResumeEndOfFrame();

    const Clock& clock() const { return clock_; }

    // Used by the awaitables.
    void Suspend(uint64_t task, WaitKind kind);
    uint64_t StartChild(Routine child, uint64_t parentTask);

  private:
    struct Task {
        Routine::Handle handle;
        uint64_t owner = 0;
        uint64_t parent = 0;
        uint64_t readyFrame = 0;  // first frame it may resume on
        bool running = false;
        bool stopped = false;
    };
    void Resume(uint64_t id);
    void Finish(uint64_t id);
    void Sweep();
    void MarkStopped(Task& t);
    bool Due(Task& t, bool endOfFrame);

    const Clock& clock_;
    std::unordered_map<uint64_t, Task> tasks_;
    std::vector<uint64_t> order_;  // start order, so resumption is deterministic
    uint64_t nextId_ = 1;
    bool inEndOfFrame_ = false;
    size_t stoppedCount_ = 0;
};

}  // namespace eng
