// The "Rides" card of a service page: the rider's rides newest first, fifteen at a time, one
// refresh per ride and round, and a failed action's text that stays on its row until the next.
#include "IntegrationPagesViewFixture.h"

#include "DeskRideUploadsLogic.h"
#include "Testing/GoldenRows.h"
#include "foundation/Error.h"

#include <map>
#include <set>

namespace tarvik::testing {
namespace {

// The logic gets the ride history and two callbacks, and the counting maps record what it asked of
// them, by ride id. A test steers the pretend service by editing `failing` alone: the row callback
// looks the id up whenever a row is asked for, so configure need not be called again.
class DeskRideUploadsLogicTest : public IntegrationPagesViewTest {
protected:
    void SetUp() override
    {
        IntegrationPagesViewTest::SetUp();
        logic.configure(
            history,
            [this](const std::string& id) {
                DeskRideUpload row;
                row.label = failing.count(id) ? "Failed" : "Not uploaded";
                row.tone = failing.count(id) ? DeskRideUpload::Tone::failed : DeskRideUpload::Tone::quiet;
                DeskRideUpload::Action action;
                action.kind = DeskRideUpload::Action::Kind::run;
                action.title = "Upload";
                action.run = [this, id]() -> QCoro::Task<> {
                    // Counted before the possible throw, so a refused try counts as a run too.
                    ++runs[id];
                    if (failing.count(id))
                        throw MessageError("The service refused this file.");
                    co_return;
                };
                row.action = action;
                return row;
            },
            [this](std::string id) -> QCoro::Task<> {
                ++refreshes[id];
                co_return;
            });
    }
    std::vector<std::string> shownIDs() const
    {
        std::vector<std::string> out;
        for (const DeskRideUploadRide& ride : logic.shownRides())
            out.push_back(ride.id.toStdString());
        return out;
    }

    std::set<std::string> failing;
    std::map<std::string, int> runs;
    std::map<std::string, int> refreshes;
    DeskRideUploadsLogic logic;
};

TEST_F(DeskRideUploadsLogicTest, NoRidesYetSaysWhereTheyWillShow)
{
    EXPECT_FALSE(logic.loaded());
    logic.load();
    EXPECT_TRUE(logic.loaded());
    EXPECT_TRUE(logic.shownRides().isEmpty());
    EXPECT_FALSE(logic.hasMore());
    EXPECT_TRUE(logic.moreTitle().isEmpty());
    EXPECT_EQ(logic.emptyText(), QStringLiteral("Rides you finish will show here."));
}

TEST_F(DeskRideUploadsLogicTest, RidesShowNewestFirstFifteenAtATime)
{
    // Seventeen rides, r16 down to r0, go in oldest first, so the order checked below cannot come
    // from the order of adding. The first page holds r0 to r14, which leaves 17 - 15 = 2 for the
    // button's text.
    for (int day = 16; day >= 0; --day)
        addRide("r" + std::to_string(day), "Ride " + std::to_string(day), day, 1 + day % 3);
    logic.load();
    ASSERT_EQ(logic.shownRides().size(), DeskRideUploadsLogic::pageSize);
    EXPECT_EQ(shownIDs().front(), "r0");
    EXPECT_EQ(shownIDs().back(), "r14");
    EXPECT_TRUE(logic.hasMore());
    EXPECT_EQ(logic.moreTitle(), QStringLiteral("Show older rides (2 more)"));
    // Three rows are enough for the golden: `1 + day % 3` gives them the lengths 1, 2 and 3, after
    // which the values repeat.
    Json firstThree = shownJson(logic.shownRides().mid(0, 3));
    for (Json& ride : firstThree) {
        // The date tile follows the machine's time zone; the golden keeps the rest.
        ride.erase("month");
        ride.erase("day");
    }
    expectMatchesGolden(firstThree, "shell/ride-uploads-first-rows.json");

    logic.showMore();
    EXPECT_EQ(shownIDs().size(), 17u);
    EXPECT_EQ(shownIDs().back(), "r16");
    EXPECT_FALSE(logic.hasMore());
    // A new ride and a read again keep the rider's place in the list.
    scheduler->advance(600);
    // This ride and r0 are both added for day 0; the clock step just before is there to set them
    // apart, so that this one sorts first.
    addRide("new", "Evening ride", 0, 1);
    logic.load();
    // 17 + 1 = 18 rows: had load gone back to the first page, fifteen would show.
    EXPECT_EQ(shownIDs().size(), 18u);
    EXPECT_EQ(shownIDs().front(), "new");
}

// Each shown ride is asked about at the service once per round, not on every redraw of its row.
TEST_F(DeskRideUploadsLogicTest, EachRideIsRefreshedOncePerRoundAndLoad)
{
    addRide("r1", "Morning ride", 0, 1);
    logic.load();
    logic.refreshOnce("r1");
    logic.refreshOnce("r1");
    settleView();
    EXPECT_EQ(refreshes["r1"], 1);
    // A new round number makes the ride due again; the second call in the same round adds nothing,
    // so the count goes from 1 to 2 and not to 3.
    logic.setRound(1);
    logic.refreshOnce("r1");
    logic.refreshOnce("r1");
    settleView();
    EXPECT_EQ(refreshes["r1"], 2);
    logic.load();
    logic.refreshOnce("r1");
    settleView();
    EXPECT_EQ(refreshes["r1"], 3) << "a read again forgets which rides were refreshed";
}

TEST_F(DeskRideUploadsLogicTest, AFailedActionsTextStaysOnItsRowUntilTheNextAction)
{
    addRide("r1", "Morning ride", 0, 1);
    addRide("r2", "Lunch ride", 1, 1);
    logic.load();
    failing.insert("r1");
    // Read before the action starts, since the redraw is judged by the number growing and not by a
    // fixed value.
    const int before = logic.revision();
    logic.run("r1");
    settleView();
    EXPECT_EQ(runs["r1"], 1);
    EXPECT_GT(logic.revision(), before) << "the row redraws";
    EXPECT_EQ(logic.row("r1").error, QStringLiteral("The service refused this file."));
    EXPECT_EQ(logic.row("r1").tone, 1);
    EXPECT_TRUE(logic.row("r2").error.isEmpty()) << "another row keeps its own state";

    failing.clear();
    logic.run("r1");
    // Checked before the view settles: run has to clear the old text at once, not when the action
    // ends.
    EXPECT_TRUE(logic.row("r1").error.isEmpty()) << "the old failure goes as the new try starts";
    settleView();
    EXPECT_EQ(runs["r1"], 2);
    EXPECT_TRUE(logic.row("r1").error.isEmpty());
    EXPECT_EQ(logic.row("r1").actionKind, QStringLiteral("run"));
}

TEST_F(DeskRideUploadsLogicTest, WithoutAPageARowOffersNothing)
{
    // Never configured, so it has neither history nor callbacks. Run, refresh and load must all
    // pass quietly, and the row falls back to tone 4 with no action.
    DeskRideUploadsLogic bare;
    const DeskRideUploadState row = bare.row("r1");
    EXPECT_TRUE(row.actionKind.isEmpty());
    EXPECT_EQ(row.tone, 4);
    bare.run("r1");
    bare.refreshOnce("r1");
    bare.load();
    EXPECT_TRUE(bare.shownRides().isEmpty());
}

} // namespace
} // namespace tarvik::testing
