#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The analytics family key of a trainer, from its advertised name, for the usage events
// "trainer_connected" and "trainer_failed".
class RideAnalyticsFamily {
public:
    // The first family with a fragment contained in the lower-cased name; "other" otherwise.
    static std::string trainerFamily(std::optional<std::string_view> name);
};

} // namespace tarvik
