/*
 * Backs the Intervals.icu page with state that each coroutine fills in and that the view reads
 * back as texts and rows. The start and choose methods launch tasks without waiting, and results
 * land in members through assign, which emits changed only when a value differs. Connection state
 * and the rider's switches are read from the borrowed integrations model, never copied here. A
 * coroutine can outlive the page, so after each wait it tests a QPointer to the page before
 * touching members. startLoad refreshes the connection first and only then lets loadRemote read,
 * because loadRemote does nothing while unconnected.
 */
#include "integrations/pages/DeskIntervalsPage.h"

#include "app/AppModel.h"
#include "app/AthleteProfileSource.h"
#include "foundation/Calendar.h"
#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"
#include "integrations/RideIntegration.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "integrations/pages/NamedRelativeTime.h"
#include "integrations/uploads/DeskRideUploads.h"
#include "ride/controller/ActiveRideController.h"

#include <algorithm>
#include <cctype>

namespace tarvik {

namespace {

// Empty text counts as blank, since all_of holds over an empty range. The lambda takes unsigned
// char because isspace is undefined for negative values, which the bytes of UTF-8 text can be
// where char is signed.
bool blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Starts a task that runs to its end on its own.
void start(QCoro::Task<> task)
{
    const TaskHandle<> started(std::move(task));
}

} // namespace

DeskIntervalsPage::DeskIntervalsPage(IntegrationsViewModel* model, std::shared_ptr<AppModel> app, QObject* parent)
    : QObject(parent), integrations(model), app(std::move(app))
{
    // The derived texts read the connection model and the ride in progress.
    if (integrations)
        connect(integrations, &IntegrationsViewModel::changed, this, &DeskIntervalsPage::changed);
    // this-> is needed: the plain name is the constructor's parameter, which the initializer list
    // has already moved from and left null.
    if (this->app)
        connect(&this->app->activeRide(), &ActiveRideController::statusChanged, this, &DeskIntervalsPage::changed);
}

std::string DeskIntervalsPage::title(Tab tab)
{
    switch (tab) {
    case Tab::rides: return localizedText("Rides");
    case Tab::planned: return localizedText("Planned workouts");
    case Tab::profile: return localizedText("Profile and health");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return {};
}

std::vector<DeskIntervalsPage::Tab> DeskIntervalsPage::tabs()
{
    return {Tab::rides, Tab::planned, Tab::profile};
}

std::vector<std::pair<int, std::string>> DeskIntervalsPage::plannedRanges()
{
    // The first of each pair is a day count that goes to setPlannedDays. Keep these multiples of
    // 7, because plannedEmpty divides by 7 to name the weeks.
    return {{7, localizedText("1 week")}, {14, localizedText("2 weeks")}, {28, localizedText("4 weeks")}};
}

void DeskIntervalsPage::setPlannedDays(int value)
{
    // Setting the same value again emits nothing. No read starts here; choosePlannedDays is the
    // variant that also reads.
    assign(days, value);
}

// Every time on the page comes from the app's scheduler, not from the system clock, so relative
// texts and the planned window agree with each other.
Date DeskIntervalsPage::now() const
{
    return app ? app->scheduler().now() : Date();
}

bool DeskIntervalsPage::riding() const
{
    if (!app)
        return false;
    const auto status = app->activeRide().status();
    // A ride still being saved counts as riding, so canPull stays false until the save is over.
    return status == ActiveRideController::Status::active || status == ActiveRideController::Status::saving;
}

QCoro::Task<> DeskIntervalsPage::loadRemote()
{
    if (!integrations || !integrations->connected())
        co_return;
    // Both reads run at once; each keeps its own failure.
    TaskHandle<> athleteRead(loadAthlete());
    TaskHandle<> plannedReadTask(loadPlanned());
    co_await athleteRead.finished();
    co_await plannedReadTask.finished();
}

QCoro::Task<> DeskIntervalsPage::loadAthlete()
{
    if (!app)
        co_return;
    // The page may be destroyed while the read waits. The QPointer then turns null, whereas this
    // would dangle.
    const QPointer<DeskIntervalsPage> self(this);
    // This copy lives in the coroutine frame and keeps the app model alive for the source, even
    // when the page and its own pointer are gone.
    const std::shared_ptr<AppModel> model = app;
    try {
        const AthleteProfileSource source(RideIntegration::intervals, *model);
        auto reading = source.athlete();
        // The result goes into a local first, so that the page can be checked before a member is
        // written.
        AthleteProfile profile = co_await reading;
        if (!self)
            co_return;
        assign(athleteProfile, std::optional<AthleteProfile>(std::move(profile)));
        assign(profileFailure, std::optional<std::string>());
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& error) {
        // Only the failure text changes here. A profile from an earlier read stays, and comparison
        // goes on using it.
        if (self)
            assign(profileFailure, std::optional<std::string>(describe(error)));
    }
}

QCoro::Task<> DeskIntervalsPage::loadPlanned()
{
    // readingPlanned makes a second call return at once, so two reads never race to write the
    // list.
    if (!app || !integrations || !integrations->showWorkouts() || readingPlanned)
        co_return;
    const auto service = app->environment().intervalsService;
    if (!service)
        co_return;
    // Set only after the early returns above, which would otherwise leave the flag on, and before
    // the wait, so that a call arriving meanwhile sees it.
    assign(readingPlanned, true);
    const QPointer<DeskIntervalsPage> self(this);
    const Calendar calendar = Calendar::systemLocal(2);
    // The window opens at local midnight rather than now, so a workout planned for earlier today
    // is still listed.
    const Date start = calendar.startOfDay(now());
    // Calendar days keep the end at a day boundary when the clocks change. The fallback counts
    // fixed days of 86400 seconds: for 7 days that is 604800 seconds, an hour off the boundary if
    // a one-hour clock change falls inside.
    const Date end = calendar.adding(Calendar::Unit::day, days, start).value_or(start.addingSeconds(86400.0 * days));
    try {
        auto reading = service->plannedWorkouts(start, end);
        std::vector<PlannedWorkout> workouts = co_await reading;
        if (!self)
            co_return;
        // Stable, so workouts with the same date keep the order in which the service sent them.
        std::stable_sort(workouts.begin(), workouts.end(),
                         [](const PlannedWorkout& a, const PlannedWorkout& b) { return a.date < b.date; });
        assign(plannedWorkouts, std::optional<std::vector<PlannedWorkout>>(std::move(workouts)));
        // Stamped when the answer has arrived, not when the read began. A failed read leaves the
        // earlier stamp, so plannedSynced keeps telling the age of the list on show.
        assign(plannedRead, std::optional<Date>(now()));
        assign(plannedFailure, std::optional<std::string>());
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& error) {
        // A list from an earlier read survives the failure; only a page that has none gets an
        // empty one, which turns plannedLoaded true.
        if (self) {
            assign(plannedFailure, std::optional<std::string>(describe(error)));
            // The page shows the error rather than a spinner that never ends.
            if (!plannedWorkouts)
                assign(plannedWorkouts, std::optional<std::vector<PlannedWorkout>>(std::vector<PlannedWorkout>()));
        }
    }
    // Success, cancellation and failure all come through here, because the handlers above swallow
    // their exceptions. Returning early from one of them would block later planned reads.
    if (self)
        assign(readingPlanned, false);
}

QCoro::Task<> DeskIntervalsPage::pull()
{
    if (!app)
        co_return;
    // canPull is false and syncing true from here until the end. The method doesn't consult
    // canPull itself; setSync calls it directly.
    assign(pulling, true);
    const QPointer<DeskIntervalsPage> self(this);
    const std::shared_ptr<AppModel> model = app;
    try {
        auto pulled = model->intervals().pullProfile();
        std::optional<AthleteProfile> profile = co_await pulled;
        if (!self)
            co_return;
        // A pull may end without a profile. The one already held then stays, but the old failure
        // is still cleared because the pull itself succeeded.
        if (profile)
            assign(athleteProfile, std::move(profile));
        assign(profileFailure, std::optional<std::string>());
    } catch (const std::exception& error) {
        // A cancelled pull is reported too: the rider pressed the button and nothing came.
        if (self)
            assign(profileFailure, std::optional<std::string>(describe(error)));
    }
    if (self)
        assign(pulling, false);
}

QCoro::Task<> DeskIntervalsPage::setSync(AthleteProfileField field, bool on)
{
    if (!integrations)
        co_return;
    const QPointer<DeskIntervalsPage> self(this);
    // The model is borrowed and may go away on its own, so it is held weakly here just as the page
    // is.
    const QPointer<IntegrationsViewModel> model = integrations;
    try {
        auto switching = model->setSyncsProfile(field, on);
        co_await switching;
    } catch (const std::exception& error) {
        if (self)
            assign(profileFailure, std::optional<std::string>(describe(error)));
        // A switch that failed must not be followed by a pull, so the coroutine ends here with the
        // error on the page.
        co_return;
    }
    // The page is checked before pull is called on it, since it may have gone while the switch
    // waited. The local named pulling hides the member flag of the same name in this block.
    if (self && on) {
        auto pulling = pull();
        co_await pulling;
    }
}

void DeskIntervalsPage::clearRemote()
{
    // Both go back to "not read", which is not the same as "read and empty": plannedLoaded becomes
    // false again.
    assign(athleteProfile, std::optional<AthleteProfile>());
    assign(plannedWorkouts, std::optional<std::vector<PlannedWorkout>>());
}

bool DeskIntervalsPage::canPull() const
{
    // Needs at least one synced field, because with none chosen a pull has nothing to bring over.
    return !pulling && integrations && !integrations->profileSync().empty() && !riding();
}

std::string DeskIntervalsPage::profileStatus() const
{
    // The order of these checks is the priority of the texts. A failure outranks a ride in
    // progress, which outranks the last pull; the hints about switches come last. With a failure
    // stored, a rider who starts riding still reads the failure.
    if (profileFailure)
        return *profileFailure;
    if (riding())
        return localizedText("Paused while you ride.");
    if (app) {
        const AthleteProfileSource source(RideIntegration::intervals, *app);
        if (const auto at = source.pulledAt())
            return localizedText("Last synced %@.", NamedRelativeTime::text(*at, now()));
    }
    if (integrations && !integrations->profileSync().empty())
        return localizedText("Syncs when tarvik opens.");
    return localizedText("Nothing syncs until you turn a field on.");
}

std::string DeskIntervalsPage::comparison(AthleteProfileField field) const
{
    // A profile already read wins over the connection state, so clearRemote has to drop it before
    // the dash for an unconnected account can appear.
    if (athleteProfile && app)
        return app->athleteComparison(field, *athleteProfile, RideIntegration::intervals);
    if (!integrations || !integrations->connected())
        return "\u2014";
    return localizedText("Reading Intervals.icu…");
}

DeskIntervalsPage::ConnectCard DeskIntervalsPage::connectCard() const
{
    const bool reconnect = integrations && integrations->intervalsState() == IntegrationState::reconnectRequired;
    const bool connecting = integrations && integrations->connecting();
    const IntegrationConnectCard card = connectCopy(RideIntegration::intervals)->card(reconnect, connecting);
    ConnectCard result {card.title, card.note};
    // With browser sign-in available, the standard note, which also explains pasting a key, gives
    // way to a shorter one. The reconnect note is left alone, because it tells the rider why the
    // connection stopped.
    if (!reconnect && integrations && integrations->authenticator())
        result.note = localizedText("Sign in with Intervals.icu. Your tarvik account keeps the connection, so every "
                                    "device you sign in on is connected.");
    return result;
}

std::string DeskIntervalsPage::signInButton() const
{
    if (integrations && integrations->connecting())
        return localizedText("Connecting…");
    return connectCopy(RideIntegration::intervals)->connectButton;
}

std::string DeskIntervalsPage::keyButton() const
{
    if (integrations && integrations->connecting())
        return localizedText("Connecting…");
    return localizedText("Connect");
}

bool DeskIntervalsPage::canSave(const std::string& key) const
{
    if (integrations && integrations->connecting())
        return false;
    // Only blankness is tested: " anna-key\n" passes, " \n\t " does not.
    return !blank(key);
}

void DeskIntervalsPage::startLoadRemote()
{
    start(loadRemote());
}

void DeskIntervalsPage::startLoadPlanned()
{
    start(loadPlanned());
}

void DeskIntervalsPage::choosePlannedDays(int value)
{
    // The new window must be stored first, because loadPlanned works out its end date from days.
    setPlannedDays(value);
    start(loadPlanned());
}

void DeskIntervalsPage::startPull()
{
    start(pull());
}

void DeskIntervalsPage::startSetSync(int fieldIndex, bool on)
{
    // The index comes from the view, so it is checked while still signed. Cast first, -1 would
    // become a huge size_t. Valid values are the indexes that profileRows hands out.
    if (fieldIndex < 0 || fieldIndex >= static_cast<int>(athleteProfileField::all.size()))
        return;
    start(setSync(athleteProfileField::all[static_cast<std::size_t>(fieldIndex)], on));
}

QString DeskIntervalsPage::profileErrorText() const
{
    return profileFailure ? QString::fromStdString(*profileFailure) : QString();
}

// Empty both before a read and after one that found nothing; plannedLoaded tells the two apart.
QList<DeskPlannedWorkoutRow> DeskIntervalsPage::plannedRows() const
{
    QList<DeskPlannedWorkoutRow> rows;
    if (!plannedWorkouts)
        return rows;
    const Calendar calendar = Calendar::systemLocal(2);
    for (const auto& workout : *plannedWorkouts)
        rows.push_back(DeskPlannedWorkoutRow::of(workout, calendar, now()));
    return rows;
}

QString DeskIntervalsPage::plannedErrorText() const
{
    return plannedFailure ? QString::fromStdString(*plannedFailure) : QString();
}

QString DeskIntervalsPage::plannedSynced() const
{
    if (!plannedRead)
        return {};
    return QString::fromStdString(localizedText("Synced %@", NamedRelativeTime::text(*plannedRead, now())));
}

QString DeskIntervalsPage::plannedEyebrow() const
{
    // The cast matches the %lld in the text, as days is an int.
    return QString::fromStdString(localizedText("NEXT %lld DAYS", static_cast<long long>(days)));
}

QString DeskIntervalsPage::plannedEmpty() const
{
    if (days == 7)
        return QString::fromStdString(localizedText("Nothing planned this week."));
    // 14 days give 2 weeks and 28 give 4. The 7-day window has its own text above, which avoids "1
    // weeks".
    return QString::fromStdString(localizedText("Nothing planned in the next %lld weeks.", static_cast<long long>(days / 7)));
}

QList<DeskProfileSyncRow> DeskIntervalsPage::profileRows() const
{
    QList<DeskProfileSyncRow> rows;
    // The loop position becomes the row's index, and startSetSync looks the field up by it again,
    // so both must walk the same list in the same order.
    for (std::size_t i = 0; i < athleteProfileField::all.size(); ++i) {
        const auto field = athleteProfileField::all[i];
        const bool on = integrations && integrations->profileSync().count(field) > 0;
        rows.push_back({static_cast<int>(i), QString::fromStdString(athleteProfileField::title(field)),
                        QString::fromStdString(comparison(field)), on});
    }
    return rows;
}

void DeskIntervalsPage::startLoadLater()
{
    // The call is queued on the page itself, so Qt drops it if the page is destroyed before it
    // runs.
    QMetaObject::invokeMethod(this, &DeskIntervalsPage::startLoad, Qt::QueuedConnection);
}

void DeskIntervalsPage::startLoad()
{
    if (!integrations)
        return;
    // The connection model loads its choices at once and refreshes the connection in the
    // background; the reads follow once that refresh is done.
    const TaskHandle<> refreshing = integrations->load();
    // The handler may fire after the page has gone, so it captures a weak pointer instead of this.
    // It needs no check of the connection, as loadRemote makes that check itself.
    const QPointer<DeskIntervalsPage> self(this);
    refreshing.onFinished([self] {
        if (self)
            self->startLoadRemote();
    });
}

CancelToken DeskIntervalsPage::newConnect()
{
    // A new connect replaces the handle of an earlier one without cancelling it.
    connectCancel.emplace();
    return connectCancel->token();
}

void DeskIntervalsPage::cancelConnect()
{
    // Does nothing before the first connect. Otherwise it reaches the newest connect only, since
    // newConnect replaced any earlier source.
    if (connectCancel)
        connectCancel->cancel();
}

void DeskIntervalsPage::startBrowserConnect()
{
    if (!integrations)
        return;
    start(integrations->connectWithIntervals(newConnect()));
}

void DeskIntervalsPage::startKeyConnect(const QString& key)
{
    if (!integrations)
        return;
    const QPointer<DeskIntervalsPage> self(this);
    const QPointer<IntegrationsViewModel> model = integrations;
    // Everything is passed as a parameter and nothing is captured. Parameters are copied into the
    // coroutine frame, while captures live in the lambda object, which is gone once this statement
    // ends and the save may still be waiting.
    start([](QPointer<DeskIntervalsPage> self, QPointer<IntegrationsViewModel> model, std::string key, CancelToken token) -> QCoro::Task<> {
        auto saving = model->save(std::move(key), token);
        co_await saving;
        // The end of the save alone doesn't prove success, so the connection is read back from the
        // model. A token cancelled meanwhile suppresses the signal even if the key connected.
        if (self && model && model->connected() && !token.isCancelled())
            emit self->keyAccepted();
    }(self, model, key.toStdString(), newConnect()));
}

void DeskIntervalsPage::startDisconnect()
{
    if (!integrations)
        return;
    integrations->disconnect();
    // The page is emptied at once, without waiting for the disconnect to finish.
    clearRemote();
}

void DeskIntervalsPage::chooseAutoUpload(bool on)
{
    if (integrations)
        integrations->setAutoUpload(on);
}

void DeskIntervalsPage::chooseShowWorkouts(bool on)
{
    if (!integrations)
        return;
    // The choice goes first because loadPlanned returns early while showWorkouts is false.
    // Switching it off leaves the list already read in place.
    integrations->setShowWorkouts(on);
    if (on)
        startLoadPlanned();
}

void DeskIntervalsPage::chooseImportActivities(bool on)
{
    if (integrations)
        integrations->setImportActivities(on);
}

bool DeskIntervalsPage::connected() const
{
    return integrations && integrations->connected();
}

bool DeskIntervalsPage::connecting() const
{
    return integrations && integrations->connecting();
}

bool DeskIntervalsPage::showWorkouts() const
{
    return integrations && integrations->showWorkouts();
}

bool DeskIntervalsPage::autoUpload() const
{
    return integrations && integrations->autoUpload();
}

int DeskIntervalsPage::importActivities() const
{
    // The model's answer is an optional bool: without a value it gives -1, false gives 0 and true
    // gives 1.
    if (!integrations || !integrations->importActivities())
        return -1;
    return *integrations->importActivities() ? 1 : 0;
}

QString DeskIntervalsPage::errorText() const
{
    if (!integrations || !integrations->error())
        return {};
    return QString::fromStdString(*integrations->error());
}

bool DeskIntervalsPage::browserSignIn() const
{
    return integrations && integrations->authenticator() != nullptr;
}

bool DeskIntervalsPage::hasUploader() const
{
    return integrations && integrations->ridesUploader() != nullptr;
}

QString DeskIntervalsPage::uploadsNote() const
{
    return QString::fromStdString(DeskRideUploads::note(autoUpload()));
}

void DeskIntervalsPage::retryPendingUploads()
{
    // The pointer is a shared one and is handed to the task below, so the uploader outlives the
    // retry even if the model lets go of it.
    const auto uploader = integrations ? integrations->ridesUploader() : nullptr;
    if (!uploader)
        return;
    // Cleared before the retry starts, so the outcome of an earlier press isn't taken for this
    // one's. This bypasses assign, hence the explicit changed signals below.
    retryNote.clear();
    start([](std::shared_ptr<IntervalsUploader> held, QPointer<DeskIntervalsPage> self) -> QCoro::Task<> {
        auto retrying = held->retryPending();
        co_await retrying;
        if (!self)
            co_return;
        // The retry's outcome, so a press that found nothing to do still answers; a problem
        // shows as the queue's error instead.
        if (!held->lastError()) {
            // Counted after the retry, so these are the rides it left behind: 0 and 1 have their
            // own wording, and 3 reads "3 rides are still waiting to upload."
            const auto waiting = static_cast<long long>(held->pendingIDs().size());
            self->retryNote = waiting == 0   ? localizedText("Nothing is waiting to upload.")
                              : waiting == 1 ? localizedText("1 ride is still waiting to upload.")
                                             : localizedText("%lld rides are still waiting to upload.", waiting);
        }
        emit self->changed();
    }(uploader, QPointer<DeskIntervalsPage>(this)));
    // The page connects to no signal of the uploader, so it announces the cleared note and the
    // running retry itself. The task emits again when it is done.
    emit changed();
}

QString DeskIntervalsPage::statusText() const
{
    // Connected is tested first, so "Reconnect required" shows only while the model doesn't report
    // a connection.
    if (connected())
        return QString::fromStdString(localizedText("Connected"));
    if (integrations && integrations->intervalsState() == IntegrationState::reconnectRequired)
        return QString::fromStdString(localizedText("Reconnect required"));
    return QString::fromStdString(localizedText("Not connected"));
}

bool DeskIntervalsPage::signedIn() const
{
    return integrations && !integrations->signedOut();
}

bool DeskIntervalsPage::uploadsRetrying() const
{
    const auto uploader = integrations ? integrations->ridesUploader() : nullptr;
    return uploader && uploader->isRetrying();
}

QString DeskIntervalsPage::uploadsError() const
{
    const auto uploader = integrations ? integrations->ridesUploader() : nullptr;
    return uploader && uploader->lastError() ? QString::fromStdString(*uploader->lastError()) : QString();
}

} // namespace tarvik
