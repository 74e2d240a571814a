#pragma once

#include "desktop/devices/DeskLiveReadings.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/TrainerService.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace tarvik {

// The devices pill of the top bar: the trainer connection as last received, the remembered
// devices (reloaded when the pill shows and on every connection change) and the live readings
// it shares with the devices page. A failed load leaves the names out and notes it in the
// support log.
class DevicesPillLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY sourcesChanged)
    Q_PROPERTY(QString trainerConnection READ trainerConnection NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QStringList roles READ roles CONSTANT)

public:
    explicit DevicesPillLogic(QObject* parent = nullptr);

    QObject* appModelObject() const { return app; }
    void setAppModelObject(QObject* value);
    void use(std::shared_ptr<LocalRememberedDevicesRepository> repository, std::shared_ptr<TrainerService> trainer,
             Scheduler& scheduler);

    QString trainerConnection() const;
    int revision() const { return revisionValue; }
    QStringList roles() const;

    Q_INVOKABLE bool isLive(const QString& role) const;
    // The reading's number, empty without a reading.
    Q_INVOKABLE QString value(const QString& role) const;
    Q_INVOKABLE QString tooltip(const QString& role) const;
    Q_INVOKABLE void reload();

signals:
    void sourcesChanged();
    void changed();

private:
    QObject* app = nullptr;
    std::shared_ptr<LocalRememberedDevicesRepository> repository;
    std::shared_ptr<TrainerService> service;
    std::shared_ptr<DeskLiveReadings> live;
    std::vector<RememberedDevice> devices;
    TrainerConnection connection = TrainerConnection::disconnected;
    Subscription connectionSubscription;
    QMetaObject::Connection readingsConnection;
    int revisionValue = 0;
};

} // namespace tarvik
