/*
 * Turns the arrival's inputs into one of two step lists, which a `TimedScript` plays while its
 * actions set flags, time the avatar's move and emit signals. Splash and sign-in are read once at
 * the start, the landing as the avatar leaves, readiness while the script waits. An object plays a
 * single run, whose last step emits `finish`.
 */
#include "RiderArrivalTimeline.h"

#include "Design/TarvikMotion.h"
#include "design/MotionCurve.h"

#include <cmath>
#include <utility>

namespace tarvik {

namespace {

using Times = TarvikMotion::RiderArrival;
using Step = TimedScript::Step;

// The damping of the pop's and the flight's springs, whose responses are their `Times`.
constexpr double popDamping = 0.85;
constexpr double flightDamping = 0.88;

int milliseconds(double seconds)
{
    // Rounds to the nearest, since a product such as 1.001 * 1000 can fall just below the whole
    // number and a plain cast would drop a millisecond.
    return static_cast<int>(std::lround(seconds * 1000));
}

} // namespace

RiderArrivalTimeline::RiderArrivalTimeline(QObject* parent) : RiderArrivalTimeline(TimedScript::viewScheduler(), parent) {}

RiderArrivalTimeline::RiderArrivalTimeline(Scheduler& scheduler, QObject* parent)
    : QObject(parent), script(scheduler, [this] { return isReady; })
{
}

RiderArrivalTimeline::~RiderArrivalTimeline() = default;

void RiderArrivalTimeline::start()
{
    // `started` stays set after `stop()`, so a later call does nothing, even once the run has
    // ended.
    if (started)
        return;
    started = true;
    script.start(isSplash ? splashSteps() : avatarSteps());
}

void RiderArrivalTimeline::stop()
{
    script.stop();
}

std::vector<Step> RiderArrivalTimeline::avatarSteps()
{
    return {
        TimedScript::action([this] {
            // The move is set before `changed` goes out, so an animation started by `popped`
            // already finds its length and curve.
            if (reduced)
                moveEasedOut(Times::reducedPop);
            else
                moveOnSpring(Times::pop, popDamping);
            isPopped = true;
            avatar = true;
            emit changed();
        }),
        TimedScript::pause(Times::ringDelay),
        TimedScript::action([this] {
            ring = true;
            emit changed();
        }),
        TimedScript::pause(Times::popHold),
        TimedScript::waitForReady(Times::readyLimit),
        TimedScript::action([this] {
            ring = false;
            // Decided once and kept in a local: the flags, the backdrop's fade and the closing
            // pause must agree even if a handler changes an input in between.
            const bool flies = canLand && !reduced;
            if (flies) {
                moveOnSpring(Times::flight, flightDamping);
                isFlying = true;
            } else {
                avatar = false;
            }
            emit changed();
            if (flies)
                emit fadeBackdrop(milliseconds(Times::flightFade), milliseconds(Times::flightFadeDelay), false);
            else
                emit fadeBackdrop(milliseconds(Times::fade), 0, true);
            // The rest of the run: the flight lands, or the fade ends.
            script.start({TimedScript::pause(flies ? Times::flightEnd : Times::fade),
                          TimedScript::action([this] { emit finish(); })});
        }),
    };
}

void RiderArrivalTimeline::moveOnSpring(double response, double damping)
{
    const SpringCurve spring(response, damping);
    // Eight segments: Qt's spline easing mis-evaluates longer splines.
    QList<qreal> curve;
    // Each segment gives two control points and an end point, so eight make 48 numbers.
    for (const auto& p : spring.bezierSpline(8))
        curve << p.x << p.y;
    move(milliseconds(spring.settleDuration()), curve);
}

void RiderArrivalTimeline::moveEasedOut(double seconds)
{
    const auto& c = MotionCurve::easeOut;
    move(milliseconds(seconds), {c[0], c[1], c[2], c[3], 1.0, 1.0});
}

void RiderArrivalTimeline::move(int length, QList<qreal> curve)
{
    if (length == moveLength && curve == moveCurve)
        return;
    // Both are stored before the one signal, so a reader never pairs a new length with the old
    // curve.
    moveLength = length;
    moveCurve = std::move(curve);
    emit motionChanged();
}

std::vector<Step> RiderArrivalTimeline::splashSteps()
{
    std::vector<Step> out {TimedScript::pause(Times::splashPause), TimedScript::waitForReady(Times::splashReadyLimit)};
    // A signed-out rider skips the word mark, its hold and the second wait.
    if (isSignedIn) {
        out.push_back(TimedScript::action([this] { emit startLogo(); }));
        out.push_back(TimedScript::pause(reduced ? Times::reducedLogoHold : Times::logoHold));
        out.push_back(TimedScript::waitForReady(Times::readyLimit));
    }
    out.push_back(TimedScript::action([this] { emit fadeBackdrop(milliseconds(Times::splashFade), 0, true); }));
    out.push_back(TimedScript::pause(Times::splashEnd));
    out.push_back(TimedScript::action([this] { emit finish(); }));
    return out;
}

} // namespace tarvik
