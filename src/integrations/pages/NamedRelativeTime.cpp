/*
 * Hands both dates to the shared relative-time formatter, fixing its style to named.
 */
#include "integrations/pages/NamedRelativeTime.h"

#include "foundation/RelativeTimeText.h"

namespace tarvik {

std::string NamedRelativeTime::text(Date then, Date now)
{
    return relativeTimeText(then, now, RelativeTimeStyle::named);
}

} // namespace tarvik
