#pragma once

#include "foundation/Json.h"

#include <string>

namespace tarvik {

// The rider's personal details, kept as JSON under "velmora.riderDetails.v1". Only the names
// exist so far; the account data sync adds the other fields.
struct RiderDetails {
    static constexpr const char* key = "velmora.riderDetails.v1";

    std::string firstName;
    std::string lastName;

    bool operator==(const RiderDetails&) const = default;

    // {"firstName", "lastName"}; both required strings, other keys ignored.
    Json toJson() const;
    static RiderDetails fromJson(const Json& j);
};

} // namespace tarvik
