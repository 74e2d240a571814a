#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The date of a friend's ride: day and abbreviated month, in UTC when the friend hides the time
// of day (so the day is the one they rode on); otherwise with the time of day in the rider's
// zone. None without a date. The ordering and digits follow the rider's locale.
std::optional<std::string> friendRideDate(std::optional<Date> date, std::optional<bool> timeHidden);
// The same for a given ICU locale ("en_GB"), in the rider's zone.
std::optional<std::string> friendRideDate(std::optional<Date> date, std::optional<bool> timeHidden, std::string_view locale);
// The same for a given ICU locale and time zone id ("en_US", "Europe/Berlin").
std::optional<std::string> friendRideDate(std::optional<Date> date, std::optional<bool> timeHidden,
                                          std::string_view locale, std::string_view timeZone);

} // namespace tarvik
