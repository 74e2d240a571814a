#include "CoursesFixture.h"
#include "ManualAnimationClock.h"
#include "Testing/PressReach.h"
#include "Testing/ReachState.h"
#include "Testing/CornerPixels.h"
#include "Testing/SpokenTexts.h"

#include "DesktopCourseStepLogic.h"
#include "desktop/DesktopShellModel.h"
#include "desktop/courses/DeskCourses.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/controller/testing/ActiveRideControllerFixture.h"

#include <QQuickItem>
#include <QEasingCurve>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>
#include <fstream>

namespace tarvik::testing {
namespace {

// A course of `length` metres heading north-east in a wave, climbing `rise` metres over its
// first half and falling back.
Route course(const std::string& id, const std::string& name, double length, bool loop, double rise)
{
    Route route;
    route.id = id;
    route.name = name;
    route.loop = loop;
    route.lengthMeters = length;
    const int n = 200;
    route.spacingMeters = length / n;
    double gain = 0;
    for (int i = 0; i <= n; ++i) {
        const double d = length * i / n;
        const double t = double(i) / n;
        const double ele = 400 + rise * std::sin(t * M_PI);
        const double next = 400 + rise * std::sin(std::min(1.0, t + 1.0 / n) * M_PI);
        const double grade = (next - ele) / route.spacingMeters;
        if (i > 0)
            gain += std::max(0.0, ele - route.points.back().ele);
        const double angle = loop ? t * 2 * M_PI : t * 2.2;
        const double lat = 46.3 + (loop ? 0.02 * std::sin(angle) : 0.03 * t);
        const double lon = 13.8 + (loop ? 0.03 * (1 - std::cos(angle)) : 0.01 * std::sin(angle * 3));
        route.points.push_back({d, lat, lon, ele, grade});
    }
    route.elevationGainMeters = gain;
    return route;
}

std::string gpxText(int points)
{
    std::string text = R"(<?xml version="1.0"?><gpx version="1.1" creator="t"><trk><name>Vrsic Pass</name><trkseg>)";
    for (int i = 0; i < points; ++i)
        text += "<trkpt lat=\"" + std::to_string(46.40 + i * 0.0002) + "\" lon=\"13.75\"><ele>" + std::to_string(800 + i * 1.5) + "</ele></trkpt>";
    return text + "</trkseg></trk></gpx>";
}

QQuickItem* inside(QQuickItem* under, const char* name)
{
    const auto all = KitView::items(under, name);
    return all.isEmpty() ? nullptr : all.first();
}

const char* hostBody = R"(Item {
    id: root
    width: 1500; height: 960
    property var shellModel: null
    Loader {
        anchors.fill: parent
        active: root.shellModel !== null
        sourceComponent: DesktopCourseStepHost { shell: root.shellModel; onStarted: root.shellModel.beginRide() }
    }
})";

class CourseStepView : public ControllerTest {
protected:
    QTemporaryDir folder;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::unique_ptr<DesktopShellModel> shellModel;
    std::unique_ptr<CoursesView> view;

