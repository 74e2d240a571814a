#pragma once

#include "foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// The account profile as the backend keeps it; every member optional, dates as the backend's text.
struct VelmoraProfile {
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> sex;
    std::optional<std::string> dateOfBirth;
    std::optional<std::int64_t> ftpWatts;
    std::optional<std::string> country;
    std::optional<std::string> name;
    std::optional<std::int64_t> heightCm;
    std::optional<std::int64_t> maxHeartRate;
    std::optional<std::string> updatedAt;
    std::optional<std::string> onboardedAt;

    bool operator==(const VelmoraProfile&) const = default;
    static VelmoraProfile fromJson(const Json& j);
};

} // namespace tarvik
