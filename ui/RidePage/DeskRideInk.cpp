/*
 * Turns ride page roles and zones into QColors for QML and C++ callers. Names go through parse to
 * a RidePageInk, which the static color maps to a palette entry for light or dark. The object
 * stores no colours: each getter asks the current Appearance when read, and appearanceChanged
 * tells QML bindings to read again.
 */
#include "DeskRideInk.h"

#include "Design/Appearance.h"
#include "Design/KitColor.h"
#include "design/Desk.h"
#include "design/SystemColors.h"
#include "design/VelmoraPalette.h"

#include <cmath>

namespace tarvik {

DeskRideInk::DeskRideInk(QObject* parent) : QObject(parent)
{
    connect(&Appearance::current(), &Appearance::darkChanged, this, &DeskRideInk::appearanceChanged);
}

DeskRideInk* DeskRideInk::create(QQmlEngine*, QJSEngine*)
{
    // Made without a parent because the QML engine takes ownership of the singleton its factory
    // returns.
    return new DeskRideInk;
}

QColor DeskRideInk::zone(int index)
{
    const auto& zones = VelmoraPalette::zones();
    // Negative indexes become 0 before the unsigned cast, then the remainder wraps: with seven
    // zones, 8 gives entry 1. The fixed false makes zones look the same in light and dark.
    return toQColor(zones[static_cast<std::size_t>(std::max(index, 0)) % zones.size()], false);
}

QColor DeskRideInk::color(const RidePageInk& ink, bool dark)
{
    using R = RidePageInk::Role;
    switch (ink.role) {
    case R::zone: return zone(ink.zone);
    case R::power: return toQColor(SystemColors::orange, dark);
    case R::heartRate: return toQColor(VelmoraPalette::heartRate, dark);
    case R::cadence: return toQColor(SystemColors::blue, dark);
    case R::warning: return toQColor(VelmoraPalette::warning, dark);
    case R::ok: return toQColor(Desk::ok, dark);
    case R::ink: return toQColor(Desk::ink, dark);
    case R::ink2: return toQColor(Desk::ink2, dark);
    case R::ink3: return toQColor(Desk::ink3, dark);
    case R::sun: return toQColor(Desk::sun, dark);
    }
    return toQColor(Desk::ink, dark);
}

RidePageInk DeskRideInk::parse(const QString& name)
{
    using R = RidePageInk::Role;
    // The prefix decides first, so "zone3" gives 3, while a suffix that is not a number gives 0.
    if (name.startsWith(QLatin1String("zone")))
        return RidePageInk::ofZone(name.mid(4).toInt());
    for (R role : {R::power, R::heartRate, R::cadence, R::warning, R::ok, R::ink, R::ink2, R::ink3, R::sun})
        if (QString::fromStdString(RidePageInk::of(role).name()) == name)
            return RidePageInk::of(role);
    return RidePageInk::of(R::ink);
}

QColor DeskRideInk::power() const { return color(RidePageInk::of(RidePageInk::Role::power), Appearance::current().dark()); }
QColor DeskRideInk::heartRate() const { return color(RidePageInk::of(RidePageInk::Role::heartRate), Appearance::current().dark()); }
QColor DeskRideInk::cadence() const { return color(RidePageInk::of(RidePageInk::Role::cadence), Appearance::current().dark()); }
QColor DeskRideInk::warning() const { return color(RidePageInk::of(RidePageInk::Role::warning), Appearance::current().dark()); }
QColor DeskRideInk::ok() const { return color(RidePageInk::of(RidePageInk::Role::ok), Appearance::current().dark()); }

QColor DeskRideInk::color(const QString& name) const
{
    return color(parse(name), Appearance::current().dark());
}

QColor DeskRideInk::share(double fraction) const
{
    // 0.96 gives ok and 1.06 warning; NaN fails the comparison, so it also gives warning.
    return std::fabs(fraction - 1) <= 0.05 ? ok() : warning();
}

} // namespace tarvik
