// The ride screen's course readings: the climb ahead, the workout's steps, the course's profile and
// the reading at a scrubbed time.

#include "ride/hud/live/RideHUDModel.h"

#include "ride/hud/live/RideHUDValues.h"

#include "foundation/FailureNote.h"
#include "ride/courses/ClimbDetector.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/courses/RouteGradeBand.h"
#include "ride/hud/DeskClimbCard.h"
#include "ride/hud/DeskRideSteps.h"
#include "ride/hud/RideCourseReadings.h"
#include "ride/hud/live/DeskClimbTop.h"
#include "ride/hud/live/RideHUDCards.h"
#include "ride/hud/live/RideHUDPreset.h"
#include "ride/hud/live/RideHUDReading.h"
#include "ride/hud/live/RideHUDStep.h"
#include "ride/hud/live/RideHUDStatus.h"
#include "ride/hud/live/RideMotionVariant.h"
#include "ride/hud/live/RouteVariant.h"
#include "ride/hud/DeskCardMenu.h"
#include "ride/hud/RideClimbWatch.h"
#include "ride/hud/DeskPowerSmoothings.h"
#include "ride/hud/DeskRideTextSize.h"
#include "ride/hud/DeskRideViewChoices.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/DeskWorldLook.h"
#include "ride/hud/DeskZoneMark.h"
#include "ride/hud/RideControlsReadout.h"
#include "ride/hud/RideHUDNotice.h"
#include "ride/hud/RidePowerPresets.h"
#include "ride/hud/RidePowerReading.h"
#include "ride/hud/RideReadings.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideHeartRateTrace.h"
#include "ride/analysis/RidePowerTrace.h"
#include "ride/engine/RidePlanReadout.h"
#include "ride/engine/RideScrubReadout.h"
#include "training/TrainingZones.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// The switch has no default, so a compiler can warn when a new icon is left without a case. The
// return after it covers a value outside the enumerators, and the reading then gets an empty
// symbol name.
std::string_view iconSymbol(DeskClimbReading::Icon icon)
{
    switch (icon) {
    case DeskClimbReading::Icon::toTop: return "flag.checkered";
    case DeskClimbReading::Icon::climbLeft: return "arrow.up";
    case DeskClimbReading::Icon::timeOnClimb: return "stopwatch";
    }
    return "";
}

std::string_view iconLabel(DeskClimbReading::Icon icon)
{
    switch (icon) {
    case DeskClimbReading::Icon::toTop: return "to the top";
    case DeskClimbReading::Icon::climbLeft: return "still to climb";
    case DeskClimbReading::Icon::timeOnClimb: return "on the climb";
    }
    return "";
}

// Turns a climb reading into the display's form and joins value, unit and icon label into one
// spoken phrase: "120", "m" and the climbLeft icon give "120 m still to climb". Empty parts are
// skipped, so a reading without a unit or an icon gets no stray spaces.
RideHUDReading readingValue(const DeskClimbReading& r)
{
    std::string spokenText;
    for (std::string_view part : {std::string_view(r.value), std::string_view(r.unit),
                                  r.icon ? iconLabel(*r.icon) : std::string_view()})
        if (!part.empty())
            spokenText += (spokenText.empty() ? "" : " ") + std::string(part);
    RideHUDReading reading;
    reading.value = hudText(r.value);
    reading.unit = hudText(r.unit);
    reading.icon = r.icon ? hudText(iconSymbol(*r.icon)) : QString();
    reading.spoken = hudText(spokenText);
    return reading;
}

} // namespace

