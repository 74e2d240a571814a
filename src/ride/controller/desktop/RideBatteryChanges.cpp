/*
 * Shares one repeating timer among all subscribers, with the receivers and the timer kept together
 * in a State. Timer and subscriptions refer to it weakly, so neither keeps it alive.
 */
#include "ride/controller/desktop/RideBatteryChanges.h"

#include "foundation/Scheduler.h"
#include "foundation/Subscribers.h"

namespace tarvik {

struct RideBatteryChanges::State {
    explicit State(Scheduler& scheduler) : scheduler(scheduler) {}

    Scheduler& scheduler;
    Subscribers<std::monostate> receivers;
    ScheduledWork tick;

    void stopWhenUnheard()
    {
        if (receivers.count() == 0)
            tick.cancel();
    }
};

RideBatteryChanges::RideBatteryChanges(Scheduler& scheduler) : state(std::make_shared<State>(scheduler)) {}

// A delivery in progress may hold State a little longer than this object, so the tick is cancelled
// here and not left to State's end.
RideBatteryChanges::~RideBatteryChanges()
{
    state->tick.cancel();
}

Subscription RideBatteryChanges::subscribe(Receiver receive)
{
    auto inner = std::make_shared<Subscription>(state->receivers.add(std::move(receive)));
    // A later subscriber joins the running tick, so its first value can come sooner than 60 s.
    if (!state->tick.holdsWork()) {
        state->tick = state->scheduler.every(intervalSeconds, [weak = std::weak_ptr<State>(state)] {
            if (auto held = weak.lock())
                held->receivers.deliver(std::monostate {});
        });
    }
    return Subscription([inner, weak = std::weak_ptr<State>(state)] {
        // Leave first, count afterwards: otherwise the leaving receiver would still be counted and
        // the timer would run on.
        inner->cancel();
        if (auto held = weak.lock())
            held->stopWhenUnheard();
    });
}

bool RideBatteryChanges::isTicking() const
{
    return state->tick.holdsWork();
}

} // namespace tarvik
