// The sign-in flare: its grain inside its soft ellipses and nowhere else, in both appearances,
// and the sign-in page over its stage with the grainy flare, always dark.

#include "AuthFlareItem.h"

#include "Testing/QmlViewHost.h"
#include "Testing/TestAccounts.h"

#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::testing {
namespace {

QString outputFolder()
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    return folder;
}

// How much neighbouring pixels differ, on average, in a square of the image around a point.
double roughness(const QImage& image, QPoint at, int half = 12)
{
    double sum = 0;
    int count = 0;
    for (int y = at.y() - half; y < at.y() + half; ++y)
        for (int x = at.x() - half; x < at.x() + half; ++x) {
            const QColor a = image.pixelColor(x, y);
            const QColor b = image.pixelColor(x + 1, y);
            sum += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) + std::abs(a.alpha() - b.alpha());
            ++count;
        }
    return sum / count;
}

TEST(AuthFlare, TheGrainShowsOnlyInsideTheMaskAndFollowsTheAppearance)
{
    const QSize size(620, 603);
    for (const bool dark : {true, false}) {
        const QImage flare = AuthFlareItem::render(size, dark);
        const QImage smooth = AuthFlareItem::render(size, dark, false);
        ASSERT_EQ(flare.size(), size);
        flare.save(outputFolder() + (dark ? "/auth-flare-dark.png" : "/auth-flare-light.png"));
        // Outside every ellipse: nothing at all, grain included.
        for (const QPoint corner : {QPoint(0, 0), QPoint(619, 0), QPoint(0, 602), QPoint(619, 602), QPoint(20, 300), QPoint(600, 300)})
            EXPECT_EQ(qAlpha(flare.pixel(corner)), 0) << dark << " at " << corner.x() << "," << corner.y();
        // Inside, where the mask is opaque: the glow with the grain over it, rougher than the
        // glow alone.
        const QPoint middle(310, 313);
        EXPECT_GT(qAlpha(flare.pixel(middle)), 200) << dark;
        EXPECT_GT(roughness(flare, middle), roughness(smooth, middle) + 2) << dark;
        // Near the outer glow's rim the mask has faded it to almost nothing.
        const QPoint rim(int(620 * (0.5 + 0.43)), int(603 * 0.52));
        EXPECT_LT(qAlpha(flare.pixel(rim)), 20) << dark;
    }
    // The appearances differ in their tints and their grain, not in where the flare shows.
    EXPECT_NE(AuthFlareItem::grainTile(true), AuthFlareItem::grainTile(false));
    EXPECT_NE(AuthFlareItem::render(size, true).pixel(310, 313), AuthFlareItem::render(size, false).pixel(310, 313));
    // The tile is the same on every run.
    EXPECT_EQ(AuthFlareItem::grainTile(true).pixel(5, 9), AuthFlareItem::grainTile(true).pixel(5, 9));
    EXPECT_TRUE(AuthFlareItem::render(QSize(0, 300), true).isNull());
    EXPECT_TRUE(AuthFlareItem::render(QSize(300, 0), true).isNull());
}

// The page as the window shows a rider who is signed out, at the main window's size, the live
// course behind its glass pill.
TEST(SignInPage, TheStageShowsTheGrainyFlareAndTheGlassPillInBothAppearances)
{
    TestAccounts accounts;
    accounts.make({rider("ana")});
    AppModel* model = accounts.model();
    ASSERT_NE(model, nullptr);
    QmlViewHost main;
    ASSERT_TRUE(main.load("import QtQuick\nimport Tarvik.SignIn\n"
                          "VelmoraSignInView { embedded: false }\n",
                          {1440, 900}, {{QStringLiteral("sync"), QVariant::fromValue<QObject*>(&model->velmoraSync())}}))
        << main.errors.toStdString();
    QQuickItem* flare = main.visibleItem("signInFlare");
    ASSERT_NE(flare, nullptr);
    ASSERT_GT(flare->width(), 0);
    // The flare lets the pointer through and says nothing to assistive tools.
    EXPECT_FALSE(flare->isEnabled());
    EXPECT_EQ(flare->acceptedMouseButtons(), Qt::NoButton);
    for (const char* choice : {"light", "dark"}) {
        main.appearance->setChoice(QString::fromLatin1(choice));
        main.settle();
        EXPECT_TRUE(flare->property("dark").toBool()) << choice << ": the page is always dark";
        main.window->grabWindow().save(outputFolder() + QStringLiteral("/sign-in-page-%1.png").arg(QString::fromLatin1(choice)));
    }
    const QImage shot = main.window->grabWindow();
    // Inside the flare the grain roughens the glow; the plain black beside it stays smooth.
    const QPointF inside = flare->mapToScene(QPointF(flare->width() * 0.5, flare->height() * 0.3));
    EXPECT_GT(roughness(shot, inside.toPoint(), 8), 1.5);
    const QPointF outside = flare->mapToScene(QPointF(flare->width() * 0.03, flare->height() * 0.05));
    EXPECT_LT(roughness(shot, outside.toPoint(), 8), 0.5);
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
