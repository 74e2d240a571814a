// The rider avatar in each look: a rider's pair colours its initials and ring in the tone of the
// look, a signed-out rider shows the signed-out pair the picker hands in, and an unset pair (no
// rider) draws in the brand colour.

#include "Riders/RiderAccentColors.h"
#include "Testing/QmlViewHost.h"

#include <QColor>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

QColor rgb(int value)
{
    return QColor::fromRgb(static_cast<QRgb>(value));
}

QColor initialsColor(QmlViewHost& view, const char* avatar)
{
    QQuickItem* text = QmlViewHost::itemIn(view.item(avatar), "riderAvatarInitials");
    return text ? text->property("color").value<QColor>() : QColor();
}

TEST(RiderAvatarView, APairColoursTheAvatarInTheToneOfTheLookAndAnUnsetOneIsTheBrand)
{
    const RiderAccentPair blue = riderAccentColors(RiderAccent::blue);
    const RiderAccentPair signedOut = signedOutRiderColors();
    QmlViewHost view;
    ASSERT_TRUE(view.load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Riders
        Row {
            id: root
            required property riderAccentPair pair
            required property riderAccentPair signedOutPair
            readonly property color brand: Appearance.dark, VelmoraPalette.brand
            RiderAvatar { objectName: "rider"; initials: "AB"; accent: root.pair }
            RiderAvatar { objectName: "signedOut"; initials: "CD"; accent: root.pair; signedOut: true; signedOutColors: root.signedOutPair }
            RiderAvatar { objectName: "none"; initials: "EF" }
        })",
                          {340, 110},
                          {{QStringLiteral("pair"), QVariant::fromValue(blue)},
                           {QStringLiteral("signedOutPair"), QVariant::fromValue(signedOut)}}))
        << view.errors.toStdString();
    for (const QString& warning : view.warnings)
        ADD_FAILURE() << warning.toStdString();

    for (const bool dark : {false, true}) {
        view.dark(dark);
        SCOPED_TRACE(dark ? "dark" : "light");
        EXPECT_EQ(initialsColor(view, "rider"), rgb(dark ? blue.primaryDark : blue.primaryLight));
        EXPECT_EQ(initialsColor(view, "signedOut"), rgb(dark ? signedOut.primaryDark : signedOut.primaryLight));
        EXPECT_EQ(initialsColor(view, "none"), view.root->property("brand").value<QColor>());
        EXPECT_FALSE(view.item("none")->property("tinted").toBool());
    }
    view.grabBoth(QStringLiteral("rider-avatars"));
}

} // namespace
} // namespace tarvik::testing
