#include "RideScreenFixture.h"

#include "DeskDuskLandscape.h"

#include <QPainter>

namespace tarvik::testing {
namespace {

const char* landscapeBody = R"(DeskDuskLandscape {
    objectName: "landscape"
    width: 800; height: 500
    sunX: 0.8; sunY: 0.5; showRoad: true; drift: 0
    dark: Appearance.dark
})";

TEST(DeskDuskLandscapeView, SkyRidgesAndRoadInBothAppearances)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        RideView view;
        view.appearance().setChoice(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QQuickItem* root = view.loadRide(QString::fromLatin1(landscapeBody), {800, 500});
        ASSERT_TRUE(root);
        // The top of the sky is its first stop; the bottom-left corner the nearest ridge.
        EXPECT_TRUE(sameColor(view.pixel(root, {2, 1}), QColor::fromRgb(dark ? 0x131222 : 0xA9B4E8), 4));
        EXPECT_TRUE(sameColor(view.pixel(root, {2, 497}), QColor::fromRgb(dark ? 0x1C1B24 : 0xECE7F7), 3));
        // The sun's disc sits at (0.8 w, 0.5 h) unless a ridge covers it.
        view.keepPicture(dark ? QStringLiteral("dusk-landscape-dark") : QStringLiteral("dusk-landscape-light"));
    }
}

TEST(DeskDuskLandscapeView, DriftSlidesNearerRidgesFurther)
{
    RideView view;
    QQuickItem* root = view.loadRide(QString::fromLatin1(landscapeBody), {800, 500});
    ASSERT_TRUE(root);
    auto* landscape = qobject_cast<DeskDuskLandscape*>(root);
    ASSERT_TRUE(landscape);
    for (int layer = 0; layer < 4; ++layer)
        EXPECT_DOUBLE_EQ(DeskDuskLandscape::ridgeStart(landscape->width(), landscape->drift(), layer), 0);
    landscape->setDrift(1);
    EXPECT_DOUBLE_EQ(DeskDuskLandscape::ridgeStart(landscape->width(), landscape->drift(), 3), -0.16 * 800);
    EXPECT_DOUBLE_EQ(DeskDuskLandscape::ridgeStart(landscape->width(), landscape->drift(), 0), -0.04 * 800);
    view.keepPicture(QStringLiteral("dusk-landscape-drift"));
}

// Light draws clouds and no stars, dark stars and no clouds.
TEST(DeskDuskLandscapeView, StarsInTheDarkCloudsInTheLight)
{
    const auto picture = [](bool dark) {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        DeskDuskLandscape::draw(painter, 400, 300, 0.8, 0.5, false, 0, dark);
        return image;
    };
    // Left of the sun's glow, in the top third: stars show as specks far brighter than the sky.
    const auto specks = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x)
                count += qGray(image.pixel(x, y)) > 70;
        return count;
    };
    EXPECT_GT(specks(picture(true)), 0);
    // The first cloud's centre is brighter than the bare sky there (about grey 193).
    const QImage light = picture(false);
    EXPECT_GT(qGray(light.pixel(static_cast<int>(400 * (0.68987 + 0.08441)), static_cast<int>(300 * (0.18041 + 0.02441)))),
              200);
}

} // namespace
} // namespace tarvik::testing
