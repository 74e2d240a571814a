#pragma once

#include "library/desk/DeskCategory.h"
#include "library/desk/DeskLength.h"
#include "library/desk/DeskLibraryConstraint.h"
#include "library/desk/DeskLibraryEntry.h"
#include "library/desk/DeskLibraryMatch.h"
#include "library/desk/DeskSortKey.h"
#include "training/WorkoutDifficulty.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The query the library page edits as the rider types and clicks filters: the search text as
// typed, the category tab, the saved and own toggles, the length and effort filters and the sort.
// From the entries it gives the ordered matches, the chips, the counts behind the tabs and menus,
// and the empty state with its fixes. Pure values; the page runs it on every edit.
struct DeskLibraryQuery {
    // The one filter left out when counting what each choice of a menu would give.
    enum class Facet { category, saved, mine, length, effort };

    using SavedTest = std::function<bool(const CatalogWorkout&)>;

    struct TabCounts {
        int all = 0;
        std::map<DeskCategory, int> categories;
        int saved = 0;
        int mine = 0;
        bool operator==(const TabCounts&) const = default;
    };

    struct EmptyText {
        std::string title;
        std::string detail;
        bool offersClearAll = false;
        bool operator==(const EmptyText&) const = default;
    };

    struct Fix {
        DeskLibraryConstraint constraint;
        int count = 0;
        bool operator==(const Fix&) const = default;
    };

    std::string text;
    std::optional<DeskCategory> category;
    bool savedOnly = false;
    bool mineOnly = false;
    DeskLengthRange length = DeskLength::any;
    std::set<WorkoutDifficulty> efforts;
    std::optional<DeskSortKey> sort;

    bool operator==(const DeskLibraryQuery&) const = default;

    // The default query keeping only this one's sort: what "Clear all" leaves.
    DeskLibraryQuery cleared() const;

    // The active filters in chip order.
    std::vector<DeskLibraryConstraint> constraints() const;
    // This query without that filter; the payload is not consulted.
    DeskLibraryQuery removing(const DeskLibraryConstraint& constraint) const;
    // Typed length and effort moved into the filters; unchanged when neither was typed.
    DeskLibraryQuery pinned() const;
    // The filtered, scored and ordered matches.
    std::vector<DeskLibraryMatch> matches(const DeskLibraryEntries& entries, const SavedTest& isSaved,
                                          std::optional<Facet> ignoring = std::nullopt) const;
    // Constraints whose removal would give results, most results first, at most `limit`.
    std::vector<Fix> emptyFixes(const DeskLibraryEntries& entries, const SavedTest& isSaved, int limit) const;
    // "No hard/very hard saved Tempo workouts of 35–50 min matching “ramp”".
    std::string emptyTitle() const;
    EmptyText emptyText() const;

    // What each tab and toggle would give with every other choice kept.
    TabCounts tabCounts(const DeskLibraryEntries& entries, const SavedTest& isSaved) const;
    // Per length preset, every preset keyed.
    std::map<DeskLengthRange, int> lengthCounts(const DeskLibraryEntries& entries, const SavedTest& isSaved) const;
    // Per effort level; levels without a match have no key.
    std::map<WorkoutDifficulty, int> effortCounts(const DeskLibraryEntries& entries, const SavedTest& isSaved) const;
    // "Any", "Hard", "Easy +2".
    std::string effortPillValue() const;
    // The order the results show in: the chosen sort, or best match with search words and
    // popular without when none (or best match) is chosen.
    DeskSortKey effectiveSort() const;
    // The page shows the Today row and sections rather than a flat list of results.
    bool browses() const;
};

} // namespace tarvik
