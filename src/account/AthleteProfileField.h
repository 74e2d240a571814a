#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarvik {

// What a connected training service can give the rider's profile, in the order an import applies
// them.
enum class AthleteProfileField { ftp,
                                 weight,
                                 maxHeartRate,
                                 birthday,
                                 zones };

using AthleteProfileFields = std::set<AthleteProfileField>;

namespace athleteProfileField {

inline constexpr std::array<AthleteProfileField, 5> all {AthleteProfileField::ftp, AthleteProfileField::weight,
                                                         AthleteProfileField::maxHeartRate,
                                                         AthleteProfileField::birthday, AthleteProfileField::zones};

// "ftp", "weight", "maxHeartRate", "birthday", "zones": what settings and the backend store.
std::string_view rawValue(AthleteProfileField field);
std::optional<AthleteProfileField> fromRawValue(std::string_view raw);
// The label of the field's import switch.
std::string title(AthleteProfileField field);

} // namespace athleteProfileField
} // namespace tarvik
