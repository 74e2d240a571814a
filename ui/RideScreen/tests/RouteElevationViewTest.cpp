// The elevation profile as drawn: the climb's colours in the strip around the rider, the ridden
// part of a span dimmed, and the label read out.

#include "RideScreenFixture.h"

#include "ride/courses/Route.h"
#include "ride/hud/live/RouteVariant.h"

#include <QQmlContext>

#include <cmath>

namespace tarvik::testing {
namespace {

// A straight 1000 m course at 100 m, climbing 5 % after its first half.
Route halfClimb()
{
    Route route;
    route.id = "test-climb";
    route.name = "Climb";
    route.lengthMeters = 1000;
    route.spacingMeters = 5;
    double elevation = 100.0;
    for (int i = 0; i <= 200; ++i) {
        const double d = 5.0 * i;
        const double grade = d < 500 ? 0.0 : 0.05;
        if (i > 0)
            elevation += grade * (d - route.points.back().d);
        route.points.push_back({d, 46.0 + d / 111194.92664455873, 14.5, elevation, grade});
    }
    return route;
}

class RouteElevationViewTest : public ::testing::Test {
protected:
    void load(double distance, const QString& span, double cornerRadius = 0)
    {
        const Route route = halfClimb();
        view.engine().rootContext()->setContextProperty("course", QVariant::fromValue(route));
        root = view.loadRide(QStringLiteral("RouteElevationView { objectName: \"profile\"; width: 400; height: 120; route: course; "
                                            "distance: %1; span: %2; frameTime: 1000; ink: VelmoraPalette.ink; cornerRadius: %3 }")
                                 .arg(distance)
                                 .arg(span)
                                 .arg(cornerRadius),
                             {400, 120});
        view.settle();
    }
    QColor at(double x, double y)
    {
        return view.grab().pixelColor(static_cast<int>(x), static_cast<int>(y));
    }

    RideView view;
    QQuickItem* root = nullptr;
};

TEST_F(RouteElevationViewTest, TheStripAroundTheRiderShowsTheClimbInItsColour)
{
    load(520, QStringLiteral("[]"));
    QQuickItem* profile = view.find("profile");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->property("accessibleLabel").toString(), QStringLiteral("Elevation profile, 101 metres, gradient 5.0 percent"));
    // 470...570 m: flat green at the left, the 5 % orange at the right, near the bottom.
    const QColor left = at(40, 112);
    const QColor right = at(380, 112);
    EXPECT_GT(left.green(), left.red()) << left.name().toStdString();
    EXPECT_GT(right.red(), right.blue() + 100) << right.name().toStdString();
    view.keepPicture(QStringLiteral("route-elevation-strip-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("route-elevation-strip-dark"));
}

TEST_F(RouteElevationViewTest, ASpanDimsWhatWasRidden)
{
    load(700, QStringLiteral("[400, 900]"));
    const QColor ridden = at(60, 117);
    const QColor ahead = at(360, 117);
    // The ridden part is drawn at 40 % over the white background, so it is lighter.
    EXPECT_GT(ridden.lightness(), ahead.lightness()) << ridden.name().toStdString() << " " << ahead.name().toStdString();
    view.keepPicture(QStringLiteral("route-elevation-span-light"));
}

// The cards that embed the strip round its corners: the fill stops short of the square corner.
TEST_F(RouteElevationViewTest, RoundedCornersCutTheFill)
{
    load(520, QStringLiteral("[]"), 8);
    const QColor background = at(200, 2);
    EXPECT_TRUE(sameColor(at(0, 119), background, 4)) << at(0, 119).name().toStdString();
    EXPECT_TRUE(sameColor(at(399, 119), background, 4)) << at(399, 119).name().toStdString();
    EXPECT_FALSE(sameColor(at(12, 117), background, 4));
    EXPECT_FALSE(sameColor(at(388, 117), background, 4));
}

} // namespace
} // namespace tarvik::testing
