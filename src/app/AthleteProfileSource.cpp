/*
 * Both public coroutines hand over to static ones that take the service and a shared pointer to
 * the model by value, so a suspended request needs nothing from the source object and keeps the
 * model alive. The applying path awaits the plain fetch first, then stores the import time under
 * the per-service key that pulledAt reads back.
 */
#include "app/AthleteProfileSource.h"

#include "app/AppModel.h"
#include "foundation/FailureNote.h"
#include "ride/controller/ActiveRideController.h"
#include "training/InternetDate.h"

namespace tarvik {

QCoro::Task<AthleteProfile> AthleteProfileSource::athlete() const
{
    return fetch(kind, model->shared_from_this());
}

QCoro::Task<std::optional<AthleteProfile>> AthleteProfileSource::pull(AthleteProfileFields fields) const
{
    return fetchAndApply(kind, std::move(fields), model->shared_from_this());
}

std::optional<Date> AthleteProfileSource::pulledAt() const
{
    try {
        if (const auto text = model->environment().riderDefaults->read(profilePulledKey(kind)))
            return InternetDate::parse(*text);
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read when the profile was imported");
        // An unreadable settings store reads as never imported.
    }
    return std::nullopt;
}

QCoro::Task<AthleteProfile> AthleteProfileSource::fetch(RideIntegration kind, std::shared_ptr<AppModel> model)
{
    const auto session = model->velmoraSync().session();
    // Inside a coroutine the throw is kept in the task and reaches whoever awaits it.
    if (!session)
        throw VelmoraSyncError::message(signInNote(kind).value_or(""));
    auto call = model->profileClient()->integrationAthlete(kind, *session);
    co_return co_await call;
}

QCoro::Task<std::optional<AthleteProfile>> AthleteProfileSource::fetchAndApply(RideIntegration kind,
                                                                               AthleteProfileFields fields,
                                                                               std::shared_ptr<AppModel> model)
{
    // Tested before the request only; for a ride that starts during the await, applyAthlete's
    // result decides whether a time is stored.
    if (fields.empty() || model->activeRide().underway())
        co_return std::nullopt;
    auto call = fetch(kind, model);
    const AthleteProfile athlete = co_await call;
    if (model->applyAthlete(athlete, fields)) {
        // The time of applying, not of asking.
        const Date now = model->scheduler().now();
        model->environment().riderDefaults->write(profilePulledKey(kind), InternetDate::withFractionalSeconds(now));
    }
    co_return athlete;
}

} // namespace tarvik
