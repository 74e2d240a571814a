#pragma once

#include <optional>

namespace tarvik {

// The rider-and-bike model of a ride: masses, air drag, rolling resistance, drivetrain losses and
// air density. The ride physics integrates it on the course; without a course its steady speed
// stands in for the speed of a sample.
struct VirtualSpeedEstimator {
    double riderWeightKG = 75.0;
    double bikeWeightKG = 9.0;
    double dragArea = 0.36; // m², drag coefficient × frontal area
    double rollingResistance = 0.005;
    double drivetrainEfficiency = 0.97;
    double airDensity = 1.225; // kg/m³

    // The model of a ride for a rider weight: the weight limited to 35...250 kg, 75 kg when it is
    // not a finite number; the other fields take their ride values.
    static VirtualSpeedEstimator forRider(double weightKG);

    // The steady speed on flat ground in still air at which the power at the wheel balances
    // rolling and air resistance, in km/h. Absent power gives none, 0 W or less gives 0. The search
    // stays within 0...40 m/s, so an absurd power gives just under 144 km/h.
    std::optional<double> speedKPH(std::optional<int> powerWatts) const;

    friend bool operator==(const VirtualSpeedEstimator&, const VirtualSpeedEstimator&) = default;
};

} // namespace tarvik
