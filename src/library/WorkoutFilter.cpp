/*
 * Turns one set of filter choices into two forms: name and value pairs for a request to the
 * service, and a pass over workouts already in memory. Both forms skip a condition that is empty
 * or unset, so a default filter narrows nothing and only orders. The in-memory pass works out each
 * workout's difficulty from its metrics when difficulties are chosen, then sorts what is left.
 */
#include "library/WorkoutFilter.h"

#include "foundation/StringTable.h"
#include "library/DeskText.h"
#include "training/UnicodeText.h"

#include <unicode/coll.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tarvik {

namespace {

// The set is ordered by enum value, so the words are sorted again as text; the joined value then
// does not depend on the order the enumerators are declared in. An empty set gives an empty
// string.
template<class T>
std::string joinedSorted(const std::set<T>& values)
{
    std::vector<std::string> words;
    for (const T value : values)
        words.emplace_back(toString(value));
    std::sort(words.begin(), words.end());
    std::string out;
    for (const auto& word : words)
        out += (out.empty() ? "" : ",") + word;
    return out;
}

// Cuts toward zero rather than rounding, so 1799.9 becomes "1799".
std::string wholeSeconds(double seconds)
{
    return std::to_string(static_cast<long long>(std::trunc(seconds)));
}

} // namespace

WorkoutDifficulty difficultyOf(const WorkoutMetrics& metrics)
{
    const double hours = metrics.duration / 3600.0;
    // Written as a negated test so that a NaN duration is caught along with zero and negative
    // ones, before the division below.
    if (!(hours > 0))
        return WorkoutDifficulty::easy;
    const double rate = metrics.tss / hours;
    // Each limit belongs to the harder band: 120 TSS over 5400 s is 1.5 h and a rate of 80, which
    // is not under 80 and so is hard.
    if (rate < 60)
        return WorkoutDifficulty::easy;
    if (rate < 80)
        return WorkoutDifficulty::moderate;
    if (rate < 100)
        return WorkoutDifficulty::hard;
    return WorkoutDifficulty::veryHard;
}

std::string difficultyLabel(WorkoutDifficulty difficulty)
{
    switch (difficulty) {
    case WorkoutDifficulty::easy: return localizedText("Easy");
    case WorkoutDifficulty::moderate: return localizedText("Moderate");
    case WorkoutDifficulty::hard: return localizedText("Hard");
    case WorkoutDifficulty::veryHard: return localizedText("Very Hard");
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

std::vector<std::pair<std::string, std::string>> WorkoutFilter::queryItems() const
{
    std::vector<std::pair<std::string, std::string>> items;
    if (!types.empty())
        items.emplace_back("type", joinedSorted(types));
    if (!difficulties.empty())
        items.emplace_back("difficulty", joinedSorted(difficulties));
    if (minDuration)
        items.emplace_back("minDuration", wholeSeconds(*minDuration));
    if (maxDuration)
        items.emplace_back("maxDuration", wholeSeconds(*maxDuration));
    // A search of blanks alone trims to nothing and is left out of the request.
    const std::string query(trimWhitespaceAndNewlines(search));
    if (!query.empty())
        items.emplace_back("q", query);
    items.emplace_back("sort", std::string(toString(sort)));
    return items;
}

std::vector<CatalogWorkout> WorkoutFilter::apply(const std::vector<CatalogWorkout>& items) const
{
    // The search and the names go through the same fold, so they are compared in the same form.
    // Without words the name check is skipped.
    const std::vector<std::string> words = DeskText::words(DeskText::fold(search));
    std::vector<CatalogWorkout> kept;
    for (const auto& item : items) {
        if (!types.empty() && !types.contains(item.metrics.type))
            continue;
        if (!difficulties.empty() && !difficulties.contains(difficultyOf(item.metrics)))
            continue;
        // Both bounds are inclusive: a workout of exactly the minimum or maximum length stays.
        if (minDuration && item.metrics.duration < *minDuration)
            continue;
        if (maxDuration && item.metrics.duration > *maxDuration)
            continue;
        if (!words.empty() && !DeskText::startsWords(words, DeskText::fold(item.workout.name)))
            continue;
        kept.push_back(item);
    }
    // The stable sort keeps workouts that compare equal in the order they came in.
    const auto by = [&kept](auto less) { std::stable_sort(kept.begin(), kept.end(), less); };
    switch (sort) {
    case WorkoutSort::durationAsc:
        by([](const auto& a, const auto& b) { return a.metrics.duration < b.metrics.duration; });
        break;
    case WorkoutSort::durationDesc:
        by([](const auto& a, const auto& b) { return a.metrics.duration > b.metrics.duration; });
        break;
    case WorkoutSort::intensityAsc:
        by([](const auto& a, const auto& b) { return a.metrics.intensityFactor < b.metrics.intensityFactor; });
        break;
    case WorkoutSort::intensityDesc:
        by([](const auto& a, const auto& b) { return a.metrics.intensityFactor > b.metrics.intensityFactor; });
        break;
    case WorkoutSort::name: {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getDefault(), status));
        // When no collator can be made for the default locale, the workouts keep their incoming
        // order.
        if (U_SUCCESS(status) && collator) {
            // Secondary strength tells accents apart but not upper and lower case, so names that
            // differ only in case count as equal.
            collator->setStrength(icu::Collator::SECONDARY);
            by([&collator](const auto& a, const auto& b) {
                UErrorCode error = U_ZERO_ERROR;
                return collator->compareUTF8(a.workout.name, b.workout.name, error) == UCOL_LESS;
            });
        }
        break;
    }
    case WorkoutSort::popular:
        by([](const auto& a, const auto& b) { return a.likeCount > b.likeCount; });
        break;
    }
    return kept;
}

} // namespace tarvik
