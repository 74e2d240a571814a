/*
 * Turns a suggestion's reason into the text shown beside it; the friend count is read for
 * friendsGoing alone.
 */
#include "events/DeskForYouReason.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::optional<std::string> DeskForYouReason::text() const
{
    switch (kind) {
    case Kind::friendsGoing: return localizedText("%lld friends going", static_cast<long long>(friends));
    case Kind::usualTime: return StringTable::lookup("Your usual time");
    // Falls out to the empty result below.
    case Kind::yourClub: break;
    }
    return std::nullopt;
}

} // namespace tarvik
