#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The bounds by which the account and onboarding editors accept a typed FTP and birth date, so
// every editor applies the same rules and shows the same hint.
namespace RiderInputRules {

// The three boxes of a birth date, as typed or as filled from a stored date.
struct BirthdayBoxes {
    std::string day;
    std::string month;
    std::string year;
    friend bool operator==(const BirthdayBoxes&, const BirthdayBoxes&) = default;
};

// A closed range of dates, both ends included.
struct DateRange {
    Date lowerBound;
    Date upperBound;
    bool contains(Date date) const { return lowerBound <= date && date <= upperBound; }
};

// The FTP typed: a whole number (optionally after one "+" or "-", nothing else) within 20...700.
std::optional<int> ftp(std::string_view text);

// The hint shown with the FTP field: "Enter 20–700 W.".
const std::string& ftpMessage();

// The stored form "YYYY-MM-DD" when the boxes name a real calendar date within birthRange(now),
// otherwise none. The date is taken at 12:00 local time.
std::optional<std::string> birthday(std::string_view day, std::string_view month, std::string_view year,
                                    Date now = Date::systemNow());

// The boxes for a stored birth date: "YYYY-MM-DD" split at its hyphens, pieces unchanged; all
// empty for anything else.
BirthdayBoxes birthdayBoxes(const std::optional<std::string>& stored);

// From 100 years to 10 years before `now`, by the local calendar's year arithmetic.
DateRange birthRange(Date now = Date::systemNow());

} // namespace RiderInputRules
} // namespace tarvik
