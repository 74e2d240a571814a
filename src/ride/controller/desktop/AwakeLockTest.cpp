/*
 * Runs AwakeLock against mocked D-Bus services and checks that it takes a logind sleep inhibitor
 * and a screensaver inhibit, and gives both back when destroyed. Each test starts the mocks it
 * needs, then builds a lock over the two private buses; the answers come in asynchronously, so the
 * tests use waitUntil before they check. What the lock believes is read through
 * AwakeLockInternals, and what the services saw is read from ListInhibitors and the screensaver
 * mock's call record.
 */
#include "ride/controller/desktop/AwakeLock.h"

#include "foundation/qt/testing/TestApplication.h"
#include "testing/dbus/DBusMockBus.h"
#include "ride/controller/desktop/testing/AwakeLockInternals.h"

#include <QDBusArgument>
#include <QDBusMessage>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::DBusMockBus;

// One logind inhibitor, compared field by field, without the uid and pid, which depend on who runs
// the tests.
struct Inhibitor {
    QString what, who, why, mode;
    friend bool operator==(const Inhibitor&, const Inhibitor&) = default;
};

// logind on a private "system" bus and a screensaver on a private "session" bus.
class AwakeLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        TARVIK_SKIP_WITHOUT_DBUS_MOCK();
        system = std::make_unique<DBusMockBus>("awake-system");
        session = std::make_unique<DBusMockBus>("awake-session");
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without
        // its buses.
        ASSERT_TRUE(system->isUp() && session->isUp());
    }

    void startLogind() { ASSERT_TRUE(system->startMock(DBusMockBus::Role::system, {"--template", "logind"}, "org.freedesktop.login1")); }

    void startScreenSaver()
    {
        const QString name = "org.freedesktop.ScreenSaver";
        ASSERT_TRUE(session->startMock(DBusMockBus::Role::session, {"--session", name, "/org/freedesktop/ScreenSaver", name}, name));
        // Inhibit takes two strings and answers the fixed cookie 4242, which the release test
        // looks for in UnInhibit.
        mockCall(session->connection(), "AddMethod", {name, "Inhibit", "ss", "u", "ret = 4242"});
        mockCall(session->connection(), "AddMethod", {name, "UnInhibit", "u", "", ""});
    }

    static QDBusMessage mockCall(const QDBusConnection& bus, const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                                           "org.freedesktop.DBus.Mock", method);
        call.setArguments(arguments);
        // The call blocks until the mock answers, so an added method is there before a lock asks
        // for it.
        const QDBusMessage reply = bus.call(call);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        return reply;
    }

    // The arguments of every call of `method` the screensaver mock has seen.
    std::vector<QVariantList> screenSaverCalls(const QString& method) const
    {
        return session->methodCalls("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", method);
    }

    std::vector<Inhibitor> inhibitors()
    {
        const QDBusMessage reply = system->connection().call(QDBusMessage::createMethodCall(
            "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "ListInhibitors"));
        std::vector<Inhibitor> found;
        // An error or a reply without arguments gives an empty list.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return found;
        const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            Inhibitor inhibitor;
            // uid and pid are read only to consume the whole structure of four strings and two
            // unsigned numbers.
            uint uid = 0;
            uint pid = 0;
            list.beginStructure();
            list >> inhibitor.what >> inhibitor.who >> inhibitor.why >> inhibitor.mode >> uid >> pid;
            list.endStructure();
            found.push_back(inhibitor);
        }
        list.endArray();
        return found;
    }

    std::unique_ptr<AwakeLock> takeLock()
    {
        return std::make_unique<AwakeLock>(system->connection(), session->connection());
    }

    std::unique_ptr<DBusMockBus> system;
    std::unique_ptr<DBusMockBus> session;
};

const Inhibitor rideInhibitor {"sleep:idle", "tarvik", "Active cycling workout", "block"};

TEST_F(AwakeLockTest, HoldsBothInhibitorsUntilReleased)
{
    startLogind();
    startScreenSaver();
    auto lock = takeLock();
    // The checks below hold only once both services have answered.
    ASSERT_TRUE(DBusMockBus::waitUntil([&] { return AwakeLockInternals::isSettled(*lock); }));
    EXPECT_TRUE(AwakeLockInternals::holdsSleepInhibitor(*lock));
    EXPECT_TRUE(AwakeLockInternals::holdsScreenSaverInhibit(*lock));
    EXPECT_EQ(inhibitors(), std::vector {rideInhibitor});
    const auto inhibits = screenSaverCalls("Inhibit");
    ASSERT_EQ(inhibits.size(), 1u);
    EXPECT_EQ(inhibits[0], (QVariantList {"tarvik", "Active cycling workout"}));

    lock.reset();
    EXPECT_TRUE(DBusMockBus::waitUntil([&] { return inhibitors().empty(); })) << "closing the descriptor releases logind";
    EXPECT_TRUE(DBusMockBus::waitUntil([&] { return !screenSaverCalls("UnInhibit").empty(); }));
    EXPECT_EQ(screenSaverCalls("UnInhibit").at(0), QVariantList {4242u});
}

TEST_F(AwakeLockTest, ReleasedBeforeTheAnswersArriveGivesThemBack)
{
    startLogind();
    startScreenSaver();
    auto lock = takeLock();
    // Nothing is awaited between making and destroying the lock, so the answers are still
    // outstanding. UnInhibit needs the cookie from the Inhibit answer, so seeing it called shows
    // that the late answer was handled.
    lock.reset();
    EXPECT_TRUE(DBusMockBus::waitUntil([&] { return !screenSaverCalls("UnInhibit").empty(); }));
    EXPECT_TRUE(DBusMockBus::waitUntil([&] { return inhibitors().empty(); }));
}

TEST_F(AwakeLockTest, MissingServicesNeverStopARide)
{
    startLogind(); // no screensaver on the session bus
    auto lock = takeLock();
    // An absent service must still count as answered, or this wait would time out.
    ASSERT_TRUE(DBusMockBus::waitUntil([&] { return AwakeLockInternals::isSettled(*lock); }));
    EXPECT_TRUE(AwakeLockInternals::holdsSleepInhibitor(*lock));
    EXPECT_FALSE(AwakeLockInternals::holdsScreenSaverInhibit(*lock));

    // No connections exist under these names, so both are disconnected, and the lock must be
    // settled at once, without a wait.
    AwakeLock withoutBuses {QDBusConnection("no-system"), QDBusConnection("no-session")};
    EXPECT_TRUE(AwakeLockInternals::isSettled(withoutBuses));
    EXPECT_FALSE(AwakeLockInternals::holdsSleepInhibitor(withoutBuses));
}

} // namespace
} // namespace tarvik
