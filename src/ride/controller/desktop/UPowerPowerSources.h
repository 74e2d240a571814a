#pragma once

#include "ride/controller/desktop/PowerSources.h"

#include <QDBusConnection>

namespace tarvik {

// The power sources from UPower's display device (the one battery the desktop shows, all
// batteries combined) on the system bus.
class UPowerPowerSources final : public PowerSources {
public:
    explicit UPowerPowerSources(QDBusConnection bus = QDBusConnection::systemBus());

    // One source, or nothing when UPower cannot be reached within a short wait.
    std::optional<std::vector<PowerSourceDescription>> snapshot() override;

    // UPower's device properties ("Type", "IsPresent", "Percentage", "State") as a description.
    static PowerSourceDescription describe(const QVariantMap& properties);

private:
    QDBusConnection bus;
};

} // namespace tarvik
