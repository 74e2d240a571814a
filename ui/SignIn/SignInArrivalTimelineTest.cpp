// The sign-in arrival's timeline on virtual time: its events in each of its cases and where its
// flare starts.

#include "SignInArrivalTimeline.h"

#include "testing/ManualScheduler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tarvik {
namespace {

// When something first happened, in seconds of virtual time since the run started.
struct Moment {
    explicit Moment(ManualScheduler& clock) : clock(clock) {}
    void mark()
    {
        if (!at)
            at = clock.continuousSeconds();
    }
    ManualScheduler& clock;
    std::optional<double> at;
};

void runFor(ManualScheduler& clock, double seconds)
{
    // Small steps, as a frame would come.
    for (double left = seconds; left > 1e-9; left -= 0.01)
        clock.advance(std::min(0.01, left));
}

// The events of one sign-in arrival, as the rider sees them.
struct SignInRun {
    SignInRun(bool ready, bool afterCover, bool reduced)
        : timeline(clock, QStringLiteral("Legs ready?")), black(clock), glide(clock), logo(clock), covered(clock), line(clock),
          fade(clock), finish(clock)
    {
        timeline.setProperty("ready", ready);
        timeline.setProperty("buildsAfterCover", afterCover);
        timeline.setProperty("reduceMotion", reduced);
        QObject::connect(&timeline, &SignInArrivalTimeline::changed, [this] {
            if (timeline.dark())
                black.mark();
            if (timeline.centred())
                glide.mark();
            if (timeline.logoStarted())
                logo.mark();
            if (timeline.lineShown())
                line.mark();
            if (timeline.faded())
                fade.mark();
        });
        QObject::connect(&timeline, &SignInArrivalTimeline::covered, [this] { covered.mark(); });
        QObject::connect(&timeline, &SignInArrivalTimeline::finish, [this] { finish.mark(); });
    }
    ManualScheduler clock;
    SignInArrivalTimeline timeline;
    Moment black, glide, logo, covered, line, fade, finish;
};

TEST(SignInArrivalTimeline, EachCaseRunsItsTimelineOnce)
{
    struct Case {
        const char* name;
        bool ready, afterCover, reduced;
        double glide, logo, covered, line, fade, finish;
    };
    const Case cases[] = {
        {"default", true, false, false, 0.2, 0.75, 1.1, 1.65, 2.71, 3.11},
        {"builds after the cover", true, true, false, 0.2, 1.4, 1.1, 2.3, 3.36, 3.76},
        {"reduced motion", true, false, true, 0, 0.5, 0.5, 0.5, 1.1, 1.5},
        // Not ready: the logo 0.45 s later, the fade-out a further 0.55 s later.
        {"default, not ready", false, false, false, 0.2, 1.2, 1.1, 2.1, 3.71, 4.11},
        {"builds after the cover, not ready", false, true, false, 0.2, 1.85, 1.1, 2.75, 4.36, 4.76},
    };
    for (const Case& c : cases) {
        SignInRun run(c.ready, c.afterCover, c.reduced);
        QSignalSpy covers(&run.timeline, &SignInArrivalTimeline::covered);
        QSignalSpy finishes(&run.timeline, &SignInArrivalTimeline::finish);
        run.timeline.start();
        EXPECT_EQ(run.timeline.line(), QStringLiteral("Legs ready?")) << c.name;
        EXPECT_EQ(run.black.at, std::optional<double>(0)) << c.name;
        runFor(run.clock, 6);
        EXPECT_EQ(run.timeline.glides(), !c.reduced) << c.name;
        for (const auto& [what, moment, expected] : {std::tuple {"glide", &run.glide, c.glide}, std::tuple {"logo", &run.logo, c.logo},
                                                     std::tuple {"covered", &run.covered, c.covered},
                                                     std::tuple {"line", &run.line, c.line}, std::tuple {"fade", &run.fade, c.fade},
                                                     std::tuple {"finish", &run.finish, c.finish}}) {
            ASSERT_TRUE(moment->at) << c.name << ": " << what;
            EXPECT_NEAR(*moment->at, expected, 0.011) << c.name << ": " << what;
        }
        EXPECT_EQ(covers.count(), 1) << c.name;
        EXPECT_EQ(finishes.count(), 1) << c.name;
        // Starting again plays nothing more.
        run.timeline.start();
        runFor(run.clock, 6);
        EXPECT_EQ(finishes.count(), 1) << c.name;
    }
}

TEST(SignInArrivalTimeline, StoppingEndsTheRunButWhatWasOnItsWayStillComes)
{
    // Stopped after the logo: the cover (due 0.35 s after it) and the line still come, the
    // fade-out and `finish` do not.
    SignInRun late(true, false, false);
    late.timeline.start();
    runFor(late.clock, 0.8);
    ASSERT_TRUE(late.logo.at);
    late.timeline.stop();
    runFor(late.clock, 5);
    EXPECT_TRUE(late.covered.at);
    EXPECT_TRUE(late.line.at);
    EXPECT_FALSE(late.fade.at);
    EXPECT_FALSE(late.finish.at);

    // Stopped before the glide: nothing more at all.
    SignInRun early(true, false, false);
    early.timeline.start();
    runFor(early.clock, 0.1);
    early.timeline.stop();
    runFor(early.clock, 5);
    EXPECT_FALSE(early.glide.at);
    EXPECT_FALSE(early.covered.at);
    EXPECT_FALSE(early.finish.at);
}

TEST(SignInArrivalTimeline, TheFlareStartsWhereTheWindowPutsItAndEndsInTheMiddle)
{
    auto centre = [](const QRectF& r) { return r.center(); };
    // Centred: 620 wide, 15.6 below the middle.
    const QRectF centred = SignInArrivalTimeline::flareRect(1000, 800, true, QVariant());
    EXPECT_DOUBLE_EQ(centred.width(), 620);
    EXPECT_NEAR(centred.height(), 603.0137, 1e-4);
    EXPECT_EQ(centre(centred), QPointF(500, 415.6));
    // A narrow window without a start: the middle, so the glide only drops 15.6.
    EXPECT_EQ(centre(SignInArrivalTimeline::flareRect(1000, 800, false, QVariant())), QPointF(500, 400));
    // A wide window: over the stage beside the 580-point panel.
    const QRectF wide = SignInArrivalTimeline::flareRect(1600, 1000, false, QVariant());
    EXPECT_DOUBLE_EQ(wide.width(), 969);
    EXPECT_NEAR(centre(wide).x(), 510, 1e-9);
    EXPECT_NEAR(centre(wide).y(), 560, 1e-9);
    // A given start twice the centred width: the flare starts twice as large, around its centre,
    // in its own proportions.
    const QRectF given = SignInArrivalTimeline::flareRect(1600, 1000, false, QVariant(QRectF(100, 100, 1240, 10)));
    EXPECT_DOUBLE_EQ(given.width(), 1240);
    EXPECT_NEAR(given.height(), 1240 * 71.0 / 73.0, 1e-9);
    EXPECT_EQ(centre(given), QPointF(720, 105));
}

} // namespace
} // namespace tarvik
