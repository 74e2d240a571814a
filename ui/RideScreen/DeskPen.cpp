/*
 * Turns an event, the number of riders warming up and a moment into the values the start-pen
 * overlay shows. The QML overload of state unwraps its QVariant through eventOf and hands over to
 * the static one, which lets DeskPenPhase place the moment and then fills the fields of the view
 * it picks; the others keep the defaults of DeskPenState. Nothing is remembered between calls, so
 * the clock moves on only when the caller asks again with a later time.
 */
#include "DeskPen.h"

#include "foundation/TextFormat.h"
#include "events/DeskEvent.h"
#include "events/DeskEventFormat.h"
#include "ride/analysis/RideClockTime.h"
#include "events/DeskPenPhase.h"
#include "events/ride/DeskPenEvent.h"

#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace tarvik {

DeskEvent DeskPen::eventOf(const QVariant& value)
{
    // A DeskPenEvent without an event ends here as a default DeskEvent; it does not go on to the
    // plain-object reading below.
    if (value.metaType() == QMetaType::fromType<DeskPenEvent>())
        return value.value<DeskPenEvent>().event.value_or(DeskEvent {});
    // A view of its own (the gallery, a test) may hand a plain object of the same fields.
    const QVariantMap map = value.toMap();
    DeskEvent event;
    event.title = map.value(QStringLiteral("title")).toString().toStdString();
    const QString kind = map.value(QStringLiteral("kind")).toString();
    // Any other kind, a missing one included, counts as a group ride.
    event.kind = kind == QLatin1String("race")              ? DeskEvent::Kind::race
                 : kind == QLatin1String("workoutTogether") ? DeskEvent::Kind::workoutTogether
                                                            : DeskEvent::Kind::groupRide;
    event.startsAt = Date(map.value(QStringLiteral("startsAt")).toDouble());
    const QVariant going = map.value(QStringLiteral("going"));
    // Left unset when absent or null, which keeps an unknown count apart from a count of 0.
    if (going.isValid() && !going.isNull())
        event.going = going.toInt();
    for (const QVariant& r : map.value(QStringLiteral("riders")).toList()) {
        const QVariantMap rider = r.toMap();
        event.riders.push_back({rider.value(QStringLiteral("id")).toString().toStdString(),
                                rider.value(QStringLiteral("name")).toString().toStdString(),
                                rider.value(QStringLiteral("initials")).toString().toStdString(), std::nullopt,
                                std::nullopt});
    }
    return event;
}

DeskPenState DeskPen::state(const QVariant& event, int warming, double now) const
{
    return state(eventOf(event), warming, Date(now));
}

double DeskPen::wallClock() const
{
    return Date::systemNow().secondsSinceReferenceDate();
}

DeskPenState DeskPen::state(const DeskEvent& event, int warming, Date now)
{
    const DeskPenPhase phase(event.startsAt, now);
    DeskPenState out;
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    switch (phase.kind) {
    // The view stays "none".
    case DeskPenPhase::Kind::notOpen:
        break;
    case DeskPenPhase::Kind::warmUp: {
        // Whoever warms up in the pen has signed up: the going count held since the rider joined
        // may be from before the others signed up, and never reads fewer than are warming up.
        const int total = std::max(DeskEventFormat::riders(event).second, warming);
        out.view = QStringLiteral("banner");
        out.eyebrow = text(formatText("%1$@ · %2$@", event.title, "Warm-up"));
        // Rounded up: with 89.2 s left the clock is given 90, and 0 only once nothing is left.
        out.clock = text(rideClockTime(std::ceil(phase.callUpIn)));
        out.progress = phase.progress;
        out.warmUpLine = text(DeskEventFormat::warmUpLine(warming, total, phase.callUpIn));
        break;
    }
    case DeskPenPhase::Kind::callUp: {
        const double s = phase.startIn;
        // Exactly 25 s already belongs to the line, and exactly 3 s to the count. At 3.2 s the
        // line's clock is still given 4; at 3.0 s the count takes over with "3".
        if (s > 25) {
            out.view = QStringLiteral("callUp");
            out.note = event.kind == DeskEvent::Kind::race
                           ? QStringLiteral("Your trainer switches to gears.")
                           : QStringLiteral("You'll be on the line in a moment.");
        } else if (s > 3) {
            out.view = QStringLiteral("line");
            out.clock = text(rideClockTime(std::ceil(s)));
        } else {
            out.view = QStringLiteral("count");
            out.top = 170;
            out.count = QString::number(static_cast<long long>(std::ceil(s)));
        }
        break;
    }
    case DeskPenPhase::Kind::started:
        // A late start shows nothing, as the view is still "none".
        if (!phase.late) {
            out.view = QStringLiteral("go");
            out.top = 170;
        }
        break;
    }
    return out;
}

} // namespace tarvik
