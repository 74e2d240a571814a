/*
 * Converts the rider's sex to and from its JSON text through one table, and gives a separate title
 * for display that is not meant to be parsed back.
 */
#include "account/RiderSex.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<RiderSex, 3> rawValues {{{
    {RiderSex::male, "male"},
    {RiderSex::female, "female"},
    {RiderSex::undisclosed, "undisclosed"},
}}};

} // namespace

std::string_view toString(RiderSex sex)
{
    return rawValues.toString(sex);
}

std::optional<RiderSex> parseRiderSex(std::string_view text)
{
    return rawValues.find(text);
}

std::string title(RiderSex sex)
{
    switch (sex) {
    case RiderSex::male: return "Male";
    case RiderSex::female: return "Female";
    case RiderSex::undisclosed: return "Prefer not to say";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace tarvik
