/*
 * Splits one stored text at its commas and copies out the parts that pass the prefix test.
 */
#include "stubs/LocalRiderProfileRepository.h"

#include <string_view>

namespace tarvik {

std::vector<std::string> LocalRiderProfileRepository::customCourseIDs() const
{
    std::vector<std::string> ids;
    auto text = store->read(customCourseIDsKey);
    if (!text)
        return ids;
    std::string_view rest = *text;
    while (true) {
        const auto comma = rest.find(',');
        // After the last comma `comma` is npos and substr takes the whole rest, so
        // "gpx-a,,b,gpx-c" gives gpx-a and gpx-c.
        const auto part = rest.substr(0, comma);
        if (part.starts_with("gpx-"))
            ids.emplace_back(part);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}

} // namespace tarvik
