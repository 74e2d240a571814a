/*
 * Backs the Updates page by building a fresh page value from the updater's phase and the install
 * blocker each time a status, action or progress property is read. The setters swap the watched
 * objects and move their signal connections, which all end in `changed`, so the bindings read
 * again. `act` builds the page once more before doing anything, so a press follows the state of
 * that moment and not what the button last showed.
 */
#include "DesktopUpdatesLogic.h"

#include "app/DesktopAppDelegate.h"
#include "app/AppModel.h"
#include "app/DesktopUpdateGate.h"
#include "app/RiderAccounts.h"
#include "diagnostics/AppInfo.h"
#include "foundation/Bundle.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/controller/ActiveRideController.h"
#include "updates/client/AppUpdater.h"
#include "updates/client/DeskUpdatesPage.h"
#include "updates/client/UpdateInstaller.h"
#include "updates/client/UpdateCopy.h"
#include "updates/exchange/UpdateStore.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// None becomes an empty string, so optional page texts reach QML without a separate flag.
QString text(const std::optional<std::string>& value)
{
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

DesktopUpdatesLogic::DesktopUpdatesLogic(QObject* parent) : QObject(parent) {}

DesktopUpdatesLogic::~DesktopUpdatesLogic() = default;

void DesktopUpdatesLogic::componentComplete()
{
    // A delegate set before completion wins over the one in the context.
    if (delegate)
        return;
    // An object made in C++ has no QML context. A missing "appDelegate", or one of another type,
    // casts to null, which setDelegate ignores as no change.
    if (const QQmlContext* context = qmlContext(this))
        setDelegate(qobject_cast<DesktopAppDelegate*>(context->contextProperty(QStringLiteral("appDelegate")).value<QObject*>()));
}

void DesktopUpdatesLogic::setDelegate(DesktopAppDelegate* value)
{
    if (delegate == value)
        return;
    delegate = value;
    emit changed();
}

QObject* DesktopUpdatesLogic::updaterObject() const
{
    return current;
}

void DesktopUpdatesLogic::setUpdaterObject(QObject* value)
{
    // An object of another type casts to null and counts as no updater.
    auto* updater = qobject_cast<AppUpdater*>(value);
    if (updater == current)
        return;
    // The old updater may live on, so its connections are cut before their handles are
    // overwritten.
    disconnect(phaseWatch);
    disconnect(installWatch);
    current = updater;
    if (updater) {
        phaseWatch = connect(updater, &AppUpdater::phaseChanged, this, &DesktopUpdatesLogic::changed);
        installWatch = connect(updater, &AppUpdater::lastInstallChanged, this, &DesktopUpdatesLogic::changed);
    }
    emit updaterChanged();
    emit changed();
}

QObject* DesktopUpdatesLogic::accountsObject() const
{
    return riders;
}

void DesktopUpdatesLogic::setAccountsObject(QObject* value)
{
    auto* accounts = qobject_cast<RiderAccounts*>(value);
    if (accounts == riders)
        return;
    if (riders)
        disconnect(riders, nullptr, this, nullptr);
    riders = accounts;
    if (riders)
        connect(riders, &RiderAccounts::modelChanged, this, [this] {
            // The ride is reached through the model, so the watch moves to the new model's ride
            // before the page is read again.
            followRide();
            emit changed();
        });
    followRide();
    emit changed();
}

void DesktopUpdatesLogic::followRide()
{
    // A ride starting or ending changes what holds the install back.
    disconnect(rideWatch);
    // Without accounts or a model there is no ride to watch, and the old connection stays cut.
    if (riders && riders->model())
        rideWatch = connect(&riders->model()->activeRide(), &ActiveRideController::statusChanged, this, &DesktopUpdatesLogic::changed);
}

DeskUpdatesPage DesktopUpdatesLogic::page() const
{
    // A build without an updater has updates off, as an updater that is not configured.
    const AppUpdaterPhase phase = current ? current->phase() : AppUpdaterPhase {AppUpdaterPhase::Unavailable::notConfigured};
    return DeskUpdatesPage(phase, [this]() -> std::optional<UpdateInstallBlocker> {
        // The delegate knows the rider accounts and the editor's unsaved workout; without it,
        // or when it finds nothing, the accounts alone answer.
        if (delegate) {
            if (const auto held = DesktopUpdateGate::blocker(delegate->accounts(), delegate->hasDraft()))
                return held;
        }
        return DesktopUpdateGate::blocker(riders.data(), false);
    });
}

QString DesktopUpdatesLogic::notice() const
{
    if (!current || !current->lastInstall())
        return {};
    return text(UpdateCopy::installResult(*current->lastInstall(), Bundle::main().string("TarvikWebsiteURL").value_or("")));
}

QString DesktopUpdatesLogic::version() const
{
    return QString::fromStdString(AppInfo::versionAndBuild(Bundle::main()));
}

QString DesktopUpdatesLogic::status() const
{
    return QString::fromStdString(page().status);
}

QString DesktopUpdatesLogic::footer() const
{
    return text(page().footer);
}

QString DesktopUpdatesLogic::action() const
{
    const auto action = page().action;
    if (!action)
        return {};
    return *action == DeskUpdatesPage::Action::install ? QStringLiteral("install") : QStringLiteral("check");
}

QString DesktopUpdatesLogic::actionTitle() const
{
    return text(page().actionTitle());
}

bool DesktopUpdatesLogic::actionEnabled() const
{
    return page().actionEnabled;
}

QString DesktopUpdatesLogic::actionHelp() const
{
    return text(page().actionHelp);
}

bool DesktopUpdatesLogic::hasProgress() const
{
    return page().progress.has_value();
}

double DesktopUpdatesLogic::progress() const
{
    // 0 also stands for no progress; `hasProgress` tells that from a download at its start.
    return page().progress.value_or(0);
}

QString DesktopUpdatesLogic::progressText() const
{
    const auto fraction = page().progress;
    // 0.125 gives 12.5 and so "13%"; 1.2 is clamped to 1 and gives "100%".
    return fraction ? QString::number(std::lround(std::clamp(*fraction, 0.0, 1.0) * 100)) + QLatin1Char('%') : QString();
}

void DesktopUpdatesLogic::act()
{
    // One snapshot serves all the checks below, so they cannot disagree about the phase.
    const DeskUpdatesPage shown = page();
    if (!shown.action || !shown.actionEnabled || !current)
        return;
    if (*shown.action == DeskUpdatesPage::Action::check) {
        // The lambda holds a copy of the guarded pointer and not `this`: an updater deleted before
        // the body runs reads as null and no check starts.
        TaskHandle<>::start([updater = current]() -> QCoro::Task<> {
            if (updater)
                co_await updater->check();
        });
        return;
    }
    // The quit that follows skips its question and hands the update over with a relaunch.
    UpdateInstaller::restartRequested = true;
    // The restart flag has to be set before either call, since the quit they start goes by it.
    if (delegate)
        delegate->requestQuit();
    else
        QCoreApplication::quit();
}

void DesktopUpdatesLogic::dismissNotice()
{
    if (!current)
        return;
    // Both copies have to go: the one `notice` reads and the one in the store, which would
    // otherwise outlast this process.
    current->setLastInstall(std::nullopt);
    current->store().clearInstallResult();
}

} // namespace tarvik
