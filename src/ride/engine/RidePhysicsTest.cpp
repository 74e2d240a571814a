/*
 * Checks the integration in RidePhysics against the force balance written out a second time in
 * step(), and against values worked by hand. The cases start from riders built by rider(), which
 * share one model and differ in speed and distance. The later tests drive advanceAlong with
 * lambdas for grade and cap, first to show that it matches advance on a constant road, then to pin
 * down when the road is read and where the cap applies.
 */
#include "ride/engine/RidePhysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvik;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

// The hand-worked numbers below use 84 kg of rider and bike and 85 kg of effective mass, so they
// depend on the weights forRider(75) gives.
RidePhysics rider(double speed = 0, double distance = 0)
{
    return RidePhysics {VirtualSpeedEstimator::forRider(75), speed, distance};
}

// One explicit sub-step written out from the force balance.
void step(double& v, double& d, double power, double h, double grade)
{
    const double weight = 84.0 * 9.80665;
    const double theta = std::atan(grade);
    const double drive = power * 0.97 / std::max(v, 0.5);
    const double a = (drive - weight * 0.005 * std::cos(theta) - weight * std::sin(theta) - v * (1.225 * 0.5 * 0.36) * v) / 85.0;
    // Speed first, then distance with the new speed: swapping these two lines would no longer
    // match the order in advance().
    v = std::max(v + h * a, 0.0);
    d = d + h * v;
}

} // namespace

TEST(RidePhysicsTest, SpansThatAreNotPositiveAndFiniteChangeNothing)
{
    for (double dt : {0.0, -1.0, notANumber, infinite}) {
        RidePhysics physics = rider(5, 100);
        EXPECT_EQ(physics.advance(200, dt, 0.02), 0.0) << dt;
        EXPECT_EQ(physics, rider(5, 100)) << dt;
    }
}

TEST(RidePhysicsTest, PowerThatIsNegativeOrNotANumberDrivesNothing)
{
    for (double power : {-100.0, notANumber, infinite}) {
        RidePhysics physics = rider();
        EXPECT_EQ(physics.advance(power, 1, 0), 0.0) << power;
        EXPECT_EQ(physics.speedMPS, 0.0);
    }
    // A rolling rider with a negative power slows down as with none.
    RidePhysics negative = rider(8);
    RidePhysics none = rider(8);
    // Both riders still coast against rolling and air resistance, so equality shows that -50 W
    // acts as 0 W and not as a brake.
    negative.advance(-50, 1, 0);
    none.advance(0, 1, 0);
    EXPECT_EQ(negative, none);
}

TEST(RidePhysicsTest, FirstStepFromRestUsesTheLowSpeedFloor)
{
    RidePhysics physics = rider();
    const double covered = physics.advance(200, 0.1, 0);
    // 200 × 0.97 / 0.5 = 388 N drive against the rolling force.
    const double v = 0.1 * (388.0 - 84.0 * 9.80665 * 0.005) / 85.0;
    // 388 N less about 4.1 N of rolling force, over 85 kg, gives about 4.52 m/s², so about 0.45
    // m/s after 0.1 s. The distance uses that new speed, about 0.045 m.
    EXPECT_DOUBLE_EQ(physics.speedMPS, v);
    EXPECT_DOUBLE_EQ(covered, 0.1 * v);
    EXPECT_DOUBLE_EQ(physics.distanceMeters, 0.1 * v);
}

TEST(RidePhysicsTest, OneSecondIsTenSubStepsAndAQuarterIsThree)
{
    const struct {
        double dt;
        std::vector<double> steps;
    } cases[] = {
        {1.0, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}},
        {0.25, {0.1, 0.1, 0.05}},
        {0.05, {0.05}},
    };
    for (const auto& c : cases) {
        double v = 6.0;
        double d = 40.0;
        for (double h : c.steps)
            step(v, d, 230, h, 0.03);
        RidePhysics physics = rider(6.0, 40.0);
        const double covered = physics.advance(230, c.dt, 0.03);
        // A tolerance is needed because the final sub-step of 0.25 s is whatever repeated
        // subtraction leaves, which may differ from 0.05 in its last bits.
        EXPECT_NEAR(physics.speedMPS, v, 1e-12) << c.dt;
        EXPECT_NEAR(physics.distanceMeters, d, 1e-12) << c.dt;
        EXPECT_NEAR(covered, d - 40.0, 1e-12) << c.dt;
    }
}

