/*
 * Words a member count, with a text of its own for exactly one.
 */
#include "events/DeskClubsFormat.h"

#include "foundation/StringTable.h"

namespace tarvik::DeskClubsFormat {

std::string members(long long count)
{
    if (count == 1)
        return StringTable::lookup("1 member");
    return localizedText("%lld members", count);
}

} // namespace tarvik::DeskClubsFormat
