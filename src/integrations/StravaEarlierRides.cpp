/*
 * Decodes the backfill counts and words them for the rider; waiting alone picks the note and
 * decides whether there is a waiting title.
 */
#include "integrations/StravaEarlierRides.h"

#include "foundation/Json.h"
#include "foundation/StringTable.h"

namespace tarvik {

StravaEarlierRides StravaEarlierRides::fromJson(const Json& j)
{
    // Filled by position in the order the members are declared. The first two share a type, so
    // swapping them would still compile.
    return {json::get<std::int64_t>(j, "available"), json::get<std::int64_t>(j, "waiting"), json::get<bool>(j, "prompted")};
}

std::string StravaEarlierRides::note() const
{
    return StringTable::lookup(waiting > 0 ? "Strava takes only a few rides at a time, so this can take a few days."
                                           : "Rides from before you connected Strava.");
}

std::optional<std::string> StravaEarlierRides::waitingTitle() const
{
    if (waiting < 1)
        return std::nullopt;
    // The cast matches %lld on platforms where std::int64_t is long.
    return localizedText("%lld rides are waiting their turn", static_cast<long long>(waiting));
}

std::string StravaEarlierRides::uploadTitle() const
{
    return localizedText("Upload earlier rides (%lld)", static_cast<long long>(available));
}

} // namespace tarvik