// Builds the climb card and the climb-top toast from the same route, position, climbs and records.
// Each value starts empty and is assigned whatever the outcome, so a card or toast whose condition
// has ended is cleared rather than left standing.
void RideHUDModel::rebuildClimb()
{
    // A static empty list stands in when there are no records, so the reference below binds to an
    // object that outlives the statement and the real list isn't copied.
    static const std::vector<RideRecord> none;
    const auto& records = in.records ? *in.records : none;
    RideHUDClimbCard next;
    // Two steps can each yield nothing: no climb to watch, or no card for it. The position is
    // dereferenced on the strength of the watch having answered, so RideClimbWatch::card must give
    // nothing when in.state.route is empty.
    if (auto watch = RideClimbWatch::card(in.route, in.state.route, climbs, records))
        if (auto card = DeskClimbCard::make(watch->phase, *in.state.route, watch->secondsOnClimb)) {
            QList<RideHUDReading> details, readings;
            for (const auto& d : card->details)
                details.push_back(RideHUDReading {hudText(d.value), hudText(d.unit), hudText(d.label), {}, {}});
            // The widget's row: the time on the climb first, when known, then distance and height left.
            if (!card->status.empty() && card->stage == DeskClimbCard::Stage::on)
                readings.push_back(readingValue({card->status, "", DeskClimbReading::Icon::timeOnClimb}));
            for (const auto& r : card->readings)
                readings.push_back(readingValue(r));
            next.present = true;
            next.stage = card->stage == DeskClimbCard::Stage::on ? QStringLiteral("on") : QStringLiteral("ahead");
            next.title = hudText(card->climb.title());
            // The category goes out as its enumerator's number less one. The toast below uses the
            // same shift, so the two must change together.
            next.category = static_cast<int>(card->climb.category) - 1;
            next.categoryLabel = hudText(label(card->climb.category));
            next.status = hudText(card->status);
            next.strip = {card->strip.first, card->strip.second};
            next.details = details;
            next.readings = readings;
            next.index = card->climb.index;
        }
    assign(climb, next, &RideHUDModel::climbChanged);

    RideHUDClimbTop top;
    if (auto effort = RideClimbWatch::topped(in.route, in.state.route, climbs, records)) {
        const DeskClimbTop t(*effort, in.riderWeightKG);
        QList<RideHUDReading> readings;
        for (const auto& r : t.readings)
            readings.push_back(RideHUDReading {hudText(r.value), hudText(r.unit), {}, {}, {}});
        top.present = true;
        top.title = hudText(t.title);
        top.heading = hudText(t.heading);
        top.time = hudText(t.time);
        top.category = static_cast<int>(effort->climb.category) - 1;
        top.categoryLabel = hudText(label(effort->climb.category));
        top.readings = readings;
        // The key joins lap and climb index, so lap 2 and index 0 give "2-0". Topping the same
        // hill a lap later gives another key, even if every text on the toast happens to match.
        top.key = QString("%1-%2").arg(effort->lap).arg(effort->climb.index);
    }
    assign(topped, top, &RideHUDModel::climbTopChanged);
}

// Builds the steps card from the schedule and the window of steps around the current one. An
// open-ended ride, or one without a schedule, has no steps to count, so it gets the empty card.
void RideHUDModel::rebuildSteps()
{
    RideHUDStepsCard next;
    if (!in.state.isOpenEnded && in.schedule) {
        DeskRideSteps card {in.workoutName, *in.schedule, in.state, in.ftp, powerZones()};
        const auto w = card.window();
        // The current index counts from zero and can reach the count itself. With three steps,
        // index 1 shows as 2, and index 3 is held at 3 rather than shown as "Step 4 of 3".
        const int shownValue = std::min(w.current + 1, w.count);
        // The current step and the upcoming rows are both made here, so they show and speak a
        // segment alike. A step without a zone is marked free.
        auto stepValue = [&](const ScheduleSegment& segment) {
            const auto st = card.step(segment);
            std::string spokenText = st.length + ", " + st.target;
            if (st.cadence)
                spokenText += ", " + *st.cadence;
            RideHUDStep step;
            step.length = hudText(st.length);
            step.target = hudText(st.target);
            step.cadence = hudOptionalText(st.cadence);
            step.zoneText = hudText(DeskZoneMark::text(st.zone));
            step.zoneSlot = hudOptionalInt(DeskZoneMark::colorSlot(st.zone));
            step.free = !st.zone.has_value();
            step.spoken = hudText(spokenText);
            return step;
        };
        // The index is checked before it reaches the segments. Outside the range no current step
        // is set, while the title and the count are still filled in.
        if (w.current >= 0 && w.current < w.count) {
            const auto& segment = in.schedule->segments[static_cast<std::size_t>(w.current)];
            RideHUDStep current = stepValue(segment);
            // Only the current step carries a time left; the upcoming rows are made without one.
            const auto left = card.timeLeft(segment);
            current.timeLeft = hudText(left);
            current.timeLeftSpoken = hudText(left + " left in this step");
            next.current = QVariant::fromValue(current);
        }
        for (int i : w.upcoming())
            next.rows.push_back((stepValue(in.schedule->segments[static_cast<std::size_t>(i)])));
        next.present = true;
        next.title = hudText(in.workoutName);
        next.value = QString::number(shownValue);
        next.total = QString::number(w.count);
        next.spoken = QString("Step %1 of %2").arg(shownValue).arg(w.count);
        next.more = hudOptionalText(w.moreText());
    }
    assign(stepsCard, next, &RideHUDModel::stepsChanged);
}

