#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>

namespace tarvik {

// A moment a connected service reports through the account (when it took a ride): ISO 8601 as
// json::parseIsoDate() reads it, with any fraction of a second allowed and dropped, so the moment
// is a whole second. None for no text, a dot without digits, or text that is no such date.
std::optional<Date> serviceDate(const std::optional<std::string>& text);

} // namespace tarvik
