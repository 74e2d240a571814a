#include "desktop/DesktopSection.h"

#include <cctype>

namespace tarvik {

std::string toString(DesktopSection section)
{
    switch (section) {
    case DesktopSection::library: return "Library";
    case DesktopSection::events: return "Events";
    case DesktopSection::clubs: return "Clubs";
    case DesktopSection::editor: return "Editor";
    case DesktopSection::calendar: return "Calendar";
    case DesktopSection::history: return "History";
    case DesktopSection::devices: return "Devices";
    case DesktopSection::settings: return "Settings";
    }
    return "Library";
}

bool parse(std::string_view text, DesktopSection* section)
{
    for (const DesktopSection candidate : allDesktopSections) {
        if (toString(candidate) == text) {
            if (section)
                *section = candidate;
            return true;
        }
    }
    return false;
}

std::string title(DesktopSection section)
{
    return toString(section);
}

std::string analyticsScreen(DesktopSection section)
{
    std::string name = toString(section);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool isLit(DesktopSection item, DesktopSection selected)
{
    return item == selected || (item == DesktopSection::library && selected == DesktopSection::editor);
}

bool showsDraft(DesktopSection item, DesktopSection selected, bool dirty)
{
    return item == DesktopSection::library && dirty && selected != DesktopSection::library
        && selected != DesktopSection::editor;
}

} // namespace tarvik
