// The library page's Today row: its suggestions, the quick rides with the power target kept for
// every rider, and the riding summary over a real in-memory ride history.

#include "library/page/testing/DeskLibraryPageFixture.h"

#include "foundation/FailureNote.h"
#include "testing/ScriptedKeyValueStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvik {
namespace {

class DeskLibraryPageTodayTest : public DeskLibraryPageFixture {};

TEST_F(DeskLibraryPageTodayTest, TheRowSuggestsWhatFitsItsColumnsAsCards)
{
    page->setPageWidth(1512);
    EXPECT_EQ(page->columns(), 5);
    // Five columns less the quick rides' and the summary's.
    ASSERT_EQ(page->today().size(), 3u);
    const QList<DeskWorkoutCard> cards = page->todayCards();
    ASSERT_EQ(cards.size(), 3);
    for (std::size_t i = 0; i < page->today().size(); ++i)
        EXPECT_EQ(cards[static_cast<qsizetype>(i)].id.toStdString(), page->today()[i].item.id);
    EXPECT_EQ(cards.front().index, -1) << "a suggestion is no card of the grid";
    EXPECT_TRUE(page->todayDetail().startsWith(QStringLiteral("Nothing planned")));
}

// A power target stored as no number is the FTP's; the target a ride starts at is kept for the
// next; nothing starts while a ride is underway.
TEST_F(DeskLibraryPageTodayTest, ThePowerTargetRideKeepsItsTargetAndNothingStartsUnderARide)
{
    settings->write(DeskLibraryPageModel::powerTargetKey, "lots");
    EXPECT_EQ(page->holdText(), QStringLiteral("Hold 180 W"));
    page->startPowerTarget();
    EXPECT_EQ(settings->read(DeskLibraryPageModel::powerTargetKey), std::optional<std::string>("180"));
    EXPECT_EQ(started, std::vector<std::string> {"powertarget"});

    underway = true;
    page->rideStatusChanged();
    EXPECT_FALSE(page->canStart());
    page->startFreeRide();
    page->startPowerTarget();
    EXPECT_EQ(started.size(), 1u);
    underway = false;
    page->rideStatusChanged();
    EXPECT_TRUE(page->canStart());
}

// QML reads the period on every redraw: a store that cannot be read shows the month and leaves
// one line in the support log, not one per frame.
TEST_F(DeskLibraryPageTodayTest, AnUnreadableStoreShowsTheMonthAndIsNotedOnceHoweverOftenThePageRedraws)
{
    auto broken = std::make_shared<ScriptedKeyValueStore>();
    broken->failsReads = true;
    DeskLibraryServices services;
    services.rideHistory = history;
    services.standardSettings = broken;
    services.clock = clock;
    services.calendar = Calendar::fixed(0);
    services.rideUnderway = [] { return false; };
    DeskLibraryState brokenState;
    TodaysPlansModel brokenPlans;
    DeskLibraryPageModel brokenPage(std::move(services), &brokenState, &brokenPlans);
    std::vector<std::string> lines;
    FailureNote::setSink([&](std::string_view line) { lines.emplace_back(line); });
    for (int redraw = 0; redraw < 30; ++redraw)
        EXPECT_EQ(brokenPage.summaryPeriod(), QStringLiteral("month"));
    FailureNote::setSink(nullptr);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "read summary period failed: read failed"), 1);
}

TEST_F(DeskLibraryPageTodayTest, TheMonthCountsARealRideAsSoonAsItEndsAndNoSimulatedOne)
{
    EXPECT_EQ(page->summaryPeriod(), QStringLiteral("month"));
    EXPECT_EQ(page->summaryTime(), QStringLiteral("0 min"));
    EXPECT_TRUE(page->summaryDetail().startsWith(QStringLiteral("0 rides")));
    // The page stays up under the ride, which ends with a real and a simulated ride kept.
    underway = true;
    page->rideStatusChanged();
    keepRide("real", 3, false);
    keepRide("simulated", 2, true);
    int changes = 0;
    QObject::connect(page.get(), &DeskLibraryPageModel::summaryChanged, [&] { ++changes; });
    underway = false;
    page->rideStatusChanged();
    EXPECT_GT(changes, 0);
    EXPECT_EQ(page->summaryTime(), QStringLiteral("3 min"));
    EXPECT_TRUE(page->summaryDetail().startsWith(QStringLiteral("1 ride \u00B7"))) << page->summaryDetail().toStdString();
    EXPECT_TRUE(page->summaryShowsChange());
}

// A workout put on today's calendar elsewhere (the calendar page, the account's sync) joins the
// row while the page is on screen; off screen the page waits until it comes back.
TEST_F(DeskLibraryPageTodayTest, AWorkoutScheduledForTodayJoinsTheRowWhileThePageIsOnScreen)
{
    page->setPageWidth(1512);
    const auto plan = [&](const std::string& id, const std::string& name) {
        Workout workout;
        workout.name = name;
        workout.blocks = {WorkoutBlock::steady(1800, 0.7)};
        ScheduledWorkoutsRepository {settings, clock}.schedule(CatalogWorkout::builtIn(id, workout), clock->now(),
                                                               Calendar::fixed(0));
        // The plan revision is raised on the main thread's next turn.
        QCoreApplication::processEvents();
    };
    const auto planned = [&] {
        std::vector<std::string> ids;
        for (const DeskTodayEntry& entry : page->today())
            if (entry.plan)
                ids.push_back(entry.item.id);
        return ids;
    };
    plan("builtin:openers", "Openers");
    EXPECT_EQ(planned(), std::vector<std::string> {"builtin:openers"});
    EXPECT_EQ(page->todayDetail(), QStringLiteral("Your plan, or something else"));

    page->disappear();
    plan("builtin:spin", "Spin");
    EXPECT_EQ(planned().size(), 1u) << "off screen nothing is read";
    page->appear();
    EXPECT_EQ(planned().size(), 2u);
}

} // namespace
} // namespace tarvik
