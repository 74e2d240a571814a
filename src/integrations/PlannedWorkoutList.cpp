/*
 * Filters a training service's answer down to the workouts the app keeps, then normalizes each
 * one's name, stress and length. Checks on date and id come before the cleaning, so only a workout
 * that is kept is cleaned.
 */
#include "integrations/PlannedWorkoutList.h"

#include "foundation/Utf8.h"
#include "ride/recording/RideFileFacts.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace tarvik {

namespace {

// The name's first line without control characters or ones that turn the text, cut at a character.
std::string cleanedName(const std::string& name)
{
    // The loop below decodes character by character, so invalid bytes are replaced first.
    const std::string text = isValidUtf8(name) ? name : decodeUtf8Lossy(name);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = nextCodePoint(text, i);
        if (c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029)
            break;
        // `i - at` is the current character's size in bytes. With 199 bytes kept, a two-byte
        // character would make 201, so the name ends before it instead of splitting it.
        if (i - at + out.size() > PlannedWorkoutList::maxNameBytes)
            break;
        if (!RideFileFacts::breaksALine(c))
            appendUtf8(out, c);
    }
    // Runs after the cut, which may itself leave a space at the end.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return RideFileFacts::isPlainName(out) ? out : std::string("Workout");
}

} // namespace

PlannedWorkout PlannedWorkoutList::cleaned(PlannedWorkout workout)
{
    workout.name = cleanedName(workout.name);
    // Finiteness is tested first because clamping does not remove a NaN. A stress of -5 becomes 0
    // and 12000 becomes 9999.
    if (workout.tss)
        workout.tss = std::isfinite(*workout.tss) ? std::optional(std::clamp(*workout.tss, 0.0, maxTSS)) : std::nullopt;
    // Half a second becomes none, while 100000 seconds are held at 86400.
    if (workout.duration)
        workout.duration = std::isfinite(*workout.duration) && *workout.duration >= 1
                               ? std::optional(std::min(*workout.duration, maxDuration))
                               : std::nullopt;
    return workout;
}

std::vector<PlannedWorkout> PlannedWorkoutList::kept(const std::vector<PlannedWorkout>& read, Date oldest, Date newest,
                                                     const Calendar& calendar,
                                                     const std::function<bool(const std::string&)>& usableID)
{
    const auto first = calendar.interval(Calendar::Unit::day, oldest);
    const auto last = calendar.interval(Calendar::Unit::day, newest);
    if (!first || !last)
        return {};
    std::vector<PlannedWorkout> kept;
    std::unordered_set<std::string> seen;
    for (const PlannedWorkout& workout : read) {
        // Counts kept workouts, so skipped ones do not use up the limit.
        if (kept.size() >= maxCount)
            break;
        // Whole days count: `newest` at 08:00 still admits a workout at 23:30 that day.
        if (!(workout.date >= first->start && workout.date < last->end))
            continue;
        if (seen.contains(workout.id) || !usableID(workout.id))
            continue;
        // Recorded only on keeping, so an entry outside the days does not block a later one with
        // the same id inside them.
        seen.insert(workout.id);
        kept.push_back(cleaned(workout));
    }
    return kept;
}

} // namespace tarvik
