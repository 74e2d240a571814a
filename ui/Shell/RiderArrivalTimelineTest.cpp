// The rider arrival's avatar and splash scripts on virtual time.

#include "RiderArrivalTimeline.h"

#include "testing/ManualScheduler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tarvik {
namespace {

// When something first happened, in seconds of virtual time since the run started.
struct Moment {
    // Keeps a reference to the clock, which must be the one the run advances and must outlive the
    // moment.
    explicit Moment(ManualScheduler& clock) : clock(clock) {}
    void mark()
    {
        // Later marks are ignored, so a flag that is still set when another `changed` arrives
        // keeps its first time.
        if (!at)
            at = clock.continuousSeconds();
    }
    ManualScheduler& clock;
    std::optional<double> at;
};

// The last step is cut to what is left, and the 1e-9 bound keeps a rounding remainder from adding
// one more. The tests' tolerance of 0.011 s is just over one step.
void runFor(ManualScheduler& clock, double seconds)
{
    // Small steps, as a frame would come.
    for (double left = seconds; left > 1e-9; left -= 0.01)
        clock.advance(std::min(0.01, left));
}

// The events of one rider arrival.
struct RiderRun {
    RiderRun(bool splash, bool signedIn, bool landing, bool reduced)
        : timeline(clock), popped(clock), ring(clock), flying(clock), hidden(clock), logo(clock), backdrop(clock), finish(clock)
    {
        // The inputs have no setters in C++, so they go in by property name, as QML would set
        // them. They must be in place before `start()`, which picks the script from them.
        timeline.setProperty("splash", splash);
        timeline.setProperty("signedIn", signedIn);
        timeline.setProperty("landingKnown", landing);
        timeline.setProperty("reduceMotion", reduced);
        // One signal serves all the flags, so each is read again at every change.
        QObject::connect(&timeline, &RiderArrivalTimeline::changed, [this] {
            if (timeline.popped())
                popped.mark();
            if (timeline.ringShown())
                ring.mark();
            if (timeline.flying())
                flying.mark();
            // The avatar is hidden before the pop too; only its going after that counts.
            if (popped.at && !timeline.avatarShown())
                hidden.mark();
        });
        QObject::connect(&timeline, &RiderArrivalTimeline::startLogo, [this] { logo.mark(); });
        QObject::connect(&timeline, &RiderArrivalTimeline::fadeBackdrop, [this](int duration, int delay, bool easesOut) {
            backdrop.mark();
            fadeLength = duration;
            fadeDelay = delay;
            fadeEasesOut = easesOut;
        });
        QObject::connect(&timeline, &RiderArrivalTimeline::finish, [this] { finish.mark(); });
    }
    // Declared before the timeline and the moments, which take a reference to it: members are
    // built in this order and destroyed in reverse.
    ManualScheduler clock;
    RiderArrivalTimeline timeline;
    Moment popped, ring, flying, hidden, logo, backdrop, finish;
    int fadeLength = 0;
    // Starts at a value no fade here uses, so a fade that never came can't pass for one with a
    // delay of 0.
    int fadeDelay = -1;
    bool fadeEasesOut = false;
};

TEST(RiderArrivalTimeline, TheAvatarPopsWaitsForTheSpaceAndFliesOrFades)
{
    // Ready at once, a landing spot: the flight after the 0.8 s pause.
    RiderRun flight(false, true, true, false);
    flight.timeline.setProperty("ready", true);
    flight.timeline.start();
    // The first step runs inside `start()`, before the clock has moved.
    EXPECT_EQ(flight.popped.at, std::optional<double>(0));
    // Springs of 0.5 s and 0.55 s response take a little longer to come to rest.
    EXPECT_GT(flight.timeline.motion(), 500);
    // Eight segments of three points, two numbers each: 48.
    EXPECT_EQ(flight.timeline.motionCurve().size(), 8 * 6) << "the pop's spring";
    runFor(flight.clock, 6);
    EXPECT_NEAR(*flight.ring.at, 0.25, 0.011);
    EXPECT_NEAR(*flight.flying.at, 0.8, 0.011);
    EXPECT_GT(flight.timeline.motion(), 550);
    // The flight sets off at 0.8 s and `finish` comes at 1.6 s, which leaves its spring 800 ms to
    // come to rest.
    EXPECT_LE(flight.timeline.motion(), 800) << "the flight lands before the arrival ends";
    EXPECT_FALSE(flight.hidden.at) << "the avatar lands, visible";
    EXPECT_FALSE(flight.timeline.ringShown());
    EXPECT_EQ(flight.fadeLength, 450);
    EXPECT_EQ(flight.fadeDelay, 50) << "the picker fades in and out a moment after the avatar sets off";
    EXPECT_FALSE(flight.fadeEasesOut);
    EXPECT_NEAR(*flight.finish.at, 1.6, 0.011);

    // Never ready: the flight starts after 0.8 s and 65 polls.
    RiderRun waiting(false, true, true, false);
    waiting.timeline.start();
    runFor(waiting.clock, 8);
    // 0.8 s and 65 polls of 0.05 s: 0.8 + 3.25 = 4.05.
    EXPECT_NEAR(*waiting.flying.at, 4.05, 0.011);

    // Ready during the wait: at the next poll.
    RiderRun joins(false, true, true, false);
    joins.timeline.start();
    // Stops between the polls at 1.30 s and 1.35 s, so the readiness set next is seen at 1.35 s.
    runFor(joins.clock, 1.32);
    joins.timeline.setProperty("ready", true);
    runFor(joins.clock, 2);
    EXPECT_NEAR(*joins.flying.at, 1.35, 0.011);

    // No landing spot, or reduced motion: avatar and picker fade in place.
    for (const bool reduced : {false, true}) {
        // `reduced` also stands for the landing spot, so each pass has a single cause for the
        // fade: first no landing spot with full motion, then reduced motion with a landing spot.
        RiderRun fade(false, true, reduced, reduced);
        fade.timeline.setProperty("ready", true);
        fade.timeline.start();
        if (reduced) {
            // Read before the clock runs, while the move is still the pop's.
            EXPECT_EQ(fade.timeline.motion(), 200);
            EXPECT_EQ(fade.timeline.motionCurve().size(), 6) << "one ease-out";
        } else {
            EXPECT_GT(fade.timeline.motion(), 500);
        }
        runFor(fade.clock, 6);
        EXPECT_FALSE(fade.flying.at);
        EXPECT_NEAR(*fade.hidden.at, 0.8, 0.011);
        EXPECT_EQ(fade.fadeLength, 350);
        EXPECT_EQ(fade.fadeDelay, 0);
        EXPECT_TRUE(fade.fadeEasesOut) << "with the avatar, easing out";
        // The avatar leaves at 0.8 s and the fade takes 0.35 s.
        EXPECT_NEAR(*fade.finish.at, 1.15, 0.011);
    }
}

TEST(RiderArrivalTimeline, TheSplashWaitsPlaysTheWordMarkForASignedInRiderAndFadesThePicker)
{
    struct Case {
        const char* name;
        bool signedIn, ready, reduced;
        // No value means that the word mark must not start.
        std::optional<double> logo;
        double fade, finish;
    };
    // Times add up from the steps. Signed in and never ready: 0.15 s and 17 polls bring the word
    // mark at 1.0 s, its hold of 1.96 s and 65 more polls (3.25 s) bring the fade at 6.21 s, and
    // `finish` follows 0.35 s later at 6.56 s. Reduced motion shortens the hold to 0.6 s, hence
    // 0.75 s.
    const Case cases[] = {
        {"signed out, ready", false, true, false, std::nullopt, 0.15, 0.5},
        {"signed out, never ready", false, false, false, std::nullopt, 1.0, 1.35},
        {"signed in, ready", true, true, false, 0.15, 2.11, 2.46},
        {"signed in, reduced", true, true, true, 0.15, 0.75, 1.1},
        {"signed in, never ready", true, false, false, 1.0, 6.21, 6.56},
    };
    for (const Case& c : cases) {
        // A landing spot is given in every case, to show that the splash takes no notice of it.
        RiderRun run(true, c.signedIn, true, c.reduced);
        run.timeline.setProperty("ready", c.ready);
        run.timeline.start();
        // Longer than the slowest case, which ends at 6.56 s.
        runFor(run.clock, 8);
        EXPECT_FALSE(run.popped.at) << c.name << ": the splash draws no avatar";
        if (c.logo) {
            // Ends the test here if the word mark never started, since the next line reads the
            // time without checking.
            ASSERT_TRUE(run.logo.at) << c.name;
            EXPECT_NEAR(*run.logo.at, *c.logo, 0.011) << c.name;
        } else {
            EXPECT_FALSE(run.logo.at) << c.name;
        }
        EXPECT_NEAR(*run.backdrop.at, c.fade, 0.011) << c.name;
        EXPECT_EQ(run.fadeLength, 300) << c.name;
        EXPECT_EQ(run.fadeDelay, 0) << c.name;
        EXPECT_TRUE(run.fadeEasesOut) << c.name;
        EXPECT_NEAR(*run.finish.at, c.finish, 0.011) << c.name;
    }
}

TEST(RiderArrivalTimeline, AnArrivalTakenAwayEndsWithoutFinishing)
{
    RiderRun run(false, true, true, false);
    run.timeline.start();
    // The space is never ready, so at 1 s the run is past its 0.8 s pause and in the middle of
    // polling.
    runFor(run.clock, 1);
    run.timeline.stop();
    // Goes on to 7 s, well past the 4.05 s at which the wait would have given up and let the
    // avatar fly.
    runFor(run.clock, 6);
    EXPECT_FALSE(run.flying.at);
    EXPECT_FALSE(run.finish.at);
    // Stopping also takes the next poll off the scheduler, so nothing is left to call into the
    // timeline.
    EXPECT_EQ(run.clock.pendingCount(), 0u);
}

} // namespace
} // namespace tarvik
