#pragma once

#include "foundation/Scheduler.h"
#include "foundation/SystemClock.h"

#include <memory>

class QObject;

namespace tarvik {

// The app's scheduler: precise QTimers on the thread that made it (the main thread in the app),
// with SystemClock for the time. Schedule and cancel only on that thread; post() from anywhere.
//
// QTimer counts on CLOCK_MONOTONIC, which stands still while the machine sleeps, so a delay does
// not include time spent asleep; read continuousSeconds() to see how much really passed.
// Delays are whole milliseconds, at most about 24 days.
//
// Work that throws is logged ("tarvik.scheduler") and dropped there: exceptions never reach
// the event loop. Destroying the scheduler stops all its work; sleeps on it never resume.
class LiveScheduler final : public Scheduler {
public:
    LiveScheduler();
    ~LiveScheduler() override;
    LiveScheduler(const LiveScheduler&) = delete;
    LiveScheduler& operator=(const LiveScheduler&) = delete;

    const Clock& clock() const override { return systemClock; }
    void post(std::function<void()> work) override;

protected:
    ScheduledWork schedule(double delay, double interval, std::function<void()> work) override;

private:
    SystemClock systemClock;
    // Parent of the timers and receiver of posted work; lives on the owner thread.
    std::unique_ptr<QObject> context;
};

} // namespace tarvik