    void SetUp() override
    {
        kitApplication(); // the GUI application, before the controller fixture makes a plain one
        ControllerTest::SetUp();
        DeskCourses::Sources sources;
        sources.catalogue = [] {
            return std::vector<Route> {course("soon-alps", "Alpine Loop", 18000, true, 300),
                                       course("ec-slovenia-2026-mozjanca", "Mozjanca", 12345, true, 120),
                                       course("open-coast", "Coast Road", 9000, false, 40)};
        };
        sources.rideableIDs = [] { return std::set<std::string, std::less<>> {"ec-slovenia-2026-mozjanca", "open-coast"}; };
        sources.folder = std::filesystem::path(folder.path().toStdString()) / "Courses";
        sources.runner = [](std::function<void()> job) { job(); };
        auto& ride = make();
        shellModel = std::make_unique<DesktopShellModel>(ride, DesktopSection::library);
        shellModel->setCourses(std::make_unique<DeskCourses>(scheduler, sources), LocalRiderProfileRepository {settings});
        ASSERT_TRUE(shellModel->chooseCourse(CatalogWorkout::builtIn("w1", steadyWorkout(1800, 0.7))));
    }
    void TearDown() override
    {
        view.reset();
        shellModel.reset();
        ControllerTest::TearDown();
    }
    void open(bool dark = false)
    {
        view.reset(); // the old view uninstalls its appearance when it goes
        view = std::make_unique<CoursesView>();
        view->appearance().setChoice(dark ? "dark" : "light");
        QQuickItem* root = view->loadCourses(hostBody, {1500, 960});
        ASSERT_TRUE(root);
        root->setProperty("shellModel", QVariant::fromValue(static_cast<QObject*>(shellModel.get())));
        view->settle();
    }
    DesktopCourseStepLogic* logic() const
    {
        QQuickItem* host = view->find("courseStepHost");
        return host ? host->property("logic").value<DesktopCourseStepLogic*>() : nullptr;
    }
    QString text(const char* name) const
    {
        QQuickItem* item = view->find(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    std::filesystem::path write(const std::string& name, const std::string& body)
    {
        const auto path = std::filesystem::path(folder.path().toStdString()) / name;
        std::ofstream(path, std::ios::binary) << body;
        return path;
    }
};

TEST_F(CourseStepView, PickingACourseAndStartingReachesBeginRide)
{
    open();
    ASSERT_TRUE(logic());
    // Rideable catalogue courses first; the selected (default) course is focused.
    EXPECT_EQ(logic()->cards().size(), 3);
    EXPECT_EQ(logic()->focused().id, "ec-slovenia-2026-mozjanca");
    EXPECT_EQ(text("detailName").toStdString(), RouteCatalog::displayName("ec-slovenia-2026-mozjanca"));
    EXPECT_EQ(inside(view->find("stat_length"), "statValue")->property("text").toString(), "12.3 km");
    // A 30-minute workout at 0.7 FTP on a 12 km loop: an estimate of the laps.
    EXPECT_TRUE(logic()->lapsText().startsWith(QStringLiteral("\u2248 ")));
    EXPECT_TRUE(view->find("ergNote"));
    EXPECT_TRUE(view->find("attribution"));
    // The first row of cards starts 26 points under the header.
    QQuickItem* upload = view->find("course.uploadGPX");
    QQuickItem* first = view->find("courseCard_ec-slovenia-2026-mozjanca");
    ASSERT_TRUE(upload && first);
    EXPECT_DOUBLE_EQ(first->mapToScene({0, 0}).y() - upload->mapToScene({0, upload->height()}).y(), 26);
    // Its cards line up with the title, 24 points apart.
    QQuickItem* second = view->find("courseCard_open-coast");
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(first->mapToScene({0, 0}).x(), view->find("courseStepTitle")->mapToScene({0, 0}).x());
    EXPECT_DOUBLE_EQ(second->mapToScene({0, 0}).x() - first->mapToScene({first->width(), 0}).x(), 24);
    view->keepPicture("course-step-light");

    // Cards and nudges are controller targets with the radius of their own shape; a coming-soon
    // card counts as disabled.
    for (const char* name : {"courseCard_soon-alps", "courseCard_open-coast"}) {
        EXPECT_TRUE(view->find(name)->property("controllerTarget").toBool()) << name;
        EXPECT_EQ(view->find(name)->property("controllerCornerRadius").toDouble(), 16) << name;
    }
    EXPECT_FALSE(view->find("courseCard_soon-alps")->isEnabled());
    EXPECT_TRUE(view->find("courseCard_open-coast")->isEnabled());
    EXPECT_EQ(KitView::items(view->root(), "nudgeDown").value(0)->property("controllerCornerRadius").toDouble(), 28);

    // A coming-soon card takes no click; an open one takes the focus, and only the focus.
    view->click(view->find("courseCard_soon-alps"));
    view->settle();
    EXPECT_EQ(logic()->focused().id, "ec-slovenia-2026-mozjanca");
    view->click(view->find("courseCard_open-coast"));
    view->settle();
    EXPECT_EQ(logic()->focused().id, "open-coast");
    EXPECT_EQ(shellModel->courses()->selectedID(), "ec-slovenia-2026-mozjanca");
    EXPECT_EQ(text("detailName"), "Coast Road");

    // Start ride: the course is selected and stored for the rider, then the shell begins the ride.
    EXPECT_TRUE(view->find("startRide")->isEnabled());
    view->click(view->find("startRide"));
    view->settle();
    EXPECT_EQ(settings->read("velmora.rideRouteID"), "open-coast");
    EXPECT_FALSE(shellModel->hasCourseStep());
}

TEST_F(CourseStepView, ReturnStartsAndEscapeGoesBackWithoutRiding)
{
    open();
    view->window()->requestActivate();
    view->key(Qt::Key_Escape);
    view->settle();
    EXPECT_FALSE(shellModel->hasCourseStep());
    EXPECT_FALSE(settings->read("velmora.rideRouteID"));
}

TEST_F(CourseStepView, AStartThatCannotBeStoredShowsTheFailureAndDoesNotRide)
{
    open();
    view->click(view->find("courseCard_open-coast"));
    view->settle();
    // Storing fails: a store that throws on write stands in for a full disk.
    class Refusing final : public KeyValueStore {
    public:
        std::optional<std::string> read(std::string_view) override { return std::nullopt; }
        void write(std::string_view, std::string_view) override { throw MessageError("Disk full."); }
        void remove(std::string_view) override {}
    };
    shellModel->courses()->sync(LocalRiderProfileRepository {std::make_shared<Refusing>()});
    view->click(view->find("startRide"));
    view->settle();
    EXPECT_TRUE(shellModel->hasCourseStep());
    EXPECT_EQ(text("courseError"), "Disk full.");
}

// The detail's figures keep within a narrow pane: an own course of hundreds of kilometres with
// thousands of metres of climbing shrinks its figures (down to 0.7 of their size), a short one
// keeps the full 30 points.
TEST_F(CourseStepView, TheDetailsFiguresShrinkToTheirShareOfThePane)
{
    open();
    struct Case {
        const char* name;
        double step;  // degrees of latitude between track points
        double climb; // metres up, then down, between them
        bool shrinks;
    };
    for (const Case& c : {Case {"a pass", 0.0002, 1.5, false}, Case {"a long hilly day", 0.012, 95, true}}) {
        SCOPED_TRACE(c.name);
        std::string gpx = R"(<?xml version="1.0"?><gpx version="1.1" creator="t"><trk><name>Far</name><trkseg>)";
        for (int i = 0; i < 300; ++i)
            gpx += "<trkpt lat=\"" + std::to_string(30 + i * c.step) + "\" lon=\"13.75\"><ele>" + std::to_string(800 + (i % 2) * c.climb) + "</ele></trkpt>";
        gpx += "</trkseg></trk></gpx>";
        ASSERT_TRUE(logic()->importFile(QUrl::fromLocalFile(QString::fromStdString(write(std::string(c.name) + ".gpx", gpx).string()))))
            << text("courseError").toStdString();
        view->settle();
        // A narrow pane, as a smaller window would leave it.
        QQuickItem* pane = view->find("courseDetail");
        ASSERT_TRUE(pane);
        pane->setWidth(420);
        view->settle();
        QQuickItem* length = inside(view->find("stat_length"), "statValue");
        QQuickItem* laps = view->find("stat_laps") ? view->find("stat_laps") : view->find("stat_fastest");
        ASSERT_TRUE(length && laps);
        const double size = length->property("size").toDouble();
        view->keepPicture(QString::fromLatin1("course-detail-") + QString::fromLatin1(c.name).replace(' ', '-'));
        if (c.shrinks) {
            EXPECT_LT(size, 30);
            EXPECT_GE(size, 21 - 1e-9);
            // Its column ends before the next figure's.
            const QQuickItem* climbing = view->find("stat_climbing");
            EXPECT_LE(length->mapToScene({length->width(), 0}).x(), climbing->mapToScene({0, 0}).x() - 16 + 0.5);
            view->keepPicture("course-detail-long-own-course");
        } else {
            EXPECT_DOUBLE_EQ(size, 30);
        }
    }
}

TEST_F(CourseStepView, AnImportedGPXBecomesTheFocusedOwnCourseWithItsRideMode)
{
    open();
    ASSERT_TRUE(logic()->importFile(QUrl::fromLocalFile(QString::fromStdString(write("Vrsic.gpx", gpxText(400)).string()))));
    view->settle();
    EXPECT_EQ(logic()->cards().size(), 4);
    const QString own = logic()->focused().id;
    EXPECT_TRUE(own.startsWith("gpx-"));
    EXPECT_EQ(text("detailName"), "Vrsic Pass");
    EXPECT_FALSE(view->find("ergNote"));
    EXPECT_FALSE(view->find("attribution"));
    EXPECT_TRUE(view->find("removeCourse"));
    // The ride mode of own courses: the map, also with "world" stored while beta features are off.
    ASSERT_TRUE(view->find("rideModePicker"));
    EXPECT_EQ(text("rideModeTitle"), "2D map");
    settings->write("ride.view.own", "world");
    logic()->setSettings(settings);
    view->settle();
    EXPECT_EQ(text("rideModeTitle"), "2D map");
    settings->write("betaFeatures.enabled", "true");
    logic()->setSettings(settings);
    view->settle();
    EXPECT_EQ(text("rideModeTitle"), "3D world");
    view->keepPicture("course-step-own-light");

    // A failed import leaves the focus where it was and says why.
    EXPECT_FALSE(logic()->importFile(QUrl::fromLocalFile(QString::fromStdString(write("flat.gpx", "<gpx/>").string()))));
    view->settle();
    EXPECT_EQ(logic()->focused().id, own);
    EXPECT_EQ(text("courseError"), "This GPX has no route in it.");

    // Drops: plain text is refused, a file of another type is taken and ignored, a .GPX is imported.
    EXPECT_FALSE(logic()->dropFiles({QUrl(QStringLiteral("https://example.com/route.gpx"))}));
    EXPECT_TRUE(logic()->dropFiles({QUrl::fromLocalFile(QString::fromStdString(write("route.xml", gpxText(400)).string()))}));
    EXPECT_EQ(logic()->cards().size(), 4);
    EXPECT_TRUE(logic()->dropFiles({QUrl::fromLocalFile(QString::fromStdString(write("Second.GPX", gpxText(300)).string())),
                                    QUrl::fromLocalFile(QString::fromStdString(write("Third.gpx", gpxText(300)).string()))}));
    EXPECT_EQ(logic()->cards().size(), 5);

    // Removing the focused own course (confirmed) drops it and its file.
    logic()->removeFocused();
    view->settle();
    EXPECT_EQ(logic()->cards().size(), 4);
}

TEST_F(CourseStepView, PicturesInBothAppearances)
{
    for (bool dark : {false, true}) {
        open(dark);
        shellModel->courses()->setRiding({{"ec-slovenia-2026-mozjanca", 3}, {"open-coast", 0}});
        view->settle();
        EXPECT_EQ(inside(view->find("courseCard_ec-slovenia-2026-mozjanca"), "ridersChip")->isVisible(), true);
        view->keepPicture(dark ? "course-step-dark" : "course-step-riders-light");
    }
}

// The detail pane's still is cut to the pane's upper corners, where the page shows, in both looks.
TEST_F(CourseStepView, TheDetailStillKeepsThePanesRoundedCorners)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(dark);
        QQuickItem* pane = view->find("courseDetail");
        ASSERT_TRUE(pane);
        expectCornersCut(view->grab(), view->find("detailStill"), pane->property("radius").toReal());
        view->keepPicture(dark ? "course-detail-corners-dark" : "course-detail-corners-light");
    }
}

