/*
 * Decides which social sections are closed and supplies the texts for their pages. The build's
 * value is read from the main bundle, split at commas and matched against analytics screen names;
 * the friends card's title follows from the same set.
 */
#include "desktop/DeskComingSoonSections.h"

#include "foundation/Bundle.h"
#include "foundation/StringTable.h"

#include <algorithm>

namespace tarvik {

DesktopSection desktopSection(const std::string& name)
{
    // The match is exact and case-sensitive.
    for (const DesktopSection section : allDesktopSections) {
        if (name == analyticsScreen(section))
            return section;
    }
    return DesktopSection::library;
}

std::set<DesktopSection> DeskComingSoonSections::sections()
{
    return sections(Bundle::main().string(infoKey));
}

std::set<DesktopSection> DeskComingSoonSections::sections(const std::optional<std::string>& named)
{
    // A missing value differs from an empty one, which goes through the loop and closes nothing.
    if (!named)
        return {DesktopSection::clubs};
    std::set<DesktopSection> closed;
    size_t at = 0;
    while (at <= named->size()) {
        // Without a further comma, find returns npos; capping it at the size ends the last name
        // there and keeps comma + 1 from wrapping to 0, which would restart the loop.
        const size_t comma = std::min(named->find(',', at), named->size());
        std::string name = named->substr(at, comma - at);
        const auto first = name.find_first_not_of(" \t"), last = name.find_last_not_of(" \t");
        // Trims the blanks: " events " has first 1 and last 6, leaving "events". A name of blanks
        // only becomes empty.
        name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
        // Only the social sections can be shipped closed.
        for (const DesktopSection section : {DesktopSection::events, DesktopSection::clubs})
            if (name == analyticsScreen(section))
                closed.insert(section);
        at = comma + 1;
    }
    return closed;
}

std::vector<DeskComingSoonItem> DeskComingSoonSections::items(DesktopSection section)
{
    // Title and detail are translated; the icon is an identifier and passes unchanged.
    const auto item = [](const char* icon, const char* title, const char* detail) {
        return DeskComingSoonItem {icon, StringTable::lookup(title), StringTable::lookup(detail)};
    };
    if (section == DesktopSection::clubs)
        return {item("plus", "Start or join a club", "Join with the code a member gives you."),
                item("calendar", "Club rides", "Every ride the club plans, on one calendar."),
                item("riders", "Who's riding", "See when club members are riding.")};
    return {item("riders", "Group rides", "Ride a course together at a set time."),
            item("power", "Workouts together", "One workout, everyone at their own FTP."),
            item("flag", "Races", "Race other riders on the same course.")};
}

std::string DeskComingSoonSections::friendsCardTitle()
{
    return StringTable::lookup(isComingSoon(DesktopSection::clubs) ? "Friends" : "Friends & clubs");
}

} // namespace tarvik
