/*
 * Brings together three sources for the Strava page: the connection from the account model, the
 * earlier-rides offer kept by the sync, and the two settings read from the backend. load() goes
 * through them in that order and leaves the settings unread without a connection; connect() and
 * disconnect() hand load() to the account model as their reload. A switch goes through change(),
 * which shows the wish first and settles it with the reply. The model may be destroyed during a
 * co_await, so a QPointer is checked before its members are touched again.
 */
#include "integrations/strava/StravaSettingsViewModel.h"

#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancellationError.h"
#include "foundation/Clock.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/KeyValueStore.h"
#include "integrations/StravaCapacity.h"
#include "integrations/StravaError.h"
#include "integrations/connect/AccountIntegrationModel.h"

namespace tarvik {

namespace {

using Status = AccountIntegrationModel::Status;

} // namespace

StravaSettingsViewModel::StravaSettingsViewModel(VelmoraRideSync* sync, std::shared_ptr<BrowserAuthenticating> authenticator,
                                                 std::shared_ptr<VelmoraClient> client, std::shared_ptr<KeyValueStore> defaults,
                                                 std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent), session(sync), backend(client), defaults(defaults),
      accountModel(new AccountIntegrationModel(RideIntegration::strava, sync, client, std::move(authenticator), this))
{
    // Must come before remembersCapacity(), which takes both pointers by move. `defaults` means
    // the parameter here, so the member keeps its own reference. Without a clock the mark is not
    // read and `full` stays false.
    full = clock && StravaCapacity::isFull(defaults.get(), clock->now());
    // The account model writes the full mark on a refusal and removes it once Strava is connected.
    accountModel->remembersCapacity(std::move(defaults), std::move(clock));
    // earlierRides() and shownError() work out their values from the account model and the sync at
    // each call, so changes there have to be passed on for the page to ask again.
    QObject::connect(accountModel, &AccountIntegrationModel::changed, this, &StravaSettingsViewModel::changed);
    if (sync)
        QObject::connect(sync, &VelmoraRideSync::stravaEarlierRidesChanged, this, &StravaSettingsViewModel::changed);
}

StravaSettingsViewModel::~StravaSettingsViewModel() = default;

VelmoraRideSync* StravaSettingsViewModel::sync() const
{
    // Null once the sync is destroyed, as the QPointer does not keep it alive.
    return session.data();
}

std::optional<StravaEarlierRides> StravaSettingsViewModel::earlierRides() const
{
    if (!session || accountModel->status() != Status::connected)
        return std::nullopt;
    const auto& rides = session->stravaEarlierRides().rides;
    // One count above zero is enough: 0 available with 3 waiting is still shown, 0 and 0 is not.
    if (!rides || (rides->available <= 0 && rides->waiting <= 0))
        return std::nullopt;
    return rides;
}

std::optional<std::string> StravaSettingsViewModel::shownError() const
{
    const auto& text = accountModel->error();
    // The refusal is recognised by its text, because the account model keeps a string and no error
    // type. Any other error shows even while `full` is set.
    if (full && text == StravaError().description())
        return std::nullopt;
    return text;
}

const std::optional<std::string>& StravaSettingsViewModel::error() const
{
    return accountModel->error();
}

void StravaSettingsViewModel::setError(std::optional<std::string> value)
{
    accountModel->setError(std::move(value));
}

void StravaSettingsViewModel::assign(std::optional<bool>& field, std::optional<bool> value)
{
    // No value, off and on are three different states, so going from no value to off does signal.
    if (field == value)
        return;
    field = value;
    emit changed();
}

void StravaSettingsViewModel::setFull(bool value)
{
    if (full == value)
        return;
    full = value;
    emit changed();
}

QCoro::Task<> StravaSettingsViewModel::load()
{
    const QPointer<StravaSettingsViewModel> self(this);
    auto loading = accountModel->load();
    const bool loaded = co_await loading;
    // `self` is tested first, since the other conditions read members of a model that may be gone.
    if (!self || !loaded || !session || !session->session())
        co_return;
    const bool connected = accountModel->status() == Status::connected;
    if (connected) {
        // The account model has removed the stored mark already.
        setFull(false);
        try {
            auto refreshing = session->refreshStravaEarlierRides(backend);
            co_await refreshing;
        } catch (const std::exception&) {
            FailureNote::caught("refresh Strava's earlier rides");
            // The offer keeps what it showed.
        }
        if (!self || !session)
            co_return;
    } else {
        // The offer lives in the sync and outlasts this page, so it is cleared there and not just
        // hidden.
        session->clearStravaEarlierRides();
    }
    // Asked again because the connection or the session may have changed while the refresh was
    // waiting.
    if (accountModel->status() != Status::connected || !session->session()) {
        assign(uploads, std::nullopt);
        assign(description, std::nullopt);
        co_return;
    }
    std::optional<VelmoraStravaSettings> settings;
    try {
        auto reading = backend->stravaSettings(*session->session());
        settings = co_await reading;
    } catch (const CancellationError&) {
        // Cancelled on purpose: nothing failed; the switches have no value.
        settings.reset();
    } catch (const std::exception&) {
        // Unread settings leave the switches without a value; no message to the rider.
        FailureNote::caught("read Strava settings");
        settings.reset();
    }
    if (!self)
        co_return;
    assign(uploads, settings ? std::optional<bool>(settings->autoUpload) : std::nullopt);
    // The description is optional within the settings: an account can have a value for automatic
    // upload and none for this switch.
    assign(description, settings ? settings->description : std::nullopt);
}

QCoro::Task<> StravaSettingsViewModel::connect(CancelToken token)
{
    const QPointer<StravaSettingsViewModel> self(this);
    // This lambda is a coroutine and its capture lives in the function object, which must
    // therefore outlive the running call. Capturing the QPointer in place of `this` makes a late
    // reload do nothing.
    std::function<QCoro::Task<>()> reload = [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        auto loading = self->load();
        co_await loading;
    };
    std::function<void(const std::exception&)> failed = [self](const std::exception& failure) {
        // A StravaError is taken as the capacity refusal: it sets `full`, and shownError() then
        // leaves its text out. Other failures do not touch the mark.
        if (self && dynamic_cast<const StravaError*>(&failure))
            self->setFull(true);
    };
    auto connecting = accountModel->connect(reload, failed, token);
    co_await connecting;
}

QCoro::Task<> StravaSettingsViewModel::disconnect()
{
    const QPointer<StravaSettingsViewModel> self(this);
    std::function<QCoro::Task<>()> reload = [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        auto loading = self->load();
        co_await loading;
    };
    auto removing = accountModel->disconnect(reload);
    co_await removing;
}

QCoro::Task<> StravaSettingsViewModel::setAutoUpload(bool on)
{
    auto changing = change(on, true);
    co_await changing;
}

QCoro::Task<> StravaSettingsViewModel::setRideDescription(bool on)
{
    auto changing = change(on, false);
    co_await changing;
}

QCoro::Task<> StravaSettingsViewModel::change(bool on, bool uploadSetting)
{
    if (!session || !session->session() || !backend)
        co_return;
    // A copy, so the request stays with the account that made the change even if another one signs
    // in meanwhile.
    const VelmoraSession account = *session->session();
    std::optional<bool>& field = uploadSetting ? uploads : description;
    // Each change restores exactly what it replaced: the last answer decides.
    const std::optional<bool> replaced = field;
    assign(field, on);
    const QPointer<StravaSettingsViewModel> self(this);
    std::optional<std::string> text;
    bool cancelled = false;
    std::optional<VelmoraStravaSettings> reply;
    try {
        // The setting that was not touched is passed as no value, so the request does not carry an
        // old value for it.
        auto sending = backend->updateStravaSettings(uploadSetting ? std::optional<bool>(on) : std::nullopt,
                                                     uploadSetting ? std::nullopt : std::optional<bool>(on), account);
        reply = co_await sending;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
        cancelled = true;
    } catch (const std::exception& failure) {
        text = describe(failure);
    }
    if (!self)
        co_return;
    std::optional<bool>& target = uploadSetting ? uploads : description;
    if (reply) {
        // The reply wins over the wish: off wished and on answered shows on. A reply without a
        // description keeps the wish.
        assign(target, uploadSetting ? std::optional<bool>(reply->autoUpload) : reply->description.value_or(on));
        setError(std::nullopt);
        co_return;
    }
    // A switch that had no value goes back to no value, not to off.
    assign(target, replaced);
    // After a cancellation an error shown earlier stays as it was.
    if (!cancelled && text)
        setError(text);
}

} // namespace tarvik
