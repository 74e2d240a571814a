// The sign-in links find the cover they lie in: one inside the cover opens it, one outside does
// nothing.

#include "DeskSignInCenter.h"

#include "Testing/QmlViewHost.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(DeskSignInLink, ALinkInsideTheCoverOpensItAndOneOutsideDoesNothing)
{
    QmlViewHost host;
    ASSERT_TRUE(host.load("import QtQuick\nimport Tarvik.SignIn\n"
                          "Item {\n"
                          "  DeskSignInCover {\n"
                          "    objectName: 'cover'; anchors.fill: parent; sync: null\n"
                          "    Item { anchors.fill: parent; DeskSignInLink { objectName: 'insideLink'; x: 40; y: 40 } }\n"
                          "  }\n"
                          "  DeskSignInLink { objectName: 'outsideLink'; x: 40; y: 140; title: 'Sign in again'; asLink: true }\n"
                          "}",
                          {1440, 900}))
        << host.errors.toStdString();
    // The QML above names no such object, so it comes from inside the components. A missing object
    // and one of another type both end as null here, and the assert below catches either.
    auto* center = qobject_cast<DeskSignInCenter*>(host.root->findChild<QObject*>(QStringLiteral("signInCenter")));
    ASSERT_NE(center, nullptr);

    // The outside link is clicked first, while the center is still closed: once the inside link
    // has opened it, isShowing() would be true whatever the outside click did. The links stand 100
    // apart in y, so each click has its own target.
    host.click(host.root->findChild<QQuickItem*>(QStringLiteral("outsideLink")));
    EXPECT_FALSE(center->isShowing());
    host.click(host.root->findChild<QQuickItem*>(QStringLiteral("insideLink")));
    EXPECT_TRUE(center->isShowing());
}

} // namespace
} // namespace tarvik::testing
