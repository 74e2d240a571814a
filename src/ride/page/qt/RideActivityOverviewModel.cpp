#include "ride/page/qt/RideActivityOverviewModel.h"

#include "diagnostics/AppLocale.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

const QString dash = QStringLiteral("\u2014");

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

QString wholeOr(std::optional<int> v)
{
    return v ? QString::number(*v) : dash;
}

QVariantMap card(const char* kind, const QVariant& title, const QString& value)
{
    QVariantMap m {{"kind", QString::fromLatin1(kind)}, {"value", value}};
    if (title.isValid())
        m.insert("title", title);
    return m;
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
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(start.unixSeconds() * 1000)));
    return locale.toString(at.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(", ") + locale.toString(at.time(), QLocale::ShortFormat);
}

QVariantList RideActivityOverviewModel::headline() const
{
    return {card("duration", QVariant(), q(rideClockTime(summary.duration))),
            card("power", q(StringTable::lookup("Avg. power")), wholeOr(summary.averagePowerWatts))};
}

QVariantList RideActivityOverviewModel::grid() const
{
    return {card("distance", q(StringTable::lookup("Virtual distance")), distanceText(summary.distanceKM, AppLocale::display())),
            card("trainingStress", QVariant(), stressText(summary.tss)),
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

QVariantMap RideActivityOverviewModel::scrub(double t, double width, double height) const
{
    QVariantList dots;
    for (const auto& [tint, y] : profile.dots(t, height))
        dots.push_back(QVariantMap {{"tint", q(tint)}, {"y", y}});
    return {{"x", width * std::clamp(t / profile.total, 0.0, 1.0)}, {"dots", dots}};
}

QVariantMap RideActivityOverviewModel::readout(double t) const
{
    QVariantList items;
    for (const auto& item : profile.readout(t))
        items.push_back(QVariantMap {{"label", q(item.label)}, {"value", q(item.value)}, {"tint", q(item.tint)}, {"zone", item.zone}});
    return {{"time", q(rideClockTime(t))}, {"items", items}};
}

} // namespace tarvik
