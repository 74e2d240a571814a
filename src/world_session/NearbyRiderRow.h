#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// One row of the nearby riders list; the local rider's row has no rider id.
struct NearbyRiderRow {
    std::optional<uint32_t> riderID;
    std::string name;
    std::optional<std::string> country;
    double gap = 0; // metres along the course, positive ahead
    std::optional<double> wattsPerKG;
    std::optional<std::string> userID;
    bool rookie = false;

    // "local", or "remote-" and the decimal rider id.
    std::string id() const;
    // "your position", or "25 m ahead" / "1.2 km behind".
    std::string spokenPlace() const;
    // Whole metres and " m" below 1000 m, else kilometres with one decimal and " km", for a
    // non-negative finite number of metres.
    static std::string distance(double meters);
    static const std::string& rookieLabel();

    bool operator==(const NearbyRiderRow&) const = default;
};

} // namespace tarvik
