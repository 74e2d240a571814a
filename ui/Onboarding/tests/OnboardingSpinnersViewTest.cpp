// The trainer step's spinners, the searching row's and a pairing row's, under reduced motion: they
// tell that work goes on, so they show and turn for a rider who asked for less motion, the pairing
// one in the "Pairing…" text's colour.

#include "Testing/QmlViewHost.h"
#include "design/Desk.h"
#include "onboarding/FirstRideDeviceRow.h"

#include "Design/KitColor.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(OnboardingSpinnersView, TheSearchingAndPairingSpinnersTurnUnderReducedMotion)
{
    QmlViewHost view;
    ASSERT_TRUE(view.appearance->reduceMotion());
    FirstRideDeviceRow pairing;
    pairing.id = QStringLiteral("kickr");
    pairing.name = QStringLiteral("KICKR CORE");
    pairing.type = QStringLiteral("trainer");
    pairing.state = QStringLiteral("pairing");
    ASSERT_TRUE(view.load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Onboarding
        Rectangle {
            id: root
            required property firstRideDeviceRow row
            width: 420; height: 140
            color: DarkDesk.panel2
            Column {
                width: parent.width
                DeskOnboardingLooking { objectName: "looking"; width: parent.width; text: "Looking for trainers…" }
                DeskOnboardingDeviceRow { objectName: "row"; width: parent.width; modelData: root.row; devices: null }
            }
        })",
                          {420, 140}, {{QStringLiteral("row"), QVariant::fromValue(pairing)}}))
        << view.errors.toStdString();
    view.settle();
    for (const char* name : {"lookingSpinner", "pairingSpinner"}) {
        SCOPED_TRACE(name);
        QQuickItem* spinner = view.visibleItem(name);
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(spinner->property("running").toBool()) << "turning under reduced motion";
    }
    EXPECT_EQ(view.item("pairingSpinner")->property("ink").value<QColor>().rgb(), toQColor(Desk::sun, true).rgb())
        << "in the colour of \"Pairing…\"";
    view.grabBoth(QStringLiteral("onboarding-spinners"));
}

// The chip of a missing answer reads "Set" on the dark scheme's go, in either look: the
// onboarding is dark whatever the app's appearance.
TEST(OnboardingChipView, TheSetBadgeIsTheDarkSchemesGoInTheLightLook)
{
    QmlViewHost view;
    ASSERT_TRUE(view.load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Onboarding
        Rectangle {
            width: 200; height: 60
            color: DarkDesk.panel2
            DeskOnboardingChip { objectName: "chip"; x: 10; y: 10; title: "Weight"; set: false }
        })",
                          {200, 60}))
        << view.errors.toStdString();
    view.settle();
    QQuickItem* badge = view.visibleItem("chipSetBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("color").value<QColor>().rgb(), toQColor(Desk::go, true).rgb());
}

} // namespace
} // namespace tarvik::testing
