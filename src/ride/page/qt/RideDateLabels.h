#pragma once

#include "foundation/Date.h"

#include <QDateTime>
#include <QLocale>

#include <optional>
#include <string>

namespace tarvik {

// The date texts of history rows and uploads, in the display locale and the local time zone.
// `now` and `locale` default to the clock and the display locale; tests pass them.
std::string rideDateLabel(Date date, std::optional<QDateTime> now = std::nullopt, std::optional<QLocale> locale = std::nullopt);
std::string rideDayLabel(Date date, std::optional<QDateTime> now = std::nullopt, std::optional<QLocale> locale = std::nullopt);
std::string uploadedLabel(std::optional<Date> date, std::optional<QDateTime> now = std::nullopt,
                          std::optional<QLocale> locale = std::nullopt);

// The hour and minute of a moment in the locale's short time, never its seconds (the short form
// of some locales has them, and two texts that round the moment apart then differ by one).
QString rideTimeOfDay(Date date, const QLocale& locale);

// The hero's date: "Tue, Mar 5, 2024, 6:30 PM" in the locale's order.
struct RidePageChrome {
    static std::string heroDate(Date date, const QLocale& locale);
};

} // namespace tarvik
