// The hosting wizard's course step as the host sees it: the recap, the search box from seven
// courses, the cards shortest first with their map stills, the search narrowing them by name, and
// a click choosing a course. Offscreen, grabbed in both looks.

#include "CoursesFixture.h"
#include "DeskRouteSnapshot.h"
#include "DeskRouteSnapshots.h"
#include "tests/HostCourses.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The root plays the wizard around the step: it passes courses, routeID and query down, and its
// two handlers write the step's signals back. Tests can therefore set a state on the root and read
// the result of a click or of typing from the same properties.
const char* stepBody = R"(Rectangle {
    id: root
    property var courses: null
    property string routeID: ""
    property string query: ""
    width: 628; height: 430
    color: Desk.dayCard
    DeskHostCourseStep {
        objectName: "step"
        anchors.fill: parent
        anchors.margins: 0
        courses: root.courses
        routeID: root.routeID
        query: root.query
        recap: "Tuesday Tempo · Tomorrow 19:00 · 1 h"
        onChose: id => root.routeID = id
        onQueryEdited: text => root.query = text
    }
})";

// The list is deliberately not in order of length (12.5, 20, 9, 15.5, 4.8, 31 and 22 km), so an
// ascending display proves that sorting took place. The count must lie between 0 and 7, as the end
// iterator is not checked; 6 leaves out Valley Floor.
std::vector<Route> catalogue(int count)
{
    const std::vector<Route> all {
        hostCourse("harbour", "Harbour Loop", 12500, 120),
        hostCourse("alpe", "Alpine Pass", 20000, 900),
        hostCourse("coast", "Coast Road", 9000, 30),
        hostCourse("forest", "Forest Circuit", 15500, 260),
        hostCourse("dunes", "Dune Sprint", 4800, 10),
        hostCourse("ridge", "Ridge Line", 31000, 640),
        hostCourse("valley", "Valley Floor", 22000, 80),
    };
    return {all.begin(), all.begin() + count};
}

