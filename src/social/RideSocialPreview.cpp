/*
 * Builds a sample friend and a sample ride that show the rider what the current flags reveal.
 * Fixed figures are combined with the given start, and what a flag turns off is left empty. Both
 * samples send the start through shownStart() and take the course from previewCourse(), so they
 * agree with each other.
 */
#include "foundation/StringTable.h"
#include "social/RideSocialPreferences.h"

#include <cmath>

namespace tarvik {

namespace {

// Without ride times friends learn only the UTC day a ride began.
Date shownStart(Date at, bool shareTime)
{
    if (shareTime)
        return at;
    const double unix = at.unixSeconds();
    // 1772479800 / 86400 is 20514.8125; floored and multiplied back it gives 1772409600, midnight
    // UTC. Unlike a cast, floor also keeps times before 1970 on their own day.
    return Date::fromUnix(std::floor(unix / 86400.0) * 86400.0);
}

} // namespace

const char* RideSocialPreferences::previewCourse()
{
    return "Možjanca";
}

Friend RideSocialPreferences::previewFriend(bool riding, Date lastRideAt) const
{
    Friend you;
    you.id = "privacy-preview";
    you.name = localizedText("You");
    // Hiding the status comes first, so it wins even during a ride.
    you.status = !shareStatus ? Friend::Status::hidden : riding ? Friend::Status::riding
                                                                : Friend::Status::idle;
    const std::optional<std::string> course = shareCourse ? std::optional<std::string>(previewCourse()) : std::nullopt;
    // A current ride would give away a hidden status, so it needs both. With only the course
    // hidden, the ride stays and its course is empty.
    if (riding && shareStatus)
        you.current = Friend::Ride {.startedAt = std::nullopt, .course = course, .workout = std::nullopt, .timeHidden = std::nullopt, .endedAt = std::nullopt};
    // Depends on its own flag alone, so a hidden status does not remove the last ride.
    if (shareLastRide)
        you.lastRide = Friend::Ride {.startedAt = shownStart(lastRideAt, shareTime),
                                     .course = course,
                                     .workout = std::nullopt,
                                     .timeHidden = shareTime ? std::nullopt : std::optional<bool>(true),
                                     .endedAt = std::nullopt};
    you.sharesHistory = shareHistory;
    return you;
}

FriendRide RideSocialPreferences::previewRide(Date lastRideAt) const
{
    FriendRide ride;
    ride.id = "privacy-preview-ride";
    // The name repeats the workout, so it is hidden along with the course.
    if (shareCourse) {
        ride.name = "Sweet spot intervals";
        ride.ride = Friend::Ride {.startedAt = std::nullopt, .course = std::string(previewCourse()), .workout = std::string("Sweet spot intervals"), .timeHidden = std::nullopt, .endedAt = std::nullopt};
    }
    ride.startedAt = shownStart(lastRideAt, shareTime);
    ride.distanceM = 24500;
    ride.movingTimeS = 2820;
    ride.elapsedTimeS = 2880;
    ride.elevationGainM = 180;
    ride.avgCadence = 86;
    if (sharePower) {
        ride.avgPower = 205;
        ride.npPower = 218;
        ride.tss = 54;
    }
    if (shareHr) {
        ride.avgHr = 142;
        ride.maxHr = 165;
    }
    // Otherwise left empty, which counts as not hidden.
    if (!shareTime)
        ride.timeHidden = true;
    return ride;
}

} // namespace tarvik
