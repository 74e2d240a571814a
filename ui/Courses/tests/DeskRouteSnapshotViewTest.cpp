// The map still view: the ground until its still is ready, one render for two views of the same
// request, a change of look dropping the old still until the new one is drawn, a cached still
// shown at once, and nothing drawn for a view without area. Drawing waits in a queue the test
// runs, so what shows before and after is certain.

#include "CoursesFixture.h"
#include "DeskRouteSnapshots.h"
#include "tests/HostCourses.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

const char* stillsBody = R"(Rectangle {
    id: root
    property var courses: null
    property bool dark: false
    property real firstWidth: 300
    width: 640; height: 150
    color: "white"
    Row {
        spacing: 10
        DeskRouteSnapshot {
            objectName: "first"
            width: root.firstWidth; height: 130
            courses: root.courses; routeID: "harbour"; dark: root.dark
            ground: "#808080"; line: "#F5A623"
        }
        DeskRouteSnapshot {
            objectName: "second"
            width: 300.6; height: 130
            courses: root.courses; routeID: "harbour"; dark: root.dark
            ground: "#808080"; line: "#F5A623"
        }
    }
})";

class DeskRouteSnapshotView : public ::testing::Test {
protected:
    void SetUp() override
    {
        kitApplication();
        ASSERT_TRUE(folder.isValid());
        DeskRouteSnapshots::install(&cache);
        view = std::make_unique<CoursesView>();
        QQuickItem* root = view->loadCourses(stillsBody, {640, 150});
        ASSERT_TRUE(root);
        root->setProperty("courses", QVariant::fromValue(static_cast<QObject*>(courses.get())));
        view->settle();
    }
    void TearDown() override
    {
        view.reset();
        DeskRouteSnapshots::install(nullptr);
    }
    // Runs the waiting drawings and lets their answers come back.
    void draw()
    {
        auto waiting = std::move(queue);
        queue.clear();
        for (auto& work : waiting)
            work();
        view->settle();
    }
    bool ready(const char* name) const { return view->find(name)->property("ready").toBool(); }

    QTemporaryDir folder;
    std::vector<std::function<void()>> queue;
    DeskRouteSnapshots cache {folder.path(), [this](std::function<void()> work) { queue.push_back(std::move(work)); }};
    ManualScheduler scheduler {Date(800000000)};
    std::unique_ptr<DeskCourses> courses = hostCourses(scheduler, {hostCourse("harbour", "Harbour Loop", 12500, 120)});
    std::unique_ptr<CoursesView> view;
};

TEST_F(DeskRouteSnapshotView, TwoViewsOfOneRequestShareOneRenderAndALookChangeWaitsForItsOwn)
{
    // Before the still is ready only the ground shows.
    EXPECT_FALSE(ready("first"));
    EXPECT_TRUE(sameColor(view->pixel(view->find("first"), {3, 3}), QColor("#808080")));
    // 300 and 300.6 points wide make one key: one drawing for both.
    EXPECT_EQ(queue.size(), 1u);
    draw();
    EXPECT_TRUE(ready("first"));
    EXPECT_TRUE(ready("second"));
    EXPECT_EQ(cache.renders(), 1);
    EXPECT_FALSE(sameColor(view->pixel(view->find("first"), {3, 3}), QColor("#808080")));
    const QColor lightCorner = view->pixel(view->find("second"), {3, 3});

    // Dark: the light still goes at once, the ground shows until the dark one is drawn.
    view->root()->setProperty("dark", true);
    view->settle();
    EXPECT_FALSE(ready("first"));
    EXPECT_TRUE(sameColor(view->pixel(view->find("first"), {3, 3}), QColor("#808080")));
    ASSERT_EQ(queue.size(), 1u);
    draw();
    EXPECT_TRUE(ready("first"));
    EXPECT_EQ(cache.renders(), 2);
    EXPECT_LT(view->pixel(view->find("first"), {3, 3}).lightness(), lightCorner.lightness());

    // Back to light: the kept still shows at once, nothing is drawn again.
    view->root()->setProperty("dark", false);
    view->settle();
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(ready("first"));
    EXPECT_TRUE(sameColor(view->pixel(view->find("first"), {3, 3}), lightCorner));
    EXPECT_EQ(cache.renders(), 2);
}

TEST_F(DeskRouteSnapshotView, AViewWithoutAreaDrawsNothing)
{
    draw();
    const int before = cache.renders();
    view->root()->setProperty("firstWidth", 0);
    view->settle();
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(ready("first"));
    EXPECT_EQ(cache.renders(), before);
}

} // namespace
} // namespace tarvik::testing
