#pragma once

#include "foundation/Date.h"
#include "foundation/Json.h"

#include <optional>
#include <string>

namespace tarvik {

// The rider's personal details, kept as JSON under "velmora.riderDetails.v1". The account data
// sync adds the pending-sync marks and the server side.
struct RiderDetails {
    static constexpr const char* key = "velmora.riderDetails.v1";

    std::string firstName;
    std::string lastName;
    std::optional<std::string> sex;
    std::optional<std::string> dateOfBirth; // "YYYY-MM-DD"
    std::optional<std::string> country;
    std::optional<int> heightCm;
    std::optional<int> maxHeartRate;

    bool operator==(const RiderDetails&) const = default;

    // 220 minus the age in whole years on `now` (UTC calendar days); none without a birth date
    // that reads as a calendar date.
    std::optional<int> estimatedMaxHeartRate(Date now) const;

    // {"firstName", "lastName", "sex", "dateOfBirth", "country", "heightCm", "maxHeartRate"}; the
    // names are required strings, the rest optional; other keys ignored.
    Json toJson() const;
    static RiderDetails fromJson(const Json& j);
};

} // namespace tarvik
