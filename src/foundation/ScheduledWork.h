#pragma once

#include <functional>

namespace tarvik {

// The handle of work given to a Scheduler. Destroying it or calling cancel() stops the work:
// a pending run never happens and repeated work runs no more. release() gives the work up to
// the scheduler, which then runs it as planned (repeated work until the scheduler is gone).
//
// Move-only; use it on the scheduler's thread. Cancelling from inside the work's own callback is
// safe, and so is cancelling after the work has run or after the scheduler is gone.
class ScheduledWork {
public:
    ScheduledWork() noexcept = default;
    // For schedulers: `stop` stops the work and must tolerate being called at any later time.
    explicit ScheduledWork(std::function<void()> stop) noexcept : stopWork(std::move(stop)) {}

    ScheduledWork(ScheduledWork&& other) noexcept;
    ScheduledWork& operator=(ScheduledWork&& other) noexcept;
    ScheduledWork(const ScheduledWork&) = delete;
    ScheduledWork& operator=(const ScheduledWork&) = delete;
    ~ScheduledWork() { cancel(); }

    void cancel() noexcept;
    void release() noexcept { stopWork = nullptr; }

    // Whether this handle still controls work (it is neither empty, cancelled nor released).
    // Work that ran once and ended still counts as held until the handle lets go of it.
    bool holdsWork() const noexcept { return static_cast<bool>(stopWork); }

private:
    std::function<void()> stopWork;
};

} // namespace tarvik
