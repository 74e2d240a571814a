// The planned-workout row and the ride upload row as the rider sees them, in both looks: the
// date tile, the name with or without its length and stress, the today badge, and a ride's
// upload state at TrainingPeaks with its one control through a failure and its retry.

#include "IntegrationPagesViewFixture.h"

#include "DeskRideUploadsLogic.h"
#include "integrations/pages/DeskTrainingPeaksPage.h"
#include "localbackend/LocalServiceStandIns.h"

#include "Testing/HoverTip.h"

#include <QQmlContext>
#include <QQmlExpression>

namespace tarvik::testing {
namespace {

// Fixes the date at Wed 17, so rows differ just in what a test is about. An empty duration or tss
// stands for a workout without one. The braces fill the struct by position, so a change in the
// order of its fields has to be followed here.
DeskPlannedWorkoutRow planned(const QString& name, const QString& duration, const QString& tss, bool today)
{
    return {QString(), QStringLiteral("Wed"), QStringLiteral("17"), name, duration, tss, today};
}

// Shows planned rows in a bare list, with no page model or backend data behind them.
class DeskPlannedRowViewTest : public IntegrationPagesViewTest {
protected:
    void show(const QList<DeskPlannedWorkoutRow>& rows, bool showsToday)
    {
        // Inside the delegate, showsToday names the row's own property, so the list's value is
        // reached through the parents: the Column, then the Rectangle. Another item put between
        // them would break that path.
        makeView(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Integrations
            Rectangle {
                width: 420; height: 260
                color: Desk.panel
                property var rows: []
                property bool showsToday: true
                Column {
                    x: 16; y: 12; width: 388
                    Repeater {
                        model: rows
                        DeskPlannedRowView { required property var modelData; objectName: "plannedRow"; width: 388; row: modelData; showsToday: parent.parent.showsToday }
                    }
                }
            })",
                 {420, 260}, {{QStringLiteral("rows"), QVariant::fromValue(rows)}, {QStringLiteral("showsToday"), showsToday}});
    }
};

TEST_F(DeskPlannedRowViewTest, TheRowShowsWhatItHasAndMarksTodayOnlyWhereTheListDoes)
{
    show({planned(QStringLiteral("Sweet spot"), QStringLiteral("1:00:00"), QStringLiteral("55 TSS"), true),
          planned(QStringLiteral("Recovery spin"), QString(), QString(), false),
          planned(QStringLiteral("A very long workout name that cannot possibly fit on one line of this list"),
                  QStringLiteral("2:30:00"), QStringLiteral("140 TSS"), false)},
         true);
    // Fatal, because the lines below index the rows directly.
    ASSERT_EQ(count("plannedRow"), 3);
    const auto rows = shownAll("plannedRow");
    EXPECT_EQ(findAll(rows[0], "plannedWeekday")[0]->property("text").toString(), "Wed");
    EXPECT_EQ(findAll(rows[0], "plannedDay")[0]->property("text").toString(), "17");
    // The bullet and its spaces belong to the duration's text, so hiding that item leaves the bare
    // name with no stray separator.
    EXPECT_EQ(findAll(rows[0], "plannedDuration")[0]->property("text").toString(), QStringLiteral("  \u2022  1:00:00"));
    EXPECT_TRUE(reallyVisible(findAll(rows[0], "plannedTSS")[0]));
    EXPECT_TRUE(reallyVisible(findAll(rows[0], "plannedToday")[0]));
    EXPECT_EQ(findAll(rows[0], "plannedToday")[0]->property("text").toString(), "Today");

    // No length: the bare name; no stress: one line; another day: no badge.
    EXPECT_FALSE(reallyVisible(findAll(rows[1], "plannedDuration")[0]));
    EXPECT_EQ(findAll(rows[1], "plannedName")[0]->property("text").toString(), "Recovery spin");
    EXPECT_FALSE(reallyVisible(findAll(rows[1], "plannedTSS")[0]));
    EXPECT_FALSE(reallyVisible(findAll(rows[1], "plannedToday")[0]));

    // A long name stays on one line inside the row.
    QQuickItem* longName = findAll(rows[2], "plannedName")[0];
    // One line alone could also mean that the name runs past the edge; truncated shows that it was
    // cut to fit.
    EXPECT_EQ(longName->property("lineCount").toInt(), 1);
    EXPECT_TRUE(longName->property("truncated").toBool());
    grab(QStringLiteral("planned-rows"));
}

// The training stress takes digits of equal width, so "11 TSS" and "88 TSS" line up in the list.
TEST_F(DeskPlannedRowViewTest, TheStressOfEachRowTakesDigitsOfEqualWidth)
{
    show({planned(QStringLiteral("Easy"), QString(), QStringLiteral("11 TSS"), false),
          planned(QStringLiteral("Hard"), QString(), QStringLiteral("88 TSS"), false)},
         true);
    const auto rows = shownAll("plannedRow");
    ASSERT_EQ(rows.size(), 2);
    // The implicit width is what the text itself needs, whatever room the row gives it. With
    // proportional digits "11" would come out narrower than "88".
    const double ones = findAll(rows[0], "plannedTSS")[0]->implicitWidth();
    // Two empty texts would have equal widths too, so the comparison needs a width above zero.
    EXPECT_GT(ones, 0);
    EXPECT_NEAR(findAll(rows[1], "plannedTSS")[0]->implicitWidth(), ones, 0.5);
}

TEST_F(DeskPlannedRowViewTest, AListThatDoesNotMarkTodayShowsNoBadge)
{
    // The workout is today's, yet the list's setting wins and the badge stays away.
    show({planned(QStringLiteral("Sweet spot"), QStringLiteral("1:00:00"), QStringLiteral("55 TSS"), true)}, false);
    EXPECT_EQ(count("plannedToday"), 0);
}

// A TrainingPeaks ride row over the real page model and the local backend.
class DeskRideUploadRowViewTest : public IntegrationPagesViewTest {
protected:
    // The order matters: the account is signed in and linked before page->load() reads the
    // connection, and the ride is added before logic->load() gathers the rides. The view comes
    // last because it is given the first of those rides.
    void SetUp() override
    {
        IntegrationPagesViewTest::SetUp();
        signIn();
        user()["integrations"]["trainingpeaks"] = Json {
            {"state", "connected"},
            {"settings", {{"autoUpload", true}, {"showPlannedWorkouts", true}, {"profileSync", Json::array()}}}};
        page = std::make_unique<DeskTrainingPeaksPage>(model, nullptr);
        run(page->load());
        addRide("r1", "Morning ride", 0, 2);
        logic = std::make_unique<DeskRideUploadsLogic>();
        logic->setPage(page.get());
        logic->load();
        makeView(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Integrations
            Rectangle {
                width: 440; height: 80
                color: Desk.panel
                property QtObject logic
                property var ride
                DeskRideUploadRow { objectName: "uploadRow"; x: 16; y: 12; width: 408; logic: parent.logic; ride: parent.ride }
            })",
                 {440, 80},
                 {{QStringLiteral("logic"), QVariant::fromValue<QObject*>(logic.get())},
                  {QStringLiteral("ride"), QVariant::fromValue(logic->shownRides().value(0))}});
    }
    // Takes things down from the user to the used: the view is bound to logic, and logic points at
    // page. Clearing root keeps the deleted item from being reached again, and the base class
    // finishes once nothing here depends on it.
    void TearDown() override
    {
        delete root;
        root = nullptr;
        logic.reset();
        page.reset();
        IntegrationPagesViewTest::TearDown();
    }
    localbackend::LocalServiceStandIns& standIns() { return backend.get<localbackend::LocalServiceStandIns>(); }
    // Waits for the page model to report that the upload of r1 has ended, then lets the view
    // settle, since the row is redrawn after the model changes.
    void pressAction()
    {
        click(shown("uploadAction"));
        pumpUntil([&] { return page->upload("r1").working == false; });
        settleView(10);
    }

