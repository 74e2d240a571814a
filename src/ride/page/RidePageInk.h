#pragma once

#include <string>

namespace tarvik {

// The colour role of a value on the ride page; the views turn it into a palette colour.
struct RidePageInk {
    enum class Role { zone, power, heartRate, cadence, warning, ok, ink, ink2, ink3, sun };

    Role role = Role::ink;
    int zone = 0; // with `zone`: the power zone's index

    static RidePageInk ofZone(int index) { return {Role::zone, index}; }
    static constexpr RidePageInk of(Role role) { return {role, 0}; }

    // "zone3", "power", "heartRate", ... as the views and the golden files name them.
    std::string name() const;

    bool operator==(const RidePageInk& other) const
    {
        return role == other.role && (role != Role::zone || zone == other.zone);
    }
};

// A share of a target, 1 meaning on target.
struct RideTargetShare {
    double fraction = 0;
    bool operator==(const RideTargetShare&) const = default;
};

} // namespace tarvik
