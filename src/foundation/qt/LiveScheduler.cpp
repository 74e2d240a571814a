/*
 * Runs posted and timed work from a Qt event loop, with one QObject as the receiver of posted
 * calls and the parent of the timers. Each timer's handler and its cancel handle meet in a shared
 * TimedWork, whose flags decide which of them releases the callable. Work goes through runGuarded,
 * so exceptions end in the log.
 */
#include "foundation/qt/LiveScheduler.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

Q_LOGGING_CATEGORY(lcScheduler, "tarvik.scheduler")

namespace tarvik {

namespace {

int toMilliseconds(double seconds)
{
    const double ms = std::round(seconds * 1000.0);
    // Written as a negation so that NaN also gives 0, as do negative delays and 0.0004 s, which
    // rounds to 0 ms.
    if (!(ms > 0))
        return 0;
    return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

void runGuarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        qCWarning(lcScheduler, "Scheduled work failed: %s", error.what());
    } catch (...) {
        qCWarning(lcScheduler, "Scheduled work failed with an unknown exception");
    }
}

struct TimedWork {
    std::function<void()> work;
    bool running = false;
    bool cancelled = false;

    // Empties the member before the callable is destroyed, because destroying its captures can run
    // code that comes back to this state.
    void dropWork()
    {
        auto dead = std::move(work);
        work = nullptr;
    }
};

} // namespace

LiveScheduler::LiveScheduler() : context(std::make_unique<QObject>()) {}

// Defined here because the header only forward-declares QObject. Deleting the context deletes its
// child timers.
LiveScheduler::~LiveScheduler() = default;

void LiveScheduler::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(
        context.get(), [work = std::move(work)] { runGuarded(work); }, Qt::QueuedConnection);
}

ScheduledWork LiveScheduler::schedule(double delay, double interval, std::function<void()> work)
{
    Q_ASSERT(QThread::currentThread() == context->thread());
    auto* timer = new QTimer(context.get());
    timer->setTimerType(Qt::PreciseTimer);
    const bool repeating = interval > 0;
    const int firstMs = toMilliseconds(delay);
    // A repeating timer of 0 ms would spin whenever the event loop is idle.
    const int everyMs = repeating ? std::max(1, toMilliseconds(interval)) : 0;
    timer->setSingleShot(!repeating);

    auto state = std::make_shared<TimedWork>();
    state->work = std::move(work);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, state, repeating, everyMs] {
        if (state->cancelled)
            return;
        // A first run at once (firesNow) settles into the regular cadence after it.
        if (repeating && timer->interval() != everyMs)
            timer->start(everyMs);
        QPointer<QTimer> alive(timer);
        state->running = true;
        runGuarded(state->work);
        state->running = false;
        if (!alive)
            return; // the work destroyed the scheduler
        if (!repeating || state->cancelled) {
            state->cancelled = true;
            state->dropWork();
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(firstMs);

    // Weak references let a handle outlive its timer and the scheduler; cancelling then does
    // nothing.
    return ScheduledWork([timer = QPointer<QTimer>(timer), weak = std::weak_ptr<TimedWork>(state)] {
        if (auto s = weak.lock()) {
            if (s->cancelled)
                return;
            s->cancelled = true;
            // A callable that cancels itself must not be destroyed while it executes, so the
            // timeout handler drops it after it returns.
            if (!s->running)
                s->dropWork();
        }
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    });
}

} // namespace tarvik
