/*
 * Builds the connected-app rows of one ride and carries out what their buttons ask. rowContents()
 * reads the services anew on each call, and rows(), sentTo() and perform() all start from it, so a
 * press is judged by the same rules as the drawing. Kept here are the rows' errors and the last
 * known TrainingPeaks export; a change to either emits changed, as do the signals of the sync
 * object. Requests run as coroutines that hold their service and a QPointer to this object, so
 * they can finish after it is gone. appear() or appearInStrip() asks TrainingPeaks first, and only
 * then do later signals ask again.
 */
#include "ride/page/qt/RideConnectedApps.h"

#include "account/client/VelmoraClient.h"
#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/StringTable.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/IntegrationState.h"
#include "integrations/RideIntegration.h"
#include "ride/page/RideConnectedRows.h"
#include "ride/page/RideFITExport.h"
#include "ride/page/qt/RideSentTo.h"
#include "ride/page/qt/RideSyncReadings.h"

#include <QPointer>
#include <QUrl>

namespace tarvik {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The names match those in ConnectedAppRowContent, so the strip and the details show the same
// image. The return after the switch is reached only by a value outside the enum.
const char* assetOf(RideIntegration kind)
{
    switch (kind) {
    case RideIntegration::strava: return "StravaAppIcon";
    case RideIntegration::intervals: return "IntervalsLogo";
    case RideIntegration::appleHealth: return "AppleHealthIcon";
    case RideIntegration::discord: return "DiscordLogo";
    case RideIntegration::trainingPeaks: return "TrainingPeaksLogo";
    }
    return "";
}

// These must equal the row identifiers set in ConnectedAppRowContent. They are the keys of the
// stored errors, and sentTo() recognises its rows by them.
constexpr const char* stravaRow = "ride.strava";
constexpr const char* manualRow = "ride.stravaManual";
constexpr const char* intervalsRow = "ride.intervals";

} // namespace

RideConnectedApps::RideConnectedApps(Services s, std::string rideID, bool isSimulation, bool awaitingSave, QObject* parent)
    : QObject(parent), services(std::move(s)), ride(std::move(rideID)), simulation(isSimulation), awaiting(awaitingSave)
{
    // Without a sync object nothing is connected, and later code has to allow for services.sync
    // being null.
    if (auto* sync = services.sync.get()) {
        for (auto signal : {&VelmoraRideSync::sessionChanged, &VelmoraRideSync::stravaExportsChanged,
                            &VelmoraRideSync::sendingToStravaChanged, &VelmoraRideSync::uploadingChanged,
                            &VelmoraRideSync::outboxChanged})
            connect(sync, signal, this, &RideConnectedApps::changed);
        // trainingPeaksAskedFor has three states: absent before any asking, empty when asked while
        // something needed was still lacking, and the activity ID once a request went out. Only
        // the empty one is asked again here.
        connect(&sync->connections(), &IntegrationConnections::snapshotChanged, this, [this] {
            // Asked before the account's connections came: ask again now they have.
            if (trainingPeaksAskedFor && trainingPeaksAskedFor->empty() && !simulation && !awaiting)
                refreshTrainingPeaks();
            emit changed();
        });
        // Once the account holds the ride, and while it moves on there, ask TrainingPeaks' state of
        // it again until TrainingPeaks has it (or refused it).
        connect(sync, &VelmoraRideSync::outboxChanged, this, [this] {
            using S = VelmoraIntegrationExport::Status;
            // No export, notUploaded and uploading all count as unsettled. The check of
            // trainingPeaksAsking below keeps frequent outbox changes from sending a second
            // request while one is under way.
            const bool settled = trainingPeaksExport && (trainingPeaksExport->status == S::uploaded ||
                                                         trainingPeaksExport->status == S::failed);
            if (trainingPeaksAskedFor && !trainingPeaksAsking && !settled && !simulation && !awaiting)
                refreshTrainingPeaks();
        });
    }
}

// A signed-in account is required in every case. After that the row shows while TrainingPeaks is
// connected, and also when it no longer is but already has this ride.
bool RideConnectedApps::showsTrainingPeaks() const
{
    if (!services.sync || !services.client || !services.sync->session())
        return false;
    if (services.sync->connections().state(RideIntegration::trainingPeaks) == IntegrationState::connected)
        return true;
    return trainingPeaksExport && trainingPeaksExport->status == VelmoraIntegrationExport::Status::uploaded;
}

