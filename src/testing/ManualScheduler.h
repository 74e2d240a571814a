#pragma once

#include "foundation/Clock.h"
#include "foundation/Scheduler.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace tarvik {

// A scheduler on virtual time, and the clock that goes with it: nothing runs and no time passes
// until the test calls advance() (or one of the helpers built on it). So a 30 s loop or a 2 s gate
// is tested without waiting.
//
// Work runs in order of its due time; work due at the same time runs in the order it was
// scheduled (a repeated piece counts as scheduled again each time it has run). While work runs,
// now() reads its due time. Work scheduled by work joins the same window when it falls due in it.
// now() and continuousSeconds() move together; setNow() moves the wall clock alone.
//
// Owner thread only, except post(): posted work waits, wherever it came from, until the next
// advance() (advance(0) and runDue() included), which runs it at the current time.
class ManualScheduler final : public Scheduler, public Clock {
public:
    explicit ManualScheduler(Date start = Date(), double continuousStart = 0.0);
    ~ManualScheduler() override;
    ManualScheduler(const ManualScheduler&) = delete;
    ManualScheduler& operator=(const ManualScheduler&) = delete;

    Date now() const override;
    double continuousSeconds() const override;
    const Clock& clock() const override { return *this; }
    void post(std::function<void()> work) override;

    // Moves time forward by `seconds`, running everything that falls due up to the new time.
    // Work due within a nanosecond of the end counts as due, so ten steps of 0.1 reach 1.0.
    // Work that throws is dropped and the exception leaves advance(). Calling advance() from inside
    // scheduled work throws MessageError.
    void advance(double seconds);
    // Runs what is due now, posted work included, without moving time.
    void runDue() { advance(0.0); }
    // Moves time to the next pending work and runs everything due then. False when nothing is
    // pending.
    bool runNext();
    // Runs pending work, moving time ahead as needed, until no work that runs once is left.
    // Repeated work runs when it falls due on the way but does not keep the scheduler busy.
    // A loop that schedules itself again (a sleep in a loop) never ends it: use advance() there.
    void runUntilIdle();

    // Sets the wall clock (a change of the system time); continuous time stays where it is.
    void setNow(Date date);

    // Work that will still run: scheduled and not cancelled, plus posted work.
    std::size_t pendingCount() const;
    // Seconds from now to the next pending work; nothing when none is pending.
    std::optional<double> secondsUntilNext() const;

protected:
    ScheduledWork schedule(double delay, double interval, std::function<void()> work) override;

private:
    struct Entry;
    struct State;
    std::shared_ptr<State> state;
};

} // namespace tarvik
