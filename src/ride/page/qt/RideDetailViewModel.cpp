/*
 * Finds one ride by id, asking the local repository first and the account only when the repository
 * answers without a ride and a session exists. The local part of load() finishes before it
 * returns; the account part runs as a coroutine and reports through signals. Ride, error, loading
 * and remote state change through setters that signal only on a real change. Deleting and marking
 * real throw on failure, and the two wrappers ending in ReportingError turn those exceptions into
 * text for the page.
 */
#include "ride/page/qt/RideDetailViewModel.h"

#include "account/VelmoraSyncError.h"
#include "foundation/Bundle.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideRecovery.h"
#include "ride/recording/cache/HistoryCache.h"

#include <QPointer>
#include <QUrl>

namespace tarvik {

namespace {

// Rethrows the stored exception so the catch clauses can sort it by type; Error comes first, so
// description() wins over what(). The pointer must hold an exception, as std::rethrow_exception
// requires one.
std::string describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.description();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        // reported: an exception of no known type carries no text: this is the failure text.
        return "Unknown error";
    }
}

// A lookup key, passed through StringTable where it is used: by load() when the ride is not found
// locally and by loadRemote() when the account does not know it.
const char* unavailable = "This ride is no longer available.";

} // namespace

RideDetailViewModel::RideDetailViewModel(std::shared_ptr<RideHistoryRepository> history, std::string rideID,
                                         std::shared_ptr<VelmoraRideSync> sync, QObject* parent)
    : QObject(parent), history(std::move(history)), sync(std::move(sync)), id(std::move(rideID))
{
}

std::string RideDetailViewModel::websiteDomain()
{
    const auto site = Bundle::main().string("TarvikWebsiteURL").value_or("");
    // host() is empty for a missing setting and also for a bare domain without a scheme, which
    // QUrl reads as a path. Both cases take the fixed domain below.
    const QString host = QUrl(QString::fromStdString(site)).host();
    return host.isEmpty() ? std::string("tarvik.app") : host.toStdString();
}

void RideDetailViewModel::load()
{
    if (!history) {
        setError(StringTable::lookup("Ride storage is unavailable."));
        return;
    }
    try {
        // An empty answer is stored too, so a ride shown earlier disappears once the store no
        // longer has it. If the read throws, the shown ride stays and the account is not asked.
        setRide(history->ride(id));
    } catch (...) {
        setError(describe(std::current_exception()));
        return;
    }
    // Returning here keeps the "no longer available" text from appearing while the account request
    // is still open; loadRemote() sets its own error.
    if (!shown && sync && sync->session()) {
        loadRemote();
        return;
    }
    setError(shown ? std::nullopt : std::optional<std::string>(StringTable::lookup(unavailable)));
}

void RideDetailViewModel::loadRemote()
{
    setLoading(true);
    setError(std::nullopt);
    // The model may be destroyed during the request. The coroutine therefore works on its own
    // copies of the account pointer and the id, and touches the model only after checking self.
    QPointer<RideDetailViewModel> self(this);
    auto account = sync;
    const std::string rideID = id;
    TaskHandle<>::start([self, account, rideID]() -> QCoro::Task<> {
        std::optional<VelmoraActivity> activity;
        std::exception_ptr failure;
        try {
            activity = co_await account->remoteActivity(rideID);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (activity) {
            self->setRide(HistoryCache::completedRide(*activity));
            self->setRemote(true);
        } else {
            // The failure is rethrown only to single out activityNotFound, which reads the same as
            // a local miss. Other failures keep their own description.
            bool notFound = false;
            try {
                std::rethrow_exception(failure);
            } catch (const VelmoraSyncError& e) {
                notFound = e.kind() == VelmoraSyncError::Kind::activityNotFound;
            } catch (...) {
                // reported: any other failure is described below.
            }
            self->setError(notFound ? StringTable::lookup(unavailable) : describe(failure));
        }
        // Loading ends last, so a slot on loadingChanged already finds the ride or the error in
        // place.
        self->setLoading(false);
    });
}

void RideDetailViewModel::deleteRide()
{
    if (!history)
        throw RidePersistenceError::database(StringTable::lookup("Ride storage is unavailable"));
    // The flag is raised in loadRemote() once an account ride is shown. Such a ride was not found
    // in the local store, so the caller gets a pointer to the web site instead.
    if (remote)
        throw RidePersistenceError::database(localizedText("This ride is in your tarvik account. Delete it on %@.", websiteDomain()));
    history->deleteRide(id);
}

std::optional<std::string> RideDetailViewModel::markReal(const RideOutbox* outbox)
{
    if (!history)
        throw RidePersistenceError::database(StringTable::lookup("Ride storage is unavailable"));
    // The store changes first, then load() rereads the ride so the page shows its new state, and
    // the upload comes last. If reclassifying throws, nothing is reloaded or queued.
    reclassifyAsRealRide(*history, id);
    load();
    if (!outbox)
        return std::nullopt;
    // By now the ride is already marked in the store, so a queuing failure is returned as a notice
    // and not thrown as if the whole action had failed.
    try {
        outbox->send(id);
    } catch (const RideOutbox::NotQueued& e) {
        return localizedText("Marked as a real ride, but it could not be queued for upload: %@", describe(e.underlying));
    } catch (...) {
        return localizedText("Marked as a real ride, but it could not be queued for upload: %@", describe(std::current_exception()));
    }
    return std::nullopt;
}

std::optional<std::string> RideDetailViewModel::deleteReportingError(ActiveRideController* review)
{
    try {
        // A ride still pending review is discarded through its controller; otherwise, and also
        // without a controller, the store deletes it.
        if (review && review->pendingReviewIDs().count(id))
            review->discardRide(id);
        else
            deleteRide();
    } catch (...) {
        return localizedText("Could not delete ride: %@", describe(std::current_exception()));
    }
    return std::nullopt;
}

std::optional<std::string> RideDetailViewModel::markRealReportingError(const RideOutbox* outbox)
{
    try {
        return markReal(outbox);
    } catch (...) {
        return localizedText("Could not mark the ride as real: %@", describe(std::current_exception()));
    }
}

void RideDetailViewModel::setRide(std::optional<CompletedRide> ride)
{
    if (shown == ride)
        return;
    // Stored before the signal, so a slot that calls ride() reads the new value.
    shown = std::move(ride);
    emit rideChanged();
}

void RideDetailViewModel::setError(std::optional<std::string> text)
{
    if (failure == text)
        return;
    failure = std::move(text);
    emit errorChanged();
}

void RideDetailViewModel::setLoading(bool value)
{
    if (isLoading == value)
        return;
    isLoading = value;
    emit loadingChanged();
}

void RideDetailViewModel::setRemote(bool value)
{
    if (remote == value)
        return;
    remote = value;
    emit isRemoteChanged();
}

} // namespace tarvik
