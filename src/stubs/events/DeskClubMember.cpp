/*
 * Turns a member's name and optional course into the short texts shown for them.
 */
#include "stubs/events/DeskClubMember.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string DeskClubMember::firstName() const
{
    const auto blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(0, blank);
}

std::optional<std::string> DeskClubMember::ridingLine() const
{
    if (!ridingCourse)
        return std::nullopt;
    // An empty course still means the member is riding; just an absent one gives none.
    if (ridingCourse->empty())
        return StringTable::lookup("Riding");
    return StringTable::lookup("Riding · ") + *ridingCourse;
}

} // namespace tarvik
