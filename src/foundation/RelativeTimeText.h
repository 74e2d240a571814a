#pragma once
// How long ago (or until) a moment was, in the rider's language, in its largest whole unit:
// numeric ("1 day ago", "3 hours ago") or named where the language has a name ("yesterday", "now").
#include "foundation/Date.h"

#include <string>

namespace tarvik {

enum class RelativeTimeStyle { numeric, named };

std::string relativeTimeText(Date then, Date now, RelativeTimeStyle style);

} // namespace tarvik
