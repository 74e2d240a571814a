#pragma once

#include "foundation/ScheduledWork.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace tarvik {

class Scheduler;

// A short timed script on a scheduler: steps run in order, each a pause, a wait for readiness
// polled every 0.05 s up to a limit, or an action. The arrivals play their choreography on it,
// so a test runs a whole arrival in virtual time. Stopping it (or destroying it) cancels what
// is still to come; an action never runs after that. Main thread only.
class TimedScript {
public:
    struct Step {
        enum class Kind { pause, waitForReady, action };
        Kind kind = Kind::action;
        double seconds = 0; // the pause, or the wait's limit
        std::function<void()> run;
    };
    static Step pause(double seconds) { return {Step::Kind::pause, seconds, {}}; }
    // No wait when ready already; otherwise sleeps of `pollSeconds`, checking readiness after
    // each, while their sum (added up in double precision, as the limits are counted) stays
    // below `limit`. So a limit of 0.4 makes nine sleeps and 3.2 at most sixty-five.
    static Step waitForReady(double limit) { return {Step::Kind::waitForReady, limit, {}}; }
    static Step action(std::function<void()> run) { return {Step::Kind::action, 0, std::move(run)}; }

    static constexpr double pollSeconds = 0.05;

    // What the views' scripts run on: a live scheduler of the main thread unless a test hands in
    // its own (virtual time) before the views are made; null gives the live one back.
    static Scheduler& viewScheduler();
    static void setViewScheduler(Scheduler* scheduler);

    // `ready` is asked at each poll; the script must not outlive `scheduler`.
    TimedScript(Scheduler& scheduler, std::function<bool()> ready);
    TimedScript(const TimedScript&) = delete;
    TimedScript& operator=(const TimedScript&) = delete;

    // Starts `steps` from the first, dropping a script still under way. Actions up to the first
    // pause or wait run inside this call.
    void start(std::vector<Step> steps);
    void stop();
    bool running() const { return position < steps.size(); }

private:
    void advance();
    void poll();

    Scheduler& scheduler;
    std::function<bool()> ready;
    std::vector<Step> steps;
    std::size_t position = 0;
    double waited = 0;
    int generation = 0; // which start() the running steps belong to
    ScheduledWork pending;
};

} // namespace tarvik
