#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RiderTileStatEntry.h"

namespace tarvik {

class RiderAccounts;

// The menu of one line of a rider's tile in the picker: "Off" or one statistic of a period. It
// shows the stored choice (the default lines when the rider never chose) and stores a new one
// through the rider accounts at once, so no statistic is listed twice. Main thread only.
class RiderTileStatPickerLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* accounts READ accountsObject WRITE setAccounts NOTIFY changed)
    Q_PROPERTY(QString riderID READ riderID WRITE setRiderID NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    // "off" first, then each period's four metrics ("week.time", ...).
    Q_PROPERTY(QList<tarvik::RiderTileStatEntry> entries READ entries CONSTANT)
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY changed)
    Q_PROPERTY(QString selectedTitle READ selectedTitle NOTIFY changed)

public:
    explicit RiderTileStatPickerLogic(QObject* parent = nullptr);

    QObject* accountsObject() const;
    void setAccounts(QObject* value);
    QString riderID() const { return id; }
    void setRiderID(const QString& value);
    int index() const { return slot; }
    void setIndex(int value);
    static QList<RiderTileStatEntry> entries();
    QString selectedKey() const;
    QString selectedTitle() const;

    Q_INVOKABLE void choose(const QString& key);

signals:
    void changed();

private:
    QPointer<RiderAccounts> accounts;
    QMetaObject::Connection registryWatch;
    QString id;
    int slot = 0;
};

} // namespace tarvik
