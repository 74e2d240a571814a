#pragma once

#include "foundation/Date.h"

#include <QString>

namespace tarvik {

// How long ago `then` was, seen from `now`, in named words with whole units: "now",
// "5 minutes ago", "yesterday", "last week", "3 months ago". A time in the future reads "now".
QString relativeTimeText(Date then, Date now);

} // namespace tarvik
