#include "TimedScript.h"

#include "foundation/Scheduler.h"
#include "foundation/qt/LiveScheduler.h"

namespace tarvik {

namespace {

Scheduler* handedIn = nullptr;

} // namespace

Scheduler& TimedScript::viewScheduler()
{
    if (handedIn)
        return *handedIn;
    // Kept to the end of the process: its timers must not be taken down after the application.
    static LiveScheduler* const live = new LiveScheduler;
    return *live;
}

void TimedScript::setViewScheduler(Scheduler* scheduler)
{
    handedIn = scheduler;
}

TimedScript::TimedScript(Scheduler& scheduler, std::function<bool()> ready) : scheduler(scheduler), ready(std::move(ready)) {}

void TimedScript::start(std::vector<Step> next)
{
    stop();
    ++generation;
    steps = std::move(next);
    position = 0;
    advance();
}

void TimedScript::stop()
{
    pending.cancel();
    ++generation;
    steps.clear();
    position = 0;
}

void TimedScript::advance()
{
    while (position < steps.size()) {
        Step& step = steps[position];
        switch (step.kind) {
        case Step::Kind::action: {
            ++position;
            // The action may stop or restart the script: it runs on a copy, and a script it
            // started goes on by itself.
            auto run = step.run;
            const int current = generation;
            if (run)
                run();
            if (generation != current)
                return;
            continue;
        }
        case Step::Kind::pause:
            pending = scheduler.after(step.seconds, [this] {
                ++position;
                advance();
            });
            return;
        case Step::Kind::waitForReady:
            if (ready && ready()) {
                ++position;
                continue;
            }
            waited = 0;
            pending = scheduler.after(pollSeconds, [this] { poll(); });
            return;
        }
    }
}

void TimedScript::poll()
{
    if (position >= steps.size())
        return;
    const double limit = steps[position].seconds;
    if (!(ready && ready())) {
        waited += pollSeconds;
        if (waited < limit) {
            pending = scheduler.after(pollSeconds, [this] { poll(); });
            return;
        }
    }
    ++position;
    advance();
}

} // namespace tarvik
