// The time a ride keeps, offscreen and in virtual time, over the real home, the demo trainer, the
// SQLite history and the local backend, driven through the ride screen's own buttons: the question "End ride?"
// stops the ride's time, so the saved ride is as long as the question said; keeping on riding
// resumes it; a skipped step moves the plan ahead while the clock and the record go on second by
// second.

#include "Home/DesktopHomeLogic.h"
#include "Home/HomeRideLayer.h"
#include "JourneyFixture.h"

#include "ride/analysis/RideClockTime.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/start/RideExecutionModel.h"

#include <QTest>

#include <gmock/gmock.h>

namespace tarvik::testing {
namespace {

class RideTimeJourneyTest : public ::testing::Test, protected SignedInRiderApp {
protected:
    RideTimeJourneyTest() : SignedInRiderApp({.folder = "ride-time-journey-", .history = History::sqlite}) {}
    void SetUp() override
    {
        rememberDemoTrainer();
        // Ana, onboarded and signed in, with her own tempo workout in the library.
        tempoID = saveOwnWorkout(tempo());
        open();
    }

    // Five minutes easy, then three tempo blocks with easy spinning between.
    static Workout tempo()
    {
        Workout w;
        w.name = "Tempo steps";
        w.blocks = {WorkoutBlock::steady(300, 0.55),
                    WorkoutBlock::repeated(3, {WorkoutBlock::steady(240, 0.82), WorkoutBlock::steady(120, 0.55)})};
        return w;
    }
    // Virtual time in steps of at most two seconds, with the window settling after each.
    void ride(double seconds) { run(seconds, 2.0); }
    // The rider moves the pointer over the ride, which brings its faded controls back.
    void movePointer()
    {
        const QPoint centre(main->window()->width() / 2, main->window()->height() / 2);
        QTest::mouseMove(main->window(), centre + QPoint(++nudges % 7, 3));
        main->settle();
    }
    RideExecutionModel* screen() const { return logic->rideLayer()->rideScreen(); }
    std::string phase() const { return screen() ? screen()->flow()->phaseName().toStdString() : "<none>"; }
    ActiveRideController& activeRide() const { return model->activeRide(); }
    std::size_t recorded() const { return activeRide().engine() ? activeRide().engine()->records().size() : 0; }

    // The tempo workout from its library card, through its preview and the course step.
    void startTempo()
    {
        ASSERT_TRUE(shows("desktopLibraryView"));
        const std::string card = "workoutCard." + tempoID;
        click(card.c_str());
        click("sheetStart");
        ASSERT_TRUE(shows("courseStep"));
        ride(0.5);
        click("startRide");
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
        ride(4);
        ASSERT_EQ(phase(), "riding");
        ASSERT_EQ(activeRide().status(), ActiveRideController::Status::active);
    }
    // The HUD's "End ride": the question, with the time ridden it names.
    double askToEnd()
    {
        movePointer();
        click("ride.end");
        EXPECT_TRUE(shows("endRideDialogCard"));
        const auto& prompt = screen()->endPrompt();
        EXPECT_TRUE(prompt && prompt->kind == DeskEndRidePrompt::Kind::end);
        const double ridden = prompt ? prompt->ridden : -1;
        EXPECT_EQ(main->text("endRideMessage").toStdString(),
                  rideClockTime(ridden) + " ridden. Simulated rides are saved to History only.");
        return ridden;
    }
    // "Save ride" in the question, and the stored ride.
    RideSummary saveAndRead()
    {
        click("endRideChoice_save");
        ride(3);
        EXPECT_EQ(phase(), "complete");
        const auto summaries = history->listSummaries();
        EXPECT_EQ(summaries.size(), 1u);
        return summaries.empty() ? RideSummary {} : summaries.front();
    }

