#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// ISO 8601 internet date and time as the FTP history and the account rows exchange it.
namespace InternetDate {

// UTC with milliseconds: "2025-03-01T09:30:00.000Z" (rounded to the nearest millisecond).
// Throws JsonError for a non-finite date or one outside the years 0000 to 9999.
std::string withFractionalSeconds(Date date);

// Reads "YYYY-MM-DDTHH:MM:SS", optionally followed by "." and one or more digits, then "Z" or a
// "+HH:MM"/"-HH:MM" offset. None for any other text (a missing zone included).
std::optional<Date> parse(std::string_view text);

} // namespace InternetDate
} // namespace tarvik
