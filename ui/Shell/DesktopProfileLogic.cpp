/*
 * Computes the avatar's state from the accounts at each read, keeping no copy, and merges the
 * signals that can alter it into one changed(). The setter subscribes to the accounts, and
 * followRide() to the active ride of their current model. While no rider is active the texts are
 * empty and the accent is unset.
 */
#include "DesktopProfileLogic.h"

#include "Riders/RiderAccentColors.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "foundation/TextFormat.h"
#include "ride/controller/ActiveRideController.h"

namespace tarvik {

DesktopProfileLogic::DesktopProfileLogic(QObject* parent) : QObject(parent) {}

QObject* DesktopProfileLogic::accountsObject() const
{
    return riders.data();
}

// An object of another type casts to null and so clears the avatar, just as null does.
void DesktopProfileLogic::setAccountsObject(QObject* value)
{
    auto* accounts = qobject_cast<RiderAccounts*>(value);
    if (accounts == riders)
        return;
    // Also removes the modelChanged lambda, since this object is its context.
    if (riders)
        disconnect(riders, nullptr, this, nullptr);
    riders = accounts;
    if (riders) {
        for (auto signal : {&RiderAccounts::registryChanged, &RiderAccounts::loadingChanged,
                            &RiderAccounts::arrivingChanged})
            connect(riders, signal, this, &DesktopProfileLogic::changed);
        // A new model has its own active ride, so the subscription moves before readers are told
        // to ask again.
        connect(riders, &RiderAccounts::modelChanged, this, [this] {
            followRide();
            emit changed();
        });
    }
    followRide();
    emit accountsChanged();
    emit changed();
}

void DesktopProfileLogic::followRide()
{
    // The stored handle drops the old ride's connection without reaching the old model; an empty
    // handle is harmless here.
    disconnect(rideStatus);
    if (riders && riders->model())
        rideStatus = connect(&riders->model()->activeRide(), &ActiveRideController::statusChanged, this,
                             &DesktopProfileLogic::changed);
}

bool DesktopProfileLogic::shown() const
{
    return riders && riders->active();
}

QString DesktopProfileLogic::initials() const
{
    return shown() ? QString::fromStdString(riders->active()->initials()) : QString();
}

RiderAccentPair DesktopProfileLogic::accent() const
{
    return shown() ? riderAccentColors(riders->accent(riders->active()->id)) : RiderAccentPair();
}

bool DesktopProfileLogic::canSwitch() const
{
    return riders && riders->canSwitch();
}

bool DesktopProfileLogic::arriving() const
{
    // The property is read as text: empty means no arrival.
    return riders && !riders->property("arriving").toString().isEmpty();
}

QString DesktopProfileLogic::help() const
{
    if (!shown())
        return {};
    return QString::fromStdString(formatText("%@ \u2014 Switch profile (Ctrl+Shift+R)", riders->active()->email));
}

QString DesktopProfileLogic::accessibleName() const
{
    if (!shown())
        return {};
    return QString::fromStdString(formatText("Profile: %@. Switch profile", riders->active()->displayName()));
}

void DesktopProfileLogic::requestPicker()
{
    if (riders)
        riders->requestPicker();
}

} // namespace tarvik
