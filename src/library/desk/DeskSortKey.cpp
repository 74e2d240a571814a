/*
 * Orders library workouts by a chosen key and converts keys to and from their raw strings. The
 * ordering itself happens once, on positions: sorted() gathers pointers and scores, lets order()
 * arrange the indexes, and copies the workouts out in that sequence.
 */
#include "library/desk/DeskSortKey.h"

#include "foundation/StringTable.h"
#include "library/desk/DeskStandardOrder.h"

#include <algorithm>
#include <numeric>

namespace tarvik {

namespace {

// Indexed by the enum's numeric value, so the entries must follow the order in which DeskSortKey
// declares its keys; recommended, value 1, reads "Popular".
constexpr std::array<std::string_view, 7> rawValues {"Best match", "Popular", "Shortest first", "Longest first",
                                                     "Easiest first", "Hardest first", "Name A\u2013Z"};

} // namespace

std::string_view DeskSortKeys::rawValue(DeskSortKey key)
{
    return rawValues[static_cast<std::size_t>(key)];
}

// Needs an exact match, case and the en dash in the name order included; other strings give
// nullopt.
std::optional<DeskSortKey> DeskSortKeys::fromRaw(std::string_view raw)
{
    for (DeskSortKey key : allDeskSortKeys) {
        if (rawValue(key) == raw)
            return key;
    }
    return std::nullopt;
}

std::string DeskSortKeys::title(DeskSortKey key)
{
    // The raw value doubles as the lookup text for the translation, so changing it affects both.
    return localizedTextWithComment(rawValue(key), "Library sort order");
}

std::vector<std::size_t> DeskSortKeys::order(DeskSortKey key, const std::vector<const CatalogWorkout*>& items,
                                             const std::vector<int>& scores)
{
    std::vector<std::size_t> positions(items.size());
    std::iota(positions.begin(), positions.end(), std::size_t {0});
    // Positions beyond the end of the scores count as 0, so a short or empty list is never read
    // out of bounds.
    auto scoreAt = [&](std::size_t i) { return i < scores.size() ? scores[i] : 0; };
    // "a before b"; false both ways keeps the input order in the stable sort.
    auto before = [&](std::size_t a, std::size_t b) {
        const CatalogWorkout& x = *items[a];
        const CatalogWorkout& y = *items[b];
        switch (key) {
        case DeskSortKey::bestMatch:
            // Equal scores fall through to the like count, so without scores best match orders
            // just like recommended.
            if (scoreAt(a) != scoreAt(b))
                return scoreAt(a) > scoreAt(b);
            return x.likeCount > y.likeCount;
        case DeskSortKey::recommended: return x.likeCount > y.likeCount;
        case DeskSortKey::shortest: return x.metrics.duration < y.metrics.duration;
        case DeskSortKey::longest: return x.metrics.duration > y.metrics.duration;
        case DeskSortKey::easiest: return x.metrics.tss < y.metrics.tss;
        case DeskSortKey::hardest: return x.metrics.tss > y.metrics.tss;
        case DeskSortKey::name: return DeskStandardOrder::compare(x.workout.name, y.workout.name) < 0;
        }
        return false;
    };
    // Sorts indexes, not workouts: durations 60, 20, 40 under shortest give 1, 2, 0. Stability is
    // what keeps ties in input order.
    std::stable_sort(positions.begin(), positions.end(), before);
    return positions;
}

std::vector<CatalogWorkout> DeskSortKeys::sorted(DeskSortKey key, const std::vector<CatalogWorkout>& items,
                                                 const std::function<int(const CatalogWorkout&)>& score)
{
    // These point into the caller's items, which stay untouched until the copies below are made.
    std::vector<const CatalogWorkout*> pointers;
    std::vector<int> scores;
    pointers.reserve(items.size());
    for (const CatalogWorkout& item : items) {
        pointers.push_back(&item);
        // The score function runs once per item, before sorting, and not at all for other keys; an
        // empty function scores 0.
        if (key == DeskSortKey::bestMatch)
            scores.push_back(score ? score(item) : 0);
    }
    std::vector<CatalogWorkout> result;
    result.reserve(items.size());
    for (std::size_t i : order(key, pointers, scores))
        result.push_back(items[i]);
    return result;
}

} // namespace tarvik
