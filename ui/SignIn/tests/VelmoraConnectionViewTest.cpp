// The connection view closes once the rider signs in, but not for the session it found open.

#include "Testing/HomePageTest.h"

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

} // namespace
} // namespace tarvik::testing
