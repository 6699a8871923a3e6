/*
 * Runs coroutines as tasks kept in a map by id. A wait calls Suspend, which notes its kind and the
 * first frame allowed; the two passes of a frame ask Due about each task, and Resume runs it to
 * its next wait. A nested routine is a task of its own, and its end wakes the caller through
 * Finish. Stopping only marks a task; Sweep destroys the frame once it is not executing.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown so that its type can be told apart. Nothing leaves this method, so the
        // coroutine counts as done and an awaiting caller continues as after a normal end.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("in routine: ") + e.what());
    } catch (...) {
        Log::Exception("in routine: unknown exception");
    }
}

// Without a scheduler in the promise the waits register nothing, so each suspension is answered by
// the loop's next resume. A WaitUntil condition is therefore stored but not tested.
void RunInline(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    while (!h.done()) h.resume();
    h.destroy();
}

bool Routine::await_suspend(Handle caller) {
    auto& p = caller.promise();
    if (!p.scheduler) {
        // Awaited outside the scheduler (not started through StartRoutine): run inline.
        Handle h = Release();
        while (!h.done()) h.resume();
        h.destroy();
        return false;
    }
    uint64_t child = p.scheduler->StartChild(std::move(*this), p.taskId);
    if (child == 0) return false;  // finished within its first step
    // Finish wakes a caller only if its wait is Child and this id matches. Neither was set during
    // the child's first step, so an early end could not resume a caller still executing.
    p.child = child;
    p.scheduler->Suspend(p.taskId, WaitKind::Child);
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    if (h.promise().scheduler)
        h.promise().scheduler->Suspend(h.promise().taskId, WaitKind::NextFrame);
}
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    if (!p.scheduler) return;
    p.until = p.scheduler->clock().time() + seconds;
    p.scheduler->Suspend(p.taskId, WaitKind::ScaledTime);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    if (!p.scheduler) return;
    p.until = p.scheduler->clock().unscaledTime() + seconds;
    p.scheduler->Suspend(p.taskId, WaitKind::RealTime);
}
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    if (h.promise().scheduler)
        h.promise().scheduler->Suspend(h.promise().taskId, WaitKind::EndOfFrame);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.condition = std::move(condition);
    if (p.scheduler) p.scheduler->Suspend(p.taskId, WaitKind::Condition);
}
void WaitWhile::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    // Negated here so that both condition waits share one kind and one test in Due.
    p.condition = [c = std::move(condition)] { return !c(); };
    if (p.scheduler) p.scheduler->Suspend(p.taskId, WaitKind::Condition);
}

// ---------------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, t] : tasks_)
        if (t.handle) t.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, uint64_t owner) {
    if (!routine.valid()) return {};
    uint64_t id = nextId_++;
    Task t;
    t.handle = routine.Release();
    t.owner = owner;
    t.handle.promise().scheduler = this;
    t.handle.promise().taskId = id;
    // The task must be in the map before its first step, since a wait in that step looks it up by
    // id in Suspend.
    tasks_.emplace(id, t);
    order_.push_back(id);
    Resume(id);
    return tasks_.count(id) ? RoutineHandle{id} : RoutineHandle{};
}

uint64_t RoutineScheduler::StartChild(Routine child, uint64_t parentTask) {
    auto it = tasks_.find(parentTask);
    // The child takes over its caller's owner, so StopAllOf reaches nested routines too.
    uint64_t owner = it != tasks_.end() ? it->second.owner : 0;
    uint64_t id = nextId_++;
    Task t;
    t.handle = child.Release();
    t.owner = owner;
    t.parent = parentTask;
    t.handle.promise().scheduler = this;
    t.handle.promise().taskId = id;
    tasks_.emplace(id, t);
    order_.push_back(id);
    Resume(id);
    auto c = tasks_.find(id);
    if (c == tasks_.end()) return 0;
    return id;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    auto it = tasks_.find(h.id);
    return it != tasks_.end() && !it->second.stopped;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    // A nested routine stops with its caller, and the other way round. The whole chain is
    // marked first and swept once: sweeping while walking it would free tasks under our feet.
    std::vector<uint64_t> chain{h.id};
    while (!chain.empty()) {
        uint64_t id = chain.back();
        chain.pop_back();
        auto it = tasks_.find(id);
        if (it == tasks_.end() || it->second.stopped) continue;
        MarkStopped(it->second);
        // With A awaiting B and B awaiting C, stopping B queues A here and C below. The stopped
        // check above keeps them from queueing each other forever.
        if (it->second.parent) chain.push_back(it->second.parent);
        for (auto& [childId, t] : tasks_)
            if (t.parent == id && !t.stopped) chain.push_back(childId);
    }
    Sweep();
}

void RoutineScheduler::StopAllOf(uint64_t owner) {
    for (auto& [id, t] : tasks_)
        if (t.owner == owner) MarkStopped(t);
    Sweep();
}

void RoutineScheduler::Suspend(uint64_t task, WaitKind kind) {
    auto it = tasks_.find(task);
    if (it == tasks_.end()) return;
    it->second.handle.promise().wait = kind;
    if (kind == WaitKind::EndOfFrame && inEndOfFrame_) {
        // In frame 10, a wait begun during the end-of-frame pass is due in frame 11; one begun
        // earlier in the frame is due at the end of frame 10 itself.
        it->second.readyFrame = clock_.frameCount() + 1;
    } else if (kind == WaitKind::EndOfFrame) {
        it->second.readyFrame = clock_.frameCount();
    } else {
        it->second.readyFrame = clock_.frameCount() + 1;
    }
}

void RoutineScheduler::Resume(uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end() || it->second.stopped || it->second.running) return;
    Routine::Handle h = it->second.handle;
    h.promise().wait = WaitKind::None;
    it->second.running = true;
    h.resume();
    // Looked up again because the step may have started routines and rehashed the map. The entry
    // still exists: Sweep spares a task whose running flag is set.
    it = tasks_.find(id);
    it->second.running = false;
    if (h.done()) Finish(id);
    Sweep();
}

void RoutineScheduler::Finish(uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    uint64_t parent = it->second.parent;
    // Read before marking: a task stopped during its last step must not wake its caller.
    bool stopped = it->second.stopped;
    MarkStopped(it->second);  // swept below
    if (stopped || !parent) return;
    auto p = tasks_.find(parent);
    if (p != tasks_.end() && !p->second.stopped &&
        p->second.handle.promise().wait == WaitKind::Child &&
        p->second.handle.promise().child == id) {
        p->second.handle.promise().child = 0;
        Resume(parent);
    }
}

void RoutineScheduler::Sweep() {
    if (stoppedCount_ == 0) return;
    // Frames on the machine stack (running) are destroyed once they suspend.
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        if (it->second.stopped && !it->second.running) {
            it->second.handle.destroy();
            it = tasks_.erase(it);
            --stoppedCount_;
            continue;
        }
        ++it;
    }
    // Ended ids stay in the list, where the passes skip them, until they outweigh the live ones:
    // with 10 tasks left, the list is trimmed once it holds more than 36.
    if (order_.size() > tasks_.size() * 2 + 16)
        std::erase_if(order_, [this](uint64_t id) { return !tasks_.count(id); });
}

void RoutineScheduler::MarkStopped(Task& t) {
    if (t.stopped) return;
    t.stopped = true;
    ++stoppedCount_;
}

bool RoutineScheduler::Due(Task& t, bool endOfFrame) {
    if (t.stopped || t.running) return false;
    auto& p = t.handle.promise();
    if (clock_.frameCount() < t.readyFrame) return false;
    switch (p.wait) {
        case WaitKind::NextFrame:
            return !endOfFrame;
        case WaitKind::ScaledTime:
            // The small margin absorbs rounding: with a deadline of 12.5, a clock at 12.4999995 is
            // due.
            return !endOfFrame && clock_.time() + 1e-6 >= p.until;
        case WaitKind::RealTime:
            return !endOfFrame && clock_.unscaledTime() + 1e-6 >= p.until;
        case WaitKind::EndOfFrame:
            return endOfFrame;
        case WaitKind::Condition: {
            if (endOfFrame) return false;
            try {
                return !p.condition || p.condition();
            } catch (const std::exception& e) {
                Log::Exception(std::string("in routine condition: ") + e.what());
                MarkStopped(t);
                return false;
            }
        }
        case WaitKind::Child:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    // A copy, since a resumed routine can start others or cause the list to be trimmed. Routines
    // started during the pass are first visited in a later one.
    std::vector<uint64_t> ids = order_;
    for (uint64_t id : ids) {
        auto it = tasks_.find(id);
        if (it != tasks_.end() && Due(it->second, false)) Resume(id);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    std::vector<uint64_t> ids = order_;
    for (uint64_t id : ids) {
        auto it = tasks_.find(id);
        if (it != tasks_.end() && Due(it->second, true)) Resume(id);
    }
    inEndOfFrame_ = false;
    Sweep();
}

}  // namespace eng
