// The phone sign-in block before its code has come: a white tile with a spinner that turns, also
// when the rider asked for reduced motion, and dark enough to see on the tile in either look, under "Sign in with your phone".

#include "Testing/QmlViewHost.h"

#include <QColor>
#include <QQuickItem>

#include "localbackend/LocalBackend.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(DesktopPhoneSignInView, WhileTheCodeIsOnItsWayTheTilesSpinnerTurnsEvenWithReducedMotion)
{
    QmlViewHost host; // reduced motion, as the rider may have chosen
    // With a null sync there is no session to bring a code or an error, so the block stays in its
    // waiting state for the whole test.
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
        // The ink's lightness as seen once blended over white: its own share by alpha, plus white
        // for the rest. Black at alpha 0.5 gives 0 + 0.5 and passes; black at alpha 0.3 gives 0.7
        // and is too pale. The tile is white in both looks, so one limit serves both.
        EXPECT_LT(ink.lightnessF() * ink.alphaF() + (1 - ink.alphaF()), 0.6)
            << (dark ? "dark" : "light") << ": the spinner shows on the white tile";
    }
    host.grabBoth(QStringLiteral("phone-sign-in-waiting"));
}

class DesktopPhoneSignInFailingView : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        VelmoraRideSyncTest::SetUp();
        sync = make();
    }
    void TearDown() override
    {
        // The view goes first, because its QML holds the sync only as a plain QObject pointer,
        // which does not keep it alive. The base's own state is torn down last, after the sync
        // made on it has been released.
        host.reset();
        sync.reset();
        VelmoraRideSyncTest::TearDown();
    }
    std::shared_ptr<VelmoraRideSync> sync;
    // Left empty by SetUp, so that a test can set the backend's faults before the view loads and
    // meets them.
    std::unique_ptr<QmlViewHost> host;
};

TEST_F(DesktopPhoneSignInFailingView, WhilePhoneSignInFailsTheTileShowsAFadedQRMarkOverTheFailure)
{
    // The backend refuses to start a phone sign-in.
    backend->fail("POST", QStringLiteral("v1/mobile-auth/qr"), localbackend::LocalFault {.status = 500, .times = 100});
    host = std::make_unique<QmlViewHost>();
    // The sync is a required property, so it has to be handed over as the root is created; the
    // load fails without it. The block then binds to it through its parent.
    ASSERT_TRUE(host->load("import QtQuick\nimport Tarvik.Design\nimport Tarvik.SignIn\n"
                           "Rectangle {\n"
                           "  color: 'black'\n"
                           "  required property QtObject sync\n"
                           "  DesktopPhoneSignIn { y: 40; width: parent.width; sync: parent.sync }\n"
                           "}",
                           {420, 300}, {{QStringLiteral("sync"), QVariant::fromValue<QObject*>(sync.get())}}))
        << host->errors.toStdString();
    // Any caption other than the waiting one ends the wait; the exact failure text is checked
    // further down, so a wrong message fails there and not as a timeout here.
    advanceUntil(1, [this] { return host->text("phoneCaption") != QStringLiteral("Sign in with your phone"); });
    host->settle();
    for (const QString& warning : host->warnings)
        ADD_FAILURE() << warning.toStdString();

    EXPECT_EQ(host->text("phoneCaption"),
              QString::fromUtf8("Phone sign-in isn\u2019t available right now. Use another option, or try again later."));
    QQuickItem* mark = host->visibleItem("phonePlaceholder");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->property("known").toBool()) << "the kit has a drawing for the mark";
    EXPECT_EQ(host->visibleItem("phoneSpinner"), nullptr);
    // The mark's top-left finder square, faint grey on the white tile.
    const QPointF finder = mark->mapToScene({mark->width() * 5.5 / 24, mark->height() * 3.5 / 24});
    const QColor seen = host->window->grabWindow().pixelColor(finder.toPoint());
    // Plain white has lightness 1, so a value under 0.95 proves that the mark covers this point,
    // and one over 0.7 that it is pale. A grey of 0.85 passes both; a solid black mark would fail
    // the second.
    EXPECT_LT(seen.lightnessF(), 0.95) << "drawn";
    EXPECT_GT(seen.lightnessF(), 0.7) << "and faded";
    host->grabBoth(QStringLiteral("phone-sign-in-failing"));
}

} // namespace
} // namespace tarvik::testing
