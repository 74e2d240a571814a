#include "RideScreenFixture.h"

#include "DeskFollowMapView.h"
#include "ride/screen/RideFollowMap.h"

#include <QQmlExpression>

#include <cmath>
#include <numbers>

namespace tarvik::testing {
namespace {

constexpr double latitude = 47.0;

double eastPerMeter()
{
    return 1.0 / (RideFollowMap::metresPerDegreeLongitude * std::cos(latitude * std::numbers::pi / 180));
}

// 4 km: 2 km north (flat), then 2 km east (steep); 5 m between points.
Route lCourse()
{
    Route route;
    route.id = "test-l";
    route.lengthMeters = 4000;
    for (int i = 0; i <= 800; ++i) {
        const double d = i * 5.0;
        const double north = std::min(d, 2000.0);
        const double east = std::max(0.0, d - 2000);
        route.points.push_back({d, latitude + north / RideFollowMap::metresPerDegreeLatitude, 8.0 + east * eastPerMeter(),
                                0, d < 2000 ? 0.0 : 0.08});
    }
    return route;
}

const char* mapBody = R"(Item {
    id: host
    width: 600; height: 500
    property var course: null
    property real ridden: 500
    property var glide: null
    property string look: "map"
    property string zoom: "near"
    DeskRideMap2D {
        anchors.fill: parent
        route: host.course
        routeID: "test-l"
        distance: host.ridden
        lapDistance: host.ridden
        motion: host.glide
        mapStyle: host.look
        range: host.zoom
        frameTime: 100
    }
})";

class RideMapView : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = view.loadRide(QString::fromLatin1(mapBody), {600, 500});
        ASSERT_TRUE(root);
        root->setProperty("course", QVariant::fromValue(lCourse()));
        view.settle();
        map = qobject_cast<DeskFollowMapView*>(view.find("followMap"));
        ASSERT_TRUE(map);
    }
    void evaluate(const char* expression)
    {
        QQmlExpression(qmlContext(root), root, QString::fromLatin1(expression)).evaluate();
        view.settle();
    }
    static QString evaluate(QQuickItem* item, const char* expression)
    {
        return QQmlExpression(qmlContext(item), item, QString::fromLatin1(expression)).evaluate().toString();
    }

    RideView view;
    QQuickItem* root = nullptr;
    DeskFollowMapView* map = nullptr;
};

QColor hex(unsigned value)
{
    return QColor::fromRgb(value);
}

TEST_F(RideMapView, TheRiderSitsOnItsPositionAndTheCourseRunsUp)
{
    EXPECT_TRUE(map->hasMap());
    EXPECT_TRUE(map->isVisible());
    const double mpp = map->camera(100).metersPerPoint();
    // On the north leg the map faces north: the course ahead runs straight up from the marker.
    EXPECT_NEAR(map->heading(100), 0, 1e-6);
    EXPECT_NEAR(map->pointAt(500, 100).x(), 300, 0.01);
    EXPECT_NEAR(map->pointAt(500, 100).y(), 250, 0.01);
    EXPECT_NEAR(map->pointAt(600, 100).y(), 250 - 100 / mpp, 0.01);
    EXPECT_NEAR(map->pointAt(400, 100).y(), 250 + 100 / mpp, 0.01);
    // Ahead and behind the marker the line shows its flat colour; beside it, the ground.
    EXPECT_TRUE(sameColor(view.pixel(map, {300, 250 - 40}), hex(0x73BF7A), 6));
    EXPECT_TRUE(sameColor(view.pixel(map, {300, 250 + 40}), hex(0x73BF7A), 6));
    EXPECT_TRUE(sameColor(view.pixel(map, {360, 250}), hex(0xEEEEE8), 8)); // the ground, maybe a faint grid line
    // The marker's disc is white below its arrowhead.
    EXPECT_TRUE(sameColor(view.pixel(map, {300, 250 + 12}), Qt::white, 3));
    view.keepPicture(QStringLiteral("ride-map-light"));

    // On the east leg the map has turned: the course still runs up, in the steep colour.
    root->setProperty("ridden", 3000);
    view.settle();
    EXPECT_NEAR(map->heading(100), 90, 1e-6);
    EXPECT_NEAR(map->pointAt(3000, 100).x(), 300, 0.01);
    EXPECT_NEAR(map->pointAt(3000, 100).y(), 250, 0.01);
    EXPECT_NEAR(map->pointAt(3200, 100).x(), 300, 0.01);
    EXPECT_NEAR(map->pointAt(3200, 100).y(), 250 - 200 / mpp, 0.01);
    EXPECT_TRUE(sameColor(view.pixel(map, {300, 250 - 40}), hex(0xE35445), 6));

    // Past the finish of the open course the camera holds at the finish, with its black mark.
    root->setProperty("ridden", 4500);
    view.settle();
    EXPECT_NEAR(map->pointAt(4000, 100).x(), 300, 0.01);
    EXPECT_NEAR(map->pointAt(4000, 100).y(), 250, 0.01);
    view.appearance().setChoice(QStringLiteral("dark"));
    root->setProperty("ridden", 1990);
    view.settle();
    view.keepPicture(QStringLiteral("ride-map-dark"));
}