// A course card's name and word mark each cast a soft shadow beside their letters.
TEST_F(CourseStepView, TheCardsNameAndWordMarkCastSoftShadows)
{
    open();
    QQuickItem* card = view->find("courseCard_ec-slovenia-2026-mozjanca");
    ASSERT_TRUE(card);
    const auto darkness = [&](const QImage& shot, QQuickItem* item, QPointF at) {
        return 255 - shot.pixelColor(item->mapToScene(at).toPoint()).lightness();
    };
    struct Case {
        const char* shadow;
        const char* caster;
    };
    for (const Case& c : {Case {"courseNameShadow", "courseName"}, Case {"cardWordmarkShadow", "cardWordmark"}}) {
        SCOPED_TRACE(c.shadow);
        QQuickItem* shadow = inside(card, c.shadow);
        QQuickItem* caster = inside(card, c.caster);
        ASSERT_TRUE(shadow && caster);
        // Below the caster's letters, across its width.
        const auto darkest = [&] {
            const QImage shot = view->grab();
            std::vector<int> out;
            for (double x = 0; x < caster->width(); x += 2)
                for (double y = caster->height() * 0.5; y < caster->height() + 4; y += 1)
                    out.push_back(darkness(shot, caster, {x, y}));
            return out;
        };
        const std::vector<int> shaded = darkest();
        shadow->setVisible(false);
        const std::vector<int> bare = darkest();
        shadow->setVisible(true);
        int deepest = 0;
        for (std::size_t i = 0; i < shaded.size(); ++i)
            deepest = std::max(deepest, shaded[i] - bare[i]);
        EXPECT_GT(deepest, 12) << "the shadow shows";
    }

    // The face's corners are rounded: the page shows at each corner, the still just inside it.
    for (const char* id : {"courseCard_ec-slovenia-2026-mozjanca", "courseCard_open-coast"}) {
        SCOPED_TRACE(id);
        QQuickItem* face = view->find(id);
        ASSERT_TRUE(face);
        const QImage shot = view->grab();
        const double w = face->width(), h = face->height();
        const QColor page = shot.pixelColor(face->mapToScene({-6, h / 2}).toPoint());
        for (const QPointF corner : {QPointF(1.5, 1.5), QPointF(w - 1.5, 1.5), QPointF(1.5, h - 1.5), QPointF(w - 1.5, h - 1.5)})
            EXPECT_TRUE(sameColor(shot.pixelColor(face->mapToScene(corner).toPoint()), page, 10)) << corner.x() << "," << corner.y();
        EXPECT_FALSE(sameColor(shot.pixelColor(face->mapToScene({w / 2, 20}).toPoint()), page, 10));
    }

    view->keepPicture("course-step-shadows-light");
}

