#pragma once

#include "foundation/Scheduler.h"
#include "foundation/qt/TaskHandle.h"

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>

namespace tarvik {

namespace detail {

// Suspends until the task finishes or the time is up, whichever comes first; resumes once.
template<typename T>
class BoundedWait {
public:
    BoundedWait(TaskHandle<T> handle, Scheduler& scheduler, double seconds)
        : handle(std::move(handle)), scheduler(scheduler), seconds(seconds)
    {
    }
    BoundedWait(BoundedWait&&) = default;
    ~BoundedWait()
    {
        if (gate && !gate->open) {
            gate->open = true;
            gate->timer.cancel();
        }
    }

    bool await_ready() const { return handle.isFinished() || !(seconds > 0); }

    bool await_suspend(std::coroutine_handle<> waiting)
    {
        if (handle.isFinished())
            return false;
        gate = std::make_shared<Gate>();
        gate->waiting = waiting;
        std::weak_ptr<Gate> weak = gate;
        gate->timer = scheduler.after(seconds, [weak] {
            if (auto g = weak.lock())
                g->openOnce();
        });
        // Weak, so a task that never ends holds only a dead pointer, not the waiter.
        handle.onFinished([weak] {
            if (auto g = weak.lock())
                g->openOnce();
        });
        return true;
    }

    void await_resume() const noexcept {}

private:
    struct Gate {
        std::coroutine_handle<> waiting;
        bool open = false;
        ScheduledWork timer;

        void openOnce()
        {
            if (open)
                return;
            open = true;
            timer.cancel();
            waiting.resume();
        }
    };

    TaskHandle<T> handle;
    Scheduler& scheduler;
    double seconds;
    std::shared_ptr<Gate> gate;
};

} // namespace detail

// Waits for the task to finish, but no longer than `seconds` on the scheduler; true when the
// task had finished by then. The task is never cancelled: when the time runs out it goes on and
// ends on its own. A failed task counts as finished (nothing is rethrown). Waits for several
// tasks side by side are made by starting them all first, then awaiting each.
template<typename T>
QCoro::Task<bool> waitAtMost(TaskHandle<T> handle, double seconds, Scheduler& scheduler)
{
    co_await detail::BoundedWait<T>(handle, scheduler, seconds);
    co_return handle.isFinished();
}

} // namespace tarvik
