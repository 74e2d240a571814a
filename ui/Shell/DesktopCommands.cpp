/*
 * Turns menu actions into window requests, notifications and links, and keeps the items' enabled
 * state current. setAccountsObject() listens to the rider accounts and followRide() to the ride of
 * the model they hold now; news from either ends in changed(), which makes QML read canCreate and
 * canSwitch again.
 */
#include "DesktopCommands.h"

#include "DeskNotifications.h"
#include "DesktopBrowser.h"

#include "account/client/DesktopLinkOpener.h"
#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "diagnostics/VelmoraPublicLinks.h"
#include "ride/controller/ActiveRideController.h"

#include <QUrl>

namespace tarvik {

DesktopCommands::DesktopCommands(QObject* parent) : QObject(parent) {}

QObject* DesktopCommands::accountsObject() const
{
    return riders.data();
}

void DesktopCommands::setAccountsObject(QObject* value)
{
    // An object of another type casts to null and so clears the accounts, just as passing null
    // does.
    auto* accounts = qobject_cast<RiderAccounts*>(value);
    if (accounts == riders)
        return;
    // Drops both connections to the former accounts, the lambda included, since it was connected
    // with `this` as its context.
    if (riders)
        disconnect(riders, nullptr, this, nullptr);
    riders = accounts;
    if (riders) {
        connect(riders, &RiderAccounts::loadingChanged, this, &DesktopCommands::changed);
        connect(riders, &RiderAccounts::modelChanged, this, [this] {
            // The ride belongs to the model, so a new model means following another ride before
            // the change is announced.
            followRide();
            emit changed();
        });
    }
    followRide();
    emit accountsChanged();
    emit changed();
}

void DesktopCommands::followRide()
{
    // Without this, each new model would add one more connection. On the first call there is
    // nothing to disconnect, which does no harm; with no model, no ride is followed.
    disconnect(rideStatus);
    if (riders && riders->model())
        rideStatus = connect(&riders->model()->activeRide(), &ActiveRideController::statusChanged, this,
                             &DesktopCommands::changed);
}

bool DesktopCommands::canCreate() const
{
    return riders && riders->model();
}

bool DesktopCommands::canSwitch() const
{
    return riders && riders->canSwitch();
}

void DesktopCommands::newWorkout()
{
    // A disabled item's shortcut does nothing.
    if (!canCreate())
        return;
    emit openWindow(QStringLiteral("main"));
    DeskNotifications::shared().postOpenDesktopNewWorkout();
}

void DesktopCommands::settings()
{
    emit openWindow(QStringLiteral("main"));
    DeskNotifications::shared().postOpenDesktopSettings();
}

void DesktopCommands::switchProfile()
{
    if (!canSwitch())
        return;
    emit openWindow(QStringLiteral("main"));
    riders->requestPicker();
}

void DesktopCommands::addAccount()
{
    if (!canSwitch())
        return;
    emit openWindow(QStringLiteral("main"));
    riders->requestAddRider();
}

void DesktopCommands::help()
{
    if (const auto link = VelmoraPublicLinks::support())
        openPage(QUrl(QString::fromStdString(*link)));
}

void DesktopCommands::feedback()
{
    emit openWindow(QStringLiteral("feedback"));
}

void DesktopCommands::email()
{
    // A mail link goes straight out, without openPage()'s question about a browser, because a mail
    // program handles it.
    if (const auto link = VelmoraPublicLinks::email())
        emit openLink(QUrl(QString::fromStdString(*link)));
}

void DesktopCommands::privacy()
{
    if (const auto link = VelmoraPublicLinks::privacy())
        openPage(QUrl(QString::fromStdString(*link)));
}

void DesktopCommands::openPage(const QUrl& url)
{
    // Without a browser the page would open nowhere and say nothing: it shows to copy, as a link
    // the desktop refuses does.
    if (!DesktopBrowser::available()) {
        DesktopLinkOpener::shared().show(url);
        return;
    }
    emit openLink(url);
}

} // namespace tarvik
