/*
 * Runs whole rides through the controller fixture and asks FTPTestOffer for the result afterwards.
 * The cases cover a single offer per ride, a skipped warm-up, skips restored after a crash, and a
 * ride that yields no result.
 */
#include "ride/controller/FTPTestOffer.h"

#include "ride/controller/testing/ActiveRideControllerFixture.h"

namespace tarvik {
namespace {

using testing::ControllerTest;
using testing::steadyWorkout;
using Status = ActiveRideController::Status;

class FTPTestOfferTest : public ControllerTest {
protected:
    // 60 s warm-up, 1200 s free effort and 30 s cool-down: 1290 s, so pedalling 1300 s completes
    // it.
    static Workout twentyMinuteTest()
    {
        Workout w;
        w.name = "My FTP Test";
        w.blocks = {WorkoutBlock::steady(60, 0.6), WorkoutBlock::freeRide(1200), WorkoutBlock::steady(30, 0.5)};
        return w;
    }
};

TEST_F(FTPTestOfferTest, ACompletedTestIsOfferedOnce)
{
    FTPTestOffer offer;
    auto& c = make();
    EXPECT_EQ(offer.next(c), std::nullopt) << "no completed ride yet";
    // Asking too early must not use up the offer for the ride that follows.
    EXPECT_EQ(offer.offeredRideID, std::nullopt);
    started(twentyMinuteTest());
    pedal(1300, 250);
    ASSERT_EQ(c.status(), Status::complete);
    const auto result = offer.next(c);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->method, FTPTestResult::Method::twentyMinute);
    // 95 % of 250 W is 237.5, rounded to 238.
    EXPECT_EQ(result->watts, 238);
    EXPECT_EQ(offer.offeredRideID, c.completedRide()->summary.id);
    EXPECT_EQ(offer.next(c), std::nullopt);
}

TEST_F(FTPTestOfferTest, ASkipInTheWarmUpLeavesTheEffortWhole)
{
    FTPTestOffer offer;
    auto& c = make();
    started(twentyMinuteTest());
    pedal(20, 150);
    c.skipCurrentSegment();
    // 20 s ridden and 40 s skipped put the plan at 60. The effort therefore lies at 20 to 1220 s
    // ridden; a window read from 60 would take in 40 s at 400 W and average 255 W.
    ASSERT_EQ(c.state()->elapsed, 60);
    // The 20 minutes at 250 W, then the cool-down at 400 W, which must not count.
    pedal(1200, 250);
    pedal(30, 400);
    ASSERT_EQ(c.status(), Status::complete);
    const auto result = offer.next(c);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->method, FTPTestResult::Method::twentyMinute);
    EXPECT_EQ(result->effortWatts, 250.0);
    EXPECT_EQ(result->watts, 238);
}

// The plan's jumps outlive a crash: the resumed ride reads its windows on the time ridden still.
TEST_F(FTPTestOfferTest, APlanSkipIsKeptAcrossACrash)
{
    auto& first = make();
    started(twentyMinuteTest());
    pedal(20, 150);
    first.skipCurrentSegment();
    // A copy, since it is compared after the crash.
    const std::vector<PlanSkip> skips = first.engine()->planSkips();
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_DOUBLE_EQ(skips[0].ridden + skips[0].seconds, 60) << "the warm-up's end";
    pedal(30, 250);
    crash();
    auto& c = make();
    ASSERT_EQ(c.recoverAtLaunch(), std::nullopt);
    EXPECT_EQ(c.engine()->planSkips(), skips);
    // The gap between plan and ridden time stays 40 s however long the rider goes on.
    EXPECT_EQ(c.state()->elapsed - c.state()->ridden, skips[0].seconds);
}

TEST_F(FTPTestOfferTest, ASimulatedOrOrdinaryRideIsConsideredWithoutAnOffer)
{
    FTPTestOffer offer;
    auto& c = started(steadyWorkout(20, 0.75), true);
    pedal(25);
    ASSERT_TRUE(c.completedRide());
    EXPECT_EQ(offer.next(c), std::nullopt);
    // The id is recorded before the ride is evaluated, so a ride without a result is not evaluated
    // again.
    EXPECT_EQ(offer.offeredRideID, c.completedRide()->summary.id);
}

} // namespace
} // namespace tarvik
