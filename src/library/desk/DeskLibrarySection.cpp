/*
 * Splits library matches into up to four titled sections: ridden before, short, long and the full
 * list. One pass collects the candidates for the first three; each of these then takes its share
 * in turn and claims the ids, so the next ones skip them. The full list ignores the claims.
 * Sections left empty are dropped, and the short and long ones carry a query for their length
 * range and a total.
 */
#include "library/desk/DeskLibrarySection.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <array>

namespace tarvik {

namespace {

// Indexed by the value of Kind in both directions, so the order must follow the enum, or names
// would pair with the wrong sections.
constexpr std::array<std::string_view, 4> rawValues {"again", "short", "long", "all"};

// Both ends are included. Only the upper check caps the minutes at 180, so a range ending there is
// open: 240 counts as 180 and fits 90–180.
bool within(const CatalogWorkout& item, DeskLengthRange range)
{
    const double minutes = item.metrics.duration / 60.0;
    return minutes >= range.lower && std::min(minutes, 180.0) <= range.upper;
}

} // namespace

std::string_view DeskLibrarySection::rawValue(Kind kind)
{
    return rawValues[static_cast<std::size_t>(kind)];
}

std::optional<DeskLibrarySection::Kind> DeskLibrarySection::kindFromRaw(std::string_view raw)
{
    for (std::size_t i = 0; i < rawValues.size(); ++i) {
        if (rawValues[i] == raw)
            return static_cast<Kind>(i);
    }
    return std::nullopt;
}

std::string DeskLibrarySection::title() const
{
    constexpr std::string_view comment = "Library section";
    switch (kind) {
    case Kind::again: return localizedTextWithComment("Ride again", comment);
    case Kind::short_: return localizedTextWithComment("Short on time", comment);
    case Kind::long_: return localizedTextWithComment("Go long", comment);
    case Kind::all:
        return localizedTextWithComment("All %lld workouts", comment, static_cast<long long>(matches.size()));
    }
    return {};
}

std::string DeskLibrarySection::detail() const
{
    constexpr std::string_view comment = "Library section, under its title";
    switch (kind) {
    case Kind::again: return localizedTextWithComment("Old favourites", comment);
    case Kind::short_: return localizedTextWithComment("Half an hour or less", comment);
    case Kind::long_: return localizedTextWithComment("For a free afternoon", comment);
    case Kind::all: return localizedTextWithComment("Everything we have", comment);
    }
    return {};
}

std::vector<DeskLibrarySection> DeskLibrarySection::build(const std::vector<DeskLibraryMatch>& from,
                                                          const DeskRideCounts& rideCounts, int columns,
                                                          const std::set<std::string>& today)
{
    const DeskLengthRange shortRange = DeskLength::presets().front();
    const DeskLengthRange longRange = DeskLength::presets().back();

    // These lists point into from, which must stay unchanged while they are in use.
    std::vector<std::pair<int, const DeskLibraryMatch*>> ridden;
    std::vector<const DeskLibraryMatch*> shortList;
    std::vector<const DeskLibraryMatch*> longList;
    for (const DeskLibraryMatch& match : from) {
        if (const int count = rideCounts.count(match.item()); count > 0)
            ridden.emplace_back(count, &match);
        if (within(match.item(), shortRange))
            shortList.push_back(&match);
        if (within(match.item(), longRange))
            longList.push_back(&match);
    }
    // Most rides come first; the stable sort keeps the incoming order among equal counts.
    std::stable_sort(ridden.begin(), ridden.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const DeskLibraryMatch*> againList;
    for (const auto& [count, match] : ridden)
        againList.push_back(match);

    std::set<std::string> claimed = today;
    // Takes at most columns matches in list order, passing over claimed ids, which include today's
    // from the start.
    auto shown = [&](const std::vector<const DeskLibraryMatch*>& list) {
        std::vector<DeskLibraryMatch> taken;
        for (const DeskLibraryMatch* match : list) {
            if (static_cast<int>(taken.size()) >= columns)
                break;
            if (claimed.contains(match->item().id))
                continue;
            taken.push_back(*match);
        }
        for (const DeskLibraryMatch& match : taken)
            claimed.insert(match.item().id);
        return taken;
    };

    std::vector<DeskLibrarySection> sections;
    // The order of the calls to shown decides who gets a workout: one of 20 minutes ridden before
    // goes here and is then skipped by the short section.
    sections.push_back({Kind::again, shown(againList), std::nullopt, 0});
    DeskLibraryQuery shortQuery;
    shortQuery.length = shortRange;
    // The total counts the whole list, claimed or not: with 10 short workouts and 4 columns, up to
    // 4 show and the total is 10.
    sections.push_back({Kind::short_, shown(shortList), shortQuery, static_cast<int>(shortList.size())});
    DeskLibraryQuery longQuery;
    longQuery.length = longRange;
    sections.push_back({Kind::long_, shown(longList), longQuery, static_cast<int>(longList.size())});
    sections.push_back({Kind::all, from, std::nullopt, 0});
    // A section can be empty because earlier ones claimed its workouts, even when its total is
    // above zero.
    std::erase_if(sections, [](const DeskLibrarySection& s) { return s.matches.empty(); });
    return sections;
}

} // namespace tarvik
