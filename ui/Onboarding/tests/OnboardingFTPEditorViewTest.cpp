// The FTP editor of the first ride: a typed FTP out of bounds turns the caption into the hint the
// FTP rules give, in the danger colour, and a good one brings the caption back.

#include "KitFixture.h"

#include "onboarding/FirstRideSetup.h"
#include "training/RiderInputRules.h"

#include <QDir>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

namespace tarvik::testing {
namespace {

// Types `text` key by key into the window's focused item.
void type(KitView& view, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(view.window(), *c);
    view.settle();
}

TEST(OnboardingFTPEditorView, AnFTPOutOfBoundsShowsTheRulesHint)
{
    kitApplication();
    FirstRideSetup setup(72, false);
    KitView view;
    view.engine().rootContext()->setContextProperty("firstRide", &setup);
    ASSERT_TRUE(view.load(QStringLiteral("import Tarvik.Onboarding\nDeskOnboardingFTPEditor { setup: firstRide }"), {400, 520}));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString();
    QQuickItem* caption = view.item("ftpCaption");
    QQuickItem* field = view.item("ftpField");
    ASSERT_TRUE(caption && field);
    const QString calm = caption->property("text").toString();
    EXPECT_EQ(calm, "The power you can hold for about an hour");

    view.click(field);
    type(view, "900");
    EXPECT_EQ(caption->property("text").toString().toStdString(), RiderInputRules::ftpMessage());
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    view.grab().save(folder + QStringLiteral("/onboarding-ftp-out-of-bounds.png"));

    for (int i = 0; i < 3; ++i)
        view.key(Qt::Key_Backspace);
    type(view, "250");
    EXPECT_EQ(caption->property("text").toString(), calm);
    EXPECT_EQ(setup.property("ftp").toInt(), 250);
}

} // namespace
} // namespace tarvik::testing
