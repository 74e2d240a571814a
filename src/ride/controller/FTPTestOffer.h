#pragma once

#include "training/FTPTestResult.h"

#include <optional>
#include <string>

namespace tarvik {

class ActiveRideController;

// Offers the FTP a completed test ride measured, once per completed ride.
struct FTPTestOffer {
    std::optional<std::string> offeredRideID;

    // The result of the last completed ride when it has not been considered yet; a ride without a
    // workout is not counted as considered, so a workout known later still gets its evaluation.
    std::optional<FTPTestResult> next(const ActiveRideController& ride);
};

} // namespace tarvik
