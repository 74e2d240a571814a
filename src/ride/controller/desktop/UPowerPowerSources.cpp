#include "ride/controller/desktop/UPowerPowerSources.h"

#include "ride/controller/desktop/RideDesktopLog.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

#include <cmath>
#include <mutex>
#include <set>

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

// The battery is read every few seconds while a sheet or ride shows it: a missing bus or service
// is said once a process, each different answer once, not at every read.
void noteOnce(const QString& text)
{
    static std::mutex lock;
    static std::set<QString> said;
    {
        const std::lock_guard guard(lock);
        if (!said.insert(text).second)
            return;
    }
    qCInfo(rideDesktopLog).noquote() << text;
}

} // namespace

UPowerPowerSources::UPowerPowerSources(QDBusConnection bus) : bus(std::move(bus)) {}

std::optional<std::vector<PowerSourceDescription>> UPowerPowerSources::snapshot()
{
    if (!bus.isConnected()) {
        noteOnce(QStringLiteral("battery: no system bus"));
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, displayDevice,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("GetAll"));
    call << deviceInterface;
    const QDBusReply<QVariantMap> reply = bus.call(call, QDBus::Block, replyTimeoutMilliseconds);
    if (!reply.isValid()) {
        noteOnce(QStringLiteral("battery: UPower unavailable: ") + reply.error().message());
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
        // UPower gives a real percentage; hundredths of a percent keep the capacities whole. They
        // are cut, not rounded: rounding 56.497 up to 56.50 would then round the whole percent up.
        source.currentCapacity = std::floor(percentage * 100.0);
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
