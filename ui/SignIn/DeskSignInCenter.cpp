/*
 * Keeps the cover's shown state and closes it when the watched account reports a change while it
 * holds a session.
 */
#include "DeskSignInCenter.h"

#include "account/sync/VelmoraRideSync.h"

namespace tarvik {

DeskSignInCenter::DeskSignInCenter(QObject* parent) : QObject(parent) {}

QObject* DeskSignInCenter::syncObject() const
{
    return sync.data();
}

void DeskSignInCenter::setSyncObject(QObject* value)
{
    // An object of another type casts to null and so clears the account.
    auto* next = qobject_cast<VelmoraRideSync*>(value);
    if (next == sync)
        return;
    if (sync)
        disconnect(sync, nullptr, this, nullptr);
    sync = next;
    // Connecting checks nothing: an account already signed in closes the cover only at its next
    // change.
    if (sync)
        connect(sync, &VelmoraRideSync::sessionChanged, this, &DeskSignInCenter::sessionChanged);
    emit syncChanged();
}

void DeskSignInCenter::setShowing(bool value)
{
    if (showing == value)
        return;
    showing = value;
    emit isShowingChanged();
}

void DeskSignInCenter::sessionChanged()
{
    if (sync && sync->session())
        close();
}

} // namespace tarvik
