/*
 * Runs UpdateNotifications against a mocked notification service and checks both directions: the
 * Notify calls it sends and its answer to ActionInvoked signals. The fixture starts the mock on
 * its own bus, reads back the recorded calls and has the mock emit signals. Since calls and
 * replies are asynchronous, the tests wait for a condition before they assert, and read the stored
 * number through UpdateNotificationsInternals. The last test needs no bus at all.
 */
#include "updates/client/UpdateNotifications.h"

#include "foundation/qt/testing/TestApplication.h"
#include "testing/dbus/DBusMockBus.h"
#include "updates/client/testing/UpdateNotificationsInternals.h"

#include <QDBusMessage>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Phase = AppUpdaterPhase;

// The desktop's notification service as python-dbusmock's template plays it, on a session bus of
// the test's own.
class UpdateNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        TARVIK_SKIP_WITHOUT_DBUS_MOCK();
        session = std::make_unique<testing::DBusMockBus>("notifications-session");
        ASSERT_TRUE(session->isUp());
        ASSERT_TRUE(session->startMock(testing::DBusMockBus::Role::session, {"--template", "notification_daemon"}, UpdateNotifications::service));
    }

    // Calls a method of the mock itself; an error reply fails the test but is still returned, so
    // the caller goes on.
    QDBusMessage mock(const QString& method, const QVariantList& arguments)
    {
        const QDBusMessage reply = session->mockCall(UpdateNotifications::service, UpdateNotifications::path, method, arguments);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        return reply;
    }

    // The arguments of every Notify the service has seen.
    std::vector<QVariantList> shown() const
    {
        return session->methodCalls(UpdateNotifications::service, UpdateNotifications::path, QStringLiteral("Notify"));
    }

    // True as soon as at least `count` calls are recorded, so it cannot show that there were no
    // more; a test that needs the exact number checks the size itself.
    bool waitForNotifications(std::size_t count)
    {
        return testing::DBusMockBus::waitUntil([&] { return shown().size() >= count; });
    }

    std::unique_ptr<testing::DBusMockBus> session;
};

TEST_F(UpdateNotificationsTest, AReadyUpdateIsShownOnceForEachVersion)
{
    UpdateNotifications notifications(session->connection());
    // Neither of these two phases may send anything: a call from them would come first in shown()
    // and fail the checks on its text below.
    notifications.follow(Phase {Phase::Idle {}});
    notifications.follow(Phase {Phase::Downloading {{2, 15, 0, 320}, 0.5}});
    notifications.follow(Phase {Phase::Ready {{2, 15, 0, 320}}});
    ASSERT_TRUE(waitForNotifications(1));
    const QVariantList first = shown().front();
    // Positions follow Notify's signature: 0 is the program name, 1 the number to replace, 3 the
    // title, 4 the body and 5 the actions as pairs of key and label.
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(first[0].toString(), "tarvik");
    EXPECT_EQ(first[3].toString(), "Update ready");
    EXPECT_EQ(first[4].toString(), "tarvik 2.15.0 is ready. It installs when you quit.");
    EXPECT_EQ(first[5].toStringList(), (QStringList {"default", "Updates"}));

    // The service's answer carries the number it gave the notification; the next one replaces it.
    ASSERT_TRUE(testing::DBusMockBus::waitUntil([&] { return UpdateNotificationsInternals::shownNotification(notifications) == 1u; }));

    // The next check finds the same update ready again: nothing new to say.
    notifications.follow(Phase {Phase::Checking {}});
    notifications.follow(Phase {Phase::Ready {{2, 15, 0, 320}}});
    // A newer one replaces the first notification.
    notifications.follow(Phase {Phase::Ready {{2, 16, 0, 330}}});
    ASSERT_TRUE(waitForNotifications(2));
    // Had the repeated 2.15.0 been sent, it would stand second, before 2.16.0, and the body check
    // below would fail even if the wait had ended at two calls.
    const auto calls = shown();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1][4].toString(), "tarvik 2.16.0 is ready. It installs when you quit.");
    // Holds only because the test waited for the first answer before the newer version; until then
    // `shown` is 0 and the call would ask for a new notification.
    EXPECT_EQ(calls[1][1].toUInt(), 1u) << "replaces the notification the service numbered 1";
}

TEST_F(UpdateNotificationsTest, ChoosingTheNotificationAsksForTheUpdatesPage)
{
    UpdateNotifications notifications(session->connection());
    int opened = 0;
    QObject::connect(&notifications, &UpdateNotifications::openUpdatesRequested, [&opened] { ++opened; });
    notifications.follow(Phase {Phase::Ready {{2, 15, 0, 320}}});
    ASSERT_TRUE(waitForNotifications(1));
    // Only a signal about the number the service gave our notification counts.
    ASSERT_TRUE(testing::DBusMockBus::waitUntil([&] { return UpdateNotificationsInternals::shownNotification(notifications) == 1u; }));
    // The signature "us" is an unsigned number and a string, the types the actionInvoked slot
    // takes; fromValue keeps `id` a uint inside the variant.
    const auto invoke = [&](uint id, const QString& action) {
        mock("EmitSignal", {UpdateNotifications::service, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                            QVariantList {QVariant::fromValue(id), action}});
    };
    // The two signals that must be ignored go first, a wrong number and then a wrong action, so
    // they are sent ahead of the one the test waits for.
    invoke(7, QStringLiteral("default"));
    invoke(1, QStringLiteral("other"));
    invoke(1, QStringLiteral("default"));
    ASSERT_TRUE(testing::DBusMockBus::waitUntil([&] { return opened >= 1; }));
    // Handles events still queued, so that a surplus signal would raise the count above 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1) << "only the default action of its own notification";
}

TEST(UpdateNotifications, WithoutANotificationServiceNothingIsShownAndNothingFails)
{
    testApplication();
    // A QDBusConnection made from a name nobody registered is not connected, so follow() returns
    // before it builds a call.
    UpdateNotifications notifications(QDBusConnection(QStringLiteral("no-such-bus")));
    notifications.follow(Phase {Phase::Ready {{2, 15, 0, 320}}});
    QCoreApplication::processEvents();
    SUCCEED();
}

} // namespace
} // namespace tarvik
