/*
 * Drives the pacer that steps Qt's animations, in virtual time, and checks who takes each step: a
 * frame of the world or the pacer's own timer. The two static decisions, chosen() and
 * stepsOnTimer(), are tested as plain tables. The fixture then installs the pacer, starts a real
 * animation and moves the scheduler on, calling worldFrame() where a frame is due and comparing
 * the step counters with the animation's time. The last tests ask in child processes whether Qt
 * Quick's scene is drawn on the CPU.
 */
#include "GuiFramePacer.h"
#include "WorldRenderer.h"

#include "testing/ManualScheduler.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace tarvik {
namespace {

// Makes the one application object the process may have, and keeps it until the process ends.
// QGuiApplication holds on to argc and argv, so they are static and outlive this call.
void app()
{
    static int argc = 1;
    static char name[] = "pacer";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

// Only "on" and "off" override the scene. An empty or unknown word such as "yes" counts as not
// forced, so the result equals cpuScene.
TEST(GuiFramePacer, ChosenByTheSceneUnlessForced)
{
    struct Case {
        bool cpuScene;
        std::optional<std::string> forced;
        bool paced;
    };
    const Case cases[] = {
        {true, std::nullopt, true},
        {false, std::nullopt, false},
        {true, "off", false},
        {false, "on", true},
        {true, "", true},
        {false, "yes", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuiFramePacer::chosen(c.cpuScene, c.forced), c.paced)
            << "cpu scene " << c.cpuScene << ", forced " << c.forced.value_or("(none)");
}

// The world leads while its last frame is younger than worldGapSeconds. Even then the timer steps
// once the last step is longestSeconds old, and a missing time, for the world or for a step, makes
// it step at once.
TEST(GuiFramePacer, TheTimerStepsOnlyWhileNoWorldLeadsOrTheAnimationsWaitedTooLong)
{
    struct Case {
        const char* what;
        double now;
        std::optional<double> world, step;
        bool steps;
    };
    const double gap = GuiFramePacer::worldGapSeconds, longest = GuiFramePacer::longestSeconds;
    const Case cases[] = {
        {"no world yet", 1.0, std::nullopt, 0.99, true},
        {"never stepped", 1.0, 0.99, std::nullopt, true},
        {"a world frame just came", 1.0, 0.99, 0.99, false},
        {"the world leads, a step a moment ago", 1.0, 0.9, 0.98, false},
        {"the world leads, but the last step is the longest wait old", 1.0, 0.95, 1.0 - longest, true},
        {"the world stopped a while ago", 1.0, 1.0 - gap, 0.99, true},
        {"the world's last frame is just within the gap", 1.0, 1.0 - gap + 0.01, 0.99, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuiFramePacer::stepsOnTimer(c.now, c.world, c.step), c.steps) << c.what;
}

class PacedAnimations : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        // Installed before any animation starts, so that Qt hands its animation timing to the
        // pacer.
        pacer.install();
        animation.setStartValue(0.0);
        animation.setEndValue(100.0);
        // 100 seconds, far longer than any ride below, so the animation never ends by itself.
        animation.setDuration(100000);
        QObject::connect(&animation, &QVariantAnimation::valueChanged, [this] { ++changes; });
    }
    void TearDown() override
    {
        // The stop reaches the pacer only after some turns of the event loop, so they run before
        // it is uninstalled.
        animation.stop();
        turns();
        pacer.uninstall();
    }
    // Qt starts and stops its animation timer a turn or two of the event loop later.
    void turns()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    void start()
    {
        animation.start();
        turns();
        ASSERT_TRUE(pacer.isRunning());
    }
    // `seconds` of virtual time with a world frame every `interval` (none when 0).
    void ride(double seconds, double interval)
    {
        const double end = scheduler.continuousSeconds() + seconds;
        double next = scheduler.continuousSeconds() + interval;
        // The small tolerance keeps the last frame when rounding puts it just past the end: 20
        // additions of 0.045 need not give exactly 0.9.
        while (interval > 0 && next <= end + 1e-9) {
            scheduler.advance(next - scheduler.continuousSeconds());
            pacer.worldFrame();
            next += interval;
        }
        scheduler.advance(end - scheduler.continuousSeconds());
    }

    // The pacer is built from the scheduler, so the scheduler is declared first and destroyed
    // after it.
    ManualScheduler scheduler;
    GuiFramePacer pacer {scheduler};
    QVariantAnimation animation;
    int changes = 0;
};

TEST_F(PacedAnimations, AnimationsStepWithTheWorldsFramesAndFollowItsTime)
{
    struct Case {
        double interval; // seconds between world frames
        int timerStepsPerFrame;
    };
    // Faster than the longest wait: the world alone steps; slower: the timer fills in.
    const Case cases[] = {{0.045, 0}, {0.06, 0}, {0.1, 1}, {0.2, 2}};
    for (const auto& c : cases) {
        changes = 0;
        start();
        // This frame puts the world in the lead before the ride. It comes before the counters are
        // read, so the 20 steps expected below are those of the ride alone.
        pacer.worldFrame();
        const int world = pacer.worldSteps(), timer = pacer.timerSteps();
        // At 0.2 seconds between frames the ride lasts 4 seconds: 20 world steps, 40 timer steps
        // in the gaps, and an animation time near 4000 ms.
        ride(20 * c.interval, c.interval);
        EXPECT_EQ(pacer.worldSteps() - world, 20) << c.interval;
        EXPECT_EQ(pacer.timerSteps() - timer, 20 * c.timerStepsPerFrame) << c.interval;
        EXPECT_GE(changes, 20) << "the animation moved at every world frame";
        // Stepped less often, the animation still keeps to the world's time.
        EXPECT_NEAR(animation.currentTime(), std::lround(20 * c.interval * 1000), 2) << c.interval;
        animation.stop();
        turns();
        // The world stops a while, so the next case starts with none leading.
        ride(1, 0);
    }
}

TEST_F(PacedAnimations, WithoutWorldFramesTheTimerStepsAtQtsOwnRate)
{
    start();
    ride(1, 0);
    EXPECT_EQ(pacer.worldSteps(), 0);
    EXPECT_NEAR(pacer.timerSteps(), std::lround(1 / GuiFramePacer::timerSeconds), 1);
    // The last step is at most a timer's step before the end.
    EXPECT_NEAR(animation.currentTime(), 1000, 1000 * GuiFramePacer::timerSeconds);

    // A world that stops drawing gives the timer back its steps once its gap has passed.
    ride(1, 0.05);
    // The ride ended on a world frame, so the gap is measured from here.
    const int timer = pacer.timerSteps();
    ride(GuiFramePacer::worldGapSeconds, 0);
    EXPECT_LE(pacer.timerSteps() - timer, std::ceil(GuiFramePacer::worldGapSeconds / GuiFramePacer::longestSeconds))
        << "the world still leads: the timer steps only after the longest wait";
    // The count still includes the few steps taken during the gap; the rest come at the timer's
    // own rate.
    ride(0.5, 0);
    EXPECT_GE(pacer.timerSteps() - timer, 25) << "no world leads any more";
}

TEST_F(PacedAnimations, NoAnimationRunningTakesNoStepsAndNoTimer)
{
    // World frames keep coming, but with no animation to move they are not counted as steps and
    // schedule nothing.
    ride(1, 0.05);
    EXPECT_FALSE(pacer.isRunning());
    EXPECT_EQ(pacer.worldSteps() + pacer.timerSteps(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    start();
    ride(0.5, 0.05);
    animation.stop();
    turns();
    EXPECT_FALSE(pacer.isRunning());
    EXPECT_EQ(scheduler.pendingCount(), 0u) << "the timer went with the last animation";
}

// Each case in a child process: the renderer Qt Quick uses is chosen once per process.
int sceneOnCPU(const char* backend, QSGRendererInterface::GraphicsApi api)
{
    // The variable is set or cleared in both cases, so a value inherited from the surrounding
    // environment cannot decide the result.
    if (backend)
        setenv("QT_QUICK_BACKEND", backend, 1);
    else
        unsetenv("QT_QUICK_BACKEND");
    // Unknown stands for an app that makes no choice, which leaves the decision to the environment
    // or Qt's default.
    if (api != QSGRendererInterface::Unknown)
        QQuickWindow::setGraphicsApi(api);
    return WorldRenderer::sceneDrawnOnCPU() ? 1 : 0;
}

TEST(WorldRendererScene, TheSoftwareRendererCountsAsDrawnOnTheCPUHoweverItWasChosen)
{
    struct Case {
        const char* what;
        const char* backend;
        QSGRendererInterface::GraphicsApi api;
        int onCPU;
    };
    const Case cases[] = {
        {"chosen by the app", nullptr, QSGRendererInterface::Software, 1},
        {"asked for in the environment", "software", QSGRendererInterface::Unknown, 1},
        {"the default renderer", nullptr, QSGRendererInterface::Unknown, 0},
        {"OpenGL chosen by the app", nullptr, QSGRendererInterface::OpenGL, 0},
    };
    // The answer travels back as the child's exit code, 1 for the CPU and 0 otherwise. The empty
    // pattern accepts whatever the child prints.
    for (const auto& c : cases)
        EXPECT_EXIT(std::exit(sceneOnCPU(c.backend, c.api)), testing::ExitedWithCode(c.onCPU), "") << c.what;
}

} // namespace
} // namespace tarvik
