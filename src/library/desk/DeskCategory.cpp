/*
 * Sorts a library workout into one of eight categories and converts categories to and from their
 * titles. `of` tries three sources in turn: keywords in the folded name, then the listed type,
 * then bands of the intensity factor, so it ends with a category for any workout. The name step
 * flattens special digits, splits the text into words and tests keyword lists from top to bottom,
 * where the first hit wins.
 */
#include "library/desk/DeskCategory.h"

#include "foundation/StringTable.h"
#include "library/DeskText.h"

#include <algorithm>
#include <vector>

namespace tarvik {

namespace {

// Indexed by the enum's value, so the order here must follow the declaration of `DeskCategory`; a
// swap would mislabel categories without a build error.
constexpr std::array<std::string_view, 8> rawValues {"Recovery", "Endurance", "Tempo", "Sweet spot",
                                                     "Threshold", "VO2 max", "Sprint", "Tests"};

// Empty pieces are dropped, so doubled, leading or trailing spaces add no words.
std::vector<std::string> split(std::string_view phrase)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= phrase.size()) {
        const std::size_t space = phrase.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? phrase.size() : space;
        if (end > start)
            parts.emplace_back(phrase.substr(start, end - start));
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    return parts;
}

// True if a phrase appears as whole, neighbouring words. "sweet spot" is found in "long sweet spot
// ride", but "tempo" is not found in "supertempo".
bool contains(const std::vector<std::string>& words, std::initializer_list<std::string_view> phrases)
{
    for (std::string_view phrase : phrases) {
        const std::vector<std::string> run = split(phrase);
        // An empty run would compare equal at any position and match every name, so it is skipped.
        if (run.empty() || run.size() > words.size())
            continue;
        for (std::size_t i = 0; i + run.size() <= words.size(); ++i) {
            if (std::equal(run.begin(), run.end(), words.begin() + static_cast<std::ptrdiff_t>(i)))
                return true;
        }
    }
    return false;
}

// Sub- and superscript digits as plain ones: the app writes "VO₂ max" (the editor's starter, the
// zone names), which must name VO2 max as "VO2 max" does.
std::string plainDigits(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain `char` may be signed, and bytes from 0x80 up would then be negative and never
        // equal constants such as 0xE2.
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        // A subscript two is the bytes E2 82 82: 0x82 - 0x80 gives 2, and one '2' replaces three
        // bytes. The loop's own step covers the third byte, hence the skip of 2. The length test
        // comes first so that a cut-off sequence at the end is copied as it is.
        if (i + 2 < text.size() && byte(i) == 0xE2 && byte(i + 1) == 0x82 && byte(i + 2) >= 0x80 && byte(i + 2) <= 0x89) {
            out.push_back(static_cast<char>('0' + (byte(i + 2) - 0x80))); // U+2080 to U+2089
            i += 2;
        } else if (i + 2 < text.size() && byte(i) == 0xE2 && byte(i + 1) == 0x81 &&
                   (byte(i + 2) == 0xB0 || (byte(i + 2) >= 0xB4 && byte(i + 2) <= 0xB9))) {
            // The superscripts one to three are missing from this block and sit in Latin-1, so the
            // range test leaves a gap that the next branch fills.
            out.push_back(static_cast<char>('0' + (byte(i + 2) - 0xB0))); // U+2070, U+2074 to U+2079
            i += 2;
        } else if (i + 1 < text.size() && byte(i) == 0xC2 && (byte(i + 1) == 0xB9 || byte(i + 1) == 0xB2 || byte(i + 1) == 0xB3)) {
            out.push_back(byte(i + 1) == 0xB9 ? '1' : byte(i + 1) == 0xB2 ? '2'
                                                                          : '3'); // U+00B9, U+00B2, U+00B3
            i += 1;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// For keywords that run on within a word, such as "vo2max" or "microbursts", which a whole-word
// match would miss.
bool prefixed(const std::vector<std::string>& words, std::string_view prefix)
{
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w.starts_with(prefix); });
}

} // namespace

std::string_view DeskCategories::rawValue(DeskCategory category)
{
    return rawValues[static_cast<std::size_t>(category)];
}

std::optional<DeskCategory> DeskCategories::fromRaw(std::string_view raw)
{
    for (DeskCategory category : allDeskCategories) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

std::string DeskCategories::title(DeskCategory category)
{
    // The English title doubles as the lookup key for the translation.
    return localizedTextWithComment(rawValue(category), "Workout category");
}

std::optional<DeskCategory> DeskCategories::named(std::string_view foldedName)
{
    // Digits are flattened before the split, so that "vo₂" reaches the prefix test below as "vo2".
    const std::vector<std::string> words = DeskText::words(plainDigits(foldedName));
    // The order decides: "FTP test" is a test, "Sweet spot tempo" sweet spot.
    if (contains(words, {"test"}))
        return DeskCategory::test;
    if (contains(words, {"sweet spot", "sweetspot"}))
        return DeskCategory::sweetSpot;
    if (contains(words, {"recovery"}))
        return DeskCategory::recovery;
    if (contains(words, {"sprint", "sprints", "anaerobic", "tabata"}) || prefixed(words, "microburst"))
        return DeskCategory::sprint;
    if (prefixed(words, "vo2"))
        return DeskCategory::vo2;
    if (contains(words, {"threshold", "ftp", "over under", "over unders"}))
        return DeskCategory::threshold;
    if (contains(words, {"tempo"}))
        return DeskCategory::tempo;
    if (contains(words, {"endurance", "aerobic", "z2"}))
        return DeskCategory::endurance;
    return std::nullopt;
}

// A keyword in the name outranks the listed type: a "Recovery ride" listed as sprint is recovery.
// The type list has no sweet spot or test; sweet spot can also come from the intensity, a test
// from the name alone.
DeskCategory DeskCategories::of(const CatalogWorkout& item)
{
    if (const auto byName = named(DeskText::fold(item.workout.name)))
        return *byName;
    if (item.listedType) {
        switch (*item.listedType) {
        case WorkoutType::recovery: return DeskCategory::recovery;
        case WorkoutType::endurance: return DeskCategory::endurance;
        case WorkoutType::tempo: return DeskCategory::tempo;
        case WorkoutType::threshold: return DeskCategory::threshold;
        case WorkoutType::vo2max: return DeskCategory::vo2;
        case WorkoutType::sprint: return DeskCategory::sprint;
        }
    }
    const double intensity = item.metrics.intensityFactor;
    // Strict tests, so a NaN falls through to sprint.
    if (intensity < 0.6)
        return DeskCategory::recovery;
    if (intensity < 0.75)
        return DeskCategory::endurance;
    if (intensity < 0.83)
        return DeskCategory::tempo;
    if (intensity < 0.9)
        return DeskCategory::sweetSpot;
    if (intensity < 0.97)
        return DeskCategory::threshold;
    if (intensity < 1.05)
        return DeskCategory::vo2;
    return DeskCategory::sprint;
}

} // namespace tarvik