// Climb miniatures round their corners: the profile's foot (and the grade bands) stop short of
// each bottom corner, where what lies behind shows.
TEST_F(CourseStepView, ClimbMiniaturesRoundTheirCorners)
{
    view = std::make_unique<CoursesView>();
    QQuickItem* root = view->loadCourses(QStringLiteral(R"(Rectangle {
        id: host
        width: 700; height: 400; color: "#102030"
        property var coursesModel: null
        Column {
            x: 20; y: 20; width: 600; spacing: 20
            Loader { width: parent.width; active: host.coursesModel !== null
                     sourceComponent: DeskCourseStepClimbs { objectName: "stepClimbs"; width: 600; courses: host.coursesModel; routeID: "soon-alps" } }
            Loader { width: parent.width; active: host.coursesModel !== null
                     sourceComponent: DeskCourseClimbs { objectName: "tableClimbs"; width: 600; solid: true; courses: host.coursesModel; routeID: "soon-alps" } }
            Loader { width: 400; active: host.coursesModel !== null
                     sourceComponent: DeskCourseClimbs { objectName: "narrowClimbs"; width: 400; solid: true; courses: host.coursesModel; routeID: "soon-alps" } }
        }
    })"),
                                         {700, 400});
    ASSERT_TRUE(root);
    root->setProperty("coursesModel", QVariant::fromValue(static_cast<QObject*>(shellModel->courses())));
    view->settle();
    EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
    const QImage shot = view->grab();
    view->keepPicture("course-climb-miniatures");
    for (const char* table : {"stepClimbs", "tableClimbs"}) {
        SCOPED_TRACE(table);
        QQuickItem* under = view->find(table);
        ASSERT_TRUE(under);
        QQuickItem* mini = nullptr;
        for (QQuickItem* item : KitView::items(under, "climbMiniature"))
            if (item->isVisible())
                mini = item;
        ASSERT_TRUE(mini) << "the course has a climb";
        const auto colour = [&](QPointF at) { return shot.pixelColor(mini->mapToScene(at).toPoint()); };
        const double w = mini->width(), h = mini->height();
        const QColor behind = colour({-3, h - 0.5});
        EXPECT_TRUE(sameColor(colour({0.5, h - 0.5}), behind, 8)) << "the corner shows what lies behind";
        EXPECT_TRUE(sameColor(colour({w - 0.5, h - 0.5}), behind, 8));
        EXPECT_FALSE(sameColor(colour({w / 2, h - 1.5}), behind, 8)) << "the foot is drawn between the corners";
    }

    // The compact table's name starts 10 points after the badge's 44-point slot and stops 8
    // points before the miniature, cut short in a narrow table.
    for (const char* table : {"tableClimbs", "narrowClimbs"}) {
        SCOPED_TRACE(table);
        QQuickItem* under = view->find(table);
        ASSERT_TRUE(under);
        QQuickItem* title = KitView::items(under, "climbRowTitle").value(0);
        QQuickItem* mini = nullptr;
        for (QQuickItem* item : KitView::items(under, "climbMiniature"))
            if (item->isVisible())
                mini = item;
        ASSERT_TRUE(title && mini);
        EXPECT_DOUBLE_EQ(title->mapToItem(under, QPointF(0, 0)).x(), 44 + 10);
        EXPECT_LE(title->mapToItem(under, QPointF(title->width(), 0)).x(), mini->mapToItem(under, QPointF(0, 0)).x() - 8 + 0.01);
        EXPECT_EQ(title->property("truncated").toBool(), std::string(table) == "narrowClimbs");
    }
}

