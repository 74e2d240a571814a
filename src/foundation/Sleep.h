#pragma once

#include "foundation/CancelToken.h"
#include "foundation/Scheduler.h"

#include <coroutine>
#include <memory>

namespace tarvik {

// A sleep that a cancel cuts short, for any C++20 coroutine (QCoro::Task included):
//
//     const bool slept = co_await sleepFor(scheduler, 30.0, token);
//     if (!slept)
//         co_return; // cancelled
//
// (Keep the result in a local: GCC 12.2 miscompiles a co_await inside an if or loop condition.)
//
// Yields true when the whole time passed without a cancel, false when the token was (or became)
// cancelled. The coroutine always resumes on the scheduler's thread at a later turn of the
// scheduler, never inside the call to cancel(): with ManualScheduler a cancel takes effect at
// the next advance() (runDue() will do) without moving time. A token already cancelled, or a time
// of zero or less, gives the answer at once without suspending.
//
// Destroying the suspended coroutine stops the timer and the cancel registration.
class Sleep {
public:
    Sleep(Scheduler& scheduler, double seconds, CancelToken token);
    Sleep(Sleep&& other) noexcept = default;
    Sleep& operator=(Sleep&&) = delete;
    ~Sleep();

    bool await_ready();
    void await_suspend(std::coroutine_handle<> waiting);
    bool await_resume() const;

private:
    struct State;
    Scheduler* scheduler;
    double seconds;
    CancelToken token;
    std::shared_ptr<State> state;
    bool immediate = false;
};

inline Sleep sleepFor(Scheduler& scheduler, double seconds, CancelToken token = {})
{
    return Sleep(scheduler, seconds, std::move(token));
}

} // namespace tarvik
