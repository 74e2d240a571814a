/*
 * Turns spring constants and fixed times into what QML animations take: whole milliseconds and
 * flat lists of Bézier numbers. A spring-driven animation reads two getters, a duration and a
 * curve, and both draw on one shared spring from the anonymous namespace, so the pair must be used
 * together. Most lengths pass through a helper that returns 0 under reduce motion, while the
 * arrival lengths use one that ignores the setting. Curves never depend on the setting, so only
 * lengths have to be read again when it changes.
 */
#include "TarvikMotion.h"

#include "Appearance.h"
#include "TarvikLogoScript.h"

#include "design/ChartScrub.h"
#include "design/DeskButtonStyle.h"
#include "design/MotionCurve.h"

#include <cmath>

namespace tarvik {
namespace {

// Serves two pairs of getters: the full settle behind `springDuration` and `springCurve`, and the
// shortened one behind `rollDuration` and `rollCurve`. Changing it alters both.
const SpringCurve& numericFlipSpring()
{
    // A function-local static is built on the first call and then kept, so the returned reference
    // stays valid and the duration and curve getters see the same object.
    static const SpringCurve spring(0.3, 0.85);
    return spring;
}

// Same damping as the numeric flip at half the response, so the motion has the same shape at twice
// the speed.
const SpringCurve& levelRollSpring()
{
    static const SpringCurve spring(0.15, 0.85);
    return spring;
}

const SpringCurve& panelSpring()
{
    static const SpringCurve spring(0.2, 0.85);
    return spring;
}

const SpringCurve& revealSpring()
{
    static const SpringCurve spring(0.24, 0.85);
    return spring;
}

const SpringCurve& editorSpring()
{
    static const SpringCurve spring(0.5, 0.85);
    return spring;
}

// Damping 0.7 lets a spring starting from rest pass its target by about 4.6% before it returns, so
// the animated value must tolerate going beyond its end.
const SpringCurve& focusSpring()
{
    static const SpringCurve spring(0.3, 0.7);
    return spring;
}

const SpringCurve& layoutSpring()
{
    static const SpringCurve spring(0.25, 0.85);
    return spring;
}

const SpringCurve& cellSpring()
{
    static const SpringCurve spring(0.2, 0.85);
    return spring;
}

const SpringCurve& pinSpring()
{
    static const SpringCurve spring(0.22, 0.85);
    return spring;
}

const SpringCurve& glideSpring()
{
    // The response comes from the sign-in timeline's constant, 0.85 s, so changing it there
    // changes the glide's length and curve here as well. Damping 1 brings the flare to the centre
    // without overshoot.
    static const SpringCurve spring(TarvikMotion::SignInArrival::glideResponse, 1.0);
    return spring;
}

const SpringCurve& nearbyTargetSpring()
{
    static const SpringCurve spring(0.3, 1.0);
    return spring;
}

// Equal in numbers to the nearby target's spring but held separately, so one can be tuned without
// moving the other.
const SpringCurve& inviteSpring()
{
    static const SpringCurve spring(0.3, 1.0);
    return spring;
}

const SpringCurve& emoteFlightSpring()
{
    static const SpringCurve spring(0.45, 1.0);
    return spring;
}

// The lowest damping here: from rest it overshoots by about 13%, which gives the visible bounce.
const SpringCurve& cheerSpring()
{
    static const SpringCurve spring(0.3, 0.55);
    return spring;
}

const SpringCurve& cardRowSpring()
{
    static const SpringCurve spring(0.25, 0.85);
    return spring;
}

const SpringCurve& climbStageSpring()
{
    static const SpringCurve spring(0.6, 1.0);
    return spring;
}

const SpringCurve& climbColumnSpring()
{
    static const SpringCurve spring(0.35, 0.85);
    return spring;
}

const SpringCurve& warmUpLeaveSpring()
{
    static const SpringCurve spring(0.9, 1.0);
    return spring;
}

// A length the view keeps under reduce motion.
int fixedMilliseconds(double seconds)
{
    // Rounds instead of truncating, so a product that lands just under a whole number does not
    // lose a millisecond: 0.45 s gives 450.
    return static_cast<int>(std::lround(seconds * 1000));
}

// How near its end the rolling digits' spring stops.
constexpr double rollTolerance = 0.01;

// Flattens the spline's points to x, y, x, y in order, the layout Easing.BezierSpline reads, six
// numbers to a segment. A tolerance given here must also be given to `settleDuration`, or the
// curve and its duration describe different stretches of the spring.
QVariantList spline(const SpringCurve& spring, double tolerance = 0.001)
{
    // Qt 6.4's spline easing mis-evaluates, or crashes on, splines of more than ten segments;
    // eight follow these springs to well under a percent.
    QVariantList out;
    for (const auto& p : spring.bezierSpline(8, tolerance))
        out << p.x << p.y;
    return out;
}

int milliseconds(double seconds)
{
    // The setting is read on every call and not cached, so a getter read after a change gives the
    // new length: 0.15 s is 150 normally and 0 under reduce motion, which makes an animation jump
    // to its end.
    return Appearance::current().reduceMotion() ? 0 : static_cast<int>(std::lround(seconds * 1000));
}

QVariantList bezier(const std::array<double, 4>& points)
{
    // Easing.Bezier takes the two controls and the end point (1, 1).
    return {points[0], points[1], points[2], points[3], 1.0, 1.0};
}

} // namespace

TarvikMotion::TarvikMotion(QObject* parent) : QObject(parent)
{
    // One signal stands for all the lengths that follow the setting, so bindings to them and to
    // `animates` are evaluated again together.
    connect(&Appearance::current(), &Appearance::reduceMotionChanged, this, &TarvikMotion::changed);
}

bool TarvikMotion::animates() const
{
    return !Appearance::current().reduceMotion();
}

int TarvikMotion::hover() const
{
    return milliseconds(DeskButtonStyle::hoverAnimation);
}

int TarvikMotion::press() const
{
    return milliseconds(DeskButtonStyle::pressAnimation);
}

int TarvikMotion::pulse() const
{
    return milliseconds(AttentionPulse::halfCycle);
}

int TarvikMotion::logoIntro() const
{
    return milliseconds(TarvikLogoScript::introSeconds);
}

int TarvikMotion::logoLeave() const
{
    return milliseconds(TarvikLogoScript::leaveSeconds);
}

int TarvikMotion::springDuration() const
{
    return milliseconds(numericFlipSpring().settleDuration());
}

QVariantList TarvikMotion::springCurve() const
{
    // Each read computes the spline anew and returns a fresh list.
    return spline(numericFlipSpring());
}

int TarvikMotion::editorDuration() const
{
    return milliseconds(editorSpring().settleDuration());
}

QVariantList TarvikMotion::editorCurve() const
{
    return spline(editorSpring());
}

int TarvikMotion::rollDuration() const
{
    // The looser tolerance ends the spring earlier than `springDuration` does. At damping 0.85 the
    // overshoot from rest is about 0.6%, inside the 1% band, so the digits stop without a visible
    // bounce.
    return milliseconds(numericFlipSpring().settleDuration(rollTolerance));
}

QVariantList TarvikMotion::rollCurve() const
{
    return spline(numericFlipSpring(), rollTolerance);
}

int TarvikMotion::levelRollDuration() const
{
    return milliseconds(levelRollSpring().settleDuration(rollTolerance));
}

QVariantList TarvikMotion::levelRollCurve() const
{
    return spline(levelRollSpring(), rollTolerance);
}

int TarvikMotion::panelDuration() const
{
    return milliseconds(panelSpring().settleDuration());
}

QVariantList TarvikMotion::panelCurve() const
{
    return spline(panelSpring());
}

int TarvikMotion::controlsShow() const
{
    return milliseconds(0.2);
}

int TarvikMotion::controlsHide() const
{
    return milliseconds(0.35);
}

int TarvikMotion::overlayFade() const
{
    return milliseconds(0.15);
}

int TarvikMotion::revealDuration() const
{
    return milliseconds(revealSpring().settleDuration());
}

QVariantList TarvikMotion::revealCurve() const
{
    return spline(revealSpring());
}

int TarvikMotion::revealFade() const
{
    return milliseconds(0.12);
}

int TarvikMotion::focusDuration() const
{
    return milliseconds(focusSpring().settleDuration());
}

QVariantList TarvikMotion::focusCurve() const
{
    return spline(focusSpring());
}

int TarvikMotion::layoutDuration() const
{
    return milliseconds(layoutSpring().settleDuration());
}

QVariantList TarvikMotion::layoutCurve() const
{
    return spline(layoutSpring());
}

int TarvikMotion::cellDuration() const
{
    return milliseconds(cellSpring().settleDuration());
}

QVariantList TarvikMotion::cellCurve() const
{
    return spline(cellSpring());
}

int TarvikMotion::pinDuration() const
{
    return milliseconds(pinSpring().settleDuration());
}

QVariantList TarvikMotion::pinCurve() const
{
    return spline(pinSpring());
}

int TarvikMotion::layerFade() const
{
    return milliseconds(0.15);
}

int TarvikMotion::drawingFade() const
{
    return milliseconds(0.2);
}

int TarvikMotion::blockReorder() const
{
    return milliseconds(0.15);
}

int TarvikMotion::step() const
{
    return milliseconds(0.15);
}

int TarvikMotion::contentChange() const
{
    return milliseconds(0.2);
}

int TarvikMotion::standard() const
{
    // Only a length; the view picks the easing, as with the other plain times here.
    return milliseconds(0.35);
}

int TarvikMotion::riderTag() const
{
    return milliseconds(0.4);
}

int TarvikMotion::nearbyTargetDuration() const
{
    return milliseconds(nearbyTargetSpring().settleDuration());
}

QVariantList TarvikMotion::nearbyTargetCurve() const
{
    return spline(nearbyTargetSpring());
}

int TarvikMotion::inviteDuration() const
{
    return milliseconds(inviteSpring().settleDuration());
}

QVariantList TarvikMotion::inviteCurve() const
{
    return spline(inviteSpring());
}

int TarvikMotion::emoteFlightDuration() const
{
    return milliseconds(emoteFlightSpring().settleDuration());
}

QVariantList TarvikMotion::emoteFlightCurve() const
{
    return spline(emoteFlightSpring());
}

int TarvikMotion::cheerDuration() const
{
    return milliseconds(cheerSpring().settleDuration());
}

QVariantList TarvikMotion::cheerCurve() const
{
    return spline(cheerSpring());
}

int TarvikMotion::nearbyFold() const
{
    return milliseconds(0.2);
}

int TarvikMotion::nearbyRowSwap() const
{
    return milliseconds(0.35);
}

int TarvikMotion::emoteFade() const
{
    return milliseconds(0.2);
}

int TarvikMotion::cardRowDuration() const
{
    return milliseconds(cardRowSpring().settleDuration());
}

QVariantList TarvikMotion::cardRowCurve() const
{
    return spline(cardRowSpring());
}

int TarvikMotion::readingFade() const
{
    return milliseconds(0.18);
}

int TarvikMotion::climbStageDuration() const
{
    return milliseconds(climbStageSpring().settleDuration());
}

QVariantList TarvikMotion::climbStageCurve() const
{
    return spline(climbStageSpring());
}

int TarvikMotion::climbColumnDuration() const
{
    return milliseconds(climbColumnSpring().settleDuration());
}

QVariantList TarvikMotion::climbColumnCurve() const
{
    return spline(climbColumnSpring());
}

int TarvikMotion::warmUpLeaveDuration() const
{
    return milliseconds(warmUpLeaveSpring().settleDuration());
}

QVariantList TarvikMotion::warmUpLeaveCurve() const
{
    return spline(warmUpLeaveSpring());
}

int TarvikMotion::signInArrivalBlack() const
{
    // Uses the fixed conversion, so the value is 450 whatever the setting. That is what lets the
    // property be declared CONSTANT; switching to `milliseconds` would leave bindings with a stale
    // length.
    return fixedMilliseconds(SignInArrival::black);
}

int TarvikMotion::signInArrivalGlide() const
{
    // The spring's own settling time, not the timeline's `glideToLogo` or `glideToCover`, which
    // are counted separately.
    return fixedMilliseconds(glideSpring().settleDuration());
}

QVariantList TarvikMotion::signInArrivalGlideCurve() const
{
    return spline(glideSpring());
}

int TarvikMotion::signInArrivalLine() const
{
    return fixedMilliseconds(SignInArrival::line);
}

int TarvikMotion::signInArrivalFade() const
{
    return fixedMilliseconds(SignInArrival::fade);
}

int TarvikMotion::riderArrivalRingIn() const
{
    return fixedMilliseconds(RiderArrival::ringIn);
}

int TarvikMotion::riderArrivalRingOut() const
{
    return fixedMilliseconds(RiderArrival::ringOut);
}

int TarvikMotion::riderArrivalFade() const
{
    return fixedMilliseconds(RiderArrival::fade);
}

QVariantList TarvikMotion::easeOut() const
{
    // The shared curve holds just the two control points; the helper adds the end point that QML
    // needs.
    return bezier(MotionCurve::easeOut);
}

QVariantList TarvikMotion::easeInOut() const
{
    return bezier(MotionCurve::easeInOut);
}

} // namespace tarvik
