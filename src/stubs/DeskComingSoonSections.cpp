/*
 * Looks up a desktop section by its analytics name and supplies the cards shown for sections still
 * to come.
 */
#include "stubs/DeskComingSoonSections.h"


namespace tarvik {

DesktopSection desktopSection(const std::string& name)
{
    // Compares against analyticsScreen, so the names have a single source. A name that matches no
    // section ends up at the library instead of failing.
    for (const DesktopSection section : allDesktopSections) {
        if (name == analyticsScreen(section))
            return section;
    }
    return DesktopSection::library;
}

std::vector<DeskComingSoonItem> DeskComingSoonSections::items(DesktopSection section)
{
    // Only clubs has its own cards; every other section gets the group ride, workout and race
    // cards.
    if (section == DesktopSection::clubs)
        return {{"plus", "Start or join a club", "Join with the code a member gives you."},
                {"calendar", "Club rides", "Every ride the club plans, on one calendar."},
                {"riders", "Who's riding", "See when club members are riding."}};
    return {{"riders", "Group rides", "Ride a course together at a set time."},
            {"power", "Workouts together", "One workout, everyone at their own FTP."},
            {"flag", "Races", "Race other riders on the same course."}};
}

} // namespace tarvik
