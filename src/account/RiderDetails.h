#pragma once

#include "account/RiderSex.h"
#include "account/VelmoraProfile.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The rider's personal details, kept as JSON under "velmora.riderDetails.v1", merged from the
// account profile and sent back as the profile patch.
struct RiderDetails {
    static constexpr const char* key = "velmora.riderDetails.v1";
    static constexpr int minHeightCm = 100;
    static constexpr int maxHeightCm = 250;
    static constexpr int minMaxHeartRate = 100;
    static constexpr int maxMaxHeartRate = 230;
    static constexpr int minFTPWatts = 20;
    static constexpr int maxFTPWatts = 700;

    std::string firstName;
    std::string lastName;
    std::optional<RiderSex> sex;
    std::optional<std::string> dateOfBirth; // "yyyy-MM-dd", not checked on assignment
    std::optional<std::string> country;     // two upper-case letters
    std::optional<int> heightCm;
    std::optional<int> maxHeartRate;

    bool operator==(const RiderDetails&) const = default;

    // Noon of the birthday in `calendar`; none without a birth date that reads as a day.
    std::optional<Date> birthDate(const Calendar& calendar) const;
    // Completed years from the birth date to `now`.
    std::optional<int> age(Date now, const Calendar& calendar) const;
    // 220 minus the age; none without a birth date.
    std::optional<int> estimatedMaxHeartRate(Date now, const Calendar& calendar) const;
    std::optional<int> estimatedMaxHeartRate(Date now) const;
    // "First Last" trimmed, or "Rider".
    std::string displayName() const;
    // The first letters of the two names, upper-cased, or "R".
    std::string initials() const;
    // The country's label, the age as "%lld years", and the sex's title for male and female.
    std::vector<std::string> profileParts(const std::function<std::string(const std::string&)>& countryLabel, Date now,
                                          const Calendar& calendar) const;
    // The parts joined by "  ·  ", or "Add your details".
    std::string profileLine(const std::function<std::string(const std::string&)>& countryLabel, Date now,
                            const Calendar& calendar) const;

    static bool isCountryCode(std::string_view text);

    // Takes the account's values where they are present and acceptable; never clears a field.
    void merge(const VelmoraProfile& profile);
    // The body of the account profile update; "maxHeartRate" always present (null when none).
    Json profilePatch(std::optional<int> ftpWatts) const;

    Json toJson() const;
    static RiderDetails fromJson(const Json& j);
};

} // namespace tarvik