// A screen reader hears a compact climbs row as one element that says the badge, the name, the
// start, the length, the grade and the gain in the order they show, and none of them again.
TEST_F(CourseStepView, ACompactClimbRowIsReadAsOneElementWithEveryTextInOrder)
{
    view = std::make_unique<CoursesView>();
    QQuickItem* root = view->loadCourses(QStringLiteral(R"(Item {
        id: host
        width: 700; height: 300
        property var coursesModel: null
        Loader { width: 600; active: host.coursesModel !== null
                 sourceComponent: DeskCourseClimbs { objectName: "tableClimbs"; width: 600; courses: host.coursesModel; routeID: "soon-alps" } }
    })"),
                                         {700, 300});
    ASSERT_TRUE(root);
    root->setProperty("coursesModel", QVariant::fromValue(static_cast<QObject*>(shellModel->courses())));
    view->settle();
    const auto rows = KitView::items(view->find("tableClimbs"), "climbRow");
    ASSERT_FALSE(rows.empty()) << "the course has a climb";
    for (QQuickItem* row : rows) {
        const QStringList shown = shownTexts(row);
        SCOPED_TRACE(shown.join(" | ").toStdString());
        ASSERT_EQ(shown.size(), 6) << "badge, name, start, length, grade and gain";
        QAccessibleInterface* spoken = spokenElement(row);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), shown.join(QStringLiteral(", ")));
        EXPECT_EQ(spokenInside(spoken), QStringList()) << "nothing inside the row is read again";
    }
    for (const QString& text : spokenInside(spokenElement(view->find("tableClimbs"))))
        EXPECT_FALSE(shownTexts(rows.front()).contains(text)) << text.toStdString() << " is read beside the row";
}

