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
    // The gap with its sign: "+25 m", "\u221212 m" (a true minus sign); a gap that rounds to no
    // metre either way reads "+0 m", never "\u22120 m".
    static std::string signedDistance(double gap);
    // Whether a gap reads as behind: at least half a metre, so its text names a metre.
    static bool behind(double gap) { return gap <= -0.5; }
    static const std::string& rookieLabel();

    bool operator==(const NearbyRiderRow&) const = default;
};

} // namespace tarvik
