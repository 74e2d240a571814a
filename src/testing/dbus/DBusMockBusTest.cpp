/*
 * Exercises the mock bus with real processes: a dbusmock service that is given a method and
 * called, and small Python scripts written on the spot. Together the tests cover the two ways of
 * telling that a child is up, by its bus name and by its first line of output. They also check
 * that the bus ends with its object.
 */
#include "testing/dbus/DBusMockBus.h"

#include "foundation/qt/testing/TestApplication.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

class DBusMockBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object comes first, before any Qt process or bus is used. Skipping here,
        // in SetUp, keeps the test body from running at all.
        testApplication();
        TARVIK_SKIP_WITHOUT_DBUS_MOCK();
    }
};

TEST_F(DBusMockBusTest, AMockServesOnThePrivateBusOnlyAndEndsWithIt)
{
    const QString name = QStringLiteral("org.tarvik.HarnessCheck");
    QString address;
    {
        // The inner scope destroys the bus before the checks at the end, so the address is copied
        // to a variable outside it.
        DBusMockBus bus(QStringLiteral("harness-check"));
        ASSERT_TRUE(bus.isUp());
        address = bus.address();
        EXPECT_FALSE(bus.connection().interface()->isServiceRegistered(name)) << "the daemon activates nothing";
        ASSERT_TRUE(bus.startMock(DBusMockBus::Role::session, {name, QStringLiteral("/org/tarvik/HarnessCheck"), name}, name));

        QDBusMessage add = QDBusMessage::createMethodCall(name, QStringLiteral("/org/tarvik/HarnessCheck"),
                                                          QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"));
        // The arguments are the interface, the method name, its input and output signatures, and
        // the Python code to run. The code assigns `ret`, which becomes the reply: an unsigned 42,
        // matching "u".
        add.setArguments({name, QStringLiteral("Answer"), QString(), QStringLiteral("u"), QStringLiteral("ret = 42")});
        ASSERT_NE(bus.connection().call(add).type(), QDBusMessage::ErrorMessage);
        const QDBusMessage reply = bus.connection().call(QDBusMessage::createMethodCall(
            name, QStringLiteral("/org/tarvik/HarnessCheck"), name, QStringLiteral("Answer")));
        ASSERT_EQ(reply.arguments().value(0).toUInt(), 42u);
    }
    // Gone with its daemon: nothing is left to connect to.
    const QDBusConnection after = QDBusConnection::connectToBus(address, QStringLiteral("harness-check-after"));
    EXPECT_FALSE(after.isConnected());
    // The name stays registered with Qt even though connecting failed, so it is removed here.
    QDBusConnection::disconnectFromBus(QStringLiteral("harness-check-after"));
}

TEST_F(DBusMockBusTest, AScriptIsReadyOnlyWhenItSaysSo)
{
    DBusMockBus bus(QStringLiteral("harness-script"));
    ASSERT_TRUE(bus.isUp());
    QTemporaryDir folder;
    // The file is closed when `f` goes out of scope, so the body is on disk before Python is given
    // the path.
    const auto script = [&](const char* file, const QByteArray& body) {
        QFile f(folder.filePath(QString::fromLatin1(file)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
        return f.fileName();
    };
    // The script sees this bus in the role it was started for.
    const QString ready = script("ready.py", "import os, sys\n"
                                             "seen = os.environ.get('DBUS_SYSTEM_BUS_ADDRESS')\n"
                                             "print('ready' if seen == '" +
                                                 bus.address().toUtf8() + "' else 'elsewhere', flush=True)\n"
                                                                          "sys.stdin.read()\n");
    // This script prints "ready" only if the system variable holds this bus's address, then blocks
    // on its input and so stays alive until the bus ends it.
    EXPECT_TRUE(bus.startScript(DBusMockBus::Role::system, ready));
    // A full line arrives here, but it does not start with "ready"; the missing file below is
    // refused before a process is started.
    EXPECT_FALSE(bus.startScript(DBusMockBus::Role::system, script("quits.py", "print('failed', flush=True)\n")));
    EXPECT_FALSE(bus.startScript(DBusMockBus::Role::system, folder.filePath(QStringLiteral("missing.py"))));
}

} // namespace
} // namespace tarvik::testing
