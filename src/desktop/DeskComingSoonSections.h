#pragma once

#include "desktop/DesktopSection.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// "library", "events", ...: a section by its analytics screen name; an unknown name reads as library.
DesktopSection desktopSection(const std::string& name);

// A teaser line of a coming-soon page; its id is the icon followed by the title.
struct DeskComingSoonItem {
    std::string icon; // a VelmoraIcon raw value
    std::string title;
    std::string detail;
    std::string id() const { return icon + title; }
    bool operator==(const DeskComingSoonItem&) const = default;
};

// Which social sections are closed in this build and what their coming-soon pages promise.
struct DeskComingSoonSections {
    // The build's key that names the closed sections: their screen names ("clubs", "events"),
    // separated by commas; an empty value closes none.
    static constexpr const char* infoKey = "TarvikClosedSections";
    // The sections shown as coming soon: those the build names, clubs where it names none.
    static std::set<DesktopSection> sections();
    // The closed set a value of the build's key names; clubs alone without a value. Names other
    // than the social sections' are ignored.
    static std::set<DesktopSection> sections(const std::optional<std::string>& named);
    // The club items for clubs, the event items for every other section.
    static std::vector<DeskComingSoonItem> items(DesktopSection section);
    static bool isComingSoon(DesktopSection section) { return sections().contains(section); }
    // The friends card's title: "Friends" while clubs are coming soon, else "Friends & clubs".
    static std::string friendsCardTitle();
};

} // namespace tarvik