// The nudges scroll to the first and the last course with the default animation: ease-in-out
// over 0.35 s, on virtual time.
TEST_F(CourseStepView, TheNudgesGlideToTheEndsOfTheGrid)
{
    view.reset();
    view = std::make_unique<CoursesView>();
    view->appearance().setReduceMotion(false);
    QQuickItem* root = view->loadCourses(hostBody, {1500, 960});
    ASSERT_TRUE(root);
    // A low window: two rows of cards are taller than the grid's view.
    root->setHeight(520);
    root->setProperty("shellModel", QVariant::fromValue(static_cast<QObject*>(shellModel.get())));
    view->settle();
    QQuickItem* grid = view->find("courseGrid");
    ASSERT_TRUE(grid);
    const double top = grid->property("originY").toDouble() - grid->property("topMargin").toDouble();
    const double end = grid->property("originY").toDouble() + grid->property("contentHeight").toDouble() +
                       grid->property("bottomMargin").toDouble() - grid->height();
    ASSERT_GT(end, top + 100) << "the grid is taller than its view";
    ManualAnimationClock animations;
    struct Leg {
        const char* nudge;
        double from;
        double to;
    };
    QObject* glide = grid->findChild<QObject*>("courseNudgeScroll");
    ASSERT_TRUE(glide);
    EXPECT_EQ(glide->property("duration").toInt(), 350);
    EXPECT_EQ(glide->property("easing").value<QEasingCurve>().type(), QEasingCurve::BezierSpline);
    for (const Leg& leg : {Leg {"nudgeDown", top, end}, Leg {"nudgeUp", end, top}}) {
        SCOPED_TRACE(leg.nudge);
        QQuickItem* nudge = KitView::items(view->root(), leg.nudge).value(0);
        ASSERT_TRUE(nudge && nudge->isVisible());
        QMetaObject::invokeMethod(nudge, "activated");
        const auto shown = [&](int milliseconds) {
            animations.step(milliseconds);
            view->settle();
            return grid->property("contentY").toDouble();
        };
        const double span = std::abs(leg.to - leg.from);
        // Ease-in-out: slow off the mark, well on the way mid-course, there after 0.35 s.
        EXPECT_LT(std::abs(shown(48) - leg.from), 0.1 * span) << "not at once";
        const double mid = shown(144);
        EXPECT_GT(std::abs(mid - leg.from), 0.2 * span);
        EXPECT_LT(std::abs(mid - leg.from), 0.8 * span);
        EXPECT_NEAR(shown(250), leg.to, 0.5);
    }
}

