/*
 * Builds the three kinds as a list of coroutine-returning closures and awaits them in list order,
 * so two kinds never run at the same time within a pass. Whether to pull is settled before the
 * first kind starts and handed to each of them. A kind whose repository the environment lacks
 * returns at once, which counts as success. An exception from a kind is caught in the loop and
 * becomes one log line.
 */
#include "app/AccountRowsSync.h"

#include "account/sync/VelmoraAccountRowsClient.h"
#include "app/AppModelLog.h"
#include "foundation/Error.h"
#include "foundation/qt/CompletionAwaiter.h"
#include "library/AccountWorkouts.h"
#include "library/LocalUserWorkoutsRepository.h"

namespace tarvik {

namespace {

std::string described(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        return error.description();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        // reported: an exception of no known type carries no text: this is the failure text.
        return "unknown error";
    }
}

} // namespace

QCoro::Task<> AccountRowsSync::sync(VelmoraSession session, std::function<bool()> keepGoing)
{
    // Copies: the pass may outlive nothing it needs.
    const AppEnvironment env = environment;
    const auto backend = client;
    const Date now = env.scheduler->now();
    // The time is stored before the work starts, so a pull that fails also waits out the interval.
    // With a pull begun at 0 s, a pass at 300 s does not pull and one at 301 s does.
    const bool pull = !lastPull || now.secondsSince(*lastPull) > pullInterval;
    if (pull)
        lastPull = now;
    // Shares ownership with the scheduler while pointing at its clock, so the clock cannot outlive
    // its owner.
    const auto clock = std::shared_ptr<const Clock>(env.scheduler, &env.scheduler->clock());

    struct Kind {
        const char* name;
        std::function<QCoro::Task<>()> work;
    };
    // A lambda coroutine reads its captures from the closure object. The list stays in this
    // coroutine's frame until the pass ends, which keeps them valid while a kind is suspended.
    const std::vector<Kind> kinds {
        {"zones",
         [env, backend, session, clock, pull]() -> QCoro::Task<> {
             if (!env.trainingZones)
                 co_return;
             const auto rows = std::make_shared<VelmoraAccountRowsClient>(backend, session, clock);
             const auto zones = env.trainingZones;
             auto step34 = CompletionAwaiter<bool>([zones, rows, pull](auto done) {
                 zones->sync(rows, pull, [done](std::exception_ptr failure) { done(failure, true); });
             });
             co_await step34;
         }},
        {"workouts",
         [env, backend, session, pull]() -> QCoro::Task<> {
             const auto created = std::dynamic_pointer_cast<LocalUserWorkoutsRepository>(env.userWorkouts);
             if (!created || !env.importedWorkouts)
                 co_return;
             auto step35 = AccountWorkouts::sync(*created, *env.importedWorkouts, backend, session, pull, env.scheduler->now());
             co_await step35;
         }},
        {"calendar",
         [env, backend, session, pull]() -> QCoro::Task<> {
             if (!env.scheduledWorkouts.store)
                 co_return;
             auto step36 = env.scheduledWorkouts.sync(backend, session, pull, Calendar::systemLocal(2));
             co_await step36;
         }},
    };

    for (const auto& kind : kinds) {
        if (!keepGoing())
            co_return;
        std::exception_ptr failure;
        try {
            auto step37 = kind.work();
            co_await step37;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            qCInfo(startupLog, "Account %s sync deferred: %s", kind.name, described(failure).c_str());
    }
}

} // namespace tarvik
