// The connection view closes once the rider signs in, but not for the session it found open. The
// sign-ins of a rider's home (the connection view, the sign-in cover) open the browser privately.

#include "Testing/HomePageTest.h"

#include "account/client/BrowserCallback.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

using VelmoraConnectionViewTest = HomePageTest;

TEST_F(VelmoraConnectionViewTest, TheConnectionViewClosesOnASignInButNotForTheSessionItFound)
{
    ASSERT_TRUE(main->host.load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.SignIn
        Rectangle {
            id: root
            width: 760; height: 420
            property var appModel: null
            property int closed: 0
            VelmoraConnectionView {
                anchors.fill: parent
                sync: root.appModel.velmoraSync
                onDismissed: root.closed += 1
            }
        })",
                                {760, 420}, {{QStringLiteral("appModel"), QVariant::fromValue<QObject*>(model)}}))
        << main->host.errors.toStdString();
    QQuickItem* root = main->host.root;
    ASSERT_NE(main->visibleItem("velmoraConnectionView"), nullptr);
    EXPECT_EQ(root->property("closed").toInt(), 0) << "the session it found stays";
    model->velmoraSync().acceptSession({"token2", "ana", "ana@example.com"}, std::nullopt);
    main->settle();
    EXPECT_EQ(root->property("closed").toInt(), 1);
}

// Another rider's browser session must not sign this rider in: a provider sign-in from inside a
// rider's home opens the sign-in page in a private window.
TEST_F(VelmoraConnectionViewTest, ASignInFromARidersHomeOpensThePrivateWindow)
{
    struct Case {
        const char* name;
        const char* body;
    };
    const Case cases[] = {
        {"the embedded sign-in", "VelmoraConnectionView { anchors.fill: parent; sync: root.appModel.velmoraSync }"},
        {"the sign-in cover", "DeskSignInCover { id: cover; anchors.fill: parent; sync: root.appModel.velmoraSync; Component.onCompleted: cover.center.show() }"},
    };
    QList<QUrl> plain, privately;
    BrowserCallback::setOpener([&plain](const QUrl& url) {
        plain << url;
        return true;
    });
    BrowserCallback::setPrivateOpener([&privately](const QUrl& url) {
        privately << url;
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plain.clear();
        privately.clear();
        main = std::make_unique<ViewWindow>();
        const QByteArray qml = QByteArray("import QtQuick\nimport Tarvik.Design\nimport Tarvik.SignIn\n"
                                          "Rectangle { id: root; width: 1100; height: 760; property var appModel: null\n") +
                               c.body + "\n}";
        ASSERT_TRUE(main->host.load(qml, {1100, 760}, {{QStringLiteral("appModel"), QVariant::fromValue<QObject*>(model)}}))
            << main->host.errors.toStdString();
        main->settle();
        // The cover may still be fading in; its page is there to click.
        QQuickItem* google = main->item("googleButton");
        ASSERT_NE(google, nullptr);
        ASSERT_TRUE(google->isVisible());
        main->click(google);
        main->settle();
        EXPECT_EQ(privately.size(), 1);
        EXPECT_TRUE(plain.isEmpty());
        BrowserCallback::cancelPending();
        main->settle();
    }
    BrowserCallback::resetOpener();
}

} // namespace
} // namespace tarvik::testing
