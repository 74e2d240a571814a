#pragma once

#include "training/RiderWeightUnit.h"

namespace tarvik {

// What the tests set inside RiderWeightUnit: the process's answer, which the locale gives otherwise.
struct RiderWeightUnitInternals {
    // Fixes the answer of RiderWeightUnit::imperial() from now on.
    static void setImperial(bool value) { RiderWeightUnit::answer = value ? 1 : 0; }
};

} // namespace tarvik
