// The 2D ride map as a rider's desktop draws it: with a GPU scene graph (OpenGL, under Xvfb in
// the tests) the course goes to the GPU as triangles instead of a painted image. This test has
// a CTest entry of its own that runs it under Xvfb; in the offscreen software runs it stands aside.

#include "DeskFollowMapView.h"
#include "RideScreenFixture.h"
#include "ride/screen/DeskFollowMapData.h"

#include <QSGRendererInterface>

namespace tarvik::testing {
namespace {

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(RideMapOnTheGpu, TheCourseItsCasingAndTheGroundDrawAsTriangles)
{
    if (qEnvironmentVariableIsEmpty("TARVIK_GPU_VIEW"))
        GTEST_SKIP() << "runs on the GPU under its own test entry";
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        RideView view;
        view.appearance().setChoice(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QQuickItem* root = view.loadRide(QStringLiteral(R"(DeskFollowMapView {
            objectName: "followMap"
            width: 600; height: 440
            route: DeskRideMap.galleryRoute()
            distance: 3200
            frameTime: 1
            dark: Appearance.dark
        })"),
                                         {600, 440});
        ASSERT_TRUE(root);
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
        ASSERT_NE(view.window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        auto* map = qobject_cast<DeskFollowMapView*>(root);
        ASSERT_TRUE(map && map->hasMap());

        const QImage frame = view.grab();
        view.keepPicture(dark ? QStringLiteral("ride-map-gpu-dark") : QStringLiteral("ride-map-gpu-light"));
        const QColor ground = dark ? QColor(0x20, 0x22, 0x26) : QColor(0xEE, 0xEE, 0xE8);
        std::vector<QColor> grades;
        for (const auto band : {RouteGradeBand::descent, RouteGradeBand::flat, RouteGradeBand::gentle,
                                RouteGradeBand::moderate, RouteGradeBand::steep, RouteGradeBand::wall})
            grades.push_back(QColor::fromRgb(DeskFollowMapData::color(band)));
        int onGround = 0, onCourse = 0;
        for (int y = 0; y < frame.height(); y += 2) {
            for (int x = 0; x < frame.width(); x += 2) {
                const QColor c = frame.pixelColor(x, y);
                if (near(c, ground, 4))
                    ++onGround;
                else if (std::any_of(grades.begin(), grades.end(), [&](QColor g) { return near(c, g, 6); }))
                    ++onCourse;
            }
        }
        const int samples = (frame.width() / 2) * (frame.height() / 2);
        EXPECT_GT(onGround, samples / 2) << "the plain ground fills most of the view";
        EXPECT_GT(onCourse, samples / 100) << "the course draws in its grade colours";

        // The rider's own place, the middle of the view, is on the course.
        const QPointF middle = map->pointAt(3200, 1);
        EXPECT_NEAR(middle.x(), 300, 1);
        const QColor there = frame.pixelColor(qRound(middle.x() * frame.width() / 600.0), qRound(middle.y() * frame.height() / 440.0));
        EXPECT_TRUE(std::any_of(grades.begin(), grades.end(), [&](QColor g) { return near(there, g, 8); }))
            << there.name().toStdString();
    }
}

} // namespace
} // namespace tarvik::testing
