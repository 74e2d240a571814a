// The display's panels drawn from ready values: the view panel, the own course note and the
// loading cover's slow notice.

#include "RideScreenFixture.h"

#include <QDir>
#include <QQmlContext>
#include <QUrl>

#include <algorithm>
#include <vector>
#include <QQmlExpression>
#include <QSignalSpy>

namespace tarvik::testing {
namespace {

class RideHUDPanelsView : public ::testing::Test {
protected:
    QVariant evaluate(QQuickItem* item, const QString& expression)
    {
        return QQmlExpression(qmlContext(item), item, expression).evaluate();
    }
    RideView view;
};

TEST_F(RideHUDPanelsView, TheViewPanelShowsItsRowsAndReportsEveryPick)
{
    QQuickItem* root = view.loadRide(QString::fromUtf8(R"(Rectangle {
        width: 560; height: 220; color: "#223"
        property var picks: []
        DeskRideViewPanel {
            x: 10; y: 10
            sections: [
                {title: "View", options: [{title: "3D world", on: false, lead: true}, {title: "Map", on: true, lead: true},
                                          {title: "Satellite", on: false, lead: true}]},
                {title: "Light", options: [{title: "Day", on: false, lead: false}, {title: "Night", on: true, lead: false}]},
                {title: "Road shown", options: [{title: "Near · 1 km", on: true, lead: false}, {title: "Far · 3 km", on: false, lead: false}]}]
            onPick: (s, o) => parent.picks = parent.picks.concat([s * 10 + o])
        }
    })"),
                                     {560, 220});
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    const auto options = KitView::items(root, "viewOption");
    ASSERT_EQ(options.size(), 7);
    EXPECT_EQ(options[1]->property("kind").toString(), "primary") << "the shown view: on and leading";
    EXPECT_EQ(options[4]->property("kind").toString(), "hot") << "night on, not leading";
    EXPECT_EQ(options[0]->property("kind").toString(), "liquid");
    // Every row's first button starts at the same place: the titles sit in a 92-point column.
    EXPECT_NEAR(options[0]->mapToScene({0, 0}).x(), options[3]->mapToScene({0, 0}).x(), 0.5);
    EXPECT_NEAR(options[3]->mapToScene({0, 0}).x(), options[5]->mapToScene({0, 0}).x(), 0.5);
    view.click(options[1]); // already on: still reported
    view.click(options[6]);
    EXPECT_EQ(root->property("picks").toList(), (QVariantList {1, 21}));
    view.keepPicture(QStringLiteral("view-panel-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.keepPicture(QStringLiteral("view-panel-dark"));
}

TEST_F(RideHUDPanelsView, TheOwnCourseNoteListsTheComingModes)
{
    QQuickItem* root = view.loadRide(QString::fromUtf8(R"(Rectangle {
        width: 340; height: 220; color: "#223"
        DesktopOwnCourseNote { objectName: "with3D"; x: 20; y: 10; offers3D: true }
    })"),
                                     {340, 220});
    ASSERT_TRUE(root);
    EXPECT_EQ(KitView::items(root, "ownCourseFeature").size(), 2);
    // The 3D line leads with the cube symbol at 15 pt, drawn as itself.
    const auto icons = KitView::items(root, "ownCourseFeatureIcon");
    ASSERT_EQ(icons.size(), 2);
    EXPECT_EQ(icons[1]->property("symbol").toString(), "cube");
    EXPECT_TRUE(icons[1]->property("known").toBool());
    EXPECT_EQ(icons[1]->property("size").toDouble(), 15);
    evaluate(view.find("with3D"), "offers3D = false");
    view.settle();
    EXPECT_EQ(KitView::items(root, "ownCourseFeature").size(), 1);
    evaluate(view.find("with3D"), "offers3D = true");
    view.settle();
    view.keepPicture(QStringLiteral("own-course-note"));

    // The border runs the soon gradient corner to corner: violet at the top-leading corner,
    // magenta at the bottom-trailing one.
    QQuickItem* note = view.find("with3D");
    const double w = note->width(), h = note->height();
    const QColor topLeading = view.pixel(note, {30, 0.5});
    const QColor bottomTrailing = view.pixel(note, {w - 30, h - 0.5});
    const QColor topTrailing = view.pixel(note, {w - 30, 0.5});
    const QColor bottomLeading = view.pixel(note, {30, h - 0.5});
    EXPECT_GT(bottomTrailing.red(), topLeading.red() + 20);
    EXPECT_GT(topLeading.green(), bottomTrailing.green() + 20);
    EXPECT_GT(topTrailing.red(), bottomLeading.red() + 20) << "further along the gradient";
    // Drawn at 0.8 over the dark stage: well lit, not the faint tint inside.
    EXPECT_GT(topLeading.blue(), 150);
}

TEST_F(RideHUDPanelsView, ASlowCoverOffersTheRideWithoutTheWorldAndCancel)
{
    QQuickItem* root = view.loadRide(QString::fromUtf8(R"(Item {
        width: 1000; height: 600
        property int withoutWorld: 0
        property int cancels: 0
        DesktopRideLoading {
            objectName: "cover"
            anchors.fill: parent
            workoutName: "Sweet spot"
            detail: "Velmora Coast · 12.3 km · 1h 00m · 62 TSS"
            slow: true
            canCancel: true
            onRideWithoutWorld: parent.withoutWorld++
            onCancel: parent.cancels++
        }
    })"),
                                     {1000, 600});
    ASSERT_TRUE(root);
    EXPECT_FALSE(view.find("loadingProgress")->isVisible());
    EXPECT_TRUE(view.find("loadingSlow")->isVisible());
    EXPECT_NEAR(view.find("loadingWordMark")->property("markHeight").toDouble(), 85, 0.01);
    view.click(view.find("loadingWithoutWorld"));
    EXPECT_EQ(root->property("withoutWorld").toInt(), 1);
    view.key(Qt::Key_Escape);
    EXPECT_EQ(root->property("cancels").toInt(), 1);
    view.keepPicture(QStringLiteral("ride-loading-slow"));
    evaluate(view.find("cover"), "canCancel = false");
    view.settle();
    EXPECT_FALSE(view.find("loadingCancel")->isVisible());
    view.key(Qt::Key_Escape);
    EXPECT_EQ(root->property("cancels").toInt(), 1);
}

// A workout name or summary too long for the bar keeps to one line each, cut short with an
// ellipsis before the spinner or the slow notice; short ones keep their natural width.
TEST_F(RideHUDPanelsView, TheCoversNamesStopBeforeTheSpinner)
{
    struct Case {
        const char* name;
        bool slow;
        bool longNames;
    };
    for (const Case& c : {Case {"long, loading", false, true}, Case {"long, slow", true, true}, Case {"short", false, false}}) {
        SCOPED_TRACE(c.name);
        const QString name = c.longNames ? QStringLiteral("Over-unders with a very long name that goes on and on past the whole width of the bar") : QStringLiteral("Sweet spot");
        const QString detail = c.longNames ? QStringLiteral("Velmora Coast · 12.3 km · 1h 00m · 62 TSS · and a summary line that is much longer than any bar could hold") : QStringLiteral("12.3 km");
        QQuickItem* root = view.loadRide(QString::fromUtf8(R"(Item {
            width: 1000; height: 600
            DesktopRideLoading { anchors.fill: parent; workoutName: "%1"; detail: "%2"; slow: %3; canCancel: true }
        })")
                                             .arg(name, detail, c.slow ? "true" : "false"),
                                         {1000, 600});
        ASSERT_TRUE(root);
        QQuickItem* end = view.find(c.slow ? "loadingSlow" : "loadingProgress");
        ASSERT_TRUE(end);
        const double endLeft = end->mapToItem(root, QPointF(0, 0)).x();
        for (const char* line : {"loadingWorkout", "loadingDetail"}) {
            SCOPED_TRACE(line);
            QQuickItem* text = view.find(line);
            ASSERT_TRUE(text);
            EXPECT_EQ(text->property("lineCount").toInt(), 1);
            const double right = text->mapToItem(root, QPointF(text->width(), 0)).x();
            EXPECT_LE(right, endLeft - 24 + 0.5) << "clear of the spinner";
            EXPECT_EQ(text->property("truncated").toBool(), c.longNames);
        }
        if (c.longNames && !c.slow)
            view.keepPicture(QStringLiteral("ride-loading-long-names"));
    }
}