TEST(RidePhysicsTest, RiderAtRestOnTheFlatStaysAtRest)
{
    RidePhysics physics = rider();
    // Without power the rolling force pushes the speed below 0 in each sub-step, and the clamp
    // brings it back, so the rider never rolls backwards.
    for (int i = 0; i < 5; ++i)
        physics.advance(0, 1, 0);
    EXPECT_EQ(physics.speedMPS, 0.0);
    EXPECT_EQ(physics.distanceMeters, 0.0);
}

TEST(RidePhysicsTest, GradeThatIsNotANumberStopsTheRider)
{
    RidePhysics physics = rider(7, 10);
    EXPECT_EQ(physics.advance(250, 1, notANumber), 0.0);
    EXPECT_EQ(physics.speedMPS, 0.0);
    EXPECT_EQ(physics.distanceMeters, 10.0);
}

TEST(RidePhysicsTest, SteepDescentAcceleratesTowardsTheAirLimitWithoutACap)
{
    RidePhysics physics = rider();
    // Ten minutes is long enough for the speed to settle at about 23.1 m/s, where the acceleration
    // vanishes and the sub-steps change nothing more.
    for (int i = 0; i < 600; ++i)
        physics.advance(0, 1, -0.15);
    // Terminal speed where air drag balances gravity less rolling.
    const double theta = std::atan(-0.15);
    const double weight = 84.0 * 9.80665;
    const double terminal = std::sqrt((-weight * std::sin(theta) - weight * 0.005 * std::cos(theta)) / (1.225 * 0.5 * 0.36));
    EXPECT_GT(physics.speedMPS, 20.0);
    EXPECT_NEAR(physics.speedMPS, terminal, 1e-6);
}

TEST(RidePhysicsTest, StepAlongARoadOfOneGradeIsTheSameStep)
{
    RidePhysics flat = rider(4, 0);
    RidePhysics along = rider(4, 0);
    flat.advance(180, 1, 0.04);
    along.advanceAlong(
        180, 1, [](double) { return 0.04; }, [](double) { return infinite; });
    // Exact equality holds because both loops do the same arithmetic in the same order and an
    // infinite cap leaves the speed alone. Reordering one of them may break this.
    EXPECT_EQ(flat, along);
}

TEST(RidePhysicsTest, StepAlongReadsTheRoadWhereEachSubStepBegins)
{
    std::vector<double> gradeReads;
    std::vector<double> capReads;
    RidePhysics physics = rider(5, 100);
    physics.advanceAlong(
        200, 0.3, [&](double d) { gradeReads.push_back(d); return 0.0; },
        [&](double d) { capReads.push_back(d); return infinite; });
    // 0.3 s makes three sub-steps, with one grade read and one cap read in each.
    ASSERT_EQ(gradeReads.size(), 3u);
    EXPECT_EQ(gradeReads, capReads);
    EXPECT_EQ(gradeReads[0], 100.0);
    EXPECT_GT(gradeReads[1], gradeReads[0]);
    EXPECT_GT(gradeReads[2], gradeReads[1]);
}

TEST(RidePhysicsTest, SpeedCapAppliesAfterTheUpdateAndBeforeTheDistance)
{
    RidePhysics physics = rider(12, 0);
    physics.advanceAlong(
        600, 1, [](double) { return 0.0; }, [](double) { return 9.0; });
    // The first sub-step already cuts 12 to 9 m/s, so ten of them cover 10 × 0.9 = 9 m. Capping
    // after the distance update would give more.
    EXPECT_EQ(physics.speedMPS, 9.0);
    EXPECT_NEAR(physics.distanceMeters, 9.0, 1e-12);

    // A cap below 0 cannot make the speed negative.
    RidePhysics stopped = rider(3, 0);
    stopped.advanceAlong(
        100, 1, [](double) { return 0.0; }, [](double) { return -1.0; });
    EXPECT_EQ(stopped.speedMPS, 0.0);
    EXPECT_EQ(stopped.distanceMeters, 0.0);
}
