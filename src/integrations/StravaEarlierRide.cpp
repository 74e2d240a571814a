/*
 * Decodes one earlier ride and turns it into the two texts shown for it. Absent values stay none
 * through decoding, and title() and detail() decide what stands in for them.
 */
#include "integrations/StravaEarlierRide.h"

#include "account/VelmoraWire.h"
#include "diagnostics/AppLocale.h"
#include "diagnostics/LocaleDates.h"
#include "foundation/Json.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <QDateTime>

#include <vector>

namespace tarvik {

StravaEarlierRide StravaEarlierRide::fromJson(const Json& j)
{
    StravaEarlierRide ride;
    ride.id = json::get<std::string>(j, "id");
    ride.name = json::getOptional<std::string>(j, "name");
    if (const auto text = json::getOptional<std::string>(j, "startedAt"))
        ride.startedAt = velmorawire::internetDate(*text);
    ride.movingTimeS = json::getOptional<std::int64_t>(j, "movingTimeS");
    return ride;
}

std::string StravaEarlierRide::title() const
{
    // An empty name is treated like a missing one.
    return name && !name->empty() ? *name : StringTable::lookup("Ride");
}

std::string StravaEarlierRide::detail() const
{
    std::vector<std::string> parts;
    if (startedAt) {
        // The epoch value is in seconds and Qt wants milliseconds; the result is in the device's
        // local time.
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(startedAt->unixSeconds() * 1000.0));
        parts.push_back(LocaleDates::withTime(at, LocaleDates::Style::abbreviated, AppLocale::display()).toStdString());
    }
    // Tests for presence, not for zero, so a known time of 0 still gets a label.
    if (movingTimeS)
        parts.push_back(durationLabel(static_cast<double>(*movingTimeS)));
    std::string out;
    // The separator goes in only once something is written, so a lone part has none.
    for (const auto& part : parts)
        out += (out.empty() ? "" : " · ") + part;
    return out;
}

} // namespace tarvik