std::vector<ConnectedAppRowContent> RideConnectedApps::rowContents() const
{
    // Stays absent without a sync object. RideConnectedRows accepts that, and the Intervals row
    // can still appear.
    std::optional<RideConnectedRows::Account> account;
    if (services.sync)
        account = RideSyncReadings::account(*services.sync, ride, services.defaults.get(), services.now());
    const RideConnectedRows shown(ride, simulation, account, services.intervals.get(), awaiting);
    std::vector<ConnectedAppRowContent> out;
    // The constant true is uploadsOnSave, so an unsaved ride's row reads "Uploads when you save".
    // The order of these blocks is the order of the rows, and sentTo() keeps it.
    if (shown.strava && services.sync)
        out.push_back(ConnectedAppRowContent::strava(RideSyncReadings::strava(*services.sync, ride, simulation), awaiting,
                                                     true, errorOf(stravaRow)));
    // The manual upload makes its file from the stored ride, so without a history store the row
    // would offer something loadRide() cannot deliver.
    if (shown.stravaManualUpload && services.sync && services.sync->historyStore())
        out.push_back(ConnectedAppRowContent::stravaManualUpload(errorOf(manualRow)));
    if (shown.intervals && services.intervals)
        out.push_back(ConnectedAppRowContent::intervals(IntervalsRideState(*services.intervals, ride, awaiting, simulation), awaiting,
                                                        errorOf(intervalsRow)));
    if (showsTrainingPeaks())
        out.push_back(ConnectedAppRowContent::trainingPeaks(trainingPeaksExport, simulation, awaiting));
    return out;
}

QList<RideConnectedRow> RideConnectedApps::rows() const
{
    QList<RideConnectedRow> out;
    for (const auto& r : rowContents()) {
        // Stays at its defaults when the row shows no button, which includes a working row that
        // does have an action.
        RideConnectedAction action;
        if (r.showsAction())
            action = {true, q(r.action->title), q(r.action->symbol), q(r.action->identifier)};
        out.push_back({q(r.identifier), q(r.assetName), q(r.name), QString::fromLatin1(ConnectedAppStatus::name(r.status.kind)), q(r.status.text),
                       r.showsSpinner(), action, q(r.error.value_or(""))});
    }
    return out;
}

QList<RideSentToApp> RideConnectedApps::sentTo() const
{
    // The folded strip names the services the details list, in their order and with the same
    // words, so the two never tell different stories about one ride.
    std::optional<StravaRideState> strava;
    // Strava's strip words come from this reading and not from the row. If it is absent, the strip
    // leaves Strava out even though the details list it.
    if (services.sync)
        strava = RideSyncReadings::sentToStrava(*services.sync, ride, simulation);
    QList<RideSentToApp> out;
    const auto entry = [&out](RideIntegration kind, const std::string& label, bool done) {
        out.push_back({q(rawValue(kind)), q(title(kind)), QString::fromLatin1(assetOf(kind)), q(label), done});
    };
    for (const auto& row : rowContents()) {
        if (row.identifier == stravaRow) {
            if (strava)
                entry(RideIntegration::strava, strava->shortLabel(), strava->status().kind == ConnectedAppStatus::Kind::done);
            continue;
        }
        RideIntegration kind;
        if (row.identifier == intervalsRow)
            kind = RideIntegration::intervals;
        else if (row.identifier == "ride.trainingPeaks")
            kind = RideIntegration::trainingPeaks;
        else
            continue; // the manual Strava upload is Strava's own row again
        using K = ConnectedAppStatus::Kind;
        // Reduces the row's status to one short word. An idle "Uploads when you save" becomes "Not
        // uploaded", and a failure loses its reason; only done marks the entry as done.
        switch (row.status.kind) {
        case K::idle: entry(kind, StringTable::lookup("Not uploaded"), false); break;
        case K::working: entry(kind, StringTable::lookup("Uploading"), false); break;
        case K::done: entry(kind, StringTable::lookup("Uploaded"), true); break;
        case K::failed: entry(kind, StringTable::lookup("Failed"), false); break;
        }
    }
    return out;
}

// Setting the same value again emits nothing.
void RideConnectedApps::setSimulation(bool isSimulation)
{
    if (simulation == isSimulation)
        return;
    simulation = isSimulation;
    emit changed();
}