class DeskHostCourseStepView : public ::testing::Test {
protected:
    void SetUp() override
    {
        kitApplication();
        ASSERT_TRUE(cacheFolder.isValid());
        // The stills come from a cache of the test's own, drawn at once.
        DeskRouteSnapshots::install(&snapshots);
    }
    // The view goes first, so that its items are gone before the snapshots they draw from are
    // uninstalled.
    void TearDown() override
    {
        view.reset();
        DeskRouteSnapshots::install(nullptr);
    }
    void open(int count, bool dark = false)
    {
        // The old view holds a plain pointer to the old courses, so it has to go before they are
        // replaced. This lets a test call open() once for each look.
        view.reset();
        courses = hostCourses(scheduler, catalogue(count));
        view = std::make_unique<CoursesView>();
        view->appearance().setChoice(dark ? "dark" : "light");
        QQuickItem* root = view->loadCourses(stepBody, {628, 430});
        ASSERT_TRUE(root);
        // The QML property is a var, so the courses are passed as a QObject pointer; the
        // unique_ptr keeps ownership.
        root->setProperty("courses", QVariant::fromValue(static_cast<QObject*>(courses.get())));
        view->settle();
        // The limit counts rounds, not time, since a round may wait for an event. Running out of
        // rounds fails nothing here; a test that depends on the stills checks allReady() itself.
        for (int i = 0; i < 1000 && !allReady(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        view->settle();
    }
    // Also true when there are no snapshot items at all.
    bool allReady() const
    {
        for (QQuickItem* item : KitView::items(view->root(), "hostCourseSnapshot"))
            if (!item->property("ready").toBool())
                return false;
        return true;
    }
    // Returns the visible course names in reading order, by row and then from left to right. Scene
    // coordinates are needed because each name's own position is relative to its parent. Dune
    // Sprint and Coast Road share a y, so their x decides.
    QStringList shownCards() const
    {
        QList<QQuickItem*> cards;
        for (QQuickItem* item : KitView::items(view->root(), "hostCourseName"))
            if (item->isVisible())
                cards.append(item);
        std::sort(cards.begin(), cards.end(), [&](QQuickItem* a, QQuickItem* b) {
            const QPointF pa = a->mapToScene({0, 0}), pb = b->mapToScene({0, 0});
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList out;
        for (QQuickItem* c : cards)
            out << c->property("text").toString();
        return out;
    }
    QQuickItem* card(const char* id) const
    {
        return view->find((std::string("hostCourseCard.") + id).c_str());
    }
    // Every card repeats the same inner names, so the search starts at the card. Unlike find(), it
    // also returns hidden items.
    QQuickItem* inCard(const char* id, const char* name) const
    {
        const auto found = KitView::items(card(id), name);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Members are destroyed in reverse order: the view before the courses and snapshots it uses,
    // and the snapshots before the folder whose path they were given.
    ManualScheduler scheduler {Date(800000000)};
    QTemporaryDir cacheFolder;
    DeskRouteSnapshots snapshots {cacheFolder.path(), [](std::function<void()> work) { work(); }};
    std::unique_ptr<DeskCourses> courses;
    std::unique_ptr<CoursesView> view;
};

TEST_F(DeskHostCourseStepView, TheHostSeesTheRecapAndTheCoursesShortestFirst)
{
    open(6);
    EXPECT_EQ(view->find("hostCourseRecap")->property("text").toString(), QString::fromUtf8("Tuesday Tempo · Tomorrow 19:00 · 1 h"));
    // find() skips hidden items, so this holds whether the search box is absent or merely
    // invisible.
    EXPECT_FALSE(view->find("hostCourseSearch")) << "six courses need no search";
    // The grid shows as many as fit: the shortest first, two to a row.
    const QStringList shown = shownCards();
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown.mid(0, 4), (QStringList {"Dune Sprint", "Coast Road", "Harbour Loop", "Forest Circuit"}));
    EXPECT_EQ(inCard("dunes", "hostCourseFacts")->property("text").toString(), QString::fromUtf8("4.8 km · 10 m climbing"));
    EXPECT_TRUE(allReady());
    EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
}

// The grid's scroll bar runs in a gutter of its own beside the cards: it covers no card's edge.
TEST_F(DeskHostCourseStepView, TheScrollBarCoversNoCard)
{
    open(6);
    QQuickItem* grid = view->find("hostCourseGrid");
    ASSERT_TRUE(grid);
    QQuickItem* bar = nullptr;
    // The scroll bar is recognised by its class name, which needs no private Qt header.
    for (QQuickItem* child : grid->childItems())
        if (child->inherits("QQuickScrollBar"))
            bar = child;
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->isVisible());
    const double barLeft = bar->mapToScene({0, 0}).x();
    // The second card sits in the trailing column.
    QQuickItem* trailing = card("coast");
    ASSERT_TRUE(trailing);
    const double cardRight = trailing->mapToScene({trailing->width(), 0}).x();
    EXPECT_LE(cardRight, barLeft) << "card ends at " << cardRight << ", the bar starts at " << barLeft;
    // The columns stay 12 apart and equal.
    QQuickItem* leading = card("dunes");
    EXPECT_DOUBLE_EQ(trailing->mapToScene({0, 0}).x() - leading->mapToScene({leading->width(), 0}).x(), 12);
    EXPECT_DOUBLE_EQ(trailing->width(), leading->width());
}

TEST_F(DeskHostCourseStepView, SevenCoursesBringTheSearchThatNarrowsThemByName)
{
    for (const bool dark : {false, true}) {
        open(7, dark);
        ASSERT_TRUE(view->find("hostCourseSearch"));
        view->keepPicture(dark ? "host-course-step-dark" : "host-course-step-light");
        // The click gives the field the focus, without which the keys would not reach it.
        view->click(view->find("hostCourseSearchField"));
        for (const char c : std::string("  LINE "))
            QTest::keyClick(view->window(), c);
        view->settle();
        // The query keeps the spaces and capitals as typed, yet the match ignores both: "  LINE "
        // finds Ridge Line alone.
        EXPECT_EQ(view->root()->property("query").toString(), "  LINE ");
        EXPECT_EQ(shownCards(), QStringList {"Ridge Line"});
        // A word of the facts only finds nothing, and no message shows.
        view->root()->setProperty("query", "climbing");
        view->settle();
        EXPECT_TRUE(shownCards().isEmpty());
        view->root()->setProperty("query", "");
        view->settle();
        // An empty query brings the full list back, shortest first; value(0) yields an empty
        // string rather than failing on an empty list.
        EXPECT_EQ(shownCards().value(0), "Dune Sprint");
    }
}

TEST_F(DeskHostCourseStepView, AClickChoosesACourseAndMarksOnlyIt)
{
    for (const bool dark : {false, true}) {
        open(6, dark);
        // Starts from an earlier choice, so the click must also take the mark away from coast.
        view->root()->setProperty("routeID", "coast");
        view->settle();
        // The border is a grouped property, so its width is read through the object behind it: 2
        // when chosen, 1 otherwise.
        EXPECT_EQ(inCard("coast", "hostCourseBorder")->property("border").value<QObject*>()->property("width").toDouble(), 2);
        view->click(card("dunes"));
        view->settle();
        EXPECT_EQ(view->root()->property("routeID").toString(), "dunes");
        const auto border = [&](const char* id) {
            return inCard(id, "hostCourseBorder")->property("border").value<QObject*>();
        };
        EXPECT_EQ(border("dunes")->property("width").toDouble(), 2);
        EXPECT_NE(border("dunes")->property("color").value<QColor>(), border("coast")->property("color").value<QColor>());
        EXPECT_EQ(border("coast")->property("width").toDouble(), 1);
        EXPECT_TRUE(inCard("dunes", "hostCourseMark")->childItems().value(0)->isVisible());
        EXPECT_FALSE(inCard("coast", "hostCourseMark")->childItems().value(0)->isVisible());
        EXPECT_TRUE(card("dunes")->property("selected").toBool());
        // Clicking the chosen card again keeps it.
        view->click(card("dunes"));
        view->settle();
        EXPECT_EQ(view->root()->property("routeID").toString(), "dunes");
        view->keepPicture(dark ? "host-course-step-chosen-dark" : "host-course-step-chosen-light");
    }
}

} // namespace
} // namespace tarvik::testing
