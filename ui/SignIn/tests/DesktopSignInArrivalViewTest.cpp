// The sign-in arrival played in virtual time: the cover glides the flare to the middle, shows the
// logo and a line, and fades to the app beneath, which the clicks reach only once it fades.

#include "Testing/TimedViewTest.h"

#include <QSignalSpy>

namespace tarvik::testing {
namespace {

using SignInArrivalViewTest = TimedViewTest;

const QByteArray imports = "import QtQuick\nimport Tarvik.Design\nimport Tarvik.SignIn\n";

TEST_F(SignInArrivalViewTest, TheSignInArrivalCoversGlidesShowsTheLogoAndLineAndFadesToTheAppBeneath)
{
    // The app beneath, which counts the clicks that reach it.
    ASSERT_NE(load(imports, "Item {\n"
                            "  property int clicks: 0\n"
                            "  MouseArea { objectName: 'beneath'; anchors.fill: parent; onClicked: parent.clicks += 1 }\n"
                            "  DesktopSignInArrival { objectName: 'arrival'; anchors.fill: parent; ready: true }\n"
                            "}"),
              nullptr);
    QQuickItem* arrival = find("arrival");
    ASSERT_NE(arrival, nullptr);
    QSignalSpy covered(arrival, SIGNAL(covered()));
    QSignalSpy finished(arrival, SIGNAL(finish()));
    QQuickItem* flare = find("signInArrivalFlare");
    QQuickItem* black = find("signInArrivalCover");
    QQuickItem* logo = find("signInArrivalLogo");
    QQuickItem* line = find("signInArrivalLine");
    ASSERT_TRUE(flare && black && logo && line);

    // At the start, on a wide window the flare stands over the stage beside the side panel.
    auto flareCentre = [&] { return flare->mapToScene(QPointF(flare->width() / 2, flare->height() / 2)); };
    EXPECT_NEAR(flareCentre().x(), (1400 - 580) / 2.0, 1);
    EXPECT_NEAR(flare->scale(), 0.95 * 820 / 620, 1e-3);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(700, 100));
    EXPECT_EQ(view->property("clicks").toInt(), 0) << "the arrival takes the clicks while it covers";

    run(0.2);
    EXPECT_GT(black->opacity(), 0.2);
    EXPECT_LT(black->opacity(), 1);
    EXPECT_FALSE(logo->isVisible());
    run(0.9);
    EXPECT_DOUBLE_EQ(black->opacity(), 1);
    EXPECT_EQ(covered.count(), 1);
    EXPECT_TRUE(logo->isVisible());
    // The glide ends in the middle, 15.6 below it, at the flare's own size.
    run(0.8);
    EXPECT_NEAR(flareCentre().x(), 700, 2);
    EXPECT_NEAR(flareCentre().y(), 450 + 15.6, 2);
    EXPECT_NEAR(flare->scale(), 1, 0.01);
    run(0.5);
    // The logo's own frame clock counts display frames, not the animation driver: move it on
    // past its intro by hand.
    logo->setProperty("clock", logo->property("clock").toDouble() + 2.5);
    EXPECT_GT(logo->property("time").toDouble(), 2.25);
    EXPECT_FALSE(logo->property("still").toBool());
    EXPECT_NEAR(line->opacity(), 0.8, 0.01);
    EXPECT_FALSE(line->property("text").toString().isEmpty());
    grab(QStringLiteral("sign-in-arrival"));
    EXPECT_EQ(finished.count(), 0);

    // The fade-out starts at 2.71 s: from then on clicks reach the app beneath.
    run(0.4);
    EXPECT_LT(arrival->opacity(), 1);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(700, 100));
    EXPECT_EQ(view->property("clicks").toInt(), 1);
    run(0.5);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_DOUBLE_EQ(arrival->opacity(), 0);
    run(2);
    EXPECT_EQ(covered.count(), 1);
    EXPECT_EQ(finished.count(), 1);
}

// Under reduced motion the flare does not glide, but the arrival still fades: the black comes in
// over 0.45 s, the line over 0.4 s once the logo shows at 0.5 s, and the cover goes over 0.35 s
// from 1.1 s.
TEST_F(SignInArrivalViewTest, UnderReducedMotionTheCoverAndTheLineStillFade)
{
    appearance->setReduceMotion(true);
    ASSERT_NE(load(imports, "Item {\n"
                            "  DesktopSignInArrival { objectName: 'arrival'; anchors.fill: parent; ready: true }\n"
                            "}"),
              nullptr);
    QQuickItem* arrival = find("arrival");
    QQuickItem* black = find("signInArrivalCover");
    QQuickItem* line = find("signInArrivalLine");
    ASSERT_TRUE(arrival && black && line);
    run(0.208);
    EXPECT_GT(black->opacity(), 0.2) << "the black is coming";
    EXPECT_LT(black->opacity(), 0.99) << "but not there at once";
    run(0.4);
    EXPECT_DOUBLE_EQ(black->opacity(), 1);
    // The line fades in from the logo's 0.5 s.
    EXPECT_GT(line->opacity(), 0.05);
    EXPECT_LT(line->opacity(), 0.79);
    run(0.4);
    EXPECT_NEAR(line->opacity(), 0.8, 0.01);
    // The fade-out from 1.1 s takes 0.35 s: a frame in, it is on its way.
    run(0.128);
    EXPECT_GT(arrival->opacity(), 0.05);
    EXPECT_LT(arrival->opacity(), 0.95);
    run(0.4);
    EXPECT_DOUBLE_EQ(arrival->opacity(), 0);
}

} // namespace
} // namespace tarvik::testing
