// The arrivals' timelines on virtual time: the script steps they are made of, the sign-in
// arrival's events in each of its cases, and the rider arrival's avatar and splash scripts.

#include "RiderArrivalTimeline.h"
#include "SignInArrivalTimeline.h"
#include "TimedScript.h"

#include "foundation/ManualScheduler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tarvik {
namespace {

// When something first happened, in seconds of virtual time since the run started.
struct Moment {
    explicit Moment(ManualScheduler& clock) : clock(clock) {}
    // The handlers below call this again on every later change while a flag stays on; only the
    // first call sets the time.
    void mark()
    {
        if (!at)
            at = clock.continuousSeconds();
    }
    ManualScheduler& clock;
    std::optional<double> at;
};

// The 1e-9 bound keeps the rounding left over from repeated subtraction from adding an extra step,
// and std::min keeps the last step from overshooting `seconds`.
void runFor(ManualScheduler& clock, double seconds)
{
    // Small steps, as a frame would come.
    for (double left = seconds; left > 1e-9; left -= 0.01)
        clock.advance(std::min(0.01, left));
}

TEST(TimedScript, AWaitForReadinessPollsUntilItsLimitCountedInDoublePrecision)
{
    struct Case {
        double limit;
        int sleeps;
    };
    // The polls are 0.05 s apart, yet a limit of 0.4 takes nine sleeps, not eight: adding 0.05
    // eight times in double precision gives just under 0.4, so one more is needed. The same
    // happens at 0.5 (11) and 3.2 (65), while seventeen additions do reach 0.85. The timelines
    // below depend on these counts, so a change to integer or float counting would shift their
    // events by a poll.
    for (const Case c : {Case {0.4, 9}, Case {0.5, 11}, Case {0.85, 17}, Case {3.2, 65}}) {
        ManualScheduler clock;
        int asked = 0;
        TimedScript script(clock, [&] {
            ++asked;
            // Never ready, so the wait can end only by its limit.
            return false;
        });
        bool done = false;
        script.start({TimedScript::waitForReady(c.limit), TimedScript::action([&] { done = true; })});
        int sleeps = 0;
        // Each turn runs one scheduled wake-up, so the turns count the sleeps. The action follows
        // the last sleep within the same wake-up, and the loop also ends if nothing is left to
        // run.
        while (!done && clock.runNext())
            ++sleeps;
        EXPECT_EQ(sleeps, c.sleeps) << c.limit;
        EXPECT_NEAR(clock.continuousSeconds(), c.sleeps * 0.05, 1e-9) << c.limit;
        EXPECT_FALSE(script.running());
    }
}

TEST(TimedScript, ReadinessEndsTheWaitAtTheNextPollAndStoppingCancelsTheRest)
{
    ManualScheduler clock;
    bool ready = false;
    std::vector<std::string> seen;
    TimedScript script(clock, [&] { return ready; });
    script.start({TimedScript::action([&] { seen.push_back("first"); }), TimedScript::pause(0.3), TimedScript::waitForReady(3.2),
                  TimedScript::action([&] { seen.push_back("ready"); }), TimedScript::pause(1),
                  TimedScript::action([&] { seen.push_back("late"); })});
    // Actions before the first pause run at once.
    EXPECT_EQ(seen, std::vector<std::string> {"first"});
    // The wait begins at 0.3 and polls at 0.35, 0.40 and 0.45. The next advance stops at 0.42,
    // between two polls, so becoming ready there has no effect until 0.45; 0.029 more reaches only
    // 0.449.
    clock.advance(0.3);
    clock.advance(0.12);
    ready = true;
    clock.advance(0.029);
    EXPECT_EQ(seen.size(), 1u);
    clock.advance(0.001); // the third poll, at 0.45
    EXPECT_EQ(seen, (std::vector<std::string> {"first", "ready"}));
    // Stopped during the one-second pause, with "late" due at 1.45. The empty queue shows that the
    // pending wake-up was cancelled and not merely ignored.
    script.stop();
    clock.advance(5);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(clock.pendingCount(), 0u);

    // Already ready: no wait at all.
    seen.clear();
    // A stopped script can be started again, and readiness is asked once before the first sleep.
    script.start({TimedScript::waitForReady(3.2), TimedScript::action([&] { seen.push_back("now"); })});
    EXPECT_EQ(seen, std::vector<std::string> {"now"});
}

// The events of one sign-in arrival, as the rider sees them.
struct SignInRun {
    SignInRun(bool ready, bool afterCover, bool reduced)
        : timeline(clock, QStringLiteral("Legs ready?")), black(clock), glide(clock), logo(clock), covered(clock), line(clock),
          fade(clock), finish(clock)
    {
        // Set before the signals are connected, so changes made by the set-up can't mark a moment.
        timeline.setProperty("ready", ready);
        timeline.setProperty("buildsAfterCover", afterCover);
        timeline.setProperty("reduceMotion", reduced);
        // One signal reports every change of state, so the handler checks all the flags each time
        // and leaves it to mark() to keep the first time.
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
    // The clock is declared first because the timeline and the moments take a reference to it:
    // members are built in this order and destroyed in reverse.
    ManualScheduler clock;
    SignInArrivalTimeline timeline;
    Moment black, glide, logo, covered, line, fade, finish;
};

TEST(SignInArrivalTimeline, EachCaseRunsItsTimelineOnce)
{
    struct Case {
        const char* name;
        bool ready, afterCover, reduced;
        // Expected times in seconds from start().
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
        // Black is set inside start() itself, before the clock has moved.
        EXPECT_EQ(run.black.at, std::optional<double>(0)) << c.name;
        runFor(run.clock, 6);
        // With reduced motion the flare is centred from the start, so the glide moment is still
        // marked, at 0; glides() is what tells the two apart.
        EXPECT_EQ(run.timeline.glides(), !c.reduced) << c.name;
        for (const auto& [what, moment, expected] : {std::tuple {"glide", &run.glide, c.glide}, std::tuple {"logo", &run.logo, c.logo},
                                                     std::tuple {"covered", &run.covered, c.covered},
                                                     std::tuple {"line", &run.line, c.line}, std::tuple {"fade", &run.fade, c.fade},
                                                     std::tuple {"finish", &run.finish, c.finish}}) {
            // Stops here if the event never came, as the next line reads the optional.
            ASSERT_TRUE(moment->at) << c.name << ": " << what;
            // The tolerance is one step of runFor plus a little for rounding.
            EXPECT_NEAR(*moment->at, expected, 0.011) << c.name << ": " << what;
        }
        // A Moment hides repeats, so the spies are what prove that each signal came once.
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
    // 0.8 lies between the logo at 0.75 and the cover at 1.1; the assertion below confirms that
    // the stop falls in that gap.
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
    // The glide is due at 0.2, so only the black has happened by now.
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
    // The height follows from the width in the proportion 71 to 73: 620 × 71 / 73 = 603.0137.
    EXPECT_NEAR(centred.height(), 603.0137, 1e-4);
    EXPECT_EQ(centre(centred), QPointF(500, 415.6));
    // A narrow window without a start: the middle, so the glide only drops 15.6.
    EXPECT_EQ(centre(SignInArrivalTimeline::flareRect(1000, 800, false, QVariant())), QPointF(500, 400));
    // A wide window: over the stage beside the 580-point panel.
    const QRectF wide = SignInArrivalTimeline::flareRect(1600, 1000, false, QVariant());
    // The stage is 1600 − 580 = 1020 wide. The flare takes 95 % of that, 969, and is centred on it
    // at x = 510.
    EXPECT_DOUBLE_EQ(wide.width(), 969);
    EXPECT_NEAR(centre(wide).x(), 510, 1e-9);
    EXPECT_NEAR(centre(wide).y(), 560, 1e-9);
    // A given start twice the centred width: the flare starts twice as large, around its centre,
    // in its own proportions.
    const QRectF given = SignInArrivalTimeline::flareRect(1600, 1000, false, QVariant(QRectF(100, 100, 1240, 10)));
    // Only the width and centre of the given rectangle count: its height of 10 is replaced by 1240
    // × 71 / 73, and its centre is (100 + 620, 100 + 5).
    EXPECT_DOUBLE_EQ(given.width(), 1240);
    EXPECT_NEAR(given.height(), 1240 * 71.0 / 73.0, 1e-9);
    EXPECT_EQ(centre(given), QPointF(720, 105));
}

// The events of one rider arrival.
struct RiderRun {
    RiderRun(bool splash, bool signedIn, bool landing, bool reduced)
        : timeline(clock), popped(clock), ring(clock), flying(clock), hidden(clock), logo(clock), backdrop(clock), finish(clock)
    {
        timeline.setProperty("splash", splash);
        timeline.setProperty("signedIn", signedIn);
        timeline.setProperty("landingKnown", landing);
        timeline.setProperty("reduceMotion", reduced);
        QObject::connect(&timeline, &RiderArrivalTimeline::changed, [this] {
            if (timeline.popped())
                popped.mark();
            if (timeline.ringShown())
                ring.mark();
            if (timeline.flying())
                flying.mark();
            // The avatar isn't shown before it pops either, so hiding counts only once the pop has
            // been marked. That is why `popped` is checked first in this handler.
            if (popped.at && !timeline.avatarShown())
                hidden.mark();
        });
        QObject::connect(&timeline, &RiderArrivalTimeline::startLogo, [this] { logo.mark(); });
        QObject::connect(&timeline, &RiderArrivalTimeline::fadeBackdrop, [this](int duration) {
            backdrop.mark();
            fadeLength = duration;
        });
        QObject::connect(&timeline, &RiderArrivalTimeline::finish, [this] { finish.mark(); });
    }
    ManualScheduler clock;
    RiderArrivalTimeline timeline;
    Moment popped, ring, flying, hidden, logo, backdrop, finish;
    int fadeLength = 0;
};

TEST(RiderArrivalTimeline, TheAvatarPopsWaitsForTheSpaceAndFliesOrFades)
{
    // Ready at once, a landing spot: the flight after the 0.8 s pause.
    RiderRun flight(false, true, true, false);
    flight.timeline.setProperty("ready", true);
    flight.timeline.start();
    EXPECT_EQ(flight.popped.at, std::optional<double>(0));
    EXPECT_EQ(flight.timeline.motion(), 500);
    runFor(flight.clock, 6);
    EXPECT_NEAR(*flight.ring.at, 0.25, 0.011);
    EXPECT_NEAR(*flight.flying.at, 0.8, 0.011);
    EXPECT_EQ(flight.timeline.motion(), 550);
    EXPECT_FALSE(flight.hidden.at) << "the avatar lands, visible";
    EXPECT_FALSE(flight.timeline.ringShown());
    EXPECT_EQ(flight.fadeLength, 450);
    // The flight starts at 0.8 and the finish follows 0.8 s later.
    EXPECT_NEAR(*flight.finish.at, 1.6, 0.011);

    // Never ready: the flight starts after 0.8 s and 65 polls.
    RiderRun waiting(false, true, true, false);
    waiting.timeline.start();
    runFor(waiting.clock, 8);
    // 0.8 + 65 × 0.05 = 4.05: when the wait for readiness runs out, the avatar flies anyway.
    EXPECT_NEAR(*waiting.flying.at, 4.05, 0.011);

    // Ready during the wait: at the next poll.
    RiderRun joins(false, true, true, false);
    joins.timeline.start();
    // Polling starts at 0.8, so 1.32 falls between the polls at 1.30 and 1.35.
    runFor(joins.clock, 1.32);
    joins.timeline.setProperty("ready", true);
    runFor(joins.clock, 2);
    EXPECT_NEAR(*joins.flying.at, 1.35, 0.011);

    // No landing spot, or reduced motion: avatar and picker fade in place.
    for (const bool reduced : {false, true}) {
        // `reduced` also stands for the landing spot, so each pass has one reason to fade: first
        // no landing spot with full motion, then a known spot with reduced motion.
        RiderRun fade(false, true, reduced, reduced);
        fade.timeline.setProperty("ready", true);
        fade.timeline.start();
        EXPECT_EQ(fade.timeline.motion(), reduced ? 200 : 500);
        runFor(fade.clock, 6);
        EXPECT_FALSE(fade.flying.at);
        EXPECT_NEAR(*fade.hidden.at, 0.8, 0.011);
        EXPECT_EQ(fade.fadeLength, 350);
        // The 350 ms fade begins at 0.8, and the finish comes as it ends.
        EXPECT_NEAR(*fade.finish.at, 1.15, 0.011);
    }
}

TEST(RiderArrivalTimeline, TheSplashWaitsPlaysTheWordMarkForASignedInRiderAndFadesThePicker)
{
    struct Case {
        const char* name;
        bool signedIn, ready, reduced;
        // Empty when no word mark is played, as for a signed-out rider.
        std::optional<double> logo;
        double fade, finish;
    };
    // The first wait starts at 0.15 and lasts at most 17 polls, or 0.85 s, which gives 1.0 when
    // never ready. A signed-in rider then gets the word mark, 1.96 s with full motion or 0.6 s
    // reduced, and a second wait of up to 65 polls: 1.0 + 1.96 + 3.25 = 6.21. The finish is 0.35 s
    // after the fade starts in all the rows.
    const Case cases[] = {
        {"signed out, ready", false, true, false, std::nullopt, 0.15, 0.5},
        {"signed out, never ready", false, false, false, std::nullopt, 1.0, 1.35},
        {"signed in, ready", true, true, false, 0.15, 2.11, 2.46},
        {"signed in, reduced", true, true, true, 0.15, 0.75, 1.1},
        {"signed in, never ready", true, false, false, 1.0, 6.21, 6.56},
    };
    for (const Case& c : cases) {
        RiderRun run(true, c.signedIn, true, c.reduced);
        run.timeline.setProperty("ready", c.ready);
        run.timeline.start();
        // Longer than the slowest case, which finishes at 6.56.
        runFor(run.clock, 8);
        EXPECT_FALSE(run.popped.at) << c.name << ": the splash draws no avatar";
        if (c.logo) {
            ASSERT_TRUE(run.logo.at) << c.name;
            EXPECT_NEAR(*run.logo.at, *c.logo, 0.011) << c.name;
        } else {
            EXPECT_FALSE(run.logo.at) << c.name;
        }
        EXPECT_NEAR(*run.backdrop.at, c.fade, 0.011) << c.name;
        EXPECT_EQ(run.fadeLength, 300) << c.name;
        EXPECT_NEAR(*run.finish.at, c.finish, 0.011) << c.name;
    }
}

TEST(RiderArrivalTimeline, AnArrivalTakenAwayEndsWithoutFinishing)
{
    RiderRun run(false, true, true, false);
    run.timeline.start();
    // One second is past the 0.8 s pause and inside the wait for readiness, as `ready` was never
    // set. Left alone, the flight would start at 4.05, well within the six seconds that follow.
    runFor(run.clock, 1);
    run.timeline.stop();
    runFor(run.clock, 6);
    EXPECT_FALSE(run.flying.at);
    EXPECT_FALSE(run.finish.at);
    // Unlike the sign-in arrival, where the cover and the line still come after a stop, nothing
    // stays scheduled here.
    EXPECT_EQ(run.clock.pendingCount(), 0u);
}

} // namespace
} // namespace tarvik
