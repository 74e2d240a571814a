#pragma once

#include "Riders/RiderAccentPair.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class RiderAccounts;

// The top bar's avatar of the active rider, which opens the rider picker: who it shows, whether
// it can be pressed (not while the registry loads or a ride is not idle) and its texts.
class DesktopProfileLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* accounts READ accountsObject WRITE setAccountsObject NOTIFY accountsChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    // The active rider's colour pair; unset (the brand colour) while no rider is shown.
    Q_PROPERTY(tarvik::RiderAccentPair accent READ accent NOTIFY changed)
    Q_PROPERTY(bool canSwitch READ canSwitch NOTIFY changed)
    // A rider's arrival animation is in flight.
    Q_PROPERTY(bool arriving READ arriving NOTIFY changed)
    Q_PROPERTY(QString help READ help NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)

public:
    explicit DesktopProfileLogic(QObject* parent = nullptr);

    QObject* accountsObject() const;
    void setAccountsObject(QObject* value);
    bool shown() const;
    QString initials() const;
    RiderAccentPair accent() const;
    bool canSwitch() const;
    bool arriving() const;
    QString help() const;
    QString accessibleName() const;

    Q_INVOKABLE void requestPicker();

signals:
    void accountsChanged();
    void changed();

private:
    void followRide();

    QPointer<RiderAccounts> riders;
    QMetaObject::Connection rideStatus;
};

} // namespace tarvik