    // Declared before logic, which holds a plain pointer to it, so the reverse order of
    // destruction also lets logic go first.
    std::unique_ptr<DeskTrainingPeaksPage> page;
    std::unique_ptr<DeskRideUploadsLogic> logic;
};

TEST_F(DeskRideUploadRowViewTest, ARideFailsAtTheServiceShowsRetryAndGoesUpOnTheSecondPress)
{
    // The ride added with a length of 2 reads "2m". Title and length are separate items as well,
    // which lets the checks below compare their colours.
    EXPECT_EQ(text("uploadRideName"), QStringLiteral("Morning ride  \u2022  2m"));
    // The name in ink, the length after it dimmed.
    const auto colorOf = [&](const char* name, const char* expression) {
        QQuickItem* item = shown(name);
        const QColor drawn = item->property("color").value<QColor>();
        // The expression runs in the item's own QML context, so Desk means what it means in the
        // row. Expected colours therefore come from the current look and not from fixed values.
        return std::make_pair(drawn.rgba(), QQmlExpression(qmlContext(item), item, QString::fromLatin1(expression)).evaluate().value<QColor>().rgba());
    };
    const auto [lengthDrawn, ink3] = colorOf("uploadRideLength", "Desk.ink3");
    EXPECT_EQ(lengthDrawn, ink3);
    const auto [titleDrawn, ink] = colorOf("uploadRideTitle", "Desk.ink");
    EXPECT_EQ(titleDrawn, ink);
    // If both inks were the same colour, the two checks above would pass without the length being
    // dimmed.
    EXPECT_NE(ink, ink3);
    EXPECT_EQ(text("uploadStatus"), "Not uploaded");
    EXPECT_EQ(shown("uploadAction"), nullptr) << "not on the account yet";
    grab(QStringLiteral("upload-row-waiting"));

    // Puts the ride on the account, which is what brings out the upload control. It is still not
    // at TrainingPeaks, so the action reads "Upload".
    run(model->velmoraSync().upload("r1"));
    settleView();
    EXPECT_EQ(text("uploadAction"), "Upload");

    // The service itself turns the file down here, and its own words have to arrive in the row's
    // tooltip.
    standIns().refuseTrainingPeaksUploads("anna", "TrainingPeaks refused this file.");
    pressAction();
    EXPECT_EQ(text("uploadStatus"), "Failed");
    EXPECT_EQ(shown("uploadStatus")->property("tooltip").toString(), "TrainingPeaks refused this file.");
    // The reason shows in the kit's own tip, which takes the appearance's colours.
    EXPECT_EQ(restOn(window.get(), shown("uploadStatus"), QmlViewHost::itemIn(shown("uploadStatus"), "uploadStatusTip"),
                     [this] { settleView(); }),
              "TrainingPeaks refused this file.");
    EXPECT_EQ(text("uploadAction"), "Retry");
    EXPECT_EQ(shown("uploadAction")->property("kind").toString(), "glass");
    grab(QStringLiteral("upload-row-failed"));

    // A request that fails on the way: the row reads "Failed" with the error and "Retry".
    backend.fail("POST", QStringLiteral("v1/integrations/trainingpeaks/activities/{id}/upload"),
                 [] {
                     localbackend::LocalFault fault;
                     fault.status = 500;
                     // Good for one request: the next press uses it up, so the last press is not
                     // stopped by it.
                     fault.times = 1;
                     return fault;
                 }());
    pressAction();
    EXPECT_EQ(text("uploadStatus"), "Failed");
    // Any text will do here, since this failure happens on the way and carries no reason from
    // TrainingPeaks.
    EXPECT_FALSE(shown("uploadStatus")->property("tooltip").toString().isEmpty());
    EXPECT_EQ(text("uploadAction"), "Retry");

    // Passing no reason lifts the refusal. With the single fault already spent, this press goes
    // through.
    standIns().refuseTrainingPeaksUploads("anna", std::nullopt);
    pressAction();
    EXPECT_EQ(text("uploadStatus"), "Uploaded");
    EXPECT_EQ(text("uploadAction"), "View on TrainingPeaks");
    // The button steps back from "glass" to "ghost" once there is nothing left to upload and it
    // just opens the ride.
    EXPECT_EQ(shown("uploadAction")->property("kind").toString(), "ghost");
    grab(QStringLiteral("upload-row-uploaded"));
}

} // namespace
} // namespace tarvik::testing
