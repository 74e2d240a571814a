#include "ride/controller/desktop/UPowerPowerSources.h"

#include "ride/controller/desktop/RideDesktopLog.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

#include <cmath>

namespace tarvik {

namespace {

const QString service = QStringLiteral("org.freedesktop.UPower");
const QString displayDevice = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");
const QString deviceInterface = QStringLiteral("org.freedesktop.UPower.Device");

// The view asks on the main thread when it is shown; a stuck daemon must not freeze it.
constexpr int replyTimeoutMilliseconds = 1000;

// UPower's Type and State numbers.
constexpr uint typeBattery = 2;
constexpr uint stateCharging = 1;
constexpr uint stateFullyCharged = 4;
constexpr uint statePendingCharge = 5;

} // namespace

UPowerPowerSources::UPowerPowerSources(QDBusConnection bus) : bus(std::move(bus)) {}

std::optional<std::vector<PowerSourceDescription>> UPowerPowerSources::snapshot()
{
    if (!bus.isConnected()) {
        qCInfo(rideDesktopLog) << "battery: no system bus";
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, displayDevice,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("GetAll"));
    call << deviceInterface;
    const QDBusReply<QVariantMap> reply = bus.call(call, QDBus::Block, replyTimeoutMilliseconds);
    if (!reply.isValid()) {
        qCInfo(rideDesktopLog) << "battery: UPower unavailable:" << reply.error().message();
        return std::nullopt;
    }
    return std::vector<PowerSourceDescription> {describe(reply.value())};
}

PowerSourceDescription UPowerPowerSources::describe(const QVariantMap& properties)
{
    PowerSourceDescription source;
    const bool present = properties.value(QStringLiteral("IsPresent")).toBool();
    bool typeRead = false;
    const uint type = properties.value(QStringLiteral("Type")).toUInt(&typeRead);
    // A slot without a battery, a UPS or a peripheral is no internal battery.
    if (typeRead && type == typeBattery && present)
        source.type = PowerSourceDescription::internalBattery;

    bool percentRead = false;
    const double percentage = properties.value(QStringLiteral("Percentage")).toDouble(&percentRead);
    if (percentRead && std::isfinite(percentage)) {
        // UPower gives a real percentage; hundredths of a percent keep the capacities whole.
        source.currentCapacity = std::round(percentage * 100.0);
        source.maxCapacity = 10000.0;
    }

    bool stateRead = false;
    const uint state = properties.value(QStringLiteral("State")).toUInt(&stateRead);
    if (stateRead) {
        // Charging, full and waiting to charge all mean the computer is on mains power.
        const bool onMains = state == stateCharging || state == stateFullyCharged || state == statePendingCharge;
        source.powerSourceState = onMains ? PowerSourceDescription::acPower : "Battery Power";
    }
    return source;
}

} // namespace tarvik
