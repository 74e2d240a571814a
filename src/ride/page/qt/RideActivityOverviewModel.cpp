/*
 * Turns the summary and the chart of one finished ride into display texts. The constructor sets up
 * both, and from then on the methods only read them, which is why the properties can be CONSTANT.
 * The cards come from the summary, while the axis, the dots and the readout are asked of the chart
 * and converted to Qt types. Start and distance are formatted for AppLocale::display(); their
 * static versions take the locale as an argument, so they can be used without a ride.
 */
#include "ride/page/qt/RideActivityOverviewModel.h"

#include "diagnostics/AppLocale.h"
#include "diagnostics/LocaleDates.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/page/qt/RideDateLabels.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Stands for a value that is absent. A measured zero is still printed as "0".
const QString dash = QStringLiteral("\u2014");

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

QString wholeOr(std::optional<int> v)
{
    return v ? QString::number(*v) : dash;
}

// The kind is a fixed key and is not translated; the title has to arrive translated.
RideOverviewCard card(const char* kind, const QString& title, const QString& value)
{
    return {QString::fromLatin1(kind), title, value};
}

} // namespace

RideActivityOverviewModel::RideActivityOverviewModel(const CompletedRide& ride, TrainingZoneSet zones,
                                                     std::optional<Workout> plan, QObject* parent)
    : QObject(parent), summary(ride.summary), profile(ride.records, std::move(zones), std::move(plan))
{
}

QString RideActivityOverviewModel::name() const
{
    return q(summary.name);
}

QString RideActivityOverviewModel::startText() const
{
    return startText(summary.startTime, AppLocale::display());
}

QString RideActivityOverviewModel::startText(Date start, const QLocale& locale)
{
    // Rounds to the nearest millisecond, where a bare cast would cut: 1.0006 seconds become 1001,
    // not 1000.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(start.unixSeconds() * 1000)));
    return LocaleDates::withTime(at, LocaleDates::Style::abbreviated, locale);
}

QList<RideOverviewCard> RideActivityOverviewModel::headline() const
{
    return {card("duration", QString(), q(rideClockTime(summary.duration))),
            card("power", q(StringTable::lookup("Avg. power")), wholeOr(summary.averagePowerWatts))};
}

QList<RideOverviewCard> RideActivityOverviewModel::grid() const
{
    return {card("distance", q(StringTable::lookup("Virtual distance")), distanceText(summary.distanceKM, AppLocale::display())),
            card("trainingStress", QString(), stressText(summary.tss)),
            card("power", q(StringTable::lookup("Peak power")), wholeOr(summary.maxPowerWatts)),
            card("heartRate", q(StringTable::lookup("Avg. heart rate")), wholeOr(summary.averageHeartRateBPM))};
}

QString RideActivityOverviewModel::distanceText(double km, const QLocale& locale)
{
    return locale.toString(km, 'f', 1);
}

QString RideActivityOverviewModel::stressText(std::optional<double> tss)
{
    if (!tss)
        return dash;
    // llround has no defined result for infinity or NaN, so those are answered before it is
    // reached.
    if (!std::isfinite(*tss))
        return QStringLiteral("0");
    return QString::number(std::llround(*tss));
}

QStringList RideActivityOverviewModel::axis() const
{
    QStringList out;
    for (const auto& label : profile.axis())
        out << q(label);
    return out;
}

QString RideActivityOverviewModel::chartLabel() const
{
    return q(profile.accessibilityLabel());
}

RideOverviewScrub RideActivityOverviewModel::scrub(double t, double width, double height) const
{
    // The clamp keeps the rule inside the chart. With a total of 3600 seconds and a width of 300,
    // t = 900 gives x = 75 and t = 4000 gives 300.
    RideOverviewScrub out {width * std::clamp(t / profile.total, 0.0, 1.0), {}};
    for (const auto& [tint, y] : profile.dots(t, height))
        out.dots.push_back({q(tint), y});
    return out;
}

RideOverviewReadout RideActivityOverviewModel::readout(double t) const
{
    RideOverviewReadout out {q(rideClockTime(t)), {}};
    // Keeps the chart's order of items.
    for (const auto& item : profile.readout(t))
        out.items.push_back({q(item.label), q(item.value), q(item.tint), item.zone});
    return out;
}

} // namespace tarvik
