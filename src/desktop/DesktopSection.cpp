/*
 * Turns home page sections into names and back through one table, from which the title and the
 * analytics name are derived, and works out from its arguments alone which tab is lit and which
 * carries the draft dot.
 */
#include "desktop/DesktopSection.h"

#include "foundation/EnumTable.h"

#include <cctype>

namespace tarvik {

namespace {

// A section added to the enum needs a row here too, and changing a string also changes the
// analytics name made from it.
constexpr EnumTable<DesktopSection, 8> rawValues {{{
    {DesktopSection::library, "Library"},
    {DesktopSection::events, "Events"},
    {DesktopSection::clubs, "Clubs"},
    {DesktopSection::editor, "Editor"},
    {DesktopSection::calendar, "Calendar"},
    {DesktopSection::history, "History"},
    {DesktopSection::devices, "Devices"},
    {DesktopSection::settings, "Settings"},
}}};

} // namespace

std::string toString(DesktopSection section)
{
    return std::string(rawValues.toString(section));
}

bool parse(std::string_view text, DesktopSection* section)
{
    if (!section)
        return rawValues.find(text).has_value();
    return rawValues.parse(text, section);
}

std::string title(DesktopSection section)
{
    return toString(section);
}

std::string analyticsScreen(DesktopSection section)
{
    std::string name = toString(section);
    // tolower needs a value in unsigned char range, so a char that may be negative is cast first.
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
    return item == DesktopSection::library && dirty && selected != DesktopSection::library && selected != DesktopSection::editor;
}

} // namespace tarvik
