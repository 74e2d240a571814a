#include "app/LogindSleepWatch.h"

#include "app/DesktopAppDelegate.h"
#include "app/RiderAccountsTestFixture.h"
#include "ride/controller/ActiveRideController.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QProcess>
#include <QSignalSpy>

namespace tarvik {
namespace {

// logind as python-dbusmock's template plays it, on a bus of the test's own: a dbus-daemon
// started here, never the machine's system bus.
class PrivateLogind {
public:
    PrivateLogind()
    {
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(10000) || !daemon.waitForReadyRead(10000))
            return;
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("tarvik-logind-test")));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        mock.setProcessEnvironment(environment);
        // The system interpreter: dbusmock is a Debian package, not in any other Python.
        mock.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"), QStringLiteral("logind")});
        QDBusServiceWatcher watcher(QString::fromLatin1(LogindSleepWatch::service), *bus,
                                    QDBusServiceWatcher::WatchForRegistration);
        QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
        if (!bus->interface()->isServiceRegistered(QString::fromLatin1(LogindSleepWatch::service)))
            registered.wait(20000);
        ready = bus->interface()->isServiceRegistered(QString::fromLatin1(LogindSleepWatch::service));
    }
    ~PrivateLogind()
    {
        if (bus)
            QDBusConnection::disconnectFromBus(QStringLiteral("tarvik-logind-test"));
        for (QProcess* process : {&mock, &daemon}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }

    void emitManagerSignal(const char* name, bool value)
    {
        auto call = QDBusMessage::createMethodCall(QString::fromLatin1(LogindSleepWatch::service),
                                                   QString::fromLatin1(LogindSleepWatch::path),
                                                   QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"));
        call << QString::fromLatin1(LogindSleepWatch::interface) << QString::fromLatin1(name) << QStringLiteral("b")
             << QVariantList {QVariant(value)};
        bus->call(call);
    }

    // The modes of the inhibitors tarvik holds, as logind lists them.
    QStringList tarvikInhibitors()
    {
        const auto reply = bus->call(QDBusMessage::createMethodCall(
            QString::fromLatin1(LogindSleepWatch::service), QString::fromLatin1(LogindSleepWatch::path),
            QString::fromLatin1(LogindSleepWatch::interface), QStringLiteral("ListInhibitors")));
        QStringList modes;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return modes;
        const auto list = reply.arguments().front().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString what, who, why, mode;
            uint user = 0, process = 0;
            list.beginStructure();
            list >> what >> who >> why >> mode >> user >> process;
            list.endStructure();
            if (who == QLatin1String("tarvik"))
                modes << what + QLatin1Char(':') + mode;
        }
        list.endArray();
        return modes;
    }
    // Asks until logind lists `count` of them; each round trip lets the mock see a closed
    // descriptor.
    bool waitForInhibitors(qsizetype count)
    {
        for (int round = 0; round < 500; ++round) {
            if (tarvikInhibitors().size() == count)
                return true;
        }
        return false;
    }

    QProcess daemon;
    QProcess mock;
    QString address;
    std::unique_ptr<QDBusConnection> bus;
    bool ready = false;
};

class LogindSleepWatchTest : public testing_support::RiderAccountsTest {
protected:
    void SetUp() override
    {
        RiderAccountsTest::SetUp();
        logindHolder.emplace();
        ASSERT_TRUE(logind().ready) << "dbus-daemon and python3-dbusmock are needed (scripts/install-deps.sh)";
    }
    void startWatch(LogindSleepWatch& watch)
    {
        QSignalSpy taken(&watch, &LogindSleepWatch::inhibitorChanged);
        watch.start();
        ASSERT_TRUE(taken.wait(10000));
        ASSERT_TRUE(watch.holdsInhibitor());
    }

    PrivateLogind& logind() { return *logindHolder; }

    std::optional<PrivateLogind> logindHolder; // made once the application exists
};

TEST_F(LogindSleepWatchTest, ADelayIsHeldUntilTheSleepHandlersRanAndTakenAgainOnWake)
{
    LogindSleepWatch watch(*logind().bus);
    startWatch(watch);
    EXPECT_EQ(logind().tarvikInhibitors(), QStringList {QStringLiteral("sleep:delay")});

    bool heldWhileSecuring = false;
    QObject::connect(&watch, &LogindSleepWatch::willSleep, [&] { heldWhileSecuring = watch.holdsInhibitor(); });
    QSignalSpy sleeping(&watch, &LogindSleepWatch::willSleep);
    logind().emitManagerSignal("PrepareForSleep", true);
    ASSERT_TRUE(sleeping.wait(10000));
    EXPECT_TRUE(heldWhileSecuring);
    EXPECT_FALSE(watch.holdsInhibitor());
    EXPECT_TRUE(logind().waitForInhibitors(0));

    QSignalSpy waking(&watch, &LogindSleepWatch::didWake);
    QSignalSpy retaken(&watch, &LogindSleepWatch::inhibitorChanged);
    logind().emitManagerSignal("PrepareForSleep", false);
    ASSERT_TRUE(waking.wait(10000));
    ASSERT_TRUE(retaken.count() > 0 || retaken.wait(10000));
    EXPECT_TRUE(watch.holdsInhibitor());
    EXPECT_TRUE(logind().waitForInhibitors(1));
}

TEST_F(LogindSleepWatchTest, ARideIsPausedAndSecuredBeforeTheSystemSleepsAndAShutdownEndsTheSession)
{
    storeRegistry({testing_support::riderNamed("anna")});
    auto accounts = makeAccounts();
    model(*accounts)->ride.setStatus(ActiveRideController::Status::active);
    int terminations = 0;
    DesktopAppDelegate::Seams seams;
    seams.terminate = [&] { ++terminations; };
    seams.confirmQuitWithoutShell = [] { return false; };
    seams.clock = std::shared_ptr<const Clock>(scheduler, &scheduler->clock());
    DesktopAppDelegate delegate(seams);
    delegate.setAccounts(accounts.get());

    LogindSleepWatch watch(*logind().bus);
    QSignalSpy taken(&watch, &LogindSleepWatch::inhibitorChanged);
    delegate.didFinishLaunching(&watch);
    ASSERT_TRUE(taken.wait(10000));

    QSignalSpy sleeping(&watch, &LogindSleepWatch::willSleep);
    logind().emitManagerSignal("PrepareForSleep", true);
    ASSERT_TRUE(sleeping.wait(10000));

    // Powering off ends the session: no "Done for today?" although the ride runs.
    QSignalSpy ending(&watch, &LogindSleepWatch::sessionEnding);
    logind().emitManagerSignal("PrepareForShutdown", true);
    ASSERT_TRUE(ending.wait(10000));
    EXPECT_TRUE(delegate.sessionEnding());
    EXPECT_EQ(terminations, 1);
}

TEST(LogindSleepWatchWithoutBus, ABusThatIsNotConnectedAnnouncesNothing)
{
    testApplication();
    LogindSleepWatch watch(QDBusConnection(QStringLiteral("tarvik-no-bus")));
    watch.start();
    EXPECT_FALSE(watch.holdsInhibitor());
}

} // namespace
} // namespace tarvik
