/*
 * Checks what applyTarget tells the trainer: a power in watts while the workout has a target,
 * otherwise a simulated grade worked out from course grade, speed, gear, shift difficulty and hill
 * feel. The tests build engines from one rig, call applyTarget at a chosen second and read the
 * lists in which the rig's trainer keeps the commands it accepted. The engine remembers the last
 * power or grade it sent, and that memory decides whether an unforced call sends anything. Passing
 * true as the second argument skips the comparison.
 */
#include "ride/engine/RideEngine.h"

#include "ride/engine/testing/RideEngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

class RideEngineTargetTest : public ::testing::Test {
protected:
    EngineRig rig;

    // A free ride (so every second is simulated) on a course of one grade, with the shadow
    // rider rolling at `speed`.
    std::unique_ptr<RideEngine> simulation(double grade, double speed)
    {
        auto engine = rig.make(freeRideWorkout(3600), 200, true, straightRoute(4000, 10, [grade](double) { return grade; }));
        engine->startAlong(100, speed);
        return engine;
    }

    // Call it after at least one grade has been sent, since back() on an empty vector is
    // undefined.
    double lastGrade() const { return rig.trainer.simulationGrades.back(); }
};

} // namespace

TEST_F(RideEngineTargetTest, SimulatedGradeWorkedValues)
{
    // Force over weight gives the sine of the slope: 22.05 + 4.12 = 26.17 N against about 824 N is
    // 0.0318. The last row would come to about 0.285 and is cut to 0.2.
    const struct {
        double grade, speed;
        int gear;
        double expected;
    } cases[] = {
        {0.0, 10, 14, 0.0318},  // 22.05 N of air and 4.12 N of rolling
        {-0.05, 0, 14, 0.0050}, // the rolling floor
        {-0.12, 0, 14, 0.0050},
        {0.05, 5, 14, 0.0617},
        {0.05, 5, 24, 0.1475},
        {0.05, 5, 1, 0.0201},
        {0.25, 10, 14, 0.2}, // capped
    };
    for (const auto& c : cases) {
        const auto engine = simulation(c.grade, c.speed);
        engine->setGear(c.gear);
        engine->applyTarget(0, true);
        EXPECT_NEAR(lastGrade(), c.expected, 5e-5) << c.grade << " at " << c.speed << " m/s in gear " << c.gear;
        EXPECT_EQ(engine->lastSimGrade(), lastGrade());
        EXPECT_FALSE(engine->lastCommanded());
    }
}

TEST_F(RideEngineTargetTest, ErgTargetIsSentWhenItChangesOrIsForced)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(60, 0.75), WorkoutBlock::steady(60, 1.0)}));
    EXPECT_EQ(engine->applyTarget(10, false), 150);
    // Same 150 W as at second 10, so the value is returned but not sent.
    EXPECT_EQ(engine->applyTarget(20, false), 150);
    EXPECT_EQ(rig.trainer.ergTargets, (std::vector<int> {150}));
    engine->applyTarget(20, true);
    EXPECT_EQ(rig.trainer.ergTargets, (std::vector<int> {150, 150}));
    engine->applyTarget(70, false);
    EXPECT_EQ(rig.trainer.ergTargets, (std::vector<int> {150, 150, 200}));
    EXPECT_EQ(engine->lastCommanded(), 200);
    EXPECT_FALSE(engine->lastSimGrade());
    EXPECT_TRUE(rig.trainer.simulationGrades.empty());
}

// The step into the free ride clears the remembered power. Without that, the return to 150 W would
// look unchanged and the trainer would stay in simulation.
TEST_F(RideEngineTargetTest, ErgWithoutATargetSimulatesAndForgetsTheLastTarget)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(60, 0.75), WorkoutBlock::freeRide(60)}));
    engine->applyTarget(10, false);
    EXPECT_EQ(engine->applyTarget(70, false), std::nullopt);
    EXPECT_EQ(rig.trainer.simulationGrades.size(), 1u);
    EXPECT_FALSE(engine->lastCommanded());
    // Back in the steady block the target goes out at once.
    engine->applyTarget(20, false);
    EXPECT_EQ(rig.trainer.ergTargets, (std::vector<int> {150, 150}));
}

TEST_F(RideEngineTargetTest, SmallGradeChangesAddUpUntilAThousandth)
{
    const auto engine = simulation(0.0, 10);
    engine->applyTarget(0, false);
    // The sine of the slope is force over weight, and difficulty multiplies the force. Dividing a
    // wanted grade's sine by this one therefore gives the difficulty that produces that grade.
    const double first = lastGrade();
    // The shift difficulty scales the force, so it sets the grade precisely.
    const double baseRatio = std::sin(std::atan(first));
    const auto difficultyFor = [&](double grade) { return std::sin(std::atan(grade)) / baseRatio; };

    rig.difficulty = difficultyFor(first + 0.0009);
    engine->applyTarget(0, false);
    EXPECT_EQ(rig.trainer.simulationGrades.size(), 1u);

    // Each of the next two steps is 0.0006, under the threshold of 0.001. The second one is sent
    // because the comparison is with the last grade sent, not the last one computed.
    rig.difficulty = difficultyFor(first + 0.0006);
    engine->applyTarget(0, false);
    rig.difficulty = difficultyFor(first + 0.0012); // 0.0012 from the grade last sent
    engine->applyTarget(0, false);
    ASSERT_EQ(rig.trainer.simulationGrades.size(), 2u);
    EXPECT_NEAR(lastGrade(), first + 0.0012, 1e-12);

    rig.difficulty = difficultyFor(first + 0.0012 - 0.0009);
    engine->applyTarget(0, false);
    EXPECT_EQ(rig.trainer.simulationGrades.size(), 2u);
    engine->applyTarget(0, true);
    EXPECT_EQ(rig.trainer.simulationGrades.size(), 3u);
}