// Builds the course card, which needs both a route and a position on it; with either missing the
// card is assigned empty.
void RideHUDModel::rebuildCourse()
{
    RideHUDCourseCard next;
    if (in.route && in.state.route) {
        const RoutePosition& p = *in.state.route;
        std::optional<double> speed;
        // The latest record can still hold a speed after the trainer has dropped, so it is passed
        // over then and the card shows a dash instead of an old figure.
        if (!in.trainerDropped && in.state.latest)
            speed = in.state.latest->speedKPH;
        // The distance counts from where this ride joined the route: starting at 1200 m and
        // standing at 1500 m gives 300 m.
        const auto readings = RideCourseReadings::make(p, speed, p.distanceMeters - in.state.routeStartMeters);
        // The names are picked by the band's enumerator number, so their order must follow the
        // enumeration, and a new band needs a name here too.
        static const char* bands[] = {"descent", "flat", "gentle", "moderate", "steep", "wall"};
        // The limit is 8 metres per point except in the map view, which uses 20, or 50 with the
        // far range. The range is read from the settings at each rebuild, so a changed choice
        // takes effect at the next one.
        double maxMetersPerPoint = 8;
        if (rideView() == DeskRideView::map)
            maxMetersPerPoint = DeskRideViews::range(*settings) == DeskMapRange::far ? 50 : 20;
        next.present = true;
        next.name = hudText(RouteCatalog::displayName(in.route->id));
        next.grade = hudText(readings.grade);
        next.gradeSpoken = hudText(readings.gradeSpoken);
        next.band = QString::fromLatin1(bands[static_cast<int>(routeGradeBand(p.grade))]);
        next.speed = hudText(readings.speed);
        next.distance = hudText(readings.distance);
        next.distanceMeters = p.distanceMeters;
        next.lapDistance = p.lapDistanceMeters;
        next.maxMetersPerPoint = maxMetersPerPoint;
        next.motion = RideMotionVariant::toVariant(in.motion);
        next.mapLabel = QString("Course map, %1 metres into the lap")
                            .arg(static_cast<long long>(std::trunc(p.lapDistanceMeters)));
    }
    assign(course, next, &RideHUDModel::courseCardChanged);
}

// An invalid or null value ends the scrub, while 0 is a real time, the start of the ride.
void RideHUDModel::setScrubTime(const QVariant& seconds)
{
    std::optional<double> t;
    if (seconds.isValid() && !seconds.isNull())
        t = seconds.toDouble();
    // Comparing the optionals covers both cases: the same time again and ending a scrub that has
    // already ended return here without a signal.
    if (t == scrubbing)
        return;
    scrubbing = t;
    scrubReadout = t ? scrubAt(*t) : RideHUDScrubReadout();
    emit scrubChanged();
}

// Works out the readout for one moment by rebuilding the power and heart rate points from the
// records at each call. The runs are flattened into one list, so a break between them remains only
// as a jump in the elapsed times.
RideHUDScrubReadout RideHUDModel::scrubAt(double t) const
{
    static const std::vector<RideRecord> none;
    const auto& records = in.records ? *in.records : none;
    std::vector<RideScrubReadout::Point> powerPoints, heartPoints;
    for (const auto& run : RidePowerTrace(records).runs)
        for (const auto& p : run)
            powerPoints.push_back({p.elapsed, static_cast<double>(p.watts)});
    for (const auto& run : RideHeartRateTrace(records).runs)
        for (const auto& p : run)
            heartPoints.push_back({p.elapsed, static_cast<double>(p.bpm)});
    RideScrubReadout readout;
    readout.power = RideScrubReadout::reading(t, powerPoints);
    readout.heartRate = RideScrubReadout::reading(t, heartPoints);
    // The target is read from the schedule as cut by the ridden plan, with the rider's intensity
    // applied. Without a schedule it stays unset.
    if (in.schedule)
        readout.target = RidePlanReadout {riddenPlan.cut(*in.schedule), in.ftp, in.state.intensityBias, in.state.isOpenEnded}.target(t);
    RideHUDScrubReadout shown;
    shown.time = hudText(rideClockTime(t));
    for (const auto& item : readout.items(powerZones())) {
        // The tint names are indexed by the kind's number and must keep the order of its
        // enumerators.
        static const char* tints[] = {"zone", "power", "heartRate", "quiet"};
        shown.items.append({hudText(item.label), hudText(item.value), QString::fromLatin1(tints[static_cast<int>(item.tint.kind)]),
                            *DeskZoneMark::colorSlot(item.tint.zoneIndex)});
    }
    return shown;
}

} // namespace tarvik
