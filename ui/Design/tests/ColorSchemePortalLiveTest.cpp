/*
 * Runs the colour scheme client against a fake portal on a private session bus and checks that the
 * first answer and later changes reach Appearance. Portal and client sit on separate connections,
 * so values travel as real D-Bus messages. Replies and signals arrive through the event loop, so
 * the test waits for preferenceChanged before it looks at the result.
 */
#include "KitFixture.h"

#include "ColorSchemePortal.h"
#include "testing/dbus/DBusMockBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>

namespace tarvik::testing {
namespace {

// A desktop portal of our own on the private bus: answers Read for the colour scheme the way
// the real one does (a value wrapped twice) and can announce a change.
class FakePortal final : public QDBusVirtualObject {
public:
    explicit FakePortal(QDBusConnection bus) : bus(std::move(bus)) {}

    QString introspect(const QString&) const override
    {
        return QStringLiteral(R"(<interface name="org.freedesktop.portal.Settings">
            <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
            <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal></interface>)");
    }

    // Returning false leaves a call to Qt's default handling; true means a reply has already been
    // sent here, be it a value or the NotFound error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("Read"))
            return false;
        const auto arguments = message.arguments();
        if (arguments.value(0).toString() != QLatin1String("org.freedesktop.appearance") ||
            arguments.value(1).toString() != QLatin1String("color-scheme")) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), "no such key"));
            return true;
        }
        // The reply's own variant holds a second one with the number, while announce wraps just
        // once, so a client has to unwrap both depths.
        const QVariant inner = QVariant::fromValue(QDBusVariant(QVariant::fromValue(scheme)));
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
        return true;
    }

    void announce(uint value, const QString& key = QStringLiteral("color-scheme"))
    {
        // Stored before the signal goes out, so a Read that follows it gives the announced value.
        scheme = value;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << key << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        bus.send(signal);
    }

    uint scheme = 1;

private:
    QDBusConnection bus;
};

TEST(ColorSchemePortalLive, ReadsAtStartAndFollowsChanges)
{
    kitApplication();
    TARVIK_SKIP_WITHOUT_DBUS_MOCK();
    // A session bus of the test's own, with the portal and the app on two connections to it.
    DBusMockBus session(QStringLiteral("portal-session"));
    ASSERT_TRUE(session.isUp());
    QDBusConnection portalBus = QDBusConnection::connectToBus(session.address(), QStringLiteral("fake-portal"));
    ASSERT_TRUE(portalBus.isConnected());
    FakePortal portal(portalBus);
    // The object is in place before the service name is claimed, so whoever sees the name can
    // already call Read.
    ASSERT_TRUE(portalBus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal));
    ASSERT_TRUE(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    Appearance appearance(std::make_shared<InMemoryKeyValueStore>());
    ColorSchemePortal client(session.connection());
    client.follow(appearance);
    // Attached before start(), so the first report cannot be missed.
    QSignalSpy changes(&client, &ColorSchemePortal::preferenceChanged);
    client.start();
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(appearance.desktopPreference(), ColorSchemePreference::preferDark);
    EXPECT_TRUE(appearance.dark());

    portal.announce(2);
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_FALSE(appearance.dark());
    // Other keys of the namespace are not the colour scheme.
    portal.announce(1, QStringLiteral("accent-color"));
    portal.announce(1);
    ASSERT_TRUE(changes.wait(5000));
    // The three reports are the value read at start, the change to 2 and the change back to 1;
    // accent-color adds none.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_TRUE(appearance.dark());
    // The rider's choice still wins.
    appearance.setChoice(QStringLiteral("light"));
    EXPECT_FALSE(appearance.dark());

    // Name and path are given up while portal still exists. Qt keeps named connections in a global
    // table, so the connection is dropped by name.
    portalBus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    portalBus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
}

} // namespace
} // namespace tarvik::testing
