// The rider arrival played in virtual time: the rider's name shows, and the avatar flies onto the
// top bar once the rider's space is ready. The sign-in page, its flare and the sign-in arrival
// are tested in the sign-in module's own program.

#include "RiderArrivalRow.h"
#include "Testing/TimedViewTest.h"

namespace tarvik::testing {
namespace {

using ArrivalView = TimedViewTest;

const QByteArray imports = "import QtQuick\nimport Tarvik.Design\nimport Tarvik.Shell\nimport Tarvik.SignIn\n";

TEST_F(ArrivalView, TheRiderArrivalFliesTheAvatarOntoTheTopBarOnceTheSpaceIsReady)
{
    RiderArrivalRow ana;
    ana.id = QStringLiteral("ana");
    ana.displayName = QStringLiteral("Ana Berg");
    ana.initials = QStringLiteral("AB");
    ASSERT_NE(load(imports, "Rectangle {\n"
                            "  color: VelmoraPalette.canvas\n"
                            "  property riderArrivalRow rider\n"
                            "  property int fades: 0\n"
                            "  property int ends: 0\n"
                            "  property bool spaceReady: false\n"
                            "  RiderArrivalView {\n"
                            "    objectName: 'arrival'; anchors.fill: parent; ready: parent.spaceReady\n"
                            "    rider: parent.rider\n"
                            "    target: Qt.rect(1300, 20, 32, 32)\n"
                            "    onFadeBackdrop: parent.fades += 1\n"
                            "    onFinish: parent.ends += 1\n"
                            "  }\n"
                            "}",
                   {{QStringLiteral("rider"), QVariant::fromValue(ana)}}),
              nullptr);
    QQuickItem* name = find("arrivalName");
    ASSERT_NE(name, nullptr);
    run(0.7);
    EXPECT_NEAR(name->opacity(), 1, 0.01);
    grab(QStringLiteral("rider-arrival"));
    // The space takes its time: nothing flies before it is ready.
    run(1.5);
    EXPECT_EQ(view->property("fades").toInt(), 0);
    view->setProperty("spaceReady", true);
    run(0.1);
    EXPECT_EQ(view->property("fades").toInt(), 1);
    run(1);
    EXPECT_EQ(view->property("ends").toInt(), 1);
    EXPECT_NEAR(name->opacity(), 0, 0.01);
}

} // namespace
} // namespace tarvik::testing
