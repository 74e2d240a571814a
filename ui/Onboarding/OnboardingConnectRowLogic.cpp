/*
 * Drives one row that connects a ride service. The service name and the app model, whichever comes
 * second, lead to an account model, and the row's texts and states are worked out from these on
 * each read. The account model's changes are passed on as the row's own signal. Strava is done
 * when its account model says connected, while Intervals.icu goes by a flag in the local store
 * that the connect flow's callback writes. Loading and connecting run as tasks that reach the
 * account through guarded pointers.
 */
#include "OnboardingConnectRowLogic.h"

#include "account/client/VelmoraWebSignIn.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "foundation/FailureNote.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"
#include "integrations/RideIntegration.h"
#include "integrations/connect/IntegrationTileState.h"

#include <algorithm>

namespace tarvik {

namespace {

using Status = AccountIntegrationModel::Status;

constexpr const char* intervalsConnectedKey = "intervals_connected_v1";

std::shared_ptr<BrowserAuthenticating>& handedInBrowser()
{
    // One slot for the whole process, which outlives the rows: a browser handed in stays in use
    // until it is replaced or set to null.
    static std::shared_ptr<BrowserAuthenticating> browser;
    return browser;
}

std::shared_ptr<BrowserAuthenticating> browserInUse()
{
    if (handedInBrowser())
        return handedInBrowser();
    return std::make_shared<PlatformBrowserAuthenticator>();
}

} // namespace

void OnboardingConnectRowLogic::setBrowser(std::shared_ptr<BrowserAuthenticating> browser)
{
    // Rows already built keep their browser until a change of service or app model rebuilds them.
    handedInBrowser() = std::move(browser);
}

bool OnboardingConnectRowLogic::strava() const
{
    return kind == QLatin1String("strava");
}

OnboardingConnectRowLogic::OnboardingConnectRowLogic(QObject* parent) : QObject(parent) {}

OnboardingConnectRowLogic::~OnboardingConnectRowLogic() = default;

void OnboardingConnectRowLogic::setIntegration(const QString& value)
{
    // A repeated name must not rebuild, as that would throw away the account model with its status
    // and error.
    if (value == kind)
        return;
    kind = value;
    rebuild();
}

QObject* OnboardingConnectRowLogic::appModelObject() const
{
    return app.data();
}

void OnboardingConnectRowLogic::setAppModelObject(QObject* value)
{
    auto* next = qobject_cast<AppModel*>(value);
    if (next == app)
        return;
    app = next;
    rebuild();
}

std::optional<RideIntegration> OnboardingConnectRowLogic::offered() const
{
    const auto found = integrationFromRawValue(kind.toStdString());
    const auto services = onboardingIntegrations();
    // Being a known service is not enough: one that onboarding does not list gives none, which
    // leaves the row without a model, name or pitch.
    if (!found || std::find(services.begin(), services.end(), *found) == services.end())
        return std::nullopt;
    return found;
}

void OnboardingConnectRowLogic::rebuild()
{
    // The old model goes even when no new one follows. Its destruction also ends its connection to
    // this row and turns the tasks' guarded pointers to it null.
    model.reset();
    if (const auto service = offered(); app && service) {
        model = std::make_unique<AccountIntegrationModel>(*service, &app->velmoraSync(), app->profileClient(),
                                                          browserInUse());
        connect(model.get(), &AccountIntegrationModel::changed, this, &OnboardingConnectRowLogic::changed);
    }
    // Emitted without a model too, so that a row whose service is not offered empties its texts.
    emit changed();
}

QString OnboardingConnectRowLogic::name() const
{
    const auto service = offered();
    return service ? QString::fromStdString(title(*service)) : QString();
}

QString OnboardingConnectRowLogic::pitch() const
{
    const auto service = offered();
    // The qualified name picks the free function; a plain pitch would find this method instead.
    return service ? QString::fromStdString(localizedText(tarvik::pitch(*service))) : QString();
}

bool OnboardingConnectRowLogic::intervalsConnected() const
{
    if (!app)
        return false;
    try {
        // Only the exact text "true" counts as connected; a missing key or another value does not.
        return app->environment().store()->read(intervalsConnectedKey) == std::optional<std::string>("true");
    } catch (const std::exception&) {
        // A store that cannot be read counts as not connected. This runs on each read of done,
        // hence the note that is made once.
        FailureNote::caughtOnce("read Intervals.icu connection");
        return false;
    }
}

bool OnboardingConnectRowLogic::done() const
{
    if (!model)
        return false;
    return kind == QLatin1String("intervals") ? intervalsConnected() : model->status() == Status::connected;
}

QString OnboardingConnectRowLogic::buttonTitle() const
{
    // Intervals.icu keeps this title whatever its account status, since that status does not
    // decide whether the row is done.
    if (!model || kind == QLatin1String("intervals"))
        return QString::fromStdString(localizedText("Connect"));
    // The service tile's own title; a loading row spins on "Connect" (a connected one shows its
    // badge instead).
    if (const auto title = actionTitle(integrationTileState(model->status())))
        return QString::fromStdString(*title);
    return QString::fromStdString(localizedText("Connect"));
}

bool OnboardingConnectRowLogic::busy() const
{
    if (!model)
        return false;
    // Until Strava's status is known the row counts as busy, so act() ignores presses.
    if (kind == QLatin1String("strava") && model->status() == Status::loading)
        return true;
    // Must stay free even if the model reports connecting: act() returns early while busy and
    // could then not answer "signIn".
    if (kind == QLatin1String("strava") && model->status() == Status::velmoraRequired)
        return false;
    return model->connecting();
}

QString OnboardingConnectRowLogic::error() const
{
    return model && model->error() ? QString::fromStdString(*model->error()) : QString();
}

void OnboardingConnectRowLogic::load()
{
    if (!model)
        return;
    if (!strava()) {
        // Intervals.icu is done from its own store; loading clears the last failure.
        model->setError(std::nullopt);
        emit changed();
        return;
    }
    // The row can be rebuilt or closed before the task runs, so the task checks the account before
    // using it.
    const QPointer<AccountIntegrationModel> account = model.get();
    TaskHandle<>::start([account]() -> QCoro::Task<> {
        if (!account)
            co_return;
        auto loading = account->load();
        co_await loading;
    });
}

QString OnboardingConnectRowLogic::act()
{
    // A press during a running flow is dropped, so it cannot start another on top of it.
    if (!model || busy())
        return {};
    const QPointer<AccountIntegrationModel> account = model.get();
    if (strava()) {
        if (model->status() == Status::velmoraRequired)
            return QStringLiteral("signIn");
        // Connected, the account's connections are read again.
        std::function<QCoro::Task<>()> reload = [account]() -> QCoro::Task<> {
            if (!account)
                co_return;
            auto loading = account->load();
            co_await loading;
        };
        TaskHandle<>::start([account, reload]() -> QCoro::Task<> {
            if (!account)
                co_return;
            auto connecting = account->connect(reload);
            co_await connecting;
        });
        return {};
    }
    // Intervals.icu: without a session the row says why it cannot connect.
    if (app && !app->velmoraSync().signedIn())
        model->setError(localizedText(signInNote(RideIntegration::intervals).value_or("")));
    // The row may be gone by the time the browser flow ends, so the callback holds it by a guarded
    // pointer instead of this.
    const QPointer<OnboardingConnectRowLogic> self = this;
    std::function<QCoro::Task<>()> reload = [self]() -> QCoro::Task<> {
        // Connected: the local store says so from now on.
        if (self && self->app)
            self->app->environment().store()->write(intervalsConnectedKey, "true");
        // The row does not listen to the store, so the change of done has to be announced by hand.
        if (self)
            emit self->changed();
        co_return;
    };
    TaskHandle<>::start([account, reload]() -> QCoro::Task<> {
        if (!account)
            co_return;
        auto connecting = account->connect(reload);
        co_await connecting;
    });
    return {};
}

} // namespace tarvik
