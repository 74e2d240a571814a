/*
 * Builds the title and subtitle of a friend's ride from whichever optional parts it carries. The
 * subtitle without a locale passes the display locale's name to the one that takes it.
 */
#include "social/friends/FriendRideRowText.h"

#include "diagnostics/AppLocale.h"
#include "foundation/StringTable.h"
#include "ride/courses/RouteCatalog.h"
#include "social/FriendRideDate.h"

namespace tarvik {

std::string FriendRideRowText::title(const FriendRide& ride)
{
    if (ride.ride && ride.ride->workout)
        return *ride.ride->workout;
    if (ride.name)
        return *ride.name;
    return localizedTextWithComment("Ride", "Noun: a friend's ride with no name");
}

std::string FriendRideRowText::subtitle(const FriendRide& ride)
{
    return subtitle(ride, AppLocale::display().name().toStdString());
}

std::string FriendRideRowText::subtitle(const FriendRide& ride, const std::string& locale)
{
    std::string line;
    if (ride.ride && ride.ride->course)
        line = RouteCatalog::courseName(*ride.ride->course);
    if (const auto date = friendRideDate(ride.startedAt, ride.timeHidden, locale)) {
        // The separator needs text on both sides, so a date without a course stands alone. With
        // neither, the line is empty.
        if (!line.empty())
            line += " · ";
        line += *date;
    }
    return line;
}

} // namespace tarvik
