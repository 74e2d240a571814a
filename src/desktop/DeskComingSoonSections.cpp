#include "desktop/DeskComingSoonSections.h"

#include "foundation/StringTable.h"


namespace tarvik {

DesktopSection desktopSection(const std::string& name)
{
    for (const DesktopSection section : allDesktopSections) {
        if (name == analyticsScreen(section))
            return section;
    }
    return DesktopSection::library;
}

const std::set<DesktopSection>& DeskComingSoonSections::sections()
{
    static const std::set<DesktopSection> closed {DesktopSection::clubs};
    return closed;
}

std::vector<DeskComingSoonItem> DeskComingSoonSections::items(DesktopSection section)
{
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
