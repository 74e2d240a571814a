// The phone sign-in block before its code has come: a white tile with a spinner that turns, also
// when the rider asked for reduced motion, and dark enough to see on the tile in either look, under "Sign in with your phone".

#include "Testing/QmlViewHost.h"

#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(DesktopPhoneSignInView, WhileTheCodeIsOnItsWayTheTilesSpinnerTurnsEvenWithReducedMotion)
{
    QmlViewHost host; // reduced motion, as the rider may have chosen
    ASSERT_TRUE(host.load("import QtQuick\nimport Tarvik.Design\nimport Tarvik.SignIn\n"
                          "Rectangle {\n"
                          "  color: 'black'\n"
                          "  DesktopPhoneSignIn { objectName: 'phone'; y: 40; width: parent.width; sync: null }\n"
                          "}",
                          {420, 300}))
        << host.errors.toStdString();
    for (const QString& warning : host.warnings)
        ADD_FAILURE() << warning.toStdString();

    QQuickItem* spinner = host.visibleItem("phoneSpinner");
    ASSERT_NE(spinner, nullptr) << "no code yet and no error: the tile waits with its spinner";
    EXPECT_TRUE(spinner->property("running").toBool()) << "a spinner that stands still would say nothing goes on";
    EXPECT_EQ(host.visibleItem("phoneQRCode"), nullptr);
    EXPECT_EQ(host.text("phoneCaption"), QStringLiteral("Sign in with your phone"));
    EXPECT_EQ(host.item("phoneTile")->property("color").value<QColor>(), QColor(Qt::white)) << "white in either look";
    for (const bool dark : {false, true}) {
        host.dark(dark);
        const QColor ink = spinner->property("ink").value<QColor>();
        EXPECT_LT(ink.lightnessF() * ink.alphaF() + (1 - ink.alphaF()), 0.6)
            << (dark ? "dark" : "light") << ": the spinner shows on the white tile";
    }
    host.grabBoth(QStringLiteral("phone-sign-in-waiting"));
}

} // namespace
} // namespace tarvik::testing
