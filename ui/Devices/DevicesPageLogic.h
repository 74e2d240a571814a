#pragma once

#include "desktop/devices/DeskLiveReadings.h"
#include "desktop/devices/DevicesViewModel.h"
#include "diagnostics/UsageAnalytics.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

// What the devices page is made with: a devices model over the rider space's remembered devices
// and the process-wide trainer service, and the live readings shared with the top-bar pill. The
// home view hands it the rider's app model; tests hand it the services directly.
class DevicesPageLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY modelChanged)
    Q_PROPERTY(tarvik::DevicesViewModel* model READ model NOTIFY modelChanged)
    Q_PROPERTY(tarvik::DeskLiveReadings* live READ live NOTIFY modelChanged)

public:
    explicit DevicesPageLogic(QObject* parent = nullptr);
    ~DevicesPageLogic() override;

    QObject* appModelObject() const { return app; }
    void setAppModelObject(QObject* value);
    // "trainer_paired" goes to `analytics` only while it runs and the rider opted in.
    void use(std::shared_ptr<LocalRememberedDevicesRepository> repository, std::shared_ptr<TrainerService> trainer,
             Scheduler& scheduler, std::shared_ptr<UsageAnalytics> analytics = UsageAnalytics::none());

    DevicesViewModel* model() const { return devices.get(); }
    DeskLiveReadings* live() const { return readings.get(); }

signals:
    void modelChanged();

private:
    QObject* app = nullptr;
    std::shared_ptr<DeskLiveReadings> readings;
    std::unique_ptr<DevicesViewModel> devices;
};

} // namespace tarvik