std::optional<std::string> RideConnectedApps::errorOf(const std::string& row) const
{
    const auto found = errors.find(row);
    return found == errors.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Passing nullopt removes the row's error. When nothing differs no signal goes out, so clearing a
// row that has no error does not redraw it.
void RideConnectedApps::setError(const std::string& row, std::optional<std::string> error)
{
    if (errorOf(row) == error)
        return;
    if (error)
        errors[row] = *error;
    else
        errors.erase(row);
    emit changed();
}

// Returns false, without calling the opener, when the opener is unset or the address is malformed,
// has no host or has another scheme.
bool RideConnectedApps::openSafely(const std::function<void(const std::string&)>& opener, const std::string& url)
{
    // Addresses come from the backend and the services: only a well-formed https address goes
    // to the browser.
    const QUrl parsed(q(url), QUrl::StrictMode);
    if (!opener || !parsed.isValid() || parsed.scheme() != QLatin1String("https") || parsed.host().isEmpty())
        return false;
    opener(url);
    return true;
}

// Looks the action up in freshly built rows, so a press counts only while its button is still
// offered. If the Strava row has turned to working since it was drawn, "ride.strava.upload" finds
// no match and nothing is sent twice.
void RideConnectedApps::perform(const QString& identifier)
{
    for (const auto& row : rowContents()) {
        if (!row.showsAction() || q(row.action->identifier) != identifier)
            continue;
        using P = ConnectedAppRowContent::Perform;
        switch (row.action->perform) {
        case P::open: openSafely(services.openURL, row.action->url); break;
        case P::send: sendToStrava(); break;
        case P::check: checkStrava(); break;
        case P::upload: uploadToIntervals(); break;
        case P::manualUpload: break; // the view asks for the file first
        }
        // Ends at the first match, so one press carries out one action.
        return;
    }
}

void RideConnectedApps::sendToStrava()
{
    // Removes the message of the previous attempt first, so an error shown afterwards belongs to
    // this one.
    setError(stravaRow, std::nullopt);
    // The send runs to its end even when the rows go; a late failure lands only while they exist.
    TaskHandle<>::start([self = QPointer<RideConnectedApps>(this), sync = services.sync, id = ride]() -> QCoro::Task<> {
        std::optional<std::string> failure;
        try {
            co_await sync->sendToStrava(id);
        } catch (const CancellationError&) {
            // cancelled: on purpose, nothing failed.
        } catch (const std::exception& e) {
            failure = describe(e);
        }
        // The pointer is tested after the wait, because the object may have been destroyed during
        // it.
        if (self && failure)
            self->setError(stravaRow, failure);
    });
}

// Asks again how an earlier upload stands and does not send the ride. Success emits nothing here;
// the rows follow the sync object's signals connected in the constructor.
void RideConnectedApps::checkStrava()
{
    setError(stravaRow, std::nullopt);
    TaskHandle<>::start([self = QPointer<RideConnectedApps>(this), sync = services.sync, id = ride]() -> QCoro::Task<> {
        std::optional<std::string> failure;
        try {
            co_await sync->refreshStravaExport(id);
        } catch (const std::exception& e) {
            failure = describe(e);
        }
        if (self && failure)
            self->setError(stravaRow, failure);
    });
}

void RideConnectedApps::uploadToIntervals()
{
    setError(intervalsRow, std::nullopt);
    TaskHandle<>::start([self = QPointer<RideConnectedApps>(this), uploader = services.intervals, id = ride]() -> QCoro::Task<> {
        std::optional<std::string> failure;
        try {
            co_await uploader->upload(id);
        } catch (const CancellationError&) {
            // cancelled: on purpose, nothing failed.
        } catch (const std::exception& e) {
            failure = describe(e);
        }
        // Must come before the uses of self below, as the upload may have outlived this object.
        if (!self)
            co_return;
        // A failure the uploader keeps for the ride is already in the row's status.
        using K = RideUploadCoordinating::RideState::Kind;
        // What is left for the error line is a failure the uploader did not record, for example
        // one thrown while its state for the ride is still idle. Without the check the same
        // failure would stand in the row twice.
        if (failure && uploader->state(id).kind != K::failed)
            self->setError(intervalsRow, failure);
        // Emitted after success and failure alike, because no signal of the uploader is connected
        // here and the rows would otherwise keep the old state.
        emit self->changed();
    });
}

// For the full details: brings all three services up to date each time it is called, while
// appearInStrip() asks for less.
void RideConnectedApps::appear()
{
    // Stands before the checks below because Intervals.icu needs neither the sync object nor a
    // session.
    reconcileIntervals();
    if (simulation || awaiting || !services.sync || !services.sync->session())
        return;
    refreshTrainingPeaks();
    appearTask = TaskHandle<>::start([sync = services.sync, id = ride]() -> QCoro::Task<> {
        try {
            co_await sync->refreshStravaExport(id);
        } catch (const std::exception&) {
            // The failure is only noted and not set on the row, since nobody pressed anything.
            FailureNote::caught("refresh the Strava export");
            // Shown rows bring the state up to date again next time.
        }
    });
}

// The lighter start for the folded strip. It leaves the Strava export alone and skips
// TrainingPeaks once anything has asked for it, even if that asking could not send a request yet;
// the signals take over from there.
void RideConnectedApps::appearInStrip()
{
    reconcileIntervals();
    if (simulation || awaiting || !services.sync || !services.sync->session() || trainingPeaksAskedFor)
        return;
    refreshTrainingPeaks();
}

void RideConnectedApps::reconcileIntervals()
{
    // After a relaunch the uploader knows nothing of a ride it sent until the backend is asked.
    if (awaiting || !services.intervals || intervalsTask)
        return;
    intervalsTask = TaskHandle<>::start([self = QPointer<RideConnectedApps>(this), uploader = services.intervals, id = ride]() -> QCoro::Task<> {
        auto reconciling = uploader->reconcile(id);
        co_await reconciling;
        if (self)
            emit self->changed();
    });
}

// Needs services.sync to be set: appear() and appearInStrip() check it, and the other two callers
// run only on signals that come from it.
void RideConnectedApps::refreshTrainingPeaks()
{
    const auto session = services.sync->session();
    const auto entry = services.sync->entry(ride);
    // Asked, even before the account holds the ride or says TrainingPeaks is connected: either
    // arriving asks again.
    trainingPeaksAskedFor = std::string();
    if (!services.client || !session || !entry || !entry->activityID ||
        services.sync->connections().state(RideIntegration::trainingPeaks) != IntegrationState::connected)
        return;
    // From here the mark holds the ID the request is about, and a new connections snapshot no
    // longer repeats it. The outbox signal still can, until the export is settled.
    trainingPeaksAskedFor = *entry->activityID;
    // Set before the task starts, so an outbox change during the request finds it and does not
    // send another.
    trainingPeaksAsking = true;
    const QString path = VelmoraClient::integrationPath(RideIntegration::trainingPeaks,
                                                        "activities/" + VelmoraClient::safeID(*entry->activityID) + "/upload");
    trainingPeaksTask = TaskHandle<>::start(
        [self = QPointer<RideConnectedApps>(this), client = services.client, path, session]() -> QCoro::Task<> {
            try {
                auto asking = client->send(path, "GET", session);
                const VelmoraClient::Reply reply = co_await asking;
                // Cleared as soon as the reply is in, before it is checked and parsed, so a later
                // outbox change may ask again. The catch below does the same for a request that
                // failed.
                if (self)
                    self->trainingPeaksAsking = false;
                VelmoraClient::checkIntegration(RideIntegration::trainingPeaks, reply);
                const VelmoraIntegrationExport state = VelmoraIntegrationExport::fromJson(reply.json());
                // An unchanged export emits nothing, which spares a redraw for every repeated
                // answer.
                if (!self || self->trainingPeaksExport == state)
                    co_return;
                self->trainingPeaksExport = state;
                emit self->changed();
            } catch (const std::exception&) {
                // Not there yet or refused: the row keeps what it knew; the details ask again.
                if (self)
                    self->trainingPeaksAsking = false;
                FailureNote::caughtOnce("read the TrainingPeaks export");
            }
        });
}

// Returns nullopt with the reason already set on the manual row, so callers only have to stop. A
// missing history store reads the same as a ride that is no longer stored.
std::optional<CompletedRide> RideConnectedApps::loadRide()
{
    auto history = services.sync ? services.sync->historyStore() : nullptr;
    try {
        auto found = history ? history->ride(ride) : std::nullopt;
        if (!found)
            setError(manualRow, StringTable::lookup("This ride is no longer on this device."));
        return found;
    } catch (const std::exception& e) {
        setError(manualRow, describe(e));
        return std::nullopt;
    }
}

// First step of the manual upload: the name to propose for the file. It is empty when the ride
// could not be loaded, and the row then already shows why.
QString RideConnectedApps::manualUploadName()
{
    const auto found = loadRide();
    return found ? q(RideFITExport::proposedName(found->summary)) : QString();
}

void RideConnectedApps::manualUploadTo(const QString& path)
{
    if (path.isEmpty())
        return; // cancelled: an earlier failure stays
    // Loads the ride again, as nothing is kept from manualUploadName(); the ride may have been
    // deleted while the file was being chosen.
    const auto found = loadRide();
    if (!found)
        return;
    // write() returns the reason when it fails and nothing when it succeeds, so entering this
    // branch means there is no finished export.
    if (const auto failure = RideFITExport::write(found->records, found->summary, path.toStdString())) {
        setError(manualRow, localizedText("Could not export the FIT file: %@", *failure));
        return;
    }
    // The old error goes only now that the file is written. Every failure above has returned, so
    // the file is shown and the upload page opened only when there is a file to add.
    setError(manualRow, std::nullopt);
    if (services.revealFile)
        services.revealFile(path.toStdString());
    openSafely(services.openURL, services.stravaUploadPage);
}

} // namespace tarvik
