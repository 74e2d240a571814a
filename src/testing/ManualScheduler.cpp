/*
 * Keeps pending work in a map sorted by due time and then by scheduling order; advance() takes
 * entries off its front until the next one lies past the target. An entry is out of the map while
 * it runs and goes back in if it repeats. Posted work waits in a locked inbox, which advance()
 * empties into the map before each pick. The handles given out hold weak pointers to the state and
 * the entry, so a late cancel finds nothing to do.
 */
#include "testing/ManualScheduler.h"

#include "foundation/Error.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace tarvik {

namespace {
constexpr double dueSlack = 1e-9;
}

// One piece of work, owned by the queue while it waits and by advance() while it runs.
struct ManualScheduler::Entry {
    std::function<void()> work;
    double firstDue = 0.0;
    double interval = 0.0; // 0: runs once
    // Completed runs, which also set the next due time: firstDue 30, interval 30 and runs 2 give
    // 90.
    std::uint64_t runs = 0;
    std::uint64_t order = 0;
    bool queued = false;
    bool running = false;
    bool cancelled = false;

    // Computed from the first due time rather than summed, so a long run does not drift.
    double due() const { return firstDue + static_cast<double>(runs) * interval; }

    void dropWork()
    {
        // The captures may own handles that cancel into this entry: destroy them outside it.
        auto dead = std::move(work);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        work = nullptr;
    }
};

struct ManualScheduler::State {
    using Key = std::pair<double, std::uint64_t>;

    double elapsed = 0.0;
    Date wallAtZero;
    double continuousAtZero = 0.0;
    std::uint64_t nextOrder = 0;
    bool advancing = false;
    std::map<Key, std::shared_ptr<Entry>> queue;

    // Guards `inbox` alone; everything else here belongs to the owner thread.
    mutable std::mutex inboxLock;
    std::vector<std::function<void()>> inbox;

    void enqueue(const std::shared_ptr<Entry>& entry)
    {
        entry->order = nextOrder++;
        entry->queued = true;
        // cancel() rebuilds this key from the entry, so firstDue, interval, runs and order must
        // not change while it is queued.
        queue.emplace(Key(entry->due(), entry->order), entry);
    }

    void drainInbox()
    {
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard guard(inboxLock);
            posted.swap(inbox);
        }
        for (auto& work : posted) {
            auto entry = std::make_shared<Entry>();
            entry->work = std::move(work);
            entry->firstDue = elapsed;
            enqueue(entry);
        }
    }

    void cancel(const std::shared_ptr<Entry>& entry)
    {
        if (entry->cancelled)
            return;
        // Set before the work is dropped: destroying its captures may call cancel() again, which
        // then returns above.
        entry->cancelled = true;
        if (entry->queued) {
            queue.erase(Key(entry->due(), entry->order));
            entry->queued = false;
        }
        // A callback that cancels itself is still executing, so run() destroys it once it has
        // returned.
        if (!entry->running)
            entry->dropWork();
    }

    void run(const std::shared_ptr<Entry>& entry)
    {
        entry->running = true;
        try {
            entry->work();
        } catch (...) {
            entry->running = false;
            entry->cancelled = true;
            entry->dropWork();
            throw;
        }
        entry->running = false;
        if (entry->cancelled || entry->interval == 0.0) {
            entry->cancelled = true;
            entry->dropWork();
            return;
        }
        // Must come before enqueue(), which builds the key from due().
        ++entry->runs;
        enqueue(entry);
    }
};

ManualScheduler::ManualScheduler(Date start, double continuousStart) : state(std::make_shared<State>())
{
    state->wallAtZero = start;
    state->continuousAtZero = continuousStart;
}

ManualScheduler::~ManualScheduler()
{
    // Pending work dies with the scheduler; handles that outlive it find nothing to cancel.
    auto queue = std::move(state->queue);
    // The queue was moved out first, so a handle destroyed along with some work can cancel another
    // entry without changing the map being walked.
    for (auto& [key, entry] : queue) {
        entry->queued = false;
        entry->cancelled = true;
        entry->dropWork();
    }
}

Date ManualScheduler::now() const
{
    return state->wallAtZero.addingSeconds(state->elapsed);
}

double ManualScheduler::continuousSeconds() const
{
    return state->continuousAtZero + state->elapsed;
}

void ManualScheduler::setNow(Date date)
{
    // With 2.5 s elapsed, setting 10 stores 7.5, so that now() reads 10.
    state->wallAtZero = date.addingSeconds(-state->elapsed);
}

void ManualScheduler::post(std::function<void()> work)
{
    std::lock_guard guard(state->inboxLock);
    state->inbox.push_back(std::move(work));
}

ScheduledWork ManualScheduler::schedule(double delay, double interval, std::function<void()> work)
{
    auto entry = std::make_shared<Entry>();
    entry->work = std::move(work);
    entry->firstDue = state->elapsed + delay;
    entry->interval = interval;
    state->enqueue(entry);
    return ScheduledWork([weakState = std::weak_ptr<State>(state), weakEntry = std::weak_ptr<Entry>(entry)] {
        auto s = weakState.lock();
        auto e = weakEntry.lock();
        if (s && e)
            s->cancel(e);
    });
}

void ManualScheduler::advance(double seconds)
{
    // Keeps the state alive for the whole loop, even if work destroys the scheduler.
    auto s = state;
    if (s->advancing)
        throw MessageError("ManualScheduler::advance() was called from inside scheduled work.");
    // A negative step counts as zero.
    const double target = s->elapsed + std::max(0.0, seconds);
    s->advancing = true;
    // Clears the flag also when work throws, so that later calls are accepted.
    struct Reset {
        State& s;
        ~Reset() { s.advancing = false; }
    } reset {*s};

    for (;;) {
        s->drainInbox();
        if (s->queue.empty())
            break;
        auto first = s->queue.begin();
        if (first->first.first > target + dueSlack)
            break;
        // Copied before the erase, which drops the queue's own pointer.
        auto entry = first->second;
        s->queue.erase(first);
        entry->queued = false;
        // Time does not go back, even for an entry whose due time has already passed.
        s->elapsed = std::max(s->elapsed, entry->due());
        s->run(entry);
    }
    s->elapsed = std::max(s->elapsed, target);
}

bool ManualScheduler::runNext()
{
    auto next = secondsUntilNext();
    if (!next)
        return false;
    advance(*next);
    return true;
}

void ManualScheduler::runUntilIdle()
{
    auto oneShotPending = [this] {
        {
            std::lock_guard guard(state->inboxLock);
            if (!state->inbox.empty())
                return true;
        }
        return std::any_of(state->queue.begin(), state->queue.end(),
                           [](const auto& item) { return item.second->interval == 0.0; });
    };
    while (oneShotPending())
        runNext();
}

std::size_t ManualScheduler::pendingCount() const
{
    std::lock_guard guard(state->inboxLock);
    return state->queue.size() + state->inbox.size();
}

std::optional<double> ManualScheduler::secondsUntilNext() const
{
    {
        std::lock_guard guard(state->inboxLock);
        if (!state->inbox.empty())
            return 0.0;
    }
    if (state->queue.empty())
        return std::nullopt;
    return std::max(0.0, state->queue.begin()->first.first - state->elapsed);
}

} // namespace tarvik
