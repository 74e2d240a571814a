#pragma once

#include "desktop/devices/DeskDeviceReading.h"
#include "devices/RememberedDevice.h"
#include "devices/TrainerConnection.h"
#include "devices/TrainerService.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "foundation/Subscription.h"

#include <QObject>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik {

// The trainer service's merged samples as short reading texts per role, shown only while fresh
// (under 5 s old), for the devices page's slots and the top-bar pill, which share one instance
// per service object. Samples are taken at most every 500 ms (the newest of each interval);
// readings are refreshed every second so a silent sensor drops out. Main thread only.
class DeskLiveReadings final : public QObject {
    Q_OBJECT
    // Bumped on every change of the readings; the views read it to take them afresh.
    Q_PROPERTY(int revision READ revision NOTIFY readingsChanged)

public:
    // The roles of the devices pill, in order.
    static constexpr std::array<DeviceType, 4> pillRoles {DeviceType::trainer, DeviceType::power, DeviceType::cadence,
                                                          DeviceType::heartRate};

    DeskLiveReadings(std::shared_ptr<TrainerService> trainer, Scheduler& scheduler, QObject* parent = nullptr);

    // The kept instance for this service object (by identity); another service object replaces it.
    static std::shared_ptr<DeskLiveReadings> shared(const std::shared_ptr<TrainerService>& trainer, Scheduler& scheduler);

    const std::map<DeviceType, DeskDeviceReading>& readings() const { return current; }
    std::optional<DeskDeviceReading> reading(DeviceType type) const;
    // The trainer is live while connected; every other role while it has a reading.
    bool isLive(DeviceType type, TrainerConnection trainer) const;
    // "Wahoo KICKR: 210 W", "Trainer: connected", "Heart Rate Monitor: not connected".
    std::string pillTooltip(DeviceType type, const std::vector<RememberedDevice>& devices, TrainerConnection trainer) const;

    int revision() const { return revisionValue; }

signals:
    void readingsChanged();

private:
    void take(const TrainerSample& sample);
    void refresh();

    std::shared_ptr<TrainerService> service;
    Scheduler& scheduler;
    std::map<DeviceType, DeskDeviceReading> current;
    TrainerSample sample;
    std::optional<Date> receivedAt;
    std::optional<TrainerSample> waiting;
    std::optional<double> lastTaken;
    ScheduledWork throttle;
    ScheduledWork timer;
    Subscription samples;
    int revisionValue = 0;
};

} // namespace tarvik
