#pragma once

#include "library/desk/DeskLibraryMatch.h"
#include "library/desk/DeskLibraryQuery.h"
#include "library/desk/DeskRideCounts.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// One section of the browsing library: ride again, short on time, go long, and all.
struct DeskLibrarySection {
    enum class Kind { again, short_, long_, all };

    Kind kind = Kind::all;
    std::vector<DeskLibraryMatch> matches;
    std::optional<DeskLibraryQuery> seeAll; // short and long only
    int seeAllCount = 0;

    // "again", "short", "long", "all".
    static std::string_view rawValue(Kind kind);
    static std::optional<Kind> kindFromRaw(std::string_view raw);
    std::string id() const { return std::string(rawValue(kind)); }
    // "Ride again", "Short on time", "Go long", "All 120 workouts".
    std::string title() const;
    // "Old favourites", "Half an hour or less", "For a free afternoon", "Everything we have".
    std::string detail() const;

    // The sections over the ordered matches, `columns` cards each for the first three, none of
    // them repeating a workout of the Today row (`today`) or of an earlier section; empty
    // sections are left out.
    static std::vector<DeskLibrarySection> build(const std::vector<DeskLibraryMatch>& from, const DeskRideCounts& rideCounts,
                                                 int columns, const std::set<std::string>& today);
};

} // namespace tarvik
