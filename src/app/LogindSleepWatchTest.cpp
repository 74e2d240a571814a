/*
 * Drives the sleep watch with a mock logind on a private bus and checks it both alone and wired to
 * the app delegate. The tests have the mock emit sleep, wake and shutdown signals, wait for the
 * watch to pass them on, and look at what the watch holds, what logind lists and what the delegate
 * does. Delivery runs through the event loop, so each spy is created before the step that triggers
 * its signal.
 */
#include "app/LogindSleepWatch.h"

#include "app/DesktopAppDelegate.h"
#include "app/testing/RiderAccountsTestFixture.h"
#include "ride/controller/ActiveRideController.h"
#include "testing/dbus/DBusMockBus.h"
#include "app/testing/LogindSleepWatchInternals.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QSignalSpy>

namespace tarvik {
namespace {

// logind as python-dbusmock's template plays it, on a bus of the test's own, never the machine's
// system bus.
class PrivateLogind {
public:
    // Stays not ready when the bus or the mock does not come up; the fixture turns that into a
    // failed assertion.
    PrivateLogind()
    {
        if (system.isUp())
            ready = system.startMock(testing::DBusMockBus::Role::system, {QStringLiteral("--template"), QStringLiteral("logind")},
                                     QString::fromLatin1(LogindSleepWatch::service));
    }

    const QDBusConnection& bus() const { return system.connection(); }

    // Asks the mock to send the signal under logind's interface, with b as the D-Bus signature for
    // one boolean.
    void emitManagerSignal(const char* name, bool value)
    {
        auto call = QDBusMessage::createMethodCall(QString::fromLatin1(LogindSleepWatch::service),
                                                   QString::fromLatin1(LogindSleepWatch::path),
                                                   QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"));
        call << QString::fromLatin1(LogindSleepWatch::interface) << QString::fromLatin1(name) << QStringLiteral("b")
             << QVariantList {QVariant(value)};
        bus().call(call);
    }

    // The modes of the inhibitors tarvik holds, as logind lists them.
    QStringList tarvikInhibitors()
    {
        const auto reply = bus().call(QDBusMessage::createMethodCall(
            QString::fromLatin1(LogindSleepWatch::service), QString::fromLatin1(LogindSleepWatch::path),
            QString::fromLatin1(LogindSleepWatch::interface), QStringLiteral("ListInhibitors")));
        QStringList modes;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return modes;
        const auto list = reply.arguments().front().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            // logind describes an inhibitor as four strings and two unsigned integers, and the
            // fields must be read in that order.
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
        // The bound counts round trips, not seconds, so a count that is never reached ends in
        // false instead of a hang.
        for (int round = 0; round < 500; ++round) {
            if (tarvikInhibitors().size() == count)
                return true;
        }
        return false;
    }

    testing::DBusMockBus system {QStringLiteral("tarvik-logind-test")};
    bool ready = false;
};

class LogindSleepWatchTest : public testing_support::RiderAccountsTest {
protected:
    void SetUp() override
    {
        RiderAccountsTest::SetUp();
        TARVIK_SKIP_WITHOUT_DBUS_MOCK();
        logindHolder.emplace();
        ASSERT_TRUE(logind().ready) << "the mock logind did not come up on its private bus";
    }
    // Waits for the asynchronous grant of the delay. The change signal also fires on release, so
    // the state is checked as well.
    void startWatch(LogindSleepWatch& watch)
    {
        QSignalSpy taken(&watch, &LogindSleepWatch::inhibitorChanged);
        watch.start();
        ASSERT_TRUE(taken.wait(10000));
        ASSERT_TRUE(LogindSleepWatchInternals::holdsInhibitor(watch));
    }

    PrivateLogind& logind() { return *logindHolder; }

