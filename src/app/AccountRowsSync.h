#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "app/AppEnvironment.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

// Runs the account syncs of the rider's three kinds of rows, zones, workouts and calendar, one
// after another, and decides for the whole pass whether they pull: on the first pass and when the
// last pull began more than 300 s ago. A failing kind is logged and the next one runs. Main thread.
class AccountRowsSync {
public:
    static constexpr double pullInterval = 300;

    AccountRowsSync(AppEnvironment environment, std::shared_ptr<VelmoraClient> client)
        : environment(std::move(environment)), client(std::move(client))
    {
    }

    const std::optional<Date>& pulledAt() const { return lastPull; }

    // `keepGoing` is asked before each kind; false ends the pass silently. Never fails.
    QCoro::Task<> sync(VelmoraSession session, std::function<bool()> keepGoing);

private:
    AppEnvironment environment;
    std::shared_ptr<VelmoraClient> client;
    std::optional<Date> lastPull;
};

} // namespace tarvik
