#pragma once

#include "foundation/JsonFwd.h"

namespace tarvik {

// One point of a power-duration curve: the best average power over any window of `seconds`.
struct RideCurvePoint {
    int seconds = 0;
    double watts = 0;

    // {"seconds": integer, "watts": number}; both keys are required.
    Json toJson() const;
    static RideCurvePoint fromJson(const Json& j);

    bool operator==(const RideCurvePoint&) const = default;
};

} // namespace tarvik