    std::string tempoID;
    int nudges = 0;
};

TEST_F(RideTimeJourneyTest, TheSavedRideLastsAsLongAsTheEndQuestionSaid)
{
    ASSERT_NO_FATAL_FAILURE(startTempo());
    ride(60);
    const double ridden = askToEnd();
    ASSERT_GT(ridden, 50);

    // The rider reads the question for a while: the ride's time stands still meanwhile.
    ride(7);
    EXPECT_EQ(static_cast<double>(recorded()), ridden);
    main->saveImage(QStringLiteral("ride-time-end-question.png"));

    const RideSummary saved = saveAndRead();
    EXPECT_EQ(saved.duration, ridden);
    ASSERT_TRUE(activeRide().completedRide());
    EXPECT_EQ(static_cast<double>(activeRide().completedRide()->records.size()), ridden);
    const auto stored = history->ride(saved.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(static_cast<double>(stored->records.size()), ridden);
}

TEST_F(RideTimeJourneyTest, KeepRidingResumesTheRideFromTheQuestion)
{
    ASSERT_NO_FATAL_FAILURE(startTempo());
    ride(30);
    const double ridden = askToEnd();
    ride(5);
    ASSERT_EQ(static_cast<double>(recorded()), ridden);

    click("endRideChoice_keepRiding");
    ride(0.5);
    EXPECT_FALSE(shows("endRideDialogCard"));
    ASSERT_TRUE(activeRide().state());
    EXPECT_FALSE(activeRide().state()->isPaused);
    ride(10);
    EXPECT_GE(static_cast<double>(recorded()), ridden + 9);

    // A click on the dimmed stage keeps riding as well.
    const double again = askToEnd();
    ride(4);
    click("endRideBackdrop");
    ride(10);
    EXPECT_FALSE(activeRide().state()->isPaused);
    EXPECT_GE(static_cast<double>(recorded()), again + 9);

    // Saving later keeps every second ridden, and none of the questions' time.
    const double last = askToEnd();
    ride(6);
    EXPECT_EQ(saveAndRead().duration, last);
}

TEST_F(RideTimeJourneyTest, ASkipMovesThePlanWhileTheClockAndTheRecordRideOn)
{
    ASSERT_NO_FATAL_FAILURE(startTempo());
    ride(170);
    const double before = activeRide().state()->elapsed;
    ASSERT_LT(before, 300);

    // "Skip interval": the plan goes to the first tempo block.
    movePointer();
    click("ride.skip");
    ASSERT_TRUE(activeRide().state());
    EXPECT_EQ(activeRide().state()->elapsed, 300);
    EXPECT_EQ(activeRide().state()->targetWatts, std::optional(189)); // 0.82 of 230 W
    ride(30);

    // The clock shows the time ridden, not the plan's position.
    const double ridden = static_cast<double>(recorded());
    ASSERT_TRUE(screen()->hud());
    // The clock eases towards the second just counted.
    const double clock = activeRide().state()->ridden;
    EXPECT_THAT(screen()->hud()->elapsedText().toStdString(),
                ::testing::AnyOf(rideClockTime(clock), rideClockTime(clock - 1)));
    EXPECT_LE(activeRide().state()->ridden, ridden);
    EXPECT_GE(activeRide().state()->ridden, ridden - 1);
    EXPECT_GE(activeRide().state()->elapsed, 300 + 29);

    // The chart: the plan's tempo block moved up to the time ridden, the power trace reaching the
    // marker, which stands over that block.
    QQuickItem* graph = main->visibleItem("ride.graphCard");
    QQuickItem* marker = main->item("ride.profile.marker");
    ASSERT_TRUE(graph && marker);
    const DeskRideProfile chart = screen()->hud()->profile();
    const auto layers = chart.layers(graph->width(), graph->height());
    ASSERT_FALSE(layers.power.empty());
    const double traceEnd = layers.power.back().back().x;
    const double pointsPerSecond = graph->width() / layers.total;
    EXPECT_NEAR(traceEnd, marker->x(), 8 * pointsPerSecond) << "the trace ends " << (marker->x() - traceEnd) / pointsPerSecond
                                                            << " s before the marker";
    const double markerTime = marker->x() / pointsPerSecond;
    const ScheduleSegment* under = chart.schedule.segment(markerTime);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->startPowerFTP, std::optional(0.82)) << "at " << markerTime << " s";
    const ScheduleSegment* earlier = chart.schedule.segment(100);
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(earlier->startPowerFTP, std::optional(0.55));
    main->saveImage(QStringLiteral("ride-time-after-skip.png"));

    // The record goes on second by second across the skip.
    const auto& records = activeRide().engine()->records();
    for (std::size_t i = 1; i < records.size(); ++i) {
        const double step = records[i].elapsed - records[i - 1].elapsed;
        EXPECT_TRUE(step == 0 || step == 1) << "at record " << i << ": " << records[i - 1].elapsed << " then "
                                            << records[i].elapsed;
    }

    askToEnd();
    const RideSummary saved = saveAndRead();
    EXPECT_EQ(saved.duration, ridden);
    const auto stored = history->ride(saved.id);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->records.size(), static_cast<std::size_t>(ridden));
    EXPECT_LE(stored->records.back().elapsed, ridden);
    for (std::size_t i = 1; i < stored->records.size(); ++i)
        EXPECT_LE(stored->records[i].elapsed - stored->records[i - 1].elapsed, 1) << "at record " << i;
    // The seconds after the skip carry the tempo block's target.
    EXPECT_EQ(stored->records.back().targetWatts, std::optional(189));
}

} // namespace
} // namespace tarvik::testing
