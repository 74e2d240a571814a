/*
 * Drives the TrainingPeaks page as a set of coroutines over one shared state, which the view reads
 * back through properties. `load` is the centre: it refreshes the connection, then fills or
 * empties the settings, planned list and athlete profile, and connecting, disconnecting and a
 * refused sync all end in it. Setting changes go through `save`, which stores the backend's reply.
 * The tasks can outlive the page, so they hold the app model themselves and test a QPointer to the
 * page after a `co_await` before touching members. `busy`, `syncRunning` and `pullRunning` mark
 * the work in progress.
 */
#include "integrations/pages/DeskTrainingPeaksPage.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "app/AthleteProfileSource.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Calendar.h"
#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/Json.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/RideIntegration.h"
#include "integrations/connect/IntegrationConnect.h"
#include "integrations/pages/NamedRelativeTime.h"
#include "integrations/trainingpeaks/TrainingPeaks.h"
#include "integrations/uploads/DeskRideUploads.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/page/qt/RideDateLabels.h"
#include "training/CalendarDay.h"
#include "training/WorkoutMetrics.h"
#include "training/ZWOCodec.h"

#include <QPointer>

#include <algorithm>

namespace tarvik {

namespace {

// Starts a task that runs to its end on its own.
void start(QCoro::Task<> task)
{
    // The handle ends with this function while the task runs on, so nothing here can cancel it or
    // wait for it.
    const TaskHandle<> started(std::move(task));
}

} // namespace

// In the body, `this->app` is the member; plain `app` is the parameter, already moved from and
// empty. The ride's status is forwarded to `changed` because `canPull` and `profileStatus` depend
// on `riding()`, and without it they would go stale when a ride starts or ends.
DeskTrainingPeaksPage::DeskTrainingPeaksPage(std::shared_ptr<AppModel> app, std::shared_ptr<BrowserAuthenticating> authenticator,
                                             QObject* parent)
    : QObject(parent), app(std::move(app)), authenticator(std::move(authenticator))
{
    // The environment is asked for a sync before `velmoraSync()` is called, so the order of these
    // tests matters.
    const bool signedIn = this->app && this->app->environment().velmoraSync && this->app->velmoraSync().session();
    current = signedIn ? Status::loading : Status::velmoraRequired;
    if (this->app)
        QObject::connect(&this->app->activeRide(), &ActiveRideController::statusChanged, this, &DeskTrainingPeaksPage::changed);
}

std::string DeskTrainingPeaksPage::title(Tab tab)
{
    switch (tab) {
    case Tab::workouts: return localizedText("Planned workouts");
    case Tab::rides: return localizedText("Rides");
    case Tab::profile: return localizedText("Profile");
    }
    return {};
}

std::vector<DeskTrainingPeaksPage::Tab> DeskTrainingPeaksPage::tabs()
{
    return {Tab::workouts, Tab::rides, Tab::profile};
}

// Time comes from the app's scheduler, not the system clock, so labels and day limits follow the
// same clock as the app. Without an app it is a default Date.
Date DeskTrainingPeaksPage::now() const
{
    return app ? app->scheduler().now() : Date();
}

// A ride still being saved counts as riding, so profile pulls stay off until the save is over.
bool DeskTrainingPeaksPage::riding() const
{
    if (!app)
        return false;
    const auto status = app->activeRide().status();
    return status == ActiveRideController::Status::active || status == ActiveRideController::Status::saving;
}

// Reads the connection first, since the other parts are only read while connected. A cancelled
// load changes nothing further and reports nothing.
QCoro::Task<> DeskTrainingPeaksPage::load()
{
    // The page may be destroyed while a request is pending; the QPointer then turns null. The
    // model is copied into the coroutine so that it stays alive even when the page, and its own
    // pointer, are gone.
    const QPointer<DeskTrainingPeaksPage> self(this);
    const std::shared_ptr<AppModel> model = app;
    const std::optional<VelmoraSession> session = model ? model->velmoraSync().session() : std::nullopt;
    if (!session) {
        assign(current, Status::velmoraRequired);
        co_return;
    }
    try {
        auto refreshing = model->velmoraSync().refreshConnections(model->profileClient());
        co_await refreshing;
        if (!self)
            co_return;
        const auto& snapshot = model->velmoraSync().connections().snapshot();
        // `record` stays null without a snapshot or without a TrainingPeaks entry, and both count
        // as not connected. It is read out before the next `co_await`, after which the snapshot
        // may have been replaced.
        const VelmoraIntegrationConnection* record =
            snapshot ? integrationConnection(*snapshot, RideIntegration::trainingPeaks) : nullptr;
        Status status = Status::notConnected;
        if (record) {
            switch (integrationState(record->status)) {
            case IntegrationState::connected: status = Status::connected; break;
            case IntegrationState::reconnectRequired: status = Status::reconnectRequired; break;
            case IntegrationState::notConnected: status = Status::notConnected; break;
            }
        }
        assign(current, status);
        assign(account, record ? record->accountName : std::nullopt);
        if (status == Status::connected) {
            auto reading = model->profileClient()->trainingPeaksSettings(*session);
            std::optional<IntegrationSettings> settings = co_await reading;
            if (!self)
                co_return;
            assign(stored, std::move(settings));
            // Works on the local schedule without suspending, so the workouts show before the
            // slower profile read returns.
            loadPlanned();
            auto athleteRead = loadAthlete();
            co_await athleteRead;
            if (!self)
                co_return;
            // Reached even when the profile could not be read: `loadAthlete` keeps its error in
            // `profileFailure`, so it doesn't appear as an error of the connection.
            assign(failure, std::optional<std::string>());
        } else {
            // What belonged to the connection is dropped, so an account that has lost it shows no
            // old workouts or profile, and the switches fall back to their defaults.
            assign(stored, std::optional<IntegrationSettings>());
            assign(upcoming, std::vector<PlannedWorkout>());
            assign(athleteProfile, std::optional<AthleteProfile>());
            assign(failure, std::optional<std::string>());
        }
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const VelmoraSyncError& error) {
        // A change of account during the load is not shown as an error.
        if (self && !(error == VelmoraSyncError::accountChanged())) {
            // Only a first load falls back to not connected. A later refresh that fails keeps the
            // known status: a connected page stays connected and gains an error line.
            if (current == Status::loading)
                assign(current, Status::notConnected);
            assign(failure, std::optional<std::string>(error.description()));
        }
    } catch (const std::exception& error) {
        if (self) {
            if (current == Status::loading)
                assign(current, Status::notConnected);
            assign(failure, std::optional<std::string>(describe(error)));
        }
    }
}

// Runs the browser flow, a first sync and a reload under one `busy` flag. An error after the flow
// leaves the status at connected, because that was set before the sync began.
QCoro::Task<> DeskTrainingPeaksPage::connect(CancelToken token)
{
    const std::shared_ptr<AppModel> model = app;
    const std::optional<VelmoraSession> session = model ? model->velmoraSync().session() : std::nullopt;
    if (!session || !authenticator || busy)
        co_return;
    const QPointer<DeskTrainingPeaksPage> self(this);
    const std::shared_ptr<BrowserAuthenticating> browser = authenticator;
    assign(busy, true);
    assign(failure, std::optional<std::string>());
    try {
        // The flow asks for the session again through this callback, possibly after the sync
        // object is gone; the QPointer makes that read as signed out. The client and browser are
        // passed by reference, so `model` and `browser` must stay in this coroutine until the flow
        // ends.
        const QPointer<VelmoraRideSync> sync(&model->velmoraSync());
        auto flow = IntegrationConnect::connect(
            RideIntegration::trainingPeaks, *session,
            [sync]() -> std::optional<VelmoraSession> { return sync ? sync->session() : std::nullopt; },
            *model->profileClient(), *browser, token);
        co_await flow;
        // A cancel that arrives as the flow finishes must not mark the page connected. Throwing
        // leads to the shared exit below, which still releases `busy`.
        if (!self || token.isCancelled())
            throw CancellationError();
        assign(current, Status::connected);
        auto syncing = model->syncTrainingPeaks(true);
        co_await syncing;
        if (!self)
            co_return;
        assign(synced, std::optional<Date>(now()));
        auto reloading = load();
        co_await reloading;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& error) {
        // An error that follows a cancel is not shown, as the rider has already given up the
        // attempt.
        if (self && !token.isCancelled())
            assign(failure, std::optional<std::string>(describe(error)));
    }
    // Released only after the reload, so no other connect or disconnect can start in between.
    if (self)
        assign(busy, false);
}

// Shares `busy` with `connect`, so the two exclude each other, and `connecting` also reads true
// while this runs.
QCoro::Task<> DeskTrainingPeaksPage::disconnect()
{
    const std::shared_ptr<AppModel> model = app;
    const std::optional<VelmoraSession> session = model ? model->velmoraSync().session() : std::nullopt;
    if (!session || busy)
        co_return;
    const QPointer<DeskTrainingPeaksPage> self(this);
    assign(busy, true);
    assign(failure, std::optional<std::string>());
    try {
        auto removing = model->profileClient()->disconnectIntegration(RideIntegration::trainingPeaks, *session);
        // If the backend refuses, the exception skips the steps below: the calendar, the exports
        // and the status stay as they were.
        co_await removing;
        // The calendar loses the TrainingPeaks workouts the backend dropped with the connection.
        auto pulling = model->pullTrainingPeaksCalendar();
        co_await pulling;
        if (!self)
            co_return;
        // The export states describe uploads made through the removed connection, so they are
        // forgotten before the reload.
        assign(exports, std::map<std::string, VelmoraIntegrationExport>());
        auto reloading = load();
        co_await reloading;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& error) {
        if (self)
            assign(failure, std::optional<std::string>(describe(error)));
    }
    if (self)
        assign(busy, false);
}

// A connection that needs reconnecting can be removed too, without having to be repaired first.
bool DeskTrainingPeaksPage::canDisconnect() const
{
    return (current == Status::connected || current == Status::reconnectRequired) && !busy;
}

// True only if the backend took the change and the page still exists. `stored` is replaced by the
// reply, not by the body sent, so a switch shows what the account holds; after a failure the old
// settings stay and the error line says why.
QCoro::Task<bool> DeskTrainingPeaksPage::save(Json body)
{
    const std::shared_ptr<AppModel> model = app;
    const std::optional<VelmoraSession> session = model ? model->velmoraSync().session() : std::nullopt;
    if (!session)
        co_return false;
    const QPointer<DeskTrainingPeaksPage> self(this);
    try {
        auto writing = model->profileClient()->updateTrainingPeaksSettings(std::move(body), *session);
        IntegrationSettings reply = co_await writing;
        if (!self)
            co_return false;
        assign(stored, std::optional<IntegrationSettings>(std::move(reply)));
        assign(failure, std::optional<std::string>());
        co_return true;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
        co_return false;
    } catch (const std::exception& error) {
        if (self)
            assign(failure, std::optional<std::string>(describe(error)));
        co_return false;
    }
}

QCoro::Task<> DeskTrainingPeaksPage::setAutoUpload(bool on)
{
    // The body names just the changed setting. The result is not needed, since `save` has already
    // updated the settings or the error.
    auto saving = save(Json {{"autoUpload", on}});
    co_await saving;
}

QCoro::Task<> DeskTrainingPeaksPage::setShowPlanned(bool on)
{
    const QPointer<DeskTrainingPeaksPage> self(this);
    const std::shared_ptr<AppModel> model = app;
    auto saving = save(Json {{"showPlannedWorkouts", on}});
    // The wait must come first: `self` is tested after it, when the page may have gone. A true
    // result also means there was a session, and so a model, which is why `model` is used below
    // without a test.
    if (!co_await saving || !self)
        co_return;
    // Switching on needs the backend to fetch from TrainingPeaks, which `syncNow` does before
    // pulling. Switching off only needs the calendar pulled again and the list rebuilt.
    if (on) {
        auto syncing = syncNow();
        co_await syncing;
        co_return;
    }
    auto pulling = model->pullTrainingPeaksCalendar();
    co_await pulling;
    if (self)
        loadPlanned();
}

// Asks the backend to sync, pulls the calendar, then rebuilds the list, in that order, because
// each step reads what the one before it brought. A second call while one runs returns at once.
QCoro::Task<> DeskTrainingPeaksPage::syncNow()
{
    const std::shared_ptr<AppModel> model = app;
    const std::optional<VelmoraSession> session = model ? model->velmoraSync().session() : std::nullopt;
    if (!session || syncRunning)
        co_return;
    const QPointer<DeskTrainingPeaksPage> self(this);
    assign(syncRunning, true);
    // Carries the error out of the catch block, because C++ does not allow `co_await` inside a
    // handler and the reload has to be awaited.
    std::optional<std::string> refusal;
    try {
        // The backend is given the rider's local day, which near midnight can differ from the UTC
        // one.
        const std::string today = CalendarDay::string(now(), Calendar::systemLocal(2));
        auto asking = model->profileClient()->syncTrainingPeaks(today, *session);
        co_await asking;
        auto pulling = model->pullTrainingPeaksCalendar();
        co_await pulling;
        if (!self)
            co_return;
        loadPlanned();
        assign(synced, std::optional<Date>(now()));
        assign(failure, std::optional<std::string>());
    } catch (const CancellationError&) {
        // Cancelled on purpose: nothing failed.
        if (self)
            assign(syncRunning, false);
        // Leaves before the common reset at the end, so the flag has to be cleared here.
        co_return;
    } catch (const std::exception& error) {
        refusal = describe(error);
    }
    if (refusal && self) {
        // The reload clears the error line as it finds the connection; the refusal is what the
        // rider pressed "Sync now" for, so it is shown after it.
        auto reloading = load();
        co_await reloading;
        if (self)
            assign(failure, refusal);
    }
    // After a refusal the flag covers the reload as well, so a new sync can't start until the
    // error is shown.
    if (self)
        assign(syncRunning, false);
}

// Rebuilds the list from the stored schedule and makes no request. Since the result replaces the
// old list as a whole, a failed read empties it.
void DeskTrainingPeaksPage::loadPlanned()
{
    if (!app)
        return;
    std::vector<ScheduledWorkout> scheduled;
    try {
        scheduled = app->environment().scheduledWorkouts.load();
    } catch (const std::exception&) {
        FailureNote::caught("read the scheduled workouts");
        // An unreadable schedule lists nothing.
    }
    std::vector<PlannedWorkout> list;
    for (const auto& workout : TrainingPeaks::upcoming(scheduled, now(), Calendar::systemLocal(2))) {
        // The try sits inside the loop so that one bad workout costs only its own row: of three
        // upcoming workouts with one unreadable, two are listed.
        try {
            const Workout parsed = ZWOCodec::parse(workout.content);
            const WorkoutMetrics metrics(parsed);
            // Name, length and stress come from the parsed workout; only the id and the date come
            // from the schedule entry.
            list.push_back(PlannedWorkout {workout.id, workout.date, parsed.name, metrics.duration, metrics.tss});
        } catch (const std::exception&) {
            // fallback: a workout that does not read as ZWO is left out.
        }
    }
    assign(upcoming, std::move(list));
}

// After a failure the earlier profile is kept, so the comparison lines can still show values while
// the status line shows the error.
QCoro::Task<> DeskTrainingPeaksPage::loadAthlete()
{
    if (!app)
        co_return;
    const QPointer<DeskTrainingPeaksPage> self(this);
    const std::shared_ptr<AppModel> model = app;
    try {
        const AthleteProfileSource source(RideIntegration::trainingPeaks, *model);
        auto reading = source.athlete();
        AthleteProfile profile = co_await reading;
        if (!self)
            co_return;
        assign(athleteProfile, std::optional<AthleteProfile>(std::move(profile)));
        assign(profileFailure, std::optional<std::string>());
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& error) {
        if (self)
            assign(profileFailure, std::optional<std::string>(describe(error)));
    }
}

// The backend receives the whole set of synced fields, not the one change: with b and c stored,
// turning a on sends a, b and c, and turning b off sends only c. The set edited here is a copy, so
// the rows change only once `save` succeeds.
QCoro::Task<> DeskTrainingPeaksPage::setSync(AthleteProfileField field, bool on)
{
    AthleteProfileFields fields = stored ? stored->profileSync : AthleteProfileFields();
    if (on)
        fields.insert(field);
    else
        fields.erase(field);
    std::vector<std::string> names;
    for (const auto f : fields)
        names.emplace_back(athleteProfileField::rawValue(f));
    // Sorting makes the same set of fields give the same body, whatever order the set is walked
    // in.
    std::sort(names.begin(), names.end());
    const QPointer<DeskTrainingPeaksPage> self(this);
    auto saving = save(Json {{"profileSync", names}});
    // A field just turned on is pulled at once, so its value doesn't wait for the next sync. This
    // must follow the save, because `pull` takes its fields from the settings `save` has stored.
    if (!co_await saving || !self || !on)
        co_return;
    auto pulling = pull();
    co_await pulling;
}

// A profile already read wins over a later failure. With none, a failure gives a dash, and no
// failure means the read is still pending.
std::string DeskTrainingPeaksPage::comparison(AthleteProfileField field) const
{
    if (athleteProfile && app)
        return app->athleteComparison(field, *athleteProfile, RideIntegration::trainingPeaks);
    if (profileFailure)
        return "\u2014";
    return localizedText("Reading TrainingPeaks…");
}

// The first match wins: an error hides the riding pause, and the pause hides the time of the last
// sync. For example, with fields on but no pull yet, no ride and no error, the line says it syncs
// when the app opens.
std::string DeskTrainingPeaksPage::profileStatus() const
{
    if (profileFailure)
        return *profileFailure;
    if (riding())
        return localizedText("Paused while you ride.");
    if (app) {
        const AthleteProfileSource source(RideIntegration::trainingPeaks, *app);
        if (const auto at = source.pulledAt())
            return localizedText("Last synced %@.", NamedRelativeTime::text(*at, now()));
    }
    if (stored && !stored->profileSync.empty())
        return localizedText("Syncs when tarvik opens.");
    return localizedText("Nothing syncs until you turn a field on.");
}

QCoro::Task<> DeskTrainingPeaksPage::pull()
{
    if (!app)
        co_return;
    const QPointer<DeskTrainingPeaksPage> self(this);
    const std::shared_ptr<AppModel> model = app;
    assign(pullRunning, true);
    // Copied before the wait, because a save finishing meanwhile may replace `stored`.
    const AthleteProfileFields fields = stored ? stored->profileSync : AthleteProfileFields();
    try {
        const AthleteProfileSource source(RideIntegration::trainingPeaks, *model);
        auto pulling = source.pull(fields);
        std::optional<AthleteProfile> profile = co_await pulling;
        if (!self)
            co_return;
        // A pull may end without a profile; the one shown before then stays, and an older error is
        // cleared all the same.
        if (profile)
            assign(athleteProfile, std::move(profile));
        assign(profileFailure, std::optional<std::string>());
    } catch (const std::exception& error) {
        if (self)
            assign(profileFailure, std::optional<std::string>(describe(error)));
    }
    if (self)
        assign(pullRunning, false);
}

// False until the settings are read, and also with no field on, as there would be nothing to pull.
bool DeskTrainingPeaksPage::canPull() const
{
    return !pullRunning && stored && !stored->profileSync.empty() && !riding();
}

void DeskTrainingPeaksPage::startLoad()
{
    start(load());
}

void DeskTrainingPeaksPage::startDisconnect()
{
    start(disconnect());
}

void DeskTrainingPeaksPage::startSetAutoUpload(bool on)
{
    start(setAutoUpload(on));
}

void DeskTrainingPeaksPage::startSetShowPlanned(bool on)
{
    start(setShowPlanned(on));
}

void DeskTrainingPeaksPage::startSyncNow()
{
    start(syncNow());
}

// `fieldIndex` is the place in the full list of fields, the `index` a profile row carries, not the
// row's place on the page. An index outside the list is ignored.
void DeskTrainingPeaksPage::startSetSync(int fieldIndex, bool on)
{
    if (fieldIndex < 0 || fieldIndex >= static_cast<int>(athleteProfileField::all.size()))
        return;
    start(setSync(athleteProfileField::all[static_cast<std::size_t>(fieldIndex)], on));
}

void DeskTrainingPeaksPage::startPull()
{
    start(pull());
}

void DeskTrainingPeaksPage::startConnect()
{
    // A new connect replaces the handle of an earlier one without cancelling it.
    connectCancel.emplace();
    // The connect gets its own token while the source stays in the page for `cancelConnect`.
    start(connect(connectCancel->token()));
}

// Does nothing before the first `startConnect`. Otherwise it sets the token, which `connect` tests
// after the browser flow and again before showing an error.
void DeskTrainingPeaksPage::cancelConnect()
{
    if (connectCancel)
        connectCancel->cancel();
}

// These strings are the values of the `status` property, so changing one also means changing
// whatever the view compares it with.
QString DeskTrainingPeaksPage::statusName() const
{
    switch (current) {
    case Status::loading: return QStringLiteral("loading");
    case Status::notConnected: return QStringLiteral("notConnected");
    case Status::connected: return QStringLiteral("connected");
    case Status::reconnectRequired: return QStringLiteral("reconnectRequired");
    case Status::velmoraRequired: return QStringLiteral("velmoraRequired");
    }
    return {};
}

// The age is worked out against `now()` at each read. `synced` is set by a finished sync or
// connect, not by a plain load.
QString DeskTrainingPeaksPage::syncedText() const
{
    if (!synced)
        return {};
    return QString::fromStdString(localizedText("Synced %@", NamedRelativeTime::text(*synced, now())));
}

QList<DeskPlannedWorkoutRow> DeskTrainingPeaksPage::plannedRows() const
{
    QList<DeskPlannedWorkoutRow> rows;
    const Calendar calendar = Calendar::systemLocal(2);
    for (const auto& workout : upcoming)
        rows.push_back(DeskPlannedWorkoutRow::of(workout, calendar, now()));
    return rows;
}

// Rows keep their place in the full list although fields TrainingPeaks doesn't offer are skipped:
// if the fields at 0 and 2 are offered and 1 is not, the rows carry 0 and 2. `startSetSync` relies
// on this. Until the settings are known, every row reads as off.
QList<DeskProfileSyncRow> DeskTrainingPeaksPage::profileRows() const
{
    QList<DeskProfileSyncRow> rows;
    const auto offered = profileFields(RideIntegration::trainingPeaks);
    for (std::size_t i = 0; i < athleteProfileField::all.size(); ++i) {
        const auto field = athleteProfileField::all[i];
        if (std::find(offered.begin(), offered.end(), field) == offered.end())
            continue;
        const bool on = stored && stored->profileSync.count(field) > 0;
        rows.push_back({static_cast<int>(i), QString::fromStdString(athleteProfileField::title(field)),
                        QString::fromStdString(comparison(field)), on});
    }
    return rows;
}

QString DeskTrainingPeaksPage::connectTitle() const
{
    // Title, note and button each build the card from the same two flags, so they agree within one
    // state; a change to these arguments belongs in all three. `busy` is also set by a disconnect,
    // so the card shows that as well.
    const auto card = connectCopy(RideIntegration::trainingPeaks)->card(current == Status::reconnectRequired, busy);
    return QString::fromStdString(card.title);
}

QString DeskTrainingPeaksPage::connectNote() const
{
    const auto card = connectCopy(RideIntegration::trainingPeaks)->card(current == Status::reconnectRequired, busy);
    return QString::fromStdString(card.note);
}

QString DeskTrainingPeaksPage::connectButton() const
{
    const auto card = connectCopy(RideIntegration::trainingPeaks)->card(current == Status::reconnectRequired, busy);
    return QString::fromStdString(card.button);
}

QString DeskTrainingPeaksPage::uploadsNote() const
{
    // Follows the shown switch rather than the stored setting, so before the settings arrive the
    // note is the one for uploads turned on.
    return QString::fromStdString(DeskRideUploads::note(autoUploadShown()));
}

} // namespace tarvik
