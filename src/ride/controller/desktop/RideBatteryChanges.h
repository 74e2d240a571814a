#pragma once

#include "foundation/Publisher.h"
#include "foundation/ScheduledWork.h"

#include <memory>
#include <variant>

namespace tarvik {

class Scheduler;

// A slow tick on which a view reads the battery again: an empty value every 60 s. The timer
// runs only while someone listens: it starts with the first subscriber and stops when the last
// one leaves. Main thread only.
class RideBatteryChanges final : public Publisher<std::monostate> {
public:
    static constexpr double intervalSeconds = 60.0;

    // `scheduler` must outlive this publisher.
    explicit RideBatteryChanges(Scheduler& scheduler);
    ~RideBatteryChanges() override;

    Subscription subscribe(Receiver receive) override;

    bool isTicking() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace tarvik
