#include "ride/page/qt/RidePageSession.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "ride/page/qt/RidePageHost.h"
#include "training/WorkoutSchedule.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Ten minutes at 150 W and then 225 W, with the targets of that plan when `targets`.
std::vector<RideRecord> tenMinutes(bool targets)
{
    std::vector<RideRecord> records;
    for (int second = 1; second <= 600; ++second) {
        RideRecord r;
        r.timestamp = Date(800000000.0 + second);
        r.elapsed = second;
        const int watts = second <= 300 ? 150 : 225;
        r.sample.powerWatts = watts;
        if (targets)
            r.targetWatts = watts;
        records.push_back(r);
    }
    return records;
}

Workout twoSteps()
{
    Workout plan;
    plan.name = "Two steps";
    plan.blocks = {WorkoutBlock::steady(300, 0.6), WorkoutBlock::steady(300, 0.9)};
    return plan;
}

// The plan is drawn only where the page asks for it (a ride read from the account); its blocks
// are named after the plan either way.
TEST(RidePageSessionTest, ThePlanIsDrawnOnlyWhenAsked)
{
    CompletedRide ride;
    ride.records = tenMinutes(false);
    for (const bool draws : {true, false}) {
        SCOPED_TRACE(draws ? "drawn" : "not drawn");
        const RidePageSession session = RidePageSession::make(ride, 250, 70.0, twoSteps(), draws);
        EXPECT_EQ(session.planned.has_value(), draws);
        if (draws) {
            ASSERT_EQ(session.planned->size(), 600u);
            EXPECT_EQ(session.planned->front(), 150);
            EXPECT_EQ(session.planned->back(), 225);
            EXPECT_EQ(session.focus->blocks().size(), 2u);
        } else {
            EXPECT_EQ(session.focus->blocks(), RideBlock::named(RideBlock::blocks(ride.records), twoSteps(), 250));
        }
    }
}

// A plan that comes to be known while the page is open (the library found the workout) names
// the blocks; a page that draws the plan lays it out then.
TEST(RidePageSessionTest, APlanKnownWhileThePageIsOpenNamesItsBlocks)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    CatalogWorkout followed;
    followed.id = "user:two-steps";
    followed.workout = twoSteps();
    const WorkoutSchedule schedule(twoSteps());
    for (const bool draws : {false, true}) {
        SCOPED_TRACE(draws ? "drawn" : "not drawn");
        CompletedRide ride;
        ride.records = tenMinutes(!draws);
        ride.summary = RideSummary::fromRecords("ride", "Two steps", ride.records, 250, Date(800000000.0));
        ride.summary.workoutID = followed.id;
        RidePageHost::Services services;
        services.settings = std::make_shared<InMemoryKeyValueStore>();
        services.powerZones = TrainingZoneSet::power(250, Date(0));
        services.drawsPlan = draws;
        RidePageHost host(services);
        host.show(ride);
        ASSERT_FALSE(host.ctx()->planned);
        // Without a plan there are no names.
        for (const RideBlock& block : host.focus()->blocks())
            EXPECT_FALSE(block.planLabel);

        host.followCandidate(followed);
        ASSERT_EQ(host.focus()->blocks().size(), 2u);
        EXPECT_EQ(host.focus()->blocks()[0].planLabel, schedule.segments[0].label);
        EXPECT_EQ(host.focus()->blocks()[1].planLabel, schedule.segments[1].label);
        EXPECT_EQ(host.ctx()->planned.has_value(), draws);
    }
}

} // namespace
} // namespace tarvik