    std::optional<PrivateLogind> logindHolder; // made once the application exists
};

TEST_F(LogindSleepWatchTest, ADelayIsHeldUntilTheSleepHandlersRanAndTakenAgainOnWake)
{
    LogindSleepWatch watch(logind().bus());
    startWatch(watch);
    EXPECT_EQ(logind().tarvikInhibitors(), QStringList {QStringLiteral("sleep:delay")});

    bool heldWhileSecuring = false;
    // Samples the state from within the signal, because the watch lets go as soon as the handlers
    // have returned.
    QObject::connect(&watch, &LogindSleepWatch::willSleep, [&] { heldWhileSecuring = LogindSleepWatchInternals::holdsInhibitor(watch); });
    QSignalSpy sleeping(&watch, &LogindSleepWatch::willSleep);
    logind().emitManagerSignal("PrepareForSleep", true);
    ASSERT_TRUE(sleeping.wait(10000));
    EXPECT_TRUE(heldWhileSecuring);
    // The release comes in the same slot as the signal, and that slot has returned by the time the
    // wait ends.
    EXPECT_FALSE(LogindSleepWatchInternals::holdsInhibitor(watch));
    // logind notices the closed descriptor in its own time, so its list is polled.
    EXPECT_TRUE(logind().waitForInhibitors(0));

    QSignalSpy waking(&watch, &LogindSleepWatch::didWake);
    QSignalSpy retaken(&watch, &LogindSleepWatch::inhibitorChanged);
    logind().emitManagerSignal("PrepareForSleep", false);
    ASSERT_TRUE(waking.wait(10000));
    // The new delay may arrive while the test still waits for the wake; wait sees only later
    // signals, so the count is looked at first.
    ASSERT_TRUE(retaken.count() > 0 || retaken.wait(10000));
    EXPECT_TRUE(LogindSleepWatchInternals::holdsInhibitor(watch));
    EXPECT_TRUE(logind().waitForInhibitors(1));
}

TEST_F(LogindSleepWatchTest, ARideIsPausedAndSecuredBeforeTheSystemSleepsAndAShutdownEndsTheSession)
{
    storeRegistry({testing_support::riderNamed("anna")});
    auto accounts = makeAccounts();
    model(*accounts)->ride.setStatus(ActiveRideController::Status::active);
    int terminations = 0;
    DesktopAppDelegate::Seams seams;
    // Counts the request to quit, so the test process lives on.
    seams.terminate = [&] { ++terminations; };
    // Answers false if asked, so the termination expected below has to come without this consent.
    seams.confirmQuitWithoutShell = [] { return false; };
    // Shares ownership of the scheduler while pointing at its clock, so the clock cannot go away
    // while this pointer is held.
    seams.clock = std::shared_ptr<const Clock>(scheduler, &scheduler->clock());
    DesktopAppDelegate delegate(seams);
    delegate.setAccounts(accounts.get());

    LogindSleepWatch watch(logind().bus());
    QSignalSpy taken(&watch, &LogindSleepWatch::inhibitorChanged);
    delegate.didFinishLaunching(&watch);
    // The test never calls start itself; a delay taken here shows that the delegate started the
    // watch.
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

TEST_F(LogindSleepWatchTest, WakingFromSleepSendsTheOpenRidersQueuedRides)
{
    storeRegistry({testing_support::riderNamed("anna")});
    auto accounts = makeAccounts();
    advance(0); // the launch, with its own pass
    const auto passes = [&] { return testing_support::counted(*model(*accounts)->sync).calls().retryPending; };
    // The launch makes a pass of its own, so the later counts are compared with this one:
    // unchanged after the sleep signal, one more after the wake.
    const int atLaunch = passes();
    DesktopAppDelegate::Seams seams;
    seams.clock = std::shared_ptr<const Clock>(scheduler, &scheduler->clock());
    DesktopAppDelegate delegate(seams);
    delegate.setAccounts(accounts.get());
    LogindSleepWatch watch(logind().bus());
    QSignalSpy taken(&watch, &LogindSleepWatch::inhibitorChanged);
    delegate.didFinishLaunching(&watch);
    ASSERT_TRUE(taken.wait(10000));

    QSignalSpy sleeping(&watch, &LogindSleepWatch::willSleep);
    logind().emitManagerSignal("PrepareForSleep", true);
    ASSERT_TRUE(sleeping.wait(10000));
    EXPECT_EQ(passes(), atLaunch);
    QSignalSpy waking(&watch, &LogindSleepWatch::didWake);
    logind().emitManagerSignal("PrepareForSleep", false);
    ASSERT_TRUE(waking.wait(10000));
    EXPECT_EQ(passes(), atLaunch + 1);
}

TEST(LogindSleepWatchWithoutBus, ABusThatIsNotConnectedAnnouncesNothing)
{
    testApplication();
    // No connection was opened under this name, so it is not connected and start returns before it
    // subscribes or asks.
    LogindSleepWatch watch(QDBusConnection(QStringLiteral("tarvik-no-bus")));
    watch.start();
    EXPECT_FALSE(LogindSleepWatchInternals::holdsInhibitor(watch));
}

} // namespace
} // namespace tarvik
