#pragma once

#include <optional>
#include <string>

namespace tarvik {

// A rider signed up for an event; the signed-in rider's own entry has the id "me".
struct DeskEventRider {
    std::string id;
    std::string name;
    std::string initials;
    std::optional<std::string> country; // two letters
    std::optional<double> wattsPerKg;

    bool operator==(const DeskEventRider&) const = default;
};

} // namespace tarvik