TEST_F(RideMapView, TheCameraGlidesBetweenUpdatesAndStopsWhenPaused)
{
    EXPECT_FALSE(map->following());
    evaluate("glide = {distance: {from: 500, to: 600, start: 100}, paused: false}");
    EXPECT_TRUE(map->following());
    EXPECT_DOUBLE_EQ(map->shownDistance(99), 500);
    EXPECT_DOUBLE_EQ(map->shownDistance(100), 500);
    EXPECT_NEAR(map->shownDistance(100.54), 550, 1e-9);
    EXPECT_DOUBLE_EQ(map->shownDistance(101.08), 600);
    EXPECT_DOUBLE_EQ(map->shownDistance(105), 600);
    // The frame shown is the one of its moment: at 100.54 the marker sits on 550 m.
    map->setFrameTime(100.54);
    EXPECT_NEAR(map->pointAt(550, 100.54).y(), 250, 0.01);

    evaluate("glide = {distance: {from: 500, to: 600, start: 100}, paused: true}");
    EXPECT_FALSE(map->following());
    // A motion without a distance glide shows `distance`, and follows while not paused.
    evaluate("glide = {paused: false}");
    EXPECT_TRUE(map->following());
    EXPECT_DOUBLE_EQ(map->shownDistance(100), 500);
    evaluate("glide = null");
    EXPECT_FALSE(map->following());
}

TEST_F(RideMapView, RangeSetsTheCameraAndOnlyAppearanceRedrawsTheCourse)
{
    EXPECT_DOUBLE_EQ(map->cameraDistance(), 2063.6);
    const double nearScale = map->camera(100).metersPerPoint();
    const int draws = map->courseDraws();
    evaluate("zoom = \"far\"");
    EXPECT_DOUBLE_EQ(map->cameraDistance(), 5628);
    EXPECT_NEAR(map->camera(100).metersPerPoint() / nearScale, 5628 / 2063.6, 1e-9);
    evaluate("look = \"satellite\"");
    EXPECT_EQ(map->courseDraws(), draws);
    // The same course handed over again keeps its map data.
    root->setProperty("course", QVariant::fromValue(lCourse()));
    view.settle();
    EXPECT_EQ(map->courseDraws(), draws);
    view.keepPicture(QStringLiteral("ride-map-far-satellite"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    EXPECT_EQ(map->courseDraws(), draws + 1);
    // The marker stays in the centre whatever the range.
    QQuickItem* rider = view.find("followMapRider");
    EXPECT_NEAR(rider->mapToScene({30, 30}).x(), 300, 0.5);
    EXPECT_NEAR(rider->mapToScene({30, 30}).y(), 250, 0.5);
    EXPECT_EQ(map->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_EQ(rider->acceptedMouseButtons(), Qt::NoButton);
}

TEST_F(RideMapView, ACourseWithoutALineShowsOnlyTheMarkerAndStillSpeaks)
{
    Route one = lCourse();
    one.id = "gpx-one";
    one.points.resize(1);
    root->setProperty("course", QVariant::fromValue(one));
    root->setProperty("ridden", 1234.9);
    view.settle();
    EXPECT_FALSE(map->hasMap());
    EXPECT_FALSE(map->isVisible());
    EXPECT_TRUE(view.find("followMapRider")->isVisible());
    QQuickItem* whole = view.find("ride.map2D");
    ASSERT_TRUE(whole);
    // The label counts whole metres into the lap (the host's id, a catalogue miss, reads as is).
    EXPECT_EQ(evaluate(whole, "Accessible.name"), QStringLiteral("Map of test-l, 1234 metres in"));
}

} // namespace
} // namespace tarvik::testing
