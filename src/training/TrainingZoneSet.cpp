/*
 * Builds the default zone sets, checks and labels zones, splits a planned workout's time among
 * them and converts sets to and from JSON. Zones are stored as whole-number upper bounds, while
 * time is split at those bounds plus 0.5. plannedDurations cuts each ramp with zoneFractions and
 * assigns every piece by its midpoint. Neither the factories nor the JSON readers call validate,
 * so a caller that needs a valid set must do so itself.
 */
#include "training/TrainingZoneSet.h"

#include "foundation/Json.h"
#include "foundation/TextFormat.h"
#include "training/Workout.h"
#include "training/WorkoutSchedule.h"
#include "training/ZoneError.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace tarvik {
namespace {

// Out-of-range products only arise from absurd arguments; saturating keeps the conversion defined.
int wholeNumber(double value)
{
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // lands here instead of reaching the cast, where it would be undefined.
    if (!(value > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(value < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(value);
}

std::string decimal(long long value)
{
    // A 64-bit value needs at most 20 characters with its sign, so the conversion cannot run out
    // of room. to_chars adds no terminator, hence the string ends at result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool isBlankName(const std::string& name)
{
    // Only spaces and tabs count as blank; a line break is part of the name.
    return name.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

TrainingZoneSet TrainingZoneSet::power(int ftp, Date updatedAt)
{
    const double watts = static_cast<double>(ftp);
    TrainingZoneSet set;
    // Power zone name
    set.names = {"Recovery", "Endurance", "Tempo", "Threshold", "VO\u2082 Max", "Anaerobic", "Neuromuscular"};
    // Six bounds for seven names, the last zone being open. At an FTP of 250 the products 137.5,
    // 187.5 and 262.5 become 137, 187 and 262.
    for (double fraction : {0.55, 0.75, 0.90, 1.05, 1.20, 1.50})
        set.upperBounds.push_back(wholeNumber(std::floor(fraction * watts)));
    set.reference = ftp;
    set.source = ZoneSource {"FTP"};
    set.updatedAt = updatedAt;
    return set;
}

// Taking 1 off the rounded product makes the percentage itself the first beat of the next zone: at
// a maximum of 190, 60 % is 114, so zone 1 ends at 113 and zone 2 starts at 114.
TrainingZoneSet TrainingZoneSet::heartRate(int maximum, Date updatedAt)
{
    const double beats = static_cast<double>(maximum);
    TrainingZoneSet set;
    for (long long zone = 1; zone <= 5; ++zone)
        // Heart-rate zone name, e.g. Zone 2
        set.names.push_back(formatText("Zone %lld", zone));
    // std::round goes half away from zero; the product is taken as it falls in double precision
    // (0.7 x 165 is just below 115.5).
    for (double fraction : {0.6, 0.7, 0.8, 0.9})
        set.upperBounds.push_back(wholeNumber(std::round(fraction * beats) - 1.0));
    set.reference = maximum;
    set.source = ZoneSource {"Max heart rate"};
    set.updatedAt = updatedAt;
    return set;
}

void TrainingZoneSet::validate() const
{
    // Must come first: the front() call below needs at least one bound.
    if (upperBounds.empty() || upperBounds.size() > 9)
        throw ZoneError(ZoneError::Kind::invalid);
    if (names.size() != upperBounds.size() + 1)
        throw ZoneError(ZoneError::Kind::invalid);
    if (std::any_of(names.begin(), names.end(), isBlankName))
        throw ZoneError(ZoneError::Kind::invalid);
    if (upperBounds.front() < 1)
        throw ZoneError(ZoneError::Kind::invalid);
    // Equal bounds are refused too, because bounds 10 and 10 would give a zone running from 11 to
    // 10.
    for (std::size_t i = 1; i < upperBounds.size(); ++i)
        if (upperBounds[i] <= upperBounds[i - 1])
            throw ZoneError(ZoneError::Kind::invalid);
}

std::vector<double> TrainingZoneSet::boundaries() const
{
    std::vector<double> result;
    result.reserve(upperBounds.size());
    for (int bound : upperBounds)
        result.push_back(static_cast<double>(bound) + 0.5);
    return result;
}

std::string TrainingZoneSet::range(int index, std::string_view unit) const
{
    // An index equal to the number of bounds is allowed, as it names the open last zone.
    if (index < 0 || static_cast<std::size_t>(index) > upperBounds.size())
        throw std::out_of_range("zone index out of range");
    // Widened before adding 1 so that a bound of INT_MAX cannot overflow. With bounds 137 and 187,
    // index 1 starts at 138.
    const long long low = index == 0 ? 0 : static_cast<long long>(upperBounds[index - 1]) + 1;
    if (static_cast<std::size_t>(index) == upperBounds.size())
        return decimal(low) + "+ " + std::string(unit);
    return decimal(low) + "\u2013" + decimal(upperBounds[index]) + " " + std::string(unit);
}

std::string TrainingZoneSet::chip(std::optional<int> index)
{
    if (!index)
        return "\u2014";
    // Training zone chip: Z and the zone number
    return formatText("Z%lld", static_cast<long long>(*index) + 1);
}

std::vector<double> zoneFractions(double from, double to, const TrainingZoneSet& zones)
{
    std::vector<double> result {0.0, 1.0};
    // A steady value has no slope, and the division below would be by zero.
    if (from == to)
        return result;
    for (double boundary : zones.boundaries()) {
        // From 100 to 300 with a boundary at 137.5, the crossing is at 37.5 / 200 = 0.1875. In a
        // falling ramp both differences are negative, so the fraction stays positive.
        const double t = (boundary - from) / (to - from);
        // Crossings exactly at either end are left out, since they would only add pieces of no
        // length.
        if (t > 0.0 && t < 1.0)
            result.push_back(t);
    }
    // Needed because 1.0 was stored before the crossings, and because a falling ramp meets the
    // higher boundaries first.
    std::sort(result.begin(), result.end());
    return result;
}

std::vector<double> TrainingZoneSet::plannedDurations(const Workout& workout, int ftp) const
{
    // Sized by names rather than bounds, so the result keeps one entry per name even when no time
    // is counted.
    std::vector<double> seconds(names.size(), 0.0);
    const std::vector<double> limits = boundaries();
    const double watts = static_cast<double>(ftp);
    const WorkoutSchedule schedule(workout);
    for (const ScheduleSegment& segment : schedule.segments) {
        if (!segment.startPowerFTP || !segment.endPowerFTP)
            continue;
        const double from = *segment.startPowerFTP * watts;
        const double to = *segment.endPowerFTP * watts;
        const std::vector<double> cuts = zoneFractions(from, to, *this);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const double m = cuts[k];
            const double o = cuts[k + 1];
            // Each piece lies between two neighbouring boundaries, so its midpoint names its zone
            // without the rounding doubts of testing an end that sits on a boundary.
            const double midpoint = from + (to - from) * (m + o) / 2.0;
            std::size_t zone = 0;
            // Ends at limits.size(), the open last zone, when the midpoint is below no boundary.
            while (zone < limits.size() && !(midpoint < limits[zone]))
                ++zone;
            // Only a set with fewer names than zones (never a valid one) has no entry here.
            if (zone < seconds.size())
                seconds[zone] += (segment.end - segment.start) * (o - m);
        }
    }
    return seconds;
}

Json TrainingZoneSet::toJson() const
{
    Json j = Json::object();
    json::put(j, "names", names);
    json::put(j, "upperBounds", upperBounds);
    json::put(j, "reference", reference);
    json::put(j, "source", source);
    json::put(j, "updatedAt", updatedAt);
    return j;
}

// Checks only that the keys are there and have the right types; bounds and names that break the
// zone rules are still returned. Only the reference may be missing.
TrainingZoneSet TrainingZoneSet::fromJson(const Json& j)
{
    TrainingZoneSet set;
    set.names = json::get<std::vector<std::string>>(j, "names");
    set.upperBounds = json::get<std::vector<int>>(j, "upperBounds");
    set.reference = json::getOptional<int>(j, "reference");
    set.source = json::get<ZoneSource>(j, "source");
    set.updatedAt = json::get<Date>(j, "updatedAt");
    return set;
}

Json JsonCodec<TrainingZoneSets>::toJson(const TrainingZoneSets& sets)
{
    Json array = Json::array();
    for (const auto& [kind, set] : sets) {
        array.push_back(json::toJson(kind));
        array.push_back(set.toJson());
    }
    return array;
}

TrainingZoneSets JsonCodec<TrainingZoneSets>::fromJson(const Json& j)
{
    if (!j.is_array())
        throw JsonError("Expected an array but found " + json::typeName(j) + ".");
    // An odd count would make the loop below read a set past the end of the array.
    if (j.size() % 2 != 0)
        throw JsonError("The array ends before the value of its last key.");
    TrainingZoneSets sets;
    for (std::size_t i = 0; i < j.size(); i += 2) {
        TrainingZoneKind kind {};
        // The kind and its set are read in separate try blocks so that the error carries the index
        // of the element that failed, i or i + 1.
        try {
            kind = json::fromJson<TrainingZoneKind>(j[i]);
        } catch (const JsonError& error) {
            throw error.insideIndex(i);
        }
        try {
            sets.insert_or_assign(kind, TrainingZoneSet::fromJson(j[i + 1]));
        } catch (const JsonError& error) {
            throw error.insideIndex(i + 1);
        }
    }
    return sets;
}

} // namespace tarvik
