#include "ride/history/HistoryRidePage.h"
#include "ride/history/RideHistoryList.h"
#include "ride/history/RideHistoryScreen.h"

#include "testing/ManualScheduler.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/page/qt/RideMiniProfileData.h"
#include "ride/page/qt/tests/RidePageFixture.h"
#include "ride/history/testing/RideHistoryListInternals.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace tarvik {
namespace {

using test_rides::Second;

class HistoryModelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 0;
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, nullptr);
    }
    void SetUp() override
    {
        auto services = ActiveRideController::Services::withoutStorage(scheduler);
        services.history = folder.history;
        controller = std::make_unique<ActiveRideController>(std::move(services));
    }
    RideSummary store(const std::string& id, bool simulation = false, std::int64_t start = 1'700'000'000'000)
    {
        return folder.store(id, test_rides::ride({{120, Second {.watts = 210, .bpm = 140}}}), simulation, start);
    }
    RideHistoryList::Services listServices()
    {
        RideHistoryList::Services s;
        s.history = folder.history;
        s.activeRide = controller.get();
        s.ftp = [] { return 250; };
        return s;
    }
    // With `runner`, the insights loads read earlier recordings through it; else on the pool.
    HistoryRidePage::Services pageServices(BackgroundRunner runner = {})
    {
        HistoryRidePage::Services s;
        s.history = folder.history;
        s.activeRide = controller.get();
        s.pageServices = [history = folder.history, runner](const CompletedRide& ride, bool) {
            RidePageHost::Services p;
            p.history = history;
            p.insightsRunner = runner;
            p.powerZones = TrainingZoneSet::power(ride.summary.ftp.value_or(250), Date(0));
            return p;
        };
        return s;
    }
    std::vector<std::string> storedIDs() const
    {
        std::vector<std::string> out;
        for (const auto& s : folder.history->listSummaries())
            out.push_back(s.id);
        return out;
    }

    ride_page_fixture::HistoryFolder folder;
    ManualScheduler scheduler;
    std::unique_ptr<ActiveRideController> controller;
};

