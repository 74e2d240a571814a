#include "account/RiderSex.h"

namespace tarvik {

std::string_view toString(RiderSex sex)
{
    switch (sex) {
    case RiderSex::male: return "male";
    case RiderSex::female: return "female";
    case RiderSex::undisclosed: return "undisclosed";
    }
    return "undisclosed";
}

std::optional<RiderSex> parseRiderSex(std::string_view text)
{
    for (const RiderSex sex : allRiderSexes)
        if (toString(sex) == text)
            return sex;
    return std::nullopt;
}

std::string title(RiderSex sex)
{
    switch (sex) {
    case RiderSex::male: return "Male";
    case RiderSex::female: return "Female";
    case RiderSex::undisclosed: return "Prefer not to say";
    }
    return {};
}

} // namespace tarvik
