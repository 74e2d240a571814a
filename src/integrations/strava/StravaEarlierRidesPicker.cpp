/*
 * Loads the rider's earlier Strava rides, lets single rides be switched off and sends the
 * remaining ids through the ride sync. Only the switched-off ids are stored, so a freshly loaded
 * ride counts as chosen until someone turns it off. State changes are announced through one
 * changed signal, and only when a value really differs.
 */
#include "integrations/strava/StravaEarlierRidesPicker.h"

#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"

#include <QPointer>

namespace tarvik {

StravaEarlierRidesPicker::StravaEarlierRidesPicker(std::shared_ptr<VelmoraRideSync> sync, std::shared_ptr<VelmoraClient> client,
                                                   QObject* parent)
    : QObject(parent), sync(std::move(sync)), client(std::move(client))
{
}

void StravaEarlierRidesPicker::setList(std::optional<std::vector<StravaEarlierRide>> value)
{
    if (list == value)
        return;
    list = std::move(value);
    emit changed();
}

void StravaEarlierRidesPicker::setFailure(std::optional<std::string> value)
{
    if (failure == value)
        return;
    failure = std::move(value);
    emit changed();
}

void StravaEarlierRidesPicker::setBusy(bool value)
{
    if (busy == value)
        return;
    busy = value;
    emit changed();
}

QCoro::Task<> StravaEarlierRidesPicker::load()
{
    if (!sync || !client || !sync->session())
        co_return;
    // The picker may be destroyed while the request is pending, so members are touched after the
    // await only if this pointer still holds.
    const QPointer<StravaEarlierRidesPicker> self(this);
    setFailure(std::nullopt);
    // The outer optional stays empty if the request threw; an empty inner one is a reply without a
    // list, which is shown as no rides. A failed load leaves the earlier list in place.
    std::optional<std::optional<std::vector<StravaEarlierRide>>> reply;
    try {
        auto loading = client->stravaEarlierRideList(*sync->session());
        reply = co_await loading;
    } catch (const std::exception&) {
        FailureNote::caught("load earlier Strava rides");
    }
    if (!self)
        co_return;
    if (!reply) {
        setFailure(StringTable::lookup("Couldn't load your earlier rides. Check your connection and try again."));
        co_return;
    }
    setList(reply->value_or(std::vector<StravaEarlierRide> {}));
}

void StravaEarlierRidesPicker::set(const StravaEarlierRide& ride, bool on)
{
    // Both branches tell whether the set really changed: switching the same ride off twice inserts
    // its id once, so the second call emits nothing.
    const bool changedNow = on ? switchedOff.erase(ride.id) > 0 : switchedOff.insert(ride.id).second;
    if (changedNow)
        emit changed();
}

std::vector<std::string> StravaEarlierRidesPicker::chosen() const
{
    std::vector<std::string> ids;
    if (!list)
        return ids;
    for (const auto& ride : *list)
        if (!switchedOff.contains(ride.id))
            ids.push_back(ride.id);
    return ids;
}

std::string StravaEarlierRidesPicker::uploadTitle() const
{
    if (!list)
        return StringTable::lookup("Upload");
    // Five listed rides with two switched off give a count of 3.
    return localizedText("Upload %lld rides", static_cast<long long>(chosen().size()));
}

QCoro::Task<> StravaEarlierRidesPicker::upload()
{
    const QPointer<StravaEarlierRidesPicker> self(this);
    setBusy(true);
    // Taken before the await, so switches flipped during the upload don't alter what is sent.
    const std::vector<std::string> ids = chosen();
    std::exception_ptr failed;
    try {
        if (sync) {
            auto answering = sync->answerStravaEarlierRides(true, ids, client);
            co_await answering;
        }
    } catch (...) {
        // Held back so that busy is cleared first; the caller still receives the exception
        // afterwards.
        failed = std::current_exception();
    }
    if (self)
        setBusy(false);
    if (failed)
        std::rethrow_exception(failed);
}

} // namespace tarvik