TEST_F(RideEngineTargetTest, NothingIsSentWhilePausedOrWithoutATrainer)
{
    const auto engine = rig.make(steadyWorkout(600, 0.75));
    engine->pause();
    // pause() writes to the log itself, so it is emptied before the check.
    rig.trainer.log.clear();
    EXPECT_EQ(engine->applyTarget(10, true), 150);
    EXPECT_TRUE(rig.trainer.log.empty());
    EXPECT_FALSE(engine->lastCommanded());
    EXPECT_FALSE(engine->lastSimGrade());

    const auto sensorsOnly = rig.make(steadyWorkout(600, 0.75), 200, false);
    EXPECT_EQ(sensorsOnly->applyTarget(10, true), 150);
    EXPECT_TRUE(rig.trainer.log.empty());
}

TEST_F(RideEngineTargetTest, FailedCommandKeepsTheRememberedOne)
{
    const auto engine = rig.make(workoutOf({WorkoutBlock::steady(60, 0.75), WorkoutBlock::steady(60, 1.0)}));
    engine->applyTarget(10, false);
    rig.trainer.failErg = true;
    EXPECT_THROW(engine->applyTarget(70, false), TrainerServiceError);
    EXPECT_EQ(engine->lastCommanded(), 150);
    rig.trainer.failErg = false;
    // The 200 W command failed and was not remembered, so the unforced retry still differs from
    // 150 and goes out.
    engine->applyTarget(70, false);
    EXPECT_EQ(rig.trainer.ergTargets, (std::vector<int> {150, 200}));

    const auto simulated = simulation(0.02, 6);
    rig.trainer.failSimulation = true;
    EXPECT_THROW(simulated->applyTarget(0, false), TrainerServiceError);
    EXPECT_FALSE(simulated->lastSimGrade());
}

TEST_F(RideEngineTargetTest, SteepestClimbLimitsEverySimulatedGrade)
{
    rig.feel.climbCap = 0.0; // set directly: the initialiser would keep it at 0.08 or more
    const auto flatCap = simulation(0.05, 5);
    flatCap->applyTarget(0, true);
    EXPECT_EQ(lastGrade(), 0.0);

    rig.feel.climbCap = 0.5;
    // The limit of 0.2 holds whatever the feel allows: about 0.285 fits under a cap of 0.5 and is
    // still cut.
    const auto wideCap = simulation(0.25, 10);
    wideCap->applyTarget(0, true);
    EXPECT_NEAR(lastGrade(), 0.2, 1e-12);
}

TEST_F(RideEngineTargetTest, HillFeelShapesTheCourseGrade)
{
    // Half of a 6 % climb is 3 %, which the default feel passes on unchanged, so both engines must
    // send the same grade.
    rig.feel = HillFeel(0.5, 0.5, 0.2);
    const auto halfClimb = simulation(0.06, 5);
    halfClimb->applyTarget(0, true);
    const double halved = lastGrade();

    rig.feel = HillFeel();
    const auto fullAtThree = simulation(0.03, 5);
    fullAtThree->applyTarget(0, true);
    EXPECT_DOUBLE_EQ(halved, lastGrade());
}

TEST_F(RideEngineTargetTest, ShiftDifficultyIsLimited)
{
    // Difficulty is kept within 0.5 to 1.5, and NaN counts as 1. Comparing with an engine given
    // the limited value directly avoids repeating the force sum here.
    const struct {
        double given, actsAs;
    } cases[] = {{3, 1.5}, {0.1, 0.5}, {std::numeric_limits<double>::quiet_NaN(), 1}, {1.2, 1.2}};
    for (const auto& c : cases) {
        rig.difficulty = c.given;
        const auto given = simulation(0.03, 6);
        given->applyTarget(0, true);
        const double sent = lastGrade();
        rig.difficulty = c.actsAs;
        const auto reference = simulation(0.03, 6);
        reference->applyTarget(0, true);
        EXPECT_EQ(sent, lastGrade()) << c.given;
    }
}

TEST_F(RideEngineTargetTest, GradeComesFromTheRidersPositionAndTheShadowRidersSpeed)
{
    // Climbing from 1000 m on: the rider placed there feels it.
    const auto engine = rig.make(freeRideWorkout(3600), 200, true,
                                 straightRoute(4000, 10, [](double d) { return d >= 1000 ? 0.05 : 0.0; }));
    engine->startAlong(500, 5);
    engine->applyTarget(0, true);
    const double flat = lastGrade();
    // Moving the rider keeps the speed of 5 m/s: 0.0617 is the worked value for a 5 % climb at
    // that speed.
    engine->place(1500);
    engine->applyTarget(0, true);
    EXPECT_NEAR(lastGrade(), 0.0617, 5e-5);
    EXPECT_NEAR(flat, 0.0117, 5e-5); // 5.51 N of air and 4.12 N of rolling
}
