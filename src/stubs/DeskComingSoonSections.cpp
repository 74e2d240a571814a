#include "stubs/DeskComingSoonSections.h"

#include <array>

namespace tarvik {

namespace {

constexpr std::array<const char*, 8> sectionNames {"library", "events", "clubs", "editor",
                                                   "calendar", "history", "devices", "settings"};
constexpr std::array<const char*, 8> sectionTitles {"Library", "Events", "Clubs", "Editor",
                                                    "Calendar", "History", "Devices", "Settings"};

} // namespace

std::string title(DesktopSection section)
{
    return sectionTitles[static_cast<std::size_t>(section)];
}

DesktopSection desktopSection(const std::string& name)
{
    for (std::size_t i = 0; i < sectionNames.size(); ++i) {
        if (name == sectionNames[i])
            return static_cast<DesktopSection>(i);
    }
    return DesktopSection::library;
}

std::vector<DeskComingSoonItem> DeskComingSoonSections::items(DesktopSection section)
{
    if (section == DesktopSection::clubs)
        return {{"plus", "Start or join a club", "Join with the code a member gives you."},
                {"calendar", "Club rides", "Every ride the club plans, on one calendar."},
                {"riders", "Who's riding", "See when club members are riding."}};
    return {{"riders", "Group rides", "Ride a course together at a set time."},
            {"power", "Workouts together", "One workout, everyone at their own FTP."},
            {"flag", "Races", "Race other riders on the same course."}};
}

} // namespace tarvik
