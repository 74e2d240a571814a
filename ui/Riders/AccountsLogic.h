#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class RiderAccounts;

// The common part of the view logic over the process's rider accounts: the `accounts` property
// QML sets once. A replacement drops every connection to the old accounts before
// `accountsReplaced` lets the logic follow the new ones.
// A derived class names this base with its namespace (`public tarvik::AccountsLogic`): Qt 6.4's
// type registrar finds a base only by its qualified name, and the QML tools would otherwise know
// none of the properties below on the derived type.
class AccountsLogic : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* accounts READ accountsObject WRITE setAccounts NOTIFY accountsChanged)
    // Riders are registered on this computer: a sign-in then keeps the browser's cookies of
    // theirs away from the page.
    Q_PROPERTY(bool hasRiders READ hasRiders NOTIFY ridersChanged)

public:
    using QObject::QObject;

    QObject* accountsObject() const;
    void setAccounts(QObject* accounts);
    bool hasRiders() const;

signals:
    void accountsChanged();
    void ridersChanged();

protected:
    // Called with `riders` already set (possibly to null).
    virtual void accountsReplaced() = 0;

    QPointer<RiderAccounts> riders;
};

} // namespace tarvik