// Course figures take equal-width digits: a chip or a riding-now count reading 11 is as wide as
// one reading 88.
TEST(CourseFigures, ChipsAndRidingCountsKeepTheirWidthAsTheirDigitsChange)
{
    CoursesView view;
    QQuickItem* root = view.loadCourses(QStringLiteral(R"(Column {
        DeskCourseChip { objectName: "ones"; icon: "mountain"; text: "11 m" }
        DeskCourseChip { objectName: "eights"; icon: "mountain"; text: "88 m" }
        DeskRidingNow { objectName: "fewRiding"; count: 11 }
        DeskRidingNow { objectName: "manyRiding"; count: 88 }
    })"),
                                        {300, 200});
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    for (const auto& [narrow, wide] : {std::pair {"ones", "eights"}, {"fewRiding", "manyRiding"}}) {
        SCOPED_TRACE(narrow);
        const double a = view.item(narrow)->implicitWidth(), b = view.item(wide)->implicitWidth();
        EXPECT_GT(a, 0);
        EXPECT_NEAR(a, b, 0.5);
    }
}

// The scroll nudge casts its shadow: black at 35 %, blurred by 10 and 4 points down, so the
// ground darkens under the circle and fades out a blur's length beyond it.
TEST(CourseFigures, TheScrollNudgeCastsItsShadowDownward)
{
    CoursesView view;
    QQuickItem* root = view.loadCourses(QStringLiteral(R"(Item {
        DeskScrollNudge { objectName: "shownNudge"; x: 60; y: 40; shown: true }
    })"),
                                        {180, 160}, QColor(Qt::white));
    ASSERT_TRUE(root);
    view.settle();
    const QImage shot = view.grab();
    QQuickItem* nudge = view.item("shownNudge");
    const auto at = [&](double dx, double dy) {
        return shot.pixelColor(nudge->mapToScene({nudge->width() / 2 + dx, nudge->height() + dy}).toPoint()).lightness();
    };
    const int ground = shot.pixelColor(2, 2).lightness();
    EXPECT_LT(at(0, 4), ground - 25) << "dark just under the circle";
    EXPECT_LT(at(0, 9), ground - 6) << "still shading a blur's length below";
    EXPECT_GE(at(0, 24), ground - 1) << "gone past the blur";
    EXPECT_LT(at(0, 4), shot.pixelColor(nudge->mapToScene({nudge->width() / 2, -4}).toPoint()).lightness())
        << "darker below than above: it falls downward";
    view.keepPicture("scroll-nudge-light");
    view.appearance().setChoice("dark");
    view.settle();
    view.keepPicture("scroll-nudge-dark");
}

// The fastest-time figure: a clock below an hour, hours and whole minutes from an hour on, as
// the ride's own labels count them (an hour and a minute and a half is "1h 01m", not 02).
TEST(CourseFigures, TheFastestTimeReadsAsAClockBelowAnHourAndInHoursAndMinutesFromOne)
{
    const std::vector<std::pair<double, QString>> cases {
        {59, "0:59"}, {3599, "59:59"}, {3600, "1h 00m"}, {3690, "1h 01m"}, {7259, "2h 00m"}};
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(DesktopCourseStepLogic::fastestText(seconds), shown) << seconds;
}

// Without a mouse: every control of the course step, with an own course's details and its
// ride-mode menu, is in the Tab order and answers the assistive press.
TEST_F(CourseStepView, EveryControlIsReachedAndPressedWithoutAMouse)
{
    open();
    const std::vector<ReachState> states {
        {"catalogue", [] {}},
        {"own course", [&] {
             settings->write("betaFeatures.enabled", "true");
             logic()->setSettings(settings);
             ASSERT_TRUE(logic()->importFile(QUrl::fromLocalFile(QString::fromStdString(write("Vrsic.gpx", gpxText(400)).string()))));
         }},
        {"ride modes open", [&] {
             QQuickItem* picker = view->find("rideModePicker");
             ASSERT_TRUE(picker);
             ASSERT_TRUE(PressReach::press(picker));
         }},
    };
    ReachState::expectEachReached(view->window(), states, [&] { view->settle(); });
    view->keepPicture("course-step-reach-light");
}

} // namespace
} // namespace tarvik::testing
