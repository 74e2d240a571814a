/*
 * Works out all the toast's texts in the constructor, adding a reading only when its figures are
 * known.
 */
#include "ride/hud/live/DeskClimbTop.h"

#include "ride/analysis/RideClockTime.h"
#include "ride/courses/DecimalSymbols.h"

#include <QLocale>
#include <QString>

namespace tarvik {

DeskClimbTop::DeskClimbTop(ClimbEffort e, double weightKG)
    : effort(std::move(e)), title(effort.climb.title()), time(rideClockTime(effort.seconds))
{
    // Upper-cased through QString so that accented letters change too.
    heading = QString::fromStdString(title + " \u00b7 Top").toUpper().toStdString();
    if (effort.averagePowerWatts) {
        readings.push_back({std::to_string(*effort.averagePowerWatts), "W", std::nullopt});
        // Also keeps a zero weight out of the division.
        if (weightKG > 0)
            readings.push_back({DecimalSymbols::display().decimal(*effort.averagePowerWatts / weightKG, 1), "W/kg",
                                std::nullopt});
    }
    if (auto vam = effort.vam())
        // Unlike power, VAM is grouped the way the rider's locale groups thousands.
        readings.push_back({QLocale().toString(*vam).toStdString(), "VAM", std::nullopt});
}

} // namespace tarvik
