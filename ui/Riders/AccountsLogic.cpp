/*
 * Swaps the accounts a view logic follows: old connections go first, the derived class hooks up
 * next, and QML hears last.
 */
#include "AccountsLogic.h"

#include "app/RiderAccounts.h"

namespace tarvik {

QObject* AccountsLogic::accountsObject() const
{
    return riders.data();
}

void AccountsLogic::setAccounts(QObject* accounts)
{
    // Null and objects of another type both come out null, which clears the accounts.
    auto* given = qobject_cast<RiderAccounts*>(accounts);
    if (given == riders)
        return;
    if (riders)
        disconnect(riders, nullptr, this, nullptr);
    riders = given;
    accountsReplaced();
    if (riders)
        connect(riders, &RiderAccounts::registryChanged, this, &AccountsLogic::ridersChanged);
    emit accountsChanged();
    emit ridersChanged();
}

bool AccountsLogic::hasRiders() const
{
    return riders && riders->riderCount() > 0;
}

} // namespace tarvik