// Over a bright still the cover darkens a pool round the word mark, clear at 0.4 of the width
// from (50 %, 22 %); the word mark and the bottom bar each cast a soft shadow that shows beside
// them.
TEST_F(RideHUDPanelsView, TheCoverShadesThePoolBehindTheWordMarkAndShadowsItsLettering)
{
    QImage bright(64, 64, QImage::Format_RGB32);
    bright.fill(Qt::white);
    const QString still = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("bright-still.png"));
    ASSERT_TRUE(bright.save(still));
    QQuickItem* root = view.loadRide(QString::fromUtf8(R"(Item {
        width: 1000; height: 600
        DesktopRideLoading {
            objectName: "cover"
            anchors.fill: parent
            still: "%1"
            workoutName: "Sweet spot"
            detail: "Velmora Coast · 12.3 km · 1h 00m · 62 TSS"
        }
    })")
                                         .arg(QUrl::fromLocalFile(still).toString()),
                                     {1000, 600});
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    ASSERT_TRUE(view.find("loadingStill")->isVisible());
    const auto darkness = [&](QPointF at) { return 255 - view.pixel(root, at).lightness(); };
    // The pool: darkest near its centre, a little lighter further out, clear past its reach
    // (and above the bottom gradient).
    const int nearCentre = darkness({500, 0.22 * 600 + 90});
    const int further = darkness({500 + 250, 0.22 * 600 + 90});
    EXPECT_GT(nearCentre, 70);
    EXPECT_LT(further, nearCentre - 30);
    EXPECT_LE(darkness({30, 300}), 3) << "past 0.4 of the width the still shows as it is";
    view.keepPicture(QStringLiteral("ride-loading-bright"));

    // Each shadow darkens beside what casts it, and goes with it.
    struct Case {
        const char* shadow;
        const char* caster;
        QPointF below; // from the caster's bottom centre
    };
    for (const Case& c : {Case {"loadingWordMarkShadow", "loadingLockup", {0, 0}}, Case {"loadingBarShadow", "loadingWorkout", {-40, 0}}}) {
        SCOPED_TRACE(c.shadow);
        QQuickItem* shadow = view.find(c.shadow);
        QQuickItem* caster = view.find(c.caster);
        ASSERT_TRUE(shadow && caster);
        const QPointF at = caster->mapToItem(root, QPointF(caster->width() / 2, caster->height())) + c.below;
        // Down a short column across the caster's lower edge, lit and shaded.
        const auto column = [&] {
            std::vector<int> out;
            for (int dy = -30; dy <= 30; dy += 2)
                out.push_back(darkness(at + QPointF(0, dy)));
            return out;
        };
        const std::vector<int> shaded = column();
        shadow->setVisible(false);
        view.settle();
        const std::vector<int> bare = column();
        shadow->setVisible(true);
        view.settle();
        int deepest = 0;
        for (std::size_t i = 0; i < shaded.size(); ++i)
            deepest = std::max(deepest, shaded[i] - bare[i]);
        EXPECT_GT(deepest, 12) << "the shadow shows";
    }
}

} // namespace
} // namespace tarvik::testing
