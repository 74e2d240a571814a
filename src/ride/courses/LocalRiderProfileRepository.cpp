/*
 * Reads the rider's settings as text from a store, turns them into limited numbers or checked
 * course IDs, and writes the hill feel back. Text that is absent or is not a number leads to a
 * default. The methods ending in OrDefault also catch an exception from the store's read, log it
 * and return the default, while the others let it reach the caller.
 */
#include "ride/courses/LocalRiderProfileRepository.h"

#include "foundation/Error.h"
#include "ride/courses/CustomCourses.h"
#include "ride/courses/RouteCatalog.h"
#include "training/TrainingLog.h"
#include "training/UnicodeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace tarvik {

namespace {

// The stored number, when the whole text is one (C locale; no blanks, so " 80" is not).
std::optional<double> storedNumber(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    return parseDouble(*text);
}

// Clamping alone would let NaN through, so the finite check comes first. With the weight limits,
// 300 becomes 250, while an absent value takes the fallback.
double limitedOrDefault(const std::optional<double>& value, double low, double high, double fallback)
{
    if (!value || !std::isfinite(*value))
        return fallback;
    return std::clamp(*value, low, high);
}

// Stored values that are absent or do not parse take the field's default before the limits.
double storedOr(const std::optional<std::string>& text, double fallback)
{
    const auto value = storedNumber(text);
    return value ? *value : fallback;
}

std::string shortestText(double value)
{
    // The shortest form that reads back as the same double needs at most 24 characters, so 32
    // always suffice. No terminating zero is written, hence the length comes from the end pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void logFailure(std::string_view what, const std::exception& error)
{
    if (const auto* known = dynamic_cast<const Error*>(&error))
        TrainingLog::noteFailure(what, *known);
    else
        TrainingLog::note(std::string(what) + " failed: " + error.what());
}

} // namespace

double LocalRiderProfileRepository::weightKGOrDefault() const
{
    try {
        return limitedOrDefault(storedNumber(store->read(riderWeightKey)), 35, 250, defaultWeightKG);
    } catch (const std::exception& error) {
        logFailure("read rider weight", error);
        return defaultWeightKG;
    }
}

double LocalRiderProfileRepository::shiftDifficulty() const
{
    return limitedOrDefault(storedNumber(store->read(shiftDifficultyKey)), 0.5, 1.5, defaultShiftDifficulty);
}

double LocalRiderProfileRepository::shiftDifficultyOrDefault() const
{
    try {
        return shiftDifficulty();
    } catch (const std::exception& error) {
        logFailure("read shift difficulty", error);
        return defaultShiftDifficulty;
    }
}

HillFeel LocalRiderProfileRepository::hillFeel() const
{
    const HillFeel defaults;
    const double climbs = storedOr(store->read(climbsKey), defaults.climbScale);
    const double descents = storedOr(store->read(descentsKey), defaults.descentScale);
    const double steepest = storedOr(store->read(steepestKey), defaults.climbCap);
    // The constructor does the limiting: a stored climb scale of 3 becomes 1.5, and a non-finite
    // number takes the default.
    return HillFeel(climbs, descents, steepest);
}

HillFeel LocalRiderProfileRepository::hillFeelOrDefault() const
{
    try {
        return hillFeel();
    } catch (const std::exception& error) {
        logFailure("read hill feel", error);
        return HillFeel();
    }
}

void LocalRiderProfileRepository::saveHillFeel(const HillFeel& feel) const
{
    // The fields are public and are written as they stand; their limits apply again in hillFeel().
    store->write(climbsKey, shortestText(feel.climbScale));
    store->write(descentsKey, shortestText(feel.descentScale));
    store->write(steepestKey, shortestText(feel.climbCap));
}

std::string LocalRiderProfileRepository::routeIDOrDefault() const
{
    std::optional<std::string> id;
    try {
        id = store->read(rideRouteIDKey);
    } catch (const std::exception& error) {
        logFailure("read route", error);
        return RouteCatalog::defaultRouteID;
    }
    if (!id)
        return RouteCatalog::defaultRouteID;
    if (RouteCatalog::rideableIDs().contains(*id))
        return *id;
    // An ID outside the catalog counts only while its course file exists.
    if (const auto file = CustomCourses::url(*id)) {
        // With an error code, a failed file check does not throw but falls through to the default
        // route.
        std::error_code ec;
        if (std::filesystem::exists(*file, ec))
            return *id;
    }
    return RouteCatalog::defaultRouteID;
}

std::vector<std::string> LocalRiderProfileRepository::customCourseIDs() const
{
    std::vector<std::string> ids;
    const auto text = store->read(customCourseIDsKey);
    if (!text)
        return ids;
    // The views point into the text read above; each ID kept is copied into the result.
    std::string_view rest = *text;
    for (;;) {
        const auto comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        // "gpx-a,,x,gpx-b" gives gpx-a and gpx-b; order and duplicates are kept.
        if (!part.empty() && part.starts_with("gpx-"))
            ids.emplace_back(part);
        // This must come before the step past the comma: npos + 1 wraps to 0, so nothing would be
        // removed and the loop would never end.
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}

} // namespace tarvik
