/*
 * Turns a ride snapshot and an optional announcement into the ready-made texts, flags and
 * fractions that the overlay's view displays. of() fills the whole value and leaves the choices
 * with rules of their own to message(), stepFraction() and compactTrailing(). Nothing is kept
 * between calls, so the same input gives the same face.
 */
#include "RideOverlayFace.h"

#include "ride/analysis/RideClockTime.h"
#include "ride/hud/RideStatusWords.h"
#include "training/TrainingZoneSet.h"

#include <algorithm>

namespace tarvik {

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The first match wins, so a ride that is both disconnected and paused reports the lost
// connection, and a warning hides an announcement. Of the four, only the announcement is not
// orange.
std::optional<RideOverlayFace::Message> RideOverlayFace::message(const RideOverlaySnapshot& s,
                                                                 const std::optional<std::string>& announcement)
{
    if (s.disconnected)
        return Message {"exclamationmark.triangle.fill", true, RideStatusWords::text(true, s.paused)};
    if (s.paused)
        return Message {"pause.circle.fill", true, RideStatusWords::text(false, true)};
    if (s.warning)
        return Message {"text.bubble", true, *s.warning};
    if (announcement)
        return Message {"text.bubble", false, *announcement};
    return std::nullopt;
}

// With 75 s left of 300 s the result is 0.75. The clamp holds it at 0 if more remains than the
// step lasts; a step without a duration uses the snapshot's progress, which avoids dividing by
// zero.
double RideOverlayFace::stepFraction(const RideOverlaySnapshot& s)
{
    if (s.stepDuration > 0)
        return std::clamp(1.0 - s.remaining / s.stepDuration, 0.0, 1.0);
    return s.progress;
}

std::string RideOverlayFace::compactTrailing(const RideOverlaySnapshot& s)
{
    if (s.openEnded)
        return "";
    // At exactly 15 s left the word turns to "next", but only if a step follows; the last step
    // says "left" to its end.
    return s.remaining <= 15.0 && s.next ? "next" : "left";
}

RideOverlayFaceValues RideOverlayFace::of(const RideOverlaySnapshot& s, const std::optional<std::string>& announcement)
{
    RideOverlayFaceValues face;
    face.name = q(s.name);
    face.power = q(s.powerText());
    // A fraction needs both numbers; with either one missing the view is told not to draw it.
    face.hasFraction = s.power.has_value() && s.target.has_value();
    face.target = s.target ? QString::number(*s.target) : QString();
    face.powerSpoken = q(s.powerSpoken());
    face.heartRate = q(RideOverlaySnapshot::valueText(s.heartRate));
    face.cadence = q(RideOverlaySnapshot::valueText(s.cadence));
    face.heartRateSpoken = q(RideOverlaySnapshot::sensorSpoken(VelmoraMetricKind::heartRate, s.heartRate));
    face.cadenceSpoken = q(RideOverlaySnapshot::sensorSpoken(VelmoraMetricKind::cadence, s.cadence));
    face.powerReadingSpoken = q(RideOverlaySnapshot::sensorSpoken(VelmoraMetricKind::power, s.power));
    face.intervalTitle = s.openEnded ? QStringLiteral("Free ride") : q(s.interval);
    face.openEnded = s.openEnded;
    face.stepIndex = QString::number(s.stepIndex);
    face.stepCount = QString::number(s.stepCount);
    face.stepCountSpoken = q(s.stepCountSpoken());
    face.percentLine = s.targetPercent ? QString::number(*s.targetPercent) + QStringLiteral("% FTP") : QString();
    // A free ride has no end to count down to, so its clock shows the time ridden; otherwise it
    // shows what remains of the step.
    face.clock = q(rideClockTime(s.openEnded ? s.ridden : s.remaining));
    face.timerSpoken = q(s.timerSpoken());
    // Here and in nextZone, -1 stands for no zone.
    face.zone = s.zone ? *s.zone : -1;
    face.zoneText = q(TrainingZoneSet::chip(s.zone));
    face.stepFraction = stepFraction(s);
    const auto said = message(s, announcement);
    face.hasMessage = said.has_value();
    face.messageSymbol = said ? q(said->symbol) : QString();
    face.messageOrange = said ? said->orange : false;
    face.messageText = said ? q(said->text) : QString();
    face.hasNext = s.next.has_value();
    // Covers two cases: no next step, and a next step without a zone.
    face.nextZone = s.next && s.next->zone ? *s.next->zone : -1;
    face.nextZoneText = q(TrainingZoneSet::chip(s.next ? s.next->zone : std::nullopt));
    face.nextTarget = s.next ? q(s.next->targetLabel()) : QString();
    face.nextDuration = s.next ? q(rideClockTime(s.next->duration)) : QString();
    face.compactTrailing = q(compactTrailing(s));
    face.rideLeftText = q(s.rideLeftText());
    face.rideLeftSpoken = q(s.rideLeftSpoken());
    face.statusWords = q(RideStatusWords::text(s.disconnected, s.paused));
    face.statusTitle = q(s.statusTitle());
    face.headerClock = s.openEnded ? q(rideClockTime(s.ridden)) : q(s.rideLeftText());
    // Follows the order of message(): a lost connection before a pause, and the zone only when
    // neither holds.
    face.stepMark = s.disconnected ? QStringLiteral("disconnected")
                    : s.paused     ? QStringLiteral("paused")
                    : s.zone       ? QStringLiteral("zone")
                                   : QString();
    // Here the announcement wins over the warning, the other way round from message().
    const std::optional<std::string> topText = announcement ? announcement : s.warning;
    face.topText = topText ? q(*topText) : QString();
    face.hasAnnouncement = announcement.has_value();
    face.elapsedText = q(rideClockTime(s.ridden));
    // Stops at zero when the ride runs over: a total of 3600 with 3610 elapsed shows zero time
    // left, not ten seconds below it.
    face.leftText = QStringLiteral("\u2212") + q(rideClockTime(std::max(s.total - s.elapsed, 0.0)));
    return face;
}

} // namespace tarvik
