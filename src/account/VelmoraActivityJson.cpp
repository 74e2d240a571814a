/*
 * Reads the backend's JSON for an activity and for a page of activities. Streams and ride metadata
 * are strict: a wrong type there throws, and the error is passed on with the enclosing key. The
 * card is lenient, so bad targets cost the planned blocks but not the ride.
 */
#include "account/VelmoraActivity.h"
#include "account/VelmoraActivityPage.h"
#include "account/VelmoraWire.h"

#include <cmath>
#include <limits>

namespace tarvik {

namespace {

VelmoraActivity::Streams streamsOf(const Json& j)
{
    if (!j.is_object())
        throw JsonError("Expected an object but found " + json::typeName(j) + ".");
    VelmoraActivity::Streams s;
    s.timeS = velmorawire::getArray(j, "timeS", [](const Json& e) { return JsonCodec<double>::fromJson(e); });
    s.distanceM = velmorawire::getOptionalNumbers(j, "distanceM");
    s.heartrate = velmorawire::getOptionalNumbers(j, "heartrate");
    s.cadence = velmorawire::getOptionalNumbers(j, "cadence");
    s.power = velmorawire::getOptionalNumbers(j, "power");
    return s;
}

VelmoraActivity::RideMetadata rideOf(const Json& j)
{
    // Filled by position, so the order must follow RideMetadata; swapping the two ids would still
    // compile.
    return {json::getOptional<std::string>(j, "workoutId"), json::getOptional<std::string>(j, "eventId"),
            json::getOptional<bool>(j, "banded")};
}

// None stands for a row without a usable target, which still keeps its duration. The limit is
// tested after rounding, since the rounded value is what must fit an int.
std::optional<int> watts(const Json& value)
{
    if (!value.is_number())
        return std::nullopt;
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < 0 || std::round(v) > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(std::round(v));
}

// Never fails: anything but an array of rows of numbers and nulls gives no targets.
VelmoraActivity::Card cardOf(const Json& j)
{
    VelmoraActivity::Card card;
    if (!j.is_object())
        return card;
    const auto targets = j.find("targets");
    if (targets == j.end() || !targets->is_array())
        return card;
    // The whole array is checked before a block is built, so one text cell anywhere drops all
    // targets instead of leaving a plan with gaps.
    for (const auto& row : *targets) {
        if (!row.is_array())
            return card;
        for (const auto& cell : row) {
            if (!cell.is_null() && !cell.is_number())
                return card;
        }
    }
    std::vector<RidePlanBlock> blocks;
    for (const auto& row : *targets) {
        // Past the type check, faulty rows are skipped singly: [[60, null, 250], [0, 100, 100]]
        // gives one block of 60 s.
        if (row.size() != 3 || !row[0].is_number())
            continue;
        const double seconds = row[0].get<double>();
        if (!std::isfinite(seconds) || seconds <= 0)
            continue;
        blocks.push_back({seconds, watts(row[1]), watts(row[2])});
    }
    // An empty array, or one whose rows were all skipped, gives an empty list, which differs from
    // no targets.
    card.targets = std::move(blocks);
    return card;
}

} // namespace

VelmoraActivity VelmoraActivity::fromJson(const Json& j)
{
    using json::getOptional;
    VelmoraActivity a;
    a.id = json::get<std::string>(j, "id");
    a.name = getOptional<std::string>(j, "name");
    a.startedAt = getOptional<std::string>(j, "startedAt");
    a.createdAt = getOptional<std::string>(j, "createdAt");
    a.distanceM = getOptional<double>(j, "distanceM");
    a.elapsedTimeS = getOptional<double>(j, "elapsedTimeS");
    a.movingTimeS = getOptional<double>(j, "movingTimeS");
    a.avgHr = getOptional<double>(j, "avgHr");
    a.avgPower = getOptional<double>(j, "avgPower");
    a.ftpWatts = getOptional<std::int64_t>(j, "ftpWatts");
    a.tss = getOptional<double>(j, "tss");
    // An explicit null counts as absent; an empty object does not and fails for want of "timeS".
    if (const auto it = j.find("streams"); it != j.end() && !it->is_null()) {
        try {
            a.streams = streamsOf(*it);
        } catch (const JsonError& error) {
            throw error.insideKey("streams");
        }
    }
    a.clientActivityId = getOptional<std::string>(j, "clientActivityId");
    if (const auto it = j.find("ride"); it != j.end() && !it->is_null()) {
        try {
            a.ride = rideOf(*it);
        } catch (const JsonError& error) {
            throw error.insideKey("ride");
        }
    }
    // Needs no handler like the two above, as cardOf answers bad content with an empty card.
    if (const auto it = j.find("card"); it != j.end() && !it->is_null())
        a.card = cardOf(*it);
    return a;
}

VelmoraActivityPage VelmoraActivityPage::fromJson(const Json& j)
{
    return {velmorawire::getArray(j, "items", VelmoraActivity::fromJson), json::getOptional<std::string>(j, "nextCursor")};
}

} // namespace tarvik
