/*
 * Keeps the locally stored Intervals.icu choices and the account's settings in step and reports
 * changes through one `changed` signal. `load` copies the stored choices into the fields, then
 * starts `loadConnections`, which refreshes the account's snapshot, rewrites the stored connected
 * flag and, while connected, lays the account's settings over the local ones. A connect or
 * disconnect writes that stored flag first and then calls `load`, which reads it back. Connecting
 * state and error text live in the account model, so both connects and the disconnect share them.
 */
#include "integrations/intervals/IntegrationsViewModel.h"

#include "account/IntervalsIcuError.h"
#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/Json.h"
#include "foundation/FailureNote.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/intervals/IntervalsUploader.h"

#include <algorithm>

namespace tarvik {

namespace {

std::string trimmed(const std::string& text)
{
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // Searches backwards only as far as `begin`. For a text of blanks alone `begin` is already the
    // end, so the two meet and the result is empty, which `save` refuses.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank).base();
    return std::string(begin, end);
}

// "Sign in to tarvik to connect Intervals.icu."
std::string signInNote()
{
    return connectCopy(RideIntegration::intervals)->signInNote;
}

} // namespace

// Members are initialised in declaration order, and `browser` stands before `accountModel`: it
// copies `authenticator` before the last initialiser moves it away. Swapping the two declarations
// would leave `browser` empty.
IntegrationsViewModel::IntegrationsViewModel(LocalIntervalsIcuRepository intervals, std::shared_ptr<IntervalsUploader> uploader,
                                             VelmoraRideSync* sync, std::shared_ptr<VelmoraClient> client,
                                             std::shared_ptr<BrowserAuthenticating> authenticator, QObject* parent)
    : QObject(parent), intervals(std::move(intervals)), uploader(std::move(uploader)), sync(sync), client(client),
      browser(authenticator),
      accountModel(new AccountIntegrationModel(RideIntegration::intervals, sync, client, std::move(authenticator), this))
{
    // `connecting` and `error` are read straight from the account model, so its signal has to be
    // passed on for the pages to notice them.
    connect(accountModel, &AccountIntegrationModel::changed, this, &IntegrationsViewModel::changed);
}

IntegrationsViewModel::~IntegrationsViewModel() = default;

bool IntegrationsViewModel::connecting() const
{
    return accountModel->connecting();
}

const std::optional<std::string>& IntegrationsViewModel::error() const
{
    return accountModel->error();
}

void IntegrationsViewModel::setError(std::optional<std::string> value)
{
    accountModel->setError(std::move(value));
}

std::optional<IntegrationState> IntegrationsViewModel::intervalsState() const
{
    if (!sync)
        return std::nullopt;
    return sync->connections().state(RideIntegration::intervals);
}

// Each `assign` signals for itself, and only when its value differs. Settings that differ in all
// three raise `changed` three times, and a listener called after the first still sees the old
// planned-workouts value.
void IntegrationsViewModel::apply(const IntegrationSettings& settings)
{
    assign(uploads, settings.autoUpload);
    assign(shows, settings.showPlannedWorkouts);
    assign(fields, settings.profileSync);
}

TaskHandle<> IntegrationsViewModel::keep(TaskHandle<> task)
{
    std::erase_if(running, [](const TaskHandle<>& t) { return t.isFinished(); });
    running.push_back(task);
    return task;
}

TaskHandle<> IntegrationsViewModel::load()
{
    try {
        // A throw here leaves the fields as they were; one from `localPreferences` comes after the
        // connected flag was taken but before any choice. The refresh below starts either way and
        // sets no error text, so the message stays.
        const bool flag = intervals.isConnected();
        assign(isConnected, flag);
        apply(intervals.localPreferences());
        assign(isSignedOut, !sync || !sync->session());
        setError(std::nullopt);
    } catch (const std::exception& failure) {
        setError(describe(failure));
    }
    const QPointer<IntegrationsViewModel> self(this);
    return keep(TaskHandle<>::start([self]() -> QCoro::Task<> {
        if (self)
            co_await self->loadConnections();
    }));
}

QCoro::Task<> IntegrationsViewModel::loadConnections()
{
    if (!sync || !sync->session() || !client) {
        assign(isSignedOut, true);
        co_return;
    }
    assign(isSignedOut, false);
    const VelmoraSession session = *sync->session();
    const QPointer<IntegrationsViewModel> self(this);
    // A refresh overtaken by a later one (a disconnect's, say) must not write its older answer.
    const std::uint64_t ticket = ++connectionsTicket;
    try {
        auto refreshing = sync->refreshConnections(client);
        co_await refreshing;
    } catch (const std::exception&) {
        FailureNote::caught("refresh the connections");
        // Offline or refused: the local flag stands, and the page shows nothing for it.
        co_return;
    }
    // The model is tested first, as the operands after it are its members. Example: this run took
    // ticket 1 and a later reload took 2; on resuming, 1 != 2 and this one writes nothing. Without
    // a snapshot the local flag stands.
    if (!self || ticket != connectionsTicket || !sync || !sync->connections().snapshot())
        co_return;
    const bool now = intervalsState() == IntegrationState::connected;
    assign(isConnected, now);
    try {
        intervals.setConnected(now);
    } catch (const std::exception&) {
        FailureNote::caught("keep the Intervals.icu connection");
        // The next refresh writes it again.
    }
    if (now) {
        auto reading = loadIntervalsSettings(session);
        co_await reading;
    } else {
        assign(imports, std::optional<bool>());
    }
}

QCoro::Task<> IntegrationsViewModel::loadIntervalsSettings(VelmoraSession session)
{
    const QPointer<IntegrationsViewModel> self(this);
    std::optional<IntervalsAccountSettings> record;
    try {
        auto reading = intervals.syncAccountSettings(*client, session);
        record = co_await reading;
    } catch (const std::exception&) {
        FailureNote::caught("sync Intervals.icu account settings");
        co_return;
    }
    // Read for an account that is no longer the signed-in one: not this rider's settings.
    if (!self || !sync || sync->session() != std::optional<VelmoraSession>(session))
        co_return;
    assign(imports, record ? std::optional<bool>(record->importActivities) : std::nullopt);
    if (record && record->settings)
        apply(*record->settings);
}

// Without an uploader the caller still gets a handle, of a task that ends at once. Otherwise the
// task holds its own reference to the uploader and does not need this model to live on.
TaskHandle<> IntegrationsViewModel::retryUploads()
{
    if (!uploader)
        return TaskHandle<>::start([]() -> QCoro::Task<> { co_return; });
    return keep(TaskHandle<>::start([sending = uploader]() -> QCoro::Task<> {
        auto retrying = sending->retryPending();
        co_await retrying;
    }));
}

QCoro::Task<> IntegrationsViewModel::reloadAfterConnect()
{
    // Stored before `load`, which reads the flag back; the other way round the pages would show
    // the old state until the refresh answers. Neither the reload nor the uploads are waited for.
    intervals.setConnected(true);
    load();
    retryUploads();
    co_return;
}

QCoro::Task<> IntegrationsViewModel::connectWithIntervals(CancelToken token)
{
    // No return here: the account model's connect still runs and, signed out, moves to its
    // `velmoraRequired` status without opening a page.
    if (!sync || !sync->session())
        setError(signInNote());
    const QPointer<IntegrationsViewModel> self(this);
    auto connecting = accountModel->connect(
        [self]() -> QCoro::Task<> {
            if (!self)
                co_return;
            auto reloading = self->reloadAfterConnect();
            co_await reloading;
        },
        [](const std::exception&) {}, token);
    co_await connecting;
}

QCoro::Task<> IntegrationsViewModel::save(std::string key, CancelToken token)
{
    // The browser connect and the disconnect share this flag. It is tested and set with no wait in
    // between, so two saves on the one thread cannot both pass.
    if (accountModel->connecting())
        co_return;
    accountModel->setConnecting(true);
    setError(std::nullopt);
    const QPointer<IntegrationsViewModel> self(this);
    std::optional<std::string> text;
    try {
        const std::string apiKey = trimmed(key);
        if (apiKey.empty())
            throw IntervalsIcuError::refusedWith("Paste your Intervals.icu API key.");
        if (!sync || !sync->session() || !client)
            throw VelmoraSyncError::message(signInNote());
        // `imports == true` is false for an unknown choice as well, so the import is asked for
        // only when it is known to be on.
        auto sending = client->connectIntervals(apiKey, imports == true, *sync->session());
        co_await sending;
        // The service has answered by now; a cancelled token only keeps that answer from being
        // stored here, and a later refresh shows what the account holds.
        if (token.isCancelled())
            throw CancellationError();
        if (self) {
            intervals.setConnected(true);
            load();
            retryUploads();
        }
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& failure) {
        text = describe(failure);
    }
    if (!self)
        co_return;
    if (text)
        setError(text);
    // Success, failure and cancellation all come through here; a flag left set would turn away
    // later saves.
    accountModel->setConnecting(false);
}

TaskHandle<> IntegrationsViewModel::disconnect()
{
    const QPointer<IntegrationsViewModel> self(this);
    return keep(TaskHandle<>::start([self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        auto removing = self->accountModel->disconnect([self]() -> QCoro::Task<> {
            if (!self)
                co_return;
            // The stored flag goes first, as `load` reads it. The import choice is cleared here
            // too instead of being left to the refresh, which changes nothing when offline.
            self->intervals.setConnected(false);
            self->assign(self->imports, std::optional<bool>());
            self->load();
            co_return;
        });
        co_await removing;
    }));
}

// The shared path of the two choices that change on screen at once; `field` is the member to
// change and to restore. Example: upload is on and `setAutoUpload(false)` is refused. `before` is
// true, `uploads` turns false, the failure sets it back to true, and the stored key is not
// written.
TaskHandle<> IntegrationsViewModel::setFlag(bool on, bool IntegrationsViewModel::*field, const char* settingsKey,
                                            const char* localKey, bool retriesUploads)
{
    const bool before = this->*field;
    assign(this->*field, on);
    const QPointer<IntegrationsViewModel> self(this);
    return keep(TaskHandle<>::start([self, on, before, field, settingsKey = std::string(settingsKey),
                                     localKey = std::string(localKey), retriesUploads]() -> QCoro::Task<> {
        if (!self)
            co_return;
        std::optional<std::string> text;
        try {
            // Signed out, this returns without a request and the choice goes on to the local store
            // below.
            auto saving = self->saveSettings(Json {{settingsKey, on}});
            co_await saving;
            if (!self)
                co_return;
            self->intervals.preferences->write(localKey, on ? "true" : "false");
        } catch (const std::exception& failure) {
            text = describe(failure);
        }
        if (!self)
            co_return;
        if (text) {
            // Only the value this change replaced comes back.
            self->assign(self->*field, before);
            self->setError(text);
            co_return;
        }
        self->setError(std::nullopt);
        if (retriesUploads && on)
            self->retryUploads();
    }));
}

TaskHandle<> IntegrationsViewModel::setShowWorkouts(bool on)
{
    return setFlag(on, &IntegrationsViewModel::shows, "showPlannedWorkouts", LocalIntervalsIcuRepository::showWorkoutsKey, false);
}

TaskHandle<> IntegrationsViewModel::setAutoUpload(bool on)
{
    return setFlag(on, &IntegrationsViewModel::uploads, "autoUpload", LocalIntervalsIcuRepository::autoUploadKey, true);
}

TaskHandle<> IntegrationsViewModel::setImportActivities(bool on)
{
    // This model writes no local copy of the import choice, so signed out there is nothing to
    // keep.
    if (!sync || !sync->session() || !client)
        return TaskHandle<>::start([]() -> QCoro::Task<> { co_return; });
    const VelmoraSession session = *sync->session();
    const QPointer<IntegrationsViewModel> self(this);
    return keep(TaskHandle<>::start([self, session, on, account = client]() -> QCoro::Task<> {
        std::optional<std::string> text;
        try {
            auto saving = account->updateIntegrationSettings(RideIntegration::intervals, Json {{"importActivities", on}}, session);
            co_await saving;
        } catch (const std::exception& failure) {
            text = describe(failure);
        }
        if (!self)
            co_return;
        if (text) {
            self->setError(text);
            co_return;
        }
        self->assign(self->imports, std::optional<bool>(on));
        self->setError(std::nullopt);
    }));
}

// Works on a copy: a failed save throws out of the wait below, before the store or `fields` has
// been touched.
QCoro::Task<> IntegrationsViewModel::setSyncsProfile(AthleteProfileField field, bool on)
{
    AthleteProfileFields copy = fields;
    if (on)
        copy.insert(field);
    else
        copy.erase(field);
    // The whole set goes out, not the one change, sorted by name so that the set's own order does
    // not matter. With ftp and zones on, adding weight sends ftp, weight, zones.
    std::vector<std::string> names;
    for (const AthleteProfileField f : copy)
        names.emplace_back(athleteProfileField::rawValue(f));
    std::sort(names.begin(), names.end());
    const QPointer<IntegrationsViewModel> self(this);
    auto saving = saveSettings(Json {{"profileSync", names}});
    co_await saving;
    if (!self)
        co_return;
    intervals.preferences->write(LocalIntervalsIcuRepository::profileSyncStorageKey(field), on ? "true" : "false");
    assign(fields, copy);
}

QCoro::Task<> IntegrationsViewModel::saveSettings(Json body)
{
    if (!sync || !sync->session() || !client)
        co_return;
    auto sending = client->updateIntegrationSettings(RideIntegration::intervals, std::move(body), *sync->session());
    co_await sending;
}

} // namespace tarvik