TEST_F(HistoryModelsTest, TheListHoldsHundredsOfRidesNewestFirstWithTheirRows)
{
    auto services = listServices();
    services.history = folder.many(300, test_rides::ride({{120, Second {.watts = 210, .bpm = 140}}}), 50);
    RideHistoryList list(services);
    const QAbstractItemModelTester listChecked(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.load();
    EXPECT_EQ(list.state(), "list");
    ASSERT_EQ(list.rowCount(), 300);
    const auto first = list.index(0);
    EXPECT_EQ(list.data(first, RideHistoryList::RideIDRole).toString(), "r299");
    EXPECT_EQ(list.data(first, RideHistoryList::NameRole).toString(), "Threshold 5x5");
    const auto stats = list.data(first, RideHistoryList::StatsRole).value<QList<RideHistoryStat>>();
    ASSERT_EQ(stats.size(), 3);
    EXPECT_EQ(stats[0].value, "2m");
    EXPECT_EQ(stats[0].label, "TIME");
    EXPECT_EQ(stats[2].value, "210");
    EXPECT_EQ(list.data(first, RideHistoryList::BadgeRole).toString(), "");
    // A simulated ride says so; the spoken label names it.
    const auto simulated = list.index(299);
    EXPECT_EQ(list.data(simulated, RideHistoryList::RideIDRole).toString(), "r0");
    EXPECT_EQ(list.data(simulated, RideHistoryList::BadgeTextRole).toString(), "Simulation");
    EXPECT_TRUE(list.data(simulated, RideHistoryList::AccessibleRole).toString().contains("simulation"));
    // The stored FTP of the ride colours its profile; a ride without one takes the rider's.
    const auto profile = list.data(first, RideHistoryList::ProfileRole).value<RideMiniProfileData>();
    EXPECT_EQ(profile.zones.reference, std::optional<int>(280));
    EXPECT_FALSE(profile.trace);
    EXPECT_FALSE(list.data(first, RideHistoryList::HasProfileRole).toBool());
    RideSummary unrated;
    EXPECT_EQ(list.zonesOf(unrated).reference, std::optional<int>(250));
}

TEST_F(HistoryModelsTest, AReviewMarkMovesTheRowBadgeToNeedsReview)
{
    store("kept");
    store("waiting", true);
    RideHistoryList list(listServices());
    const QAbstractItemModelTester listChecked(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.load();
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    controller->markRideForReview("waiting");
    EXPECT_GE(changed.count(), 1);
    const int row = RideHistoryListInternals::rideAt(list, 0) == "waiting" ? 0 : 1;
    // A simulated ride waiting for review shows only "Needs review"; both are spoken.
    EXPECT_EQ(list.data(list.index(row), RideHistoryList::BadgeTextRole).toString(), "Needs review");
    const QString spoken = list.data(list.index(row), RideHistoryList::AccessibleRole).toString();
    EXPECT_TRUE(spoken.contains("simulation"));
    EXPECT_TRUE(spoken.endsWith("needs review"));
}

TEST_F(HistoryModelsTest, AProfileArrivesAsAChangeOfItsRowAndAReloadAsANewList)
{
    store("older", false, 1'600'000'000'000);
    store("newer");
    RideHistoryList list(listServices());
    const QAbstractItemModelTester checked(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.load();
    ASSERT_EQ(list.rowCount(), 2);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    list.requestProfile(0);
    list.requestProfile(7); // past the end: nothing
    // The trace is read on the cache's worker; a guard ends a hang.
    QElapsedTimer guard;
    guard.start();
    while (!list.data(list.index(0), RideHistoryList::HasProfileRole).toBool() && guard.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_TRUE(list.data(list.index(0), RideHistoryList::HasProfileRole).toBool());
    EXPECT_TRUE(list.data(list.index(0), RideHistoryList::ProfileRole).value<RideMiniProfileData>().trace);
    EXPECT_FALSE(list.data(list.index(1), RideHistoryList::HasProfileRole).toBool()) << "only the row asked for";
    ASSERT_GE(changed.count(), 1);
    EXPECT_TRUE(changed.last().at(2).value<QList<int>>().contains(RideHistoryList::HasProfileRole));

    store("newest", false, 1'800'000'000'000);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    list.load();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(RideHistoryListInternals::rideAt(list, 0), "newest");
}

TEST_F(HistoryModelsTest, WhatTheListShowsInsteadOfRows)
{
    RideHistoryList empty(listServices());
    const QAbstractItemModelTester emptyChecked(&empty, QAbstractItemModelTester::FailureReportingMode::Fatal);
    empty.load();
    EXPECT_EQ(empty.state(), "empty");
    EXPECT_EQ(empty.emptyMessage(), "Completed rides will appear here.");
    EXPECT_FALSE(empty.hasMore());

    store("one");
    auto services = listServices();
    services.storageError = "Ride storage is unavailable.";
    RideHistoryList broken(services);
    const QAbstractItemModelTester brokenChecked(&broken, QAbstractItemModelTester::FailureReportingMode::Fatal);
    broken.load();
    EXPECT_EQ(broken.state(), "error"); // even with rides in the model
    EXPECT_EQ(broken.errorText(), "Ride storage is unavailable.");
}

TEST_F(HistoryModelsTest, DeletingAnOpenedRideRemovesItFromTheStoreAndClosesThePage)
{
    store("gone");
    store("stays", false, 1'600'000'000'000);
    HistoryRidePage page(pageServices(), "gone", "History");
    page.load();
    ASSERT_EQ(page.state(), "loaded");
    ASSERT_NE(page.host(), nullptr);
    EXPECT_TRUE(page.host()->loaded());
    EXPECT_TRUE(page.deletable());
    EXPECT_EQ(page.footer(), "");
    QSignalSpy changed(&page, &HistoryRidePage::changed);
    QSignalSpy closed(&page, &HistoryRidePage::closed);
    page.setConfirmingDelete(true);
    EXPECT_FALSE(page.leaveKeysEnabled());
    page.deleteRide();
    EXPECT_FALSE(page.confirmingDelete());
    EXPECT_EQ(page.actionError(), "");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(storedIDs(), std::vector<std::string> {"stays"});
}

TEST_F(HistoryModelsTest, KeepingAndDiscardingARideUnderReviewActOnTheStore)
{
    store("keep", true);
    store("discard", true);
    controller->markRideForReview("keep");
    controller->markRideForReview("discard");
    ASSERT_EQ(folder.history->pendingReviewIDs().size(), 2u);

    HistoryRidePage kept(pageServices(), "keep", "History");
    kept.load();
    EXPECT_EQ(kept.footer(), "review"); // the review, not the simulation note
    QSignalSpy keptChanged(&kept, &HistoryRidePage::changed);
    kept.saveReview();
    EXPECT_EQ(kept.actionError(), "");
    EXPECT_EQ(keptChanged.count(), 1);
    EXPECT_FALSE(folder.history->pendingReviewIDs().contains("keep"));
    EXPECT_EQ(kept.footer(), "simulation"); // kept, it is a simulated ride like any other

    HistoryRidePage discarded(pageServices(), "discard", "History");
    discarded.load();
    QSignalSpy closed(&discarded, &HistoryRidePage::closed);
    discarded.deleteRide(); // the review's "Discard", confirmed
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(controller->pendingReviewIDs().contains("discard"));
    EXPECT_EQ(storedIDs(), std::vector<std::string> {"keep"});
}

TEST_F(HistoryModelsTest, MarkingASimulatedRideRealKeepsThePageOpen)
{
    store("sim", true);
    HistoryRidePage page(pageServices(), "sim", "Calendar");
    page.load();
    EXPECT_EQ(page.footer(), "simulation");
    QSignalSpy changed(&page, &HistoryRidePage::changed);
    QSignalSpy closed(&page, &HistoryRidePage::closed);
    page.setConfirmingReal(true);
    page.markReal();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(page.confirmingReal());
    EXPECT_EQ(page.footer(), "");
    EXPECT_FALSE(folder.history->summary("sim")->isSimulation);
}

// A week-long ride's rows cost their size once while its page shows: the opened ride, its page
// and the page's previews hold the same rows.
TEST_F(HistoryModelsTest, AnOpenedRideHoldsItsRowsOnce)
{
    store("sim", true);
    HistoryRidePage page(pageServices(), "sim", "History");
    page.load();
    ASSERT_EQ(page.state(), "loaded");
    RidePageHost* previews = page.host()->previewHost();
    ASSERT_TRUE(previews && previews->ctx());
    const auto expectHeldOnce = [&page, previews](const char* when) {
        const RideRecord* rows = page.model().ride()->records.data();
        ASSERT_NE(rows, nullptr) << when;
        EXPECT_EQ(page.host()->ctx()->ride.records.data(), rows) << when << ": the page shows the opened ride's rows";
        EXPECT_EQ(previews->ctx()->ride.records.data(), rows) << when << ": so do the previews";
    };
    expectHeldOnce("opened");

    // Marked real, the ride is read again; the page and previews take the new rows.
    page.setConfirmingReal(true);
    page.markReal();
    ASSERT_EQ(page.state(), "loaded");
    ASSERT_EQ(page.footer(), "");
    expectHeldOnce("read again");
}

TEST_F(HistoryModelsTest, AnOpenedRideShowsWhatTheEarlierRidesAddToIt)
{
    // The records of a ride started at `ms`.
    const auto at = [](std::vector<RideRecord> records, std::int64_t ms) {
        for (auto& r : records)
            r.timestamp = Date::fromUnix(ms / 1000.0 + r.elapsed);
        return records;
    };
    const auto hour = test_rides::ride({{3600, Second {.watts = 210, .bpm = 140}}});
    // A ride of a hundred days ago under another name: history long enough for fitness, and no
    // recording to read for it.
    const std::int64_t now = 1'700'000'000'000;
    RecordingRide row;
    row.id = "base";
    row.name = "Base miles";
    row.startMilliseconds = now - 100LL * 86'400'000;
    row.ftp = 280;
    folder.history->startRecording(row);
    folder.history->finalizeRecording("base", RideSummary::fromRecords("base", row.name, at(hour, row.startMilliseconds), 280));
    ASSERT_TRUE(folder.store("today", at(hour, now), false, now).tss);
    folder.store("sim", at(hour, now + 3'600'000), true, now + 3'600'000);

    // The recordings are read when the test says, one held load at a time, in its order.
    std::vector<std::function<void()>> reads;
    const auto held = [&reads](std::function<void()> job) { reads.push_back(std::move(job)); };
    const auto finishRead = [&reads](std::size_t index) {
        ASSERT_LT(index, reads.size());
        auto job = std::exchange(reads[index], {});
        ASSERT_TRUE(job) << "each read runs once";
        job();
        QCoreApplication::processEvents(); // the load resumes on the main thread
    };
    const auto fitnessOf = [](const HistoryRidePage& opened) {
        return opened.host()->ctx() ? opened.host()->ctx()->insights.fitness : std::nullopt;
    };

    // "today" needs no recording (the only earlier ride is old and of another workout): its
    // insights come with the page.
    HistoryRidePage page(pageServices(held), "today", "History");
    page.load();
    ASSERT_EQ(page.state(), "loaded");
    ASSERT_TRUE(fitnessOf(page)) << "the page loads the ride's insights";
    EXPECT_EQ(fitnessOf(page)->days.size(), 42u);
    EXPECT_TRUE(reads.empty());

    // A simulated ride shows nothing until the recording of "today" is read; marked real while
    // that read is under way, it loads again, and the load of the ride as it was is dropped.
    HistoryRidePage simulated(pageServices(held), "sim", "History");
    simulated.load();
    ASSERT_TRUE(simulated.host()->ctx());
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_FALSE(fitnessOf(simulated)) << "nothing before the load completes";
    simulated.setConfirmingReal(true);
    simulated.markReal();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_FALSE(fitnessOf(simulated));
    finishRead(0);
    EXPECT_FALSE(fitnessOf(simulated)) << "the simulated ride's load lands after the ride became real";
    finishRead(1);
    const auto real = fitnessOf(simulated);
    ASSERT_TRUE(real);
    const double stress = *folder.history->summary("sim")->tss;
    EXPECT_DOUBLE_EQ(real->rideTSS, stress);

    // A simulated ride still shows the rider's fitness, from the real rides; its own stress
    // adds nothing to it. Stored at the moment of "sim", it sees the same days as "sim" did.
    // "sim" is not earlier than it, and the digest of "today" was kept: nothing to read.
    folder.store("sim-again", at(hour, now + 3'600'000), true, now + 3'600'000);
    HistoryRidePage again(pageServices(held), "sim-again", "History");
    again.load();
    EXPECT_EQ(reads.size(), 2u);
    const auto shadow = fitnessOf(again);
    ASSERT_TRUE(shadow) << "a simulated ride has fitness from the real rides";
    EXPECT_DOUBLE_EQ(shadow->rideTSS, stress);
    ASSERT_EQ(shadow->days.size(), real->days.size());
    EXPECT_EQ(shadow->days.back().date, real->days.back().date);
    // "sim", real now and at the same moment, counts once; "sim-again" not at all.
    EXPECT_DOUBLE_EQ(shadow->days.back().fatigue, real->days.back().fatigue);
}

TEST_F(HistoryModelsTest, ARideThatIsGoneShowsWhy)
{
    HistoryRidePage page(pageServices(), "missing", "History");
    page.load();
    EXPECT_EQ(page.state(), "failed");
    EXPECT_EQ(page.errorText(), "This ride is no longer available.");
    EXPECT_FALSE(page.canRideAgain());
    EXPECT_EQ(page.rideAgainHelp(), "This workout is not in your library");
    EXPECT_TRUE(page.leaveKeysEnabled());
}

TEST_F(HistoryModelsTest, TheScreenOpensAFreshPagePerRideAndClosesItWhenLeft)
{
    store("a");
    store("b", false, 1'600'000'000'000);
    RideHistoryScreen::Services s;
    s.list = listServices();
    s.pageServices = pageServices().pageServices;
    RideHistoryScreen screen(s);
    screen.setSelected(true);
    EXPECT_EQ(screen.list().rowCount(), 2);
    screen.open("a");
    ASSERT_NE(screen.opened(), nullptr);
    auto* first = screen.opened();
    EXPECT_EQ(first->state(), "loaded");
    screen.open("b");
    EXPECT_NE(screen.opened(), first);
    EXPECT_EQ(screen.opened()->rideID(), "b");
    // Deleting the opened ride reloads the list and closes the page.
    screen.opened()->deleteRide();
    EXPECT_EQ(screen.opened(), nullptr);
    EXPECT_EQ(screen.list().rowCount(), 1);
    screen.open("a");
    screen.setSelected(false);
    EXPECT_EQ(screen.opened(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "Ride again" offers the workout a ride was ridden from, found for the ride the page loaded
// (also one the list has not loaded, as the calendar opens it), and hands it on after the page
// has closed; a ride of no library workout is not offered again.
TEST_F(HistoryModelsTest, RideAgainHandsTheRiddenWorkoutOnAndClosesThePage)
{
    store("a");
    Workout threshold;
    threshold.name = "Threshold 5x5";
    const CatalogWorkout listed = CatalogWorkout::builtIn("threshold", threshold);
    std::vector<std::string> asked;
    std::vector<CatalogWorkout> rerun;
    RideHistoryScreen::Services s;
    s.list = listServices();
    s.list.rerunTarget = [&](const RideSummary& ride) -> std::optional<CatalogWorkout> {
        asked.push_back(ride.id);
        return ride.name == listed.workout.name ? std::optional(listed) : std::nullopt;
    };
    s.pageServices = pageServices().pageServices;
    s.onRerun = [&](const CatalogWorkout& workout) { rerun.push_back(workout); };
    RideHistoryScreen screen(s);

    // Not selected: the list is empty, as under the calendar.
    screen.open("a", "Calendar");
    ASSERT_NE(screen.opened(), nullptr);
    ASSERT_EQ(screen.opened()->state(), "loaded");
    EXPECT_TRUE(screen.opened()->canRideAgain());
    EXPECT_EQ(screen.opened()->rideAgainHelp(), "Open this workout again");
    EXPECT_EQ(asked.back(), "a");
    screen.opened()->rideAgain();
    EXPECT_EQ(screen.opened(), nullptr);
    ASSERT_EQ(rerun.size(), 1u);
    EXPECT_EQ(rerun.front(), listed);

    s.list.rerunTarget = [&](const RideSummary&) { return std::optional<CatalogWorkout>(); };
    RideHistoryScreen other(s);
    other.open("a");
    ASSERT_NE(other.opened(), nullptr);
    EXPECT_FALSE(other.opened()->canRideAgain());
    EXPECT_EQ(other.opened()->rideAgainHelp(), "This workout is not in your library");
    other.opened()->rideAgain();
    EXPECT_EQ(rerun.size(), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace tarvik
