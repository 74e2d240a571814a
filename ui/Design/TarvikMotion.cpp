#include "TarvikMotion.h"

#include "Appearance.h"
#include "TarvikLogoScript.h"

#include "design/ChartScrub.h"
#include "design/DeskButtonStyle.h"
#include "design/MotionCurve.h"

#include <cmath>

namespace tarvik {
namespace {

const SpringCurve& numericFlipSpring()
{
    static const SpringCurve spring(0.3, 0.85);
    return spring;
}

const SpringCurve& revealSpring()
{
    static const SpringCurve spring(0.24, 0.85);
    return spring;
}

const SpringCurve& focusSpring()
{
    static const SpringCurve spring(0.3, 0.7);
    return spring;
}

QVariantList spline(const SpringCurve& spring)
{
    // Qt 6.4's spline easing mis-evaluates, or crashes on, splines of more than ten segments;
    // eight follow these springs to well under a percent.
    QVariantList out;
    for (const auto& p : spring.bezierSpline(8))
        out << p.x << p.y;
    return out;
}

int milliseconds(double seconds)
{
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
    return spline(numericFlipSpring());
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

int TarvikMotion::blockReorder() const
{
    return milliseconds(0.15);
}

QVariantList TarvikMotion::easeOut() const
{
    return bezier(MotionCurve::easeOut);
}

QVariantList TarvikMotion::easeInOut() const
{
    return bezier(MotionCurve::easeInOut);
}

} // namespace tarvik
