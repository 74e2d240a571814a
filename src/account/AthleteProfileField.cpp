#include "account/AthleteProfileField.h"

#include "foundation/EnumTable.h"

namespace tarvik::athleteProfileField {

namespace {

constexpr EnumTable<AthleteProfileField, 5> raw {{{{AthleteProfileField::ftp, "ftp"},
                                                   {AthleteProfileField::weight, "weight"},
                                                   {AthleteProfileField::maxHeartRate, "maxHeartRate"},
                                                   {AthleteProfileField::birthday, "birthday"},
                                                   {AthleteProfileField::zones, "zones"}}}};

} // namespace

std::string_view rawValue(AthleteProfileField field)
{
    return raw.toString(field);
}

std::optional<AthleteProfileField> fromRawValue(std::string_view text)
{
    AthleteProfileField field {};
    if (!raw.parse(text, &field))
        return std::nullopt;
    return field;
}

std::string title(AthleteProfileField field)
{
    switch (field) {
    case AthleteProfileField::ftp: return "FTP";
    case AthleteProfileField::weight: return "Weight";
    case AthleteProfileField::maxHeartRate: return "Max heart rate";
    case AthleteProfileField::birthday: return "Birthday";
    case AthleteProfileField::zones: return "Power and heart-rate zones";
    }
    return {};
}

} // namespace tarvik::athleteProfileField
