/*
 * Turns the state of a Discord settings model into texts and flags for the page, and starts its
 * load, connect, disconnect and sharing calls as coroutine tasks. The model is built when an app
 * model is set, so that has to come before appear(), which otherwise does nothing. The getters
 * keep no copies: they read the model each time, and its changed signal is passed on so that
 * bindings follow.
 */
#include "DeskDiscordDetailLogic.h"

#include "account/client/DesktopLinkOpener.h"
#include "DeskIntegrationBrowser.h"
#include "DeskIntegrationLogic.h"
#include "app/AppModel.h"
#include "foundation/StringTable.h"
#include "integrations/RideIntegration.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/discord/DiscordSettingsViewModel.h"

#include <QUrl>

namespace tarvik {

namespace {

using Status = AccountIntegrationModel::Status;

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Only reconnectRequired selects the other card; the remaining statuses share one. That is why the
// callers can pass notConnected when there is no model while status() reports velmoraRequired:
// both give the same card.
IntegrationConnectCard cardOf(Status status, bool connecting)
{
    return connectCopy(RideIntegration::discord)->card(status == Status::reconnectRequired, connecting);
}

} // namespace

DeskDiscordDetailLogic::DeskDiscordDetailLogic(QObject* parent) : QObject(parent) {}

DeskDiscordDetailLogic::~DeskDiscordDetailLogic()
{
    // Covers a page destroyed without disappear() having been called, so its tasks are still asked
    // to stop.
    disappear();
}

QObject* DeskDiscordDetailLogic::appModelObject() const
{
    return app.data();
}

void DeskDiscordDetailLogic::setAppModelObject(QObject* value)
{
    auto* next = qobject_cast<AppModel*>(value);
    if (next == app)
        return;
    app = next;
    // The old model goes first, which also clears the QPointers its tasks hold. With a null app
    // model none replaces it, and the getters fall back to their defaults.
    settings.reset();
    if (app) {
        // The browser is looked up here, once per model; one handed in later counts only from the
        // next app model on.
        settings = std::make_unique<DiscordSettingsViewModel>(&app->velmoraSync(), DeskIntegrationBrowser::current(),
                                                              app->profileClient());
        connect(settings.get(), &DiscordSettingsViewModel::changed, this, &DeskDiscordDetailLogic::changed);
    }
    emit appModelChanged();
    emit changed();
}

QString DeskDiscordDetailLogic::status() const
{
    return DeskIntegrationLogic::statusName(settings ? settings->account().status() : Status::velmoraRequired);
}

QVariant DeskDiscordDetailLogic::isConnected() const
{
    return DeskIntegrationLogic::connectionFlag(settings ? settings->account().status() : Status::velmoraRequired);
}

bool DeskDiscordDetailLogic::connecting() const
{
    return settings && settings->account().connecting();
}

QVariant DeskDiscordDetailLogic::shareWkg() const
{
    // An empty QVariant keeps "not known" apart from a known false, so the page need not show
    // sharing as off before it has been read.
    if (!settings || !settings->shareWkg())
        return {};
    return *settings->shareWkg();
}

QString DeskDiscordDetailLogic::accountText() const
{
    const auto name = settings ? settings->accountName() : std::nullopt;
    return name ? q(localizedText("Connected as ")) + q(*name) : q(localizedText("Connected"));
}

QString DeskDiscordDetailLogic::connectTitle() const
{
    return q(cardOf(settings ? settings->account().status() : Status::notConnected, connecting()).title);
}

QString DeskDiscordDetailLogic::connectNote() const
{
    return q(cardOf(settings ? settings->account().status() : Status::notConnected, connecting()).note);
}

QString DeskDiscordDetailLogic::connectButton() const
{
    return q(cardOf(settings ? settings->account().status() : Status::notConnected, connecting()).button);
}

QString DeskDiscordDetailLogic::signInNote() const
{
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    return q(localizedText(tarvik::signInNote(RideIntegration::discord).value_or("")));
}

QString DeskDiscordDetailLogic::error() const
{
    return settings && settings->error() ? q(*settings->error()) : QString();
}

QString DeskDiscordDetailLogic::serverInvite() const
{
    return q(DiscordSettingsViewModel::serverInvite());
}

void DeskDiscordDetailLogic::appear()
{
    if (!settings)
        return;
    // The task captures a guarded pointer instead of this, so it can tell at its start whether the
    // model has been replaced or destroyed.
    const QPointer<DiscordSettingsViewModel> model = settings.get();
    loading = TaskHandle<>::start([model]() -> QCoro::Task<> {
        if (!model)
            co_return;
        auto reading = model->load();
        co_await reading;
    });
}

void DeskDiscordDetailLogic::disappear()
{
    // Both handles are empty until their first task starts.
    if (loading)
        loading->cancel();
    if (connection)
        connection->cancel();
}

void DeskDiscordDetailLogic::connectService()
{
    if (!settings)
        return;
    const QPointer<DiscordSettingsViewModel> model = settings.get();
    // The task's token reaches the browser's wait: leaving the page gives the connection up.
    connection = TaskHandle<>::start([model](CancelToken token) -> QCoro::Task<> {
        if (!model)
            co_return;
        auto connecting = model->connect(token);
        co_await connecting;
    });
}

void DeskDiscordDetailLogic::disconnectService()
{
    if (!settings)
        return;
    const QPointer<DiscordSettingsViewModel> model = settings.get();
    // Takes the same slot as a connect, so disappear() can cancel it too.
    connection = TaskHandle<>::start([model]() -> QCoro::Task<> {
        if (!model)
            co_return;
        auto removing = model->disconnect();
        co_await removing;
    });
}

void DeskDiscordDetailLogic::setShareWkg(bool on)
{
    if (!settings)
        return;
    const QPointer<DiscordSettingsViewModel> model = settings.get();
    // The handle is not kept, so disappear() does not cancel a sharing change as it does a load.
    TaskHandle<>::start([model, on]() -> QCoro::Task<> {
        if (!model)
            co_return;
        auto changing = model->setShareWkg(on);
        co_await changing;
    });
}

void DeskDiscordDetailLogic::openInvite() const
{
    DesktopLinkOpener::shared().open(QUrl(serverInvite()));
}

} // namespace tarvik
