/*
 * Checks the UPower battery reader over real D-Bus calls, with a mock daemon in place of UPower.
 * The fixture brings up a bus for each test but no service on it; a test that wants UPower calls
 * startUPower and then sets the display device's properties, which the next read picks up. Tests
 * that leave the service out exercise the unreachable paths, where a read yields nothing.
 */
#include "ride/controller/desktop/UPowerPowerSources.h"

#include "foundation/qt/testing/TestApplication.h"
#include "ride/controller/desktop/RideBattery.h"
#include "testing/dbus/DBusMockBus.h"
#include "testing/qt/QtMessageLog.h"

#include <QDBusMessage>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::DBusMockBus;

class UPowerPowerSourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        TARVIK_SKIP_WITHOUT_DBUS_MOCK();
        system = std::make_unique<DBusMockBus>("upower-system");
        ASSERT_TRUE(system->isUp());
    }

    void startUPower() { ASSERT_TRUE(system->startMock(DBusMockBus::Role::system, {"--template", "upower"}, "org.freedesktop.UPower")); }

    void setDisplayDevice(uint type, uint state, double percentage, bool present)
    {
        QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.UPower", "/org/freedesktop/UPower",
                                                           "org.freedesktop.DBus.Mock", "SetupDisplayDevice");
        // D-Bus matches arguments by type and Qt takes the type from each C++ value, hence 40.0
        // and qlonglong(3600) rather than plain integers. Of these values describe() reads only
        // the type, state, percentage and presence.
        call.setArguments({type, state, percentage, 40.0, 60.0, 10.0, qlonglong(3600), qlonglong(0), present,
                           QString("battery"), uint(1)});
        const QDBusMessage reply = system->connection().call(call);
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }

    std::unique_ptr<DBusMockBus> system;
};

TEST_F(UPowerPowerSourcesTest, ReadsTheDisplayDevice)
{
    startUPower();
    UPowerPowerSources sources(system->connection());
    EXPECT_EQ(RideBattery::internalBattery(sources), std::nullopt) << "UPower's display device of a desktop";

    setDisplayDevice(2, 2, 66.6, true);
    // State 2 is none of the states counted as mains power, so the second field is false, and 66.6
    // percent comes out as 67. State 4, fully charged, counts as mains and gives true below.
    EXPECT_EQ(RideBattery::internalBattery(sources), (RideBattery {67, false}));
    setDisplayDevice(2, 4, 100.0, true);
    EXPECT_EQ(RideBattery::internalBattery(sources), (RideBattery {100, true}));
}

// The battery is read again and again while a ride runs: a missing bus or service is said once
// a process, however many reads and readers there are.
TEST_F(UPowerPowerSourcesTest, AMissingBusOrServiceIsSaidOnce)
{
    testing::QtMessageLog log;
    // New readers on each of the three rounds show that the limit is not kept per object: twelve
    // reads of each kind may add one line at most.
    for (int reader = 0; reader < 3; ++reader) {
        UPowerPowerSources withoutBus {QDBusConnection("no-system")};
        UPowerPowerSources withoutService(system->connection());
        for (int read = 0; read < 4; ++read) {
            EXPECT_EQ(withoutBus.snapshot(), std::nullopt);
            EXPECT_EQ(withoutService.snapshot(), std::nullopt);
        }
    }
    // At most once: an earlier test of this program may have said it already.
    EXPECT_LE(log.count(QStringLiteral("battery: no system bus")), 1) << log.messages().join('\n').toStdString();
    EXPECT_LE(log.count(QStringLiteral("battery: UPower unavailable")), 1) << log.messages().join('\n').toStdString();
}

TEST_F(UPowerPowerSourcesTest, NoUPowerGivesNothing)
{
    UPowerPowerSources sources(system->connection());
    EXPECT_EQ(sources.snapshot(), std::nullopt);
    // No connection is registered under this name, so isConnected() is false and no call is sent.
    UPowerPowerSources disconnected {QDBusConnection("no-system")};
    EXPECT_EQ(disconnected.snapshot(), std::nullopt);
}

} // namespace
} // namespace tarvik
