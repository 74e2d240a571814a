#include "app/DesktopNotice.h"

#include "foundation/qt/testing/TestApplication.h"
#include "testing/dbus/DBusMockBus.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A later launch's sentence reaches the desktop's notification service (python-dbusmock's
// template on a session bus of the test's own) with no action to wait on; without a service the
// launch goes on at once.
TEST(DesktopNotice, TheSentenceGoesToTheNotificationServiceAndNothingWaitsWithoutOne)
{
    testApplication();
    TARVIK_SKIP_WITHOUT_DBUS_MOCK();
    testing::DBusMockBus session("desktop-notice-session");
    ASSERT_TRUE(session.isUp());
    const QString text = QStringLiteral("tarvik did not open \u201cREADME.md\u201d: it is not a workout file.");
    EXPECT_FALSE(DesktopNotice::show(session.connection(), text)) << "no service yet";
    ASSERT_TRUE(session.startMock(testing::DBusMockBus::Role::session, {"--template", "notification_daemon"}, DesktopNotice::service));
    EXPECT_TRUE(DesktopNotice::show(session.connection(), text));
    const auto shown = session.methodCalls(DesktopNotice::service, DesktopNotice::path, QStringLiteral("Notify"));
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown.front().size(), 8);
    EXPECT_EQ(shown.front()[0].toString(), "tarvik");
    EXPECT_EQ(shown.front()[4].toString(), text);
    EXPECT_TRUE(shown.front()[5].toStringList().isEmpty());
}

} // namespace
} // namespace tarvik
